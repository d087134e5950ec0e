#include "TFrmKombrixMain.h"

#include "dbaccess/DMKombrix.h"
#include "fb/Error.h"
#include "mergerules/Identities.h"
#include "platform/Prompt.h"

#include <QDate>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <optional>

// The tables every computer keeps for itself go back into the merged working copy before it is written
// to a computer: a source's own rows before its result is backed up, the main database's rows before
// the working copy replaces it.

namespace {

const char* const kLocalTables[] = {"RADA",   "RADA_POLOZKA", "RADA_PORADOVE_CISLO",
                                    "FRONTA", "OBJ_PACIENTA", "ORD_DOBA",
                                    "VERZE",  "NASTAVENI",    "ZURNAL"};
constexpr int kLocalTableCount = std::size(kLocalTables);
const QString kJournal = QStringLiteral("ZURNAL");
const QString kVersion = QStringLiteral("VERZE");
// The journal is copied by position: its first eleven columns are the same in every version.
constexpr int kJournalColumns = 11;

// The main keys the merge gave a source's rows, one mapping for every local row and journal row of that
// source: the key changes it noted while merging the source, and for a row it gave none, the main key it
// noted in the new-id column of the source's copy (the rows it recognised, the organisation units and the
// users). A key the merge noted nothing for names the same row in every copy.
class TSourceKeys {
public:
    explicit TSourceKeys(TDMKombrix& dm) : dm_(dm), changes_(dm.IdChanges()) {}

    std::optional<qint64> MainKey(const QString& table, qint64 key) {
        const auto changed = changes_.constFind(table);
        if (changed != changes_.constEnd() && changed->contains(key))
            return changed->value(key);
        return Noted(table, key);
    }

    // The value a column of a local row stores: a reference to a merged table names its main row.
    QVariant Value(const QString& table, const QString& column, const QVariant& value) {
        const QString named = ReferencedTable(table, column.toUpper());
        if (named.isEmpty() || fb::isNull(value) || value.toLongLong() <= 0)
            return value;
        const std::optional<qint64> key = MainKey(named, value.toLongLong());
        return key ? QVariant(*key) : value;
    }

private:
    // The main key noted in the new-id column; the merge adds that column only for the groups it merged.
    std::optional<qint64> Noted(const QString& table, qint64 key) {
        const TTableDeclaration* declared = IdentityOf(table);
        if (!declared || withoutColumn_.contains(table))
            return std::nullopt;
        const QString sql = QStringLiteral("select %1_NEW from %2 where %1 = %3")
                                .arg(declared->identity.key, declared->table)
                                .arg(key);
        const auto known = noted_.constFind(sql);
        if (known != noted_.constEnd())
            return *known;
        QVariant found;
        try {
            dm_.SelectTmpSrcValue(sql, found);
        } catch (const fb::Error&) {
            withoutColumn_.insert(table);
            return std::nullopt;
        }
        const std::optional<qint64> mainKey =
            fb::isNull(found) ? std::nullopt : std::optional<qint64>(found.toLongLong());
        noted_.insert(sql, mainKey);
        return mainKey;
    }

    TDMKombrix& dm_;
    const TDMKombrix::TKeyChanges changes_;
    QHash<QString, std::optional<qint64>> noted_;
    QSet<QString> withoutColumn_;
};

using TValueMap = std::function<QVariant(const QString& table, const QString& column, const QVariant& value)>;

// Copies the rows of `rows` (opened here) into the working copy's table: columns by name, the journal by
// position; `value` gives what each column stores.
void copyRows(fb::Table& target, const QString& table, fb::Query& rows, const TValueMap& value) {
    target.close();
    target.open(table);
    rows.open();
    const bool journal = table == kJournal;
    QVector<QPair<int, int>> columns; // (source, target)
    for (int c = 0; c < rows.fieldCount(); ++c) {
        const int t = journal ? (c < kJournalColumns && c < target.fields().size() ? c : -1)
                              : target.fieldIndex(rows.fieldName(c));
        if (t >= 0)
            columns.append({c, t});
    }
    for (rows.first(); !rows.eof(); rows.next()) {
        target.append();
        for (const auto& [c, t] : columns)
            target.setField(t, value(table, rows.fieldName(c), rows.field(c)));
        target.post();
    }
}

} // namespace

