#include "TFrmKombrixMain.h"

#include "dbaccess/DMKombrix.h"
#include "fb/Error.h"
#include "platform/Prompt.h"

#include <QDate>
#include <QHash>
#include <QScopeGuard>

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

// The organisation-unit and user columns of a source row point at the source's own keys; the merge
// noted the main key of each in a column of the source's copy.
struct TMappedColumn {
    const char* column;
    const char* keyField;
    const char* table;
};
const TMappedColumn kMappedColumns[] = {
    {"ID_ZARIZENI", "ID_ZARIZENI", "ZARIZENI"},        {"ID_ODDELENI", "ID_ODDELENI", "ODDELENI"},
    {"ID_PRACOVISTE", "ID_PRACOVISTE", "PRACOVISTE"},  {"ID_ZALOZIL", "ID_UZIVATEL", "UZIVATEL_NEW"},
    {"ID_MODIFIKOVAL", "ID_UZIVATEL", "UZIVATEL_NEW"},
};

const TMappedColumn* mappedColumn(const QString& name) {
    for (const TMappedColumn& mapped : kMappedColumns)
        if (name.compare(QLatin1String(mapped.column), Qt::CaseInsensitive) == 0)
            return &mapped;
    return nullptr;
}

using TValueMap = std::function<QVariant(const QString& column, const QVariant& value)>;

// Copies the rows of `rows` (opened here) into the working copy's table: columns by name, the journal by
// position.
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
            target.setField(t, journal ? rows.field(c) : value(rows.fieldName(c), rows.field(c)));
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
    // The merge adds the columns of the main keys only for the groups it merged; without them a key
    // stays the source's own. The lookups repeat for every row, so each answer is kept.
    QHash<QString, QVariant> mainKeys;
    const auto mainKey = [&](const QString& column, const QVariant& value) -> QVariant {
        const TMappedColumn* mapped = mappedColumn(column);
        if (!mapped || fb::isNull(value))
            return value;
        const QString sql = QStringLiteral("select %1_NEW from %2 where %1 = %3")
                                .arg(QLatin1String(mapped->keyField), QLatin1String(mapped->table))
                                .arg(value.toLongLong());
        if (!mainKeys.contains(sql)) {
            QVariant found;
            try {
                dm.SelectTmpSrcValue(sql, found);
            } catch (const fb::Error&) {
                found = QVariant();
            }
            mainKeys.insert(sql, fb::isNull(found) ? value : found);
        }
        return mainKeys.value(sql);
    };
    const qint32 journalMark = JournalMarks.value(CurrentSource);
    return CopyLocalTables(
        dm.IBQuerySrc, [](const QString& table) { return QStringLiteral("select * from %1").arg(table); },
        mainKey, [&](const QString& table) { dm.SetGenerator(table, table == kJournal ? journalMark : 0); });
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
        [](const QString&, const QVariant& value) { return value; },
        [&](const QString& table) {
            QVariant value;
            dm.SelectKalmorValue(QStringLiteral("select gen_id(GEN_%1, 0) from RDB$DATABASE").arg(table),
                                 value);
            if (!fb::isNull(value) && value.toLongLong() > 0)
                dm.SetGenerator(table, value.toLongLong());
        });
}
