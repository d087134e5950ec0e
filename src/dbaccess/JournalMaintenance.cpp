#include "DMKombrix.h"

#include <QDate>
#include <stdexcept>

// Keeps the change journal in step with a merge: the identifiers re-issued while a source is merged are
// noted per source and later re-pointed in the journal rows of the merged database; the journal rows a
// merge wrote into a source copy go before that journal is copied back.

namespace {

// Journal rows re-pointed between two commits, so that a long list does not keep one huge transaction.
constexpr int kJournalCommitEvery = 1000;

int integerPart(const QString& text, const QString& line) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw fb::Error(QStringLiteral("Neplatný řádek seznamu: %1").arg(line));
    return value;
}

} // namespace

void TDMKombrix::CreateIdChangeLists(int SourceCount) {
    IdChangeLists = QVector<QStringList>(SourceCount);
}

void TDMKombrix::AddIdChange(const QString& TableName, const QString& OldId, const QString& NewId) {
    const int source = CurrentSource();
    if (source < 0)
        throw std::out_of_range("no current source");
    // A change noted before the lists were sized is kept rather than lost.
    if (source >= IdChangeLists.size())
        IdChangeLists.resize(source + 1);
    IdChangeLists[source].append(TableName + QLatin1Char('|') + OldId + QLatin1Char('|') + NewId);
}

TDMKombrix::TKeyChanges TDMKombrix::IdChanges() const {
    TKeyChanges changes;
    for (const QString& line : IdChangeLists.value(CurrentSource())) {
        QString rest = line;
        QString table, oldId;
        CutToken(rest, QLatin1Char('|'), table);
        CutToken(rest, QLatin1Char('|'), oldId);
        changes[table].insert(integerPart(oldId, line), integerPart(rest, line));
    }
    return changes;
}

// Every journal row is re-pointed at most once, by the one mapping of its table: applied line by line, a
// row moved from 507 to 512 would be moved again by a change of another row from 512 to 517.
void TDMKombrix::ApplyIdChangesToJournal(const TNotedKey& Noted) {
    const TKeyChanges changes = IdChanges();
    if (changes.isEmpty() && !Noted)
        return;
    if (!IBTransactionDst.active())
        IBTransactionDst.start();
    struct TJournalRow {
        qint64 id;
        QString table;
        qint64 key;
    };
    QVector<TJournalRow> rows;
    IBQueryDst.setSql(QStringLiteral("select ID_ZURNAL, TABULKA, ID_ZAZNAM from ZURNAL "
                                     "where ID_ZAZNAM is not null order by ID_ZURNAL"));
    IBQueryDst.open();
    for (; !IBQueryDst.eof(); IBQueryDst.next())
        rows.append({IBQueryDst.field(0).toLongLong(), IBQueryDst.field(1).toString().trimmed(),
                     IBQueryDst.field(2).toLongLong()});
    IBQueryDst.close();
    try {
        IBQueryDst.setSql(QStringLiteral("update ZURNAL set ID_ZAZNAM = :NEW_ID where ID_ZURNAL = :ID_ZURNAL"));
        int updated = 0;
        for (const TJournalRow& row : std::as_const(rows)) {
            const auto table = changes.constFind(row.table);
            std::optional<qint64> mainKey;
            if (table != changes.constEnd() && table->contains(row.key))
                mainKey = table->value(row.key);
            else if (Noted)
                mainKey = Noted(row.table, row.key);
            if (!mainKey || *mainKey == row.key)
                continue;
            IBQueryDst.setParam(QStringLiteral("NEW_ID"), *mainKey);
            IBQueryDst.setParam(QStringLiteral("ID_ZURNAL"), row.id);
            IBQueryDst.execute();
            IBQueryDst.close();
            if (++updated % kJournalCommitEvery == 0)
                IBTransactionDst.commitRetaining();
        }
    } catch (...) {
        IBQueryDst.close();
        // What was re-pointed so far is kept; the failure itself is what the caller must hear about.
        try {
            IBTransactionDst.commit();
        } catch (const std::exception&) {
        }
        throw;
    }
    IBTransactionDst.commit();
}

void TDMKombrix::TrimSrcJournal(int MaxIdZurnal, int Days) {
    ExecSrcSQL(QStringLiteral("delete from zurnal where ID_ZURNAL > %1").arg(MaxIdZurnal));
    if (!KeepRecentJournalOnly())
        return;
    const QDate cutOff = QDate::currentDate().addDays(-Days);
    ExecSrcSQL(QStringLiteral("delete from zurnal where DATUM < '%1'")
                   .arg(cutOff.toString(QStringLiteral("dd.MM.yyyy"))));
}

void TDMKombrix::ApplyPatientStatuses(const QStringList& List) {
    for (const QString& line : List) {
        QString status = line;
        QString patient;
        CutToken(status, QLatin1Char('|'), patient);
        ExecDstSQL(QStringLiteral("update PACIENT set ID_TABLE_STATUS = %1 where ID_PACIENT = %2")
                       .arg(integerPart(status, line))
                       .arg(integerPart(patient, line)));
    }
}