// Empties a local table of the working copy; a table that cannot be emptied ends the completion.
bool TFrmKombrixMain::EmptyLocalTable(const QString& table) {
    TDMKombrix& dm = *DataModule;
    try {
        dm.ExecDstSQL(QStringLiteral("delete from %1").arg(table));
        dm.IBTransactionDst.commit();
    } catch (const fb::Error& e) {
        UserPrompt.showError(QStringLiteral("Tabulku %1 sehrané databáze se nepodařilo vyprázdnit:\n%2")
                                 .arg(table, e.message()));
        return false;
    }
    return true;
}

bool TFrmKombrixMain::CopyLocalTables(fb::Query& rows, const std::function<QString(const QString&)>& select,
                                      const TValueMap& value,
                                      const std::function<void(const QString&)>& generator) {
    TDMKombrix& dm = *DataModule;
    for (int number = 1; number <= kLocalTableCount; ++number) {
        const QString table = QLatin1String(kLocalTables[number - 1]);
        if (!EmptyLocalTable(table))
            return false;
        if (table == kJournal && !CopyJournal)
            continue;
        SetFinishProgress(number, kLocalTableCount,
                          QStringLiteral("Kopie původní tabulky : %1 do sehrané databáze.").arg(table));
        if (!dm.IBTransactionDst.active())
            dm.IBTransactionDst.start();
        if (!rows.transaction().active())
            rows.transaction().start();
        rows.setSql(select(table));
        const auto closeRows = qScopeGuard([&] { rows.close(); });
        copyRows(dm.IBTableOrigSave, table, rows, value);
        dm.IBTransactionDst.commit();
        if (table != kVersion)
            generator(table);
    }
    return true;
}

bool TFrmKombrixMain::CopyLocalTablesFromSource() {
    TDMKombrix& dm = *DataModule;
    TSourceKeys keys(dm);
    const qint32 journalMark = JournalMarks.value(CurrentSource);
    if (!CopyLocalTables(
            dm.IBQuerySrc, [](const QString& table) { return QStringLiteral("select * from %1").arg(table); },
            [&](const QString& table, const QString& column, const QVariant& value) {
                return keys.Value(table, column, value);
            },
            [&](const QString& table) { dm.SetGenerator(table, table == kJournal ? journalMark : 0); }))
        return false;
    // The journal rows name their records by the same mapping as every other local row.
    if (CopyJournal)
        dm.ApplyIdChangesToJournal(
            [&](const QString& table, qint64 key) { return keys.MainKey(table, key); });
    return true;
}

bool TFrmKombrixMain::CopyLocalTablesFromMain() {
    TDMKombrix& dm = *DataModule;
    const QString journalDate =
        QDate::currentDate().addDays(-JournalDays).toString(QStringLiteral("dd.MM.yyyy"));
    return CopyLocalTables(
        dm.IBQueryKM,
        [&](const QString& table) {
            return table == kJournal
                       ? QStringLiteral("select * from ZURNAL where Datum >= '%1'").arg(journalDate)
                       : QStringLiteral("select * from %1").arg(table);
        },
        [](const QString&, const QString&, const QVariant& value) { return value; },
        [&](const QString& table) {
            QVariant value;
            dm.SelectKalmorValue(QStringLiteral("select gen_id(GEN_%1, 0) from RDB$DATABASE").arg(table),
                                 value);
            if (!fb::isNull(value) && value.toLongLong() > 0)
                dm.SetGenerator(table, value.toLongLong());
        });
}
