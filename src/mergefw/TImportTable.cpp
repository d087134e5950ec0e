#include "TImportTable.h"

#include "ValueText.h"
#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"

#include <QCoreApplication>

namespace {

// Pending events are handled at most this often in the record loop: often enough for the progress to
// move smoothly, rarely enough that the loop's own work dominates.
constexpr qint64 kMessagesEveryMs = 20;

} // namespace

TImportTable::TImportTable(TDMKombrix& DM, fb::Transaction& Source, fb::Transaction& Main)
    : SourceQuery(Source.database(), Source), TargetTable(Main.database(), Main),
      ProcessMessages([] { QCoreApplication::processEvents(); }), dm_(DM), sourceTransaction_(Source),
      mainTransaction_(Main) {}

void TImportTable::SetTargetTable(const QString& TableName) {
    TargetTable.close();
    tableName_ = TableName;
}

void TImportTable::ResetMapping() {
    FieldMap.clear();
    Defaults.Clear();
}

void TImportTable::SetSourceSql(const QString& Sql) {
    SourceQuery.setSql(Sql);
    if (!sourceTransaction_.active())
        sourceTransaction_.start();
    SourceQuery.prepare();
}

void TImportTable::SetKey(const QString& GeneratorName, const QString& KeyField, bool JournalMap) {
    generatorName_ = GeneratorName;
    keyField_ = KeyField.toLower();
    journalMap_ = JournalMap;
    generator_.reset();
}

void TImportTable::SkipRecord(bool LogIt) {
    skipRequested_ = true;
    skipLogged_ = LogIt;
}

void TImportTable::MarkChanged() {
    changeRequested_ = true;
}

void TImportTable::LogDecision(const QString& Decision) {
    log_.decided(tableName_, RecordText(), Decision);
}

void TImportTable::clearRequests() {
    skipRequested_ = false;
    changeRequested_ = false;
}

// --- preparation ----------------------------------------------------------------------------------------

void TImportTable::prepare() {
    clearRequests();
    if (prepared_)
        Unprepare();
    try {
        if (!mainTransaction_.active())
            mainTransaction_.start();
        if (!sourceTransaction_.active())
            sourceTransaction_.start();
        TargetTable.open(tableName_);
        SourceQuery.open();
        buildPlan();
    } catch (const std::exception&) {
        ++initErrorCount_;
        log_.initError(tableName_);
        throw;
    }
    prepared_ = true;
}

QString TImportTable::mappedSourceName(const QString& targetName) const {
    for (const QString& entry : FieldMap) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq > 0 && entry.left(eq).compare(targetName, Qt::CaseInsensitive) == 0) {
            const QString source = entry.mid(eq + 1);
            return source.isEmpty() ? targetName : source;
        }
    }
    return targetName;
}

void TImportTable::buildPlan() {
    plan_.clear();
    for (const fb::FieldInfo& field : TargetTable.fields()) {
        PlanEntry entry;
        entry.source = SourceQuery.fieldIndex(mappedSourceName(field.name));
        const int d = Defaults.IndexOf(field.name);
        if (d >= 0)
            entry.defaultValue = Defaults.Get(d);
        entry.isKey = field.name.toLower() == keyField_;
        plan_.append(entry);
    }
}

void TImportTable::excludeFields(const QString& excludedFields) {
    const QStringList names = excludedFields.split(QLatin1Char(','));
    for (int i = 0; i < plan_.size(); ++i)
        plan_[i].excluded = names.contains(TargetTable.fields().at(i).name, Qt::CaseInsensitive);
}

void TImportTable::Unprepare() {
    plan_.clear();
    TargetTable.close();
    SourceQuery.close();
    generator_.reset();
    prepared_ = false;
}

// --- the run ---------------------------------------------------------------------------------------------

void TImportTable::Run(const QString& ExcludedFields) {
    lastSaveError_.clear();
    try {
        prepare();
        excludeFields(ExcludedFields);
        runRecords();
        if (sourceTransaction_.active())
            sourceTransaction_.commitRetaining(); // the hooks and after-save events write to the source
        progress(0, 0);
        Unprepare();
    } catch (...) {
        showLastSaveError();
        throw;
    }
    showLastSaveError();
}

void TImportTable::runRecords() {
    // The source rows are all fetched when the select opens, so their number is known without a count
    // of its own; a table read in batches shows its progress over all batches.
    const int total = dm_.BatchRecordCount > 0 ? dm_.BatchRecordCount : SourceQuery.recordCount();
    const int commitEvery = dm_.BatchSize;
    int index = (dm_.BatchNo - 1) * dm_.BatchSize;
    processed_ = 0;
    sinceMessages_.invalidate();
    for (SourceQuery.first(); !SourceQuery.eof(); SourceQuery.next()) {
        keepAlive();
        progress(index, total);
        ++index;
        // Counted over every record taken up, dropped ones included; 0 means no intermediate commits.
        if (commitEvery > 0 && index % commitEvery == 0)
            mainTransaction_.commitRetaining();
        TargetTable.append();
        ++processed_;
        fillRecord();
        finishRecord();
    }
}

