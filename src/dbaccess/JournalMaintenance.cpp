#include "DMKombrix.h"

#include <QDate>
#include <stdexcept>

// Keeps the change journal in step with a merge: the identifiers re-issued while a source is merged are
// noted per source and later re-pointed in the journal rows of the merged database; the journal rows a
// merge wrote into a source copy go before that journal is copied back.

namespace {

// Journal lines re-pointed between two commits, so that a long list does not keep one huge transaction.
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

void TDMKombrix::ApplyIdChangesToJournal() {
    const QStringList lines = IdChangeLists.value(CurrentSource());
    if (lines.isEmpty())
        return;
    if (!IBTransactionDst.active())
        IBTransactionDst.start();
    try {
        IBQueryDst.setSql(QStringLiteral("update ZURNAL set ID_ZAZNAM = :NEW_ID "
                                         "where (TABULKA = :TABULKA) and (ID_ZAZNAM = :OLD_ID)"));
        for (int k = 1; k <= lines.size(); ++k) {
            QString rest = lines[k - 1];
            QString table, oldId;
            CutToken(rest, QLatin1Char('|'), table);
            CutToken(rest, QLatin1Char('|'), oldId);
            IBQueryDst.setParam(QStringLiteral("NEW_ID"), integerPart(rest, lines[k - 1]));
            IBQueryDst.setParam(QStringLiteral("TABULKA"), table);
            IBQueryDst.setParam(QStringLiteral("OLD_ID"), integerPart(oldId, lines[k - 1]));
            IBQueryDst.execute();
            IBQueryDst.close();
            if (k % kJournalCommitEvery == 0)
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
