#include "RecordDiff.h"
#include "TKombrix.h"

#include "ConflictResolver.h"
#include "fb/DataSet.h"
#include "fb/Error.h"

#include <QScopeGuard>

namespace {

// "A = :A and B = :B" with the given parameter prefix.
QString conditions(const QStringList& columns, const char* prefix) {
    QStringList parts;
    for (const QString& column : columns)
        parts << column + QStringLiteral(" = ") + QLatin1String(prefix) + column;
    return parts.join(QStringLiteral(" and "));
}

// Puts Main's values into the source record's own key and the fields KeepText names (matched as Apply
// matches them): they are never written, so they are no difference. Gives the values replaced.
QVector<QPair<int, QVariant>> keepMainValues(fb::Query& source, const fb::Query& main,
                                             const QString& keyField, const QString& keepText) {
    QVector<QPair<int, QVariant>> replaced;
    for (int i = 0; i < source.fieldCount(); ++i) {
        const QString name = source.fieldName(i);
        const int m = main.fieldIndex(name);
        if (m >= 0 && (name.compare(keyField, Qt::CaseInsensitive) == 0 || keepText.contains(name)))
            replaced.append({i, source.replaceField(i, main.field(m))});
    }
    return replaced;
}

} // namespace

void TKombrix::PrepareUpdate(const QString& Table, fb::Query& Source, const QString& LeaveOut,
                             const QString& Where) {
    const QStringList leaveOut = LeaveOut.split(QLatin1Char(','));
    if (!Source.isOpen())
        Source.open();
    // The references are written as ResolveConflict maps them, like every other value the record gives.
    QStringList assignments;
    for (int i = 0; i < Source.fieldCount(); ++i) {
        const QString field = Source.fieldName(i);
        if (!leaveOut.contains(field, Qt::CaseInsensitive))
            assignments << field + QStringLiteral(" = :") + field;
    }
    IBDataSetDSearch.setModifySql(
        QStringLiteral("update %1 set %2 %3").arg(Table, assignments.join(QStringLiteral(", ")), Where));
}

void TKombrix::OpenMainRecord(const QString& Table, fb::Query& Source, const TKeyValues& Match,
                              const QString& LeaveOut, const QStringList& WriteKey) {
    QStringList matchColumns;
    for (const auto& entry : Match)
        matchColumns << entry.first;
    IBDataSetDSearch.setSelectSql(
        QStringLiteral("select * from %1 where %2").arg(Table, conditions(matchColumns, ":")));
    const QStringList writeKey = WriteKey.isEmpty() ? matchColumns : WriteKey;
    PrepareUpdate(Table, Source, LeaveOut, QStringLiteral("where ") + conditions(writeKey, ":OLD_"));
    if (writeKey.size() == 1)
        IBDataSetDSearch.setRowKey(writeKey.first());
    IBDataSetDSearch.prepare();
    for (const auto& [column, value] : Match)
        IBDataSetDSearch.setParam(column, value);
    IBDataSetDSearch.open();
}

TKombrix::TConflictResult TKombrix::ResolveConflict(fb::Query& Source, fb::DataSet& Main,
                                                    const QString& KeepText, const QString& TableCaption,
                                                    const QString& Captions) {
    if (!Source.isOpen() || !Main.isOpen() || Captions.isEmpty())
        return TConflictResult::Skip;
    // The record was recognised by its natural key but is not there to be written: say so for this record
    // rather than count it as changed.
    if (Main.recordCount() == 0)
        throw fb::Error(
            QStringLiteral("Záznam tabulky %1 nebyl v hlavní databázi nalezen.").arg(TableCaption));
    // What differs in a row its computer did not change is the main database's newer value.
    if (Unmarked(Source))
        return TConflictResult::Identical;
    // In this order, which the restore undoes backwards.
    auto replaced = mapReferences(Source, Main);
    replaced += keepMainValues(Source, Main, TableImport.KeyField(), KeepText);
    const auto restore = qScopeGuard([&] { restoreReferences(Source, replaced); });
    const QStringList differing = DiffFields(Source, Main);
    if (differing.isEmpty())
        return TConflictResult::Identical;

    changeDialog_.SetCaption(QStringLiteral("Rozdílné hodnoty záznamu. Tabulka - ") + TableCaption);
    if (TableCaption != LastConflictTable) {
        LastConflictTable = TableCaption;
        changeDialog_.SetNotShow(false);
    }
    changeDialog_.Fill(Source, Main, Captions);
    const bool ask = !AutoChange && !changeDialog_.NotShow() && !OnlyTechnicalDiffs(differing);
    TConflictResult result = TConflictResult::Skip;
    if (!ask || changeDialog_.Execute()) {
        changeDialog_.Apply(Source, Main, KeepText);
        result = TConflictResult::Changed;
    }
    if (TableImport.ProcessMessages)
        TableImport.ProcessMessages();
    return result;
}

bool TKombrix::Unmarked(const fb::Query& Source) {
    const int mark = Source.fieldIndex(QStringLiteral("ST"));
    return mark >= 0 && fb::isNull(Source.field(mark));
}

bool TKombrix::CreatedSinceCompletion(const fb::Query& Source) {
    // The practice program marks a row it inserts "I", as the merge marks the open cases it makes.
    const int mark = Source.fieldIndex(QStringLiteral("ST"));
    return mark >= 0 && Source.field(mark).toString().trimmed() == QLatin1String("I");
}

void TKombrix::applyConflictResult(TConflictResult result) {
    switch (result) {
    case TConflictResult::Skip:
        TableImport.SkipRecord(true);
        break;
    case TConflictResult::Changed:
        TableImport.MarkChanged();
        break;
    case TConflictResult::Identical:
        TableImport.SkipRecord(false);
        break;
    }
}