void TImportTable::keepAlive() {
    if (!ProcessMessages)
        return;
    if (sinceMessages_.isValid() && sinceMessages_.elapsed() < kMessagesEveryMs)
        return;
    ProcessMessages();
    sinceMessages_.start();
}

void TImportTable::progress(int current, int total) {
    if (OnProgress)
        OnProgress(current, total, QString());
}

void TImportTable::fillRecord() {
    for (int i = 0; i < plan_.size() && !skipRequested_ && !changeRequested_; ++i) {
        try {
            fillField(i);
        } catch (const std::exception&) {
            // Filling stops at the first error; the record is still offered to the database.
            ++conversionErrorCount_;
            log_.conversionError(tableName_, TargetTable.fields().at(i).name, RecordText());
            return;
        }
    }
}

void TImportTable::fillField(int index) {
    const PlanEntry& entry = plan_[index];
    bool handled = false;
    if (OnField) {
        TargetField field(TargetTable, index);
        OnField(field, SourceQuery, handled);
    }
    if (skipRequested_ || changeRequested_ || entry.excluded)
        return;
    if (!handled && entry.source >= 0) {
        const QVariant value = SourceQuery.field(entry.source);
        TargetTable.setField(
            index, value.typeId() == QMetaType::QString ? QVariant(trimBlanks(value.toString())) : value);
    }
    if (!fb::isNull(TargetTable.field(index)))
        return;
    if (entry.isKey)
        TargetTable.setField(index, NewId());
    else if (!fb::isNull(entry.defaultValue))
        TargetTable.setField(index, entry.defaultValue);
}

void TImportTable::finishRecord() {
    if (changeRequested_) {
        clearRequests();
        --processed_;
        TargetTable.cancel();
        ++changedCount_;
        log_.changed(tableName_, RecordText());
    } else if (skipRequested_) {
        clearRequests();
        --processed_;
        TargetTable.cancel();
        if (skipLogged_) {
            log_.skipped(tableName_, RecordText());
            ++skippedCount_;
        }
    } else if (ReadOnly && ReadOnly(SourceQuery)) {
        --processed_;
        TargetTable.cancel();
    } else {
        post();
    }
}

void TImportTable::post() {
    try {
        TargetTable.post(); // runs the after-save event, whose failure fails the record as well
        ++savedCount_;
        // Only a source row that carries its key can later be told apart from the rows it resembles.
        if (const int sourceKey = keyField_.isEmpty() ? -1 : SourceQuery.fieldIndex(keyField_);
            sourceKey >= 0)
            inserted_[tableName_].insert(TargetTable.field(keyField_).toLongLong(),
                                         SourceQuery.field(sourceKey));
    } catch (const std::exception& e) {
        ++saveErrorCount_;
        log_.saveError(tableName_, RecordText());
        TargetTable.cancel();
        lastSaveError_ = QString::fromUtf8(e.what());
        return;
    }
    // Outside the failure handling: a log that cannot be written ends the run, it fails no record.
    log_.saved(tableName_, RecordText());
}

QVariant TImportTable::InsertedFrom(const QString& Table, const QVariant& Key) const {
    return fb::isNull(Key) ? QVariant() : inserted_.value(Table).value(Key.toLongLong());
}

void TImportTable::NoteTakenFor(const QString& Table, const QVariant& Key, const QVariant& SourceKey) {
    inserted_[Table].insert(Key.toLongLong(), SourceKey);
}

void TImportTable::showLastSaveError() {
    if (!lastSaveError_.isEmpty())
        dm_.prompt().inform(lastSaveError_);
}

// --- keys and record text --------------------------------------------------------------------------------

qint64 TImportTable::NewId() {
    if (!generator_) {
        if (!mainTransaction_.active())
            mainTransaction_.start();
        generator_ =
            std::make_unique<fb::Generator>(mainTransaction_.database(), mainTransaction_, generatorName_);
    }
    const qint64 id = generator_->next(1);
    if (journalMap_)
        noteIdChange(id);
    return id;
}

void TImportTable::noteIdChange(qint64 newId) {
    // Without a source key there is no journal row to re-point, so nothing is noted.
    const int keyColumn = SourceQuery.fieldIndex(keyField_);
    if (keyColumn < 0)
        return;
    const QVariant oldId = SourceQuery.field(keyColumn);
    if (fb::isNull(oldId))
        return;
    dm_.AddIdChange(tableName_, valueText(oldId), QString::number(newId));
}

QString TImportTable::RecordText() const {
    static const QString separator = QStringLiteral(" | ");
    QString text;
    for (int i = 0; i < SourceQuery.fieldCount(); ++i) {
        try {
            text += valueText(SourceQuery.field(i));
        } catch (const std::exception&) {
            // A value without a text contributes the separator alone.
        }
        text += separator;
    }
    return text;
}
