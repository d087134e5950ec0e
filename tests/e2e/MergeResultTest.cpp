#include "SampleBuilder.h"
#include "ScriptedConflictResolver.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "Transport.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Query.h"
#include "mergefw/ValueText.h"
#include "mergerules/TKombrix.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

// The sample practice merged source by source, checked from the database side only: plain selects on the
// main database and on an untouched copy of each source, comparing what rows name by codes (partner code,
// patient code, document series and number, stock card code), never by keys.

namespace {

// How a row of a table is told by what it names. `T` is the table's alias; the select gives one text
// column per part.
struct TDescribed {
    const char* table;
    const char* select;
};

#define DOC(alias)                                                                                           \
    "(" alias ".TYP_DOKLADU||'/'||" alias ".DOKLAD||'/'||extract(year from " alias ".DATUM_DOKLADU))"
#define ITEM(table)                                                                                          \
    TDescribed {                                                                                             \
        table,                                                                                               \
            "select " DOC("D") ", V.VARIANTA, T.MNOZSTVI, T.CENA_MJ, T.ZALOZENI_ZAZNAMU, "                   \
                               "T.CAS, " DOC("DP") " from " table                                            \
                                                   " T left join DOKLAD D on D.ID_DOKLAD=T.ID_DOKLAD "       \
                                                   "left join VARIANTA V on V.ID_VARIANTA=T.ID_VARIANTA "    \
                                                   "left join DOKLAD DP on DP.ID_DOKLAD=T.ID_DOKLAD_PREDEK"  \
    }

const TDescribed kDescribed[] = {
    {"PARTNER", "select T.PARTNER, T.PARTNER_NAZEV from PARTNER T where T.ID_PARTNER>0"},
    {"PACIENT",
     "select T.PACIENT, T.PACIENT_NAZEV, P.PARTNER, K.KATEGORIE_PACIENTA, U.UZIVATEL_NAZEV from "
     "PACIENT T left join PARTNER P on P.ID_PARTNER=T.ID_PARTNER left join KATEGORIE_PACIENTA K on "
     "K.ID_KATEGORIE_PACIENTA=T.ID_DRUH left join UZIVATEL_NEW U on U.ID_UZIVATEL=T.ID_ZALOZIL"},
    // Every main database keeps its own open cases (O).
    {"PRIPAD", "select P.PACIENT, T.PRIPAD, T.DATUM_OTEVRENI, T.AKTIVNI from PRIPAD T left join PACIENT P "
               "on P.ID_PACIENT=T.ID_PACIENT where T.AKTIVNI<>'O'"},
    {"DENNI_ZAZNAM", "select P.PACIENT, T.DATUM, T.CAS, " DOC(
                         "D") ", C.PRIPAD, T.DIAGNOZA from DENNI_ZAZNAM T "
                              "left join PACIENT P on P.ID_PACIENT=T.ID_PACIENT left join DOKLAD D on "
                              "D.ID_DOKLAD=T.ID_DOKLAD left join PRIPAD C on C.ID_PRIPAD=T.ID_PRIPAD"},
    {"DOKLAD",
     "select " DOC(
         "T") ", P.PARTNER, S.SKLAD, SC.SKLAD, T.CENA, T.ZAPLACENO from DOKLAD T left "
              "join PARTNER P on P.ID_PARTNER=T.ID_PARTNER left join SKLAD S on S.ID_SKLAD=T.ID_SKLAD left "
              "join SKLAD SC on SC.ID_SKLAD=T.ID_SKLAD_CIL"},
    ITEM("DOKLAD_POLOZKA_BV"),
    ITEM("DOKLAD_POLOZKA_FA"),
    ITEM("DOKLAD_POLOZKA_PD"),
    ITEM("DOKLAD_POLOZKA_UM"),
    {"DOKLAD_POLOZKA_SK",
     "select " DOC(
         "D") ", V.VARIANTA, S.SKLAD, T.MNOZSTVI, T.ZNAMENKO, T.ZALOZENI_ZAZNAMU, T.CAS from "
              "DOKLAD_POLOZKA_SK T left join DOKLAD D on D.ID_DOKLAD=T.ID_DOKLAD left join VARIANTA V on "
              "V.ID_VARIANTA=T.ID_VARIANTA left join SKLAD S on S.ID_SKLAD=T.ID_SKLAD"},
    {"PARTNER_ZALOHA",
     "select P.PARTNER, " DOC("D") ", T.CASTKA, T.ZNAMENKO, T.DATUM from PARTNER_ZALOHA T "
                                   "left join PARTNER P on P.ID_PARTNER=T.ID_PARTNER left join DOKLAD D on "
                                   "D.ID_DOKLAD=T.ID_DOKLAD"},
    {"CESTA",
     "select T.DATUM, T.HODINA_ODJEZDU, V.VARIANTA, T.CIL, T.UJETO from CESTA T left join VARIANTA V "
     "on V.ID_VARIANTA=T.ID_VARIANTA"},
    {"PRODEJKA", "select T.PRODEJKA, T.ZALOZENI_ZAZNAMU, P.PARTNER, T.CENA from PRODEJKA T left join PARTNER "
                 "P on P.ID_PARTNER=T.ID_PARTNER"},
    {"ZADANKA", "select P.PACIENT, T.ZADANKA, T.DATUM, T.CAS, C.PRIPAD, Z.DATUM, Z.CAS from ZADANKA T left "
                "join PACIENT P on P.ID_PACIENT=T.ID_PACIENT left join PRIPAD C on C.ID_PRIPAD=T.ID_PRIPAD "
                "left join DENNI_ZAZNAM Z on Z.ID_DENNI_ZAZNAM=T.ID_DENNI_ZAZNAM"},
    {"OBRAZOVA_DOKUMENTACE",
     "select P.PACIENT, T.NAZEV, T.DATUM, S.NAZEV from OBRAZOVA_DOKUMENTACE T left "
     "join PACIENT P on P.ID_PACIENT=T.ID_PACIENT left join SKUPINA_OBRAZOVE_DOKUMENTACE "
     "S on S.ID_SKUPINA=T.ID_SKUPINA"},
    {"VAKCINACE_ODCERVENI", "select P.PACIENT, T.DATUM, V.VARIANTA, T.MNOZSTVI from VAKCINACE_ODCERVENI T "
                            "left join PACIENT P on P.ID_PACIENT=T.ID_PACIENT left join VARIANTA V on "
                            "V.ID_VARIANTA=T.ID_VARIANTA"},
    {"PRACUZIV", "select U.UZIVATEL_NAZEV, R.NAZEV, T.UROVEN from PRACUZIV T left join UZIVATEL_NEW U on "
                 "U.ID_UZIVATEL=T.ID_UZIVATEL left join PRISTUPOVA_PRAVA R on "
                 "R.ID_PRISTUPOVA_PRAVA=T.ID_PRISTPRAV"},
    {"VARIANTA_PARTNER", "select V.VARIANTA, P.PARTNER, T.OBJEDNACI_KOD from VARIANTA_PARTNER T left join "
                         "VARIANTA V on V.ID_VARIANTA=T.ID_VARIANTA left join PARTNER P on "
                         "P.ID_PARTNER=T.ID_PARTNER"},
    {"DZS_ZUB",
     "select P.PACIENT, Z.DATUM, Z.CAS, T.ID_ZUB, T.HODNOTA from DZS_ZUB T left join DENNI_ZAZNAM Z "
     "on Z.ID_DENNI_ZAZNAM=T.ID_DENNI_ZAZNAM left join PACIENT P on P.ID_PACIENT=Z.ID_PACIENT"},
    {"LABVH", "select P.PACIENT, T.NAZEV, T.DATUM, T.CAS from LABVH T left join PACIENT P on "
              "P.ID_PACIENT=T.ID_PACIENT"},
};

// A reference column and the table and key column it names, where its name does not say so itself. (The
// right of a workplace user, ID_PRISTPRAV, is compared by name in the rows' descriptions: in PRISTUP the same
// name is a module.)
struct TReferenceName {
    const char* column;
    const char* table;
    const char* key;
};
const TReferenceName kReferenceNames[] = {
    {"ID_UZIVATEL", "UZIVATEL_NEW", "ID_UZIVATEL"},
    {"ID_ZALOZIL", "UZIVATEL_NEW", "ID_UZIVATEL"},
    {"ID_MODIFIKOVAL", "UZIVATEL_NEW", "ID_UZIVATEL"},
    {"ID_DRUH", "KATEGORIE_PACIENTA", "ID_KATEGORIE_PACIENTA"},
    {"ID_DOKLAD_PREDEK", "DOKLAD", "ID_DOKLAD"},
    {"ID_MERNA_JEDNOTKA_SK", "MERNA_JEDNOTKA", "ID_MERNA_JEDNOTKA"},
    {"ID_MERNA_JEDNOTKA_VY", "MERNA_JEDNOTKA", "ID_MERNA_JEDNOTKA"},
};

// The organisation structure, which a repeated merge may change where the user chose to add a device, and
// the tables no merge step writes.
const QSet<QString> kNotCompared = {"ZARIZENI",   "ZARIZENI_BANKA", "ODDELENI",
                                    "PRACOVISTE", "PRACUZIV",       "PRISTUP_ORG_JEDNOTKA",
                                    "ZURNAL",     "VERZE",          "NASTAVENI"};


class Database {
public:
    explicit Database(const QString& path) : db_(), tr_(db_) {
        connectTestDatabase(db_, path);
        tr_.start();
    }

    QVector<QStringList> rows(const QString& sql) {
        fb::Query q(db_, tr_);
        q.setSql(sql);
        q.open();
        QVector<QStringList> result;
        for (; !q.eof(); q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << (fb::isNull(q.field(i)) ? QStringLiteral("<null>")
                                                  : trimBlanks(valueText(q.field(i))));
            result << values;
        }
        return result;
    }
    QStringList texts(const QString& sql) {
        QStringList result;
        for (const QStringList& row : rows(sql))
            result << row.join(QLatin1Char('|'));
        return result;
    }
    int number(const QString& sql) { return rows(sql).value(0).value(0).toInt(); }

    QStringList tables() {
        return texts("select trim(rdb$relation_name) from rdb$relations where rdb$system_flag=0 and "
                     "rdb$view_blr is null order by 1");
    }
    QStringList columns(const QString& table) {
        return texts(QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where "
                                    "rdb$relation_name='%1' order by rdb$field_position")
                         .arg(table));
    }

private:
    fb::Database db_;
    fb::Transaction tr_;
};

// Every reference column of the schema with the table and key it names.
struct TReference {
    QString table, column, target, key;
};
QVector<TReference> references(Database& db) {
    const QStringList tables = db.tables();
    QVector<TReference> result;
    for (const QString& table : tables)
        for (const QString& column : db.columns(table)) {
            if (!column.startsWith("ID_") || column == "ID_" + table)
                continue;
            QString target = column.mid(3), key = column;
            for (const TReferenceName& name : kReferenceNames)
                if (column == QLatin1String(name.column))
                    target = name.table, key = name.key;
            if (tables.contains(target) && db.columns(target).contains(key))
                result.append({table, column, target, key});
        }
    return result;
}

// The references that name a row their database lacks, "TABLE.COLUMN" per row; -1 and 0 name none.
QStringList dangling(Database& db, const QVector<TReference>& refs) {
    QStringList result;
    for (const TReference& r : refs) {
        const int count = db.number(QStringLiteral("select count(*) from %1 T where T.%2>0 and not exists "
                                                   "(select 1 from %3 R where R.%4=T.%2)")
                                        .arg(r.table, r.column, r.target, r.key));
        for (int i = 0; i < count; ++i)
            result << r.table + "." + r.column;
    }
    return result;
}

// The rows of each described table that repeat another row's description.
QMap<QString, QStringList> repeats(Database& db) {
    QMap<QString, QStringList> result;
    for (const TDescribed& d : kDescribed) {
        QSet<QString> seen;
        QStringList& repeated = result[QLatin1String(d.table)];
        for (const QString& row : db.texts(QLatin1String(d.select)))
            if (seen.contains(row))
                repeated << row;
            else
                seen.insert(row);
    }
    return result;
}

// The rows of `a` that `b` lacks, each as often as it is more in `a`.
QStringList rowsNotIn(QStringList a, QStringList b) {
    a.sort();
    b.sort();
    QStringList result;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
    return result;
}

// Each table's rows, the change marks aside.
QMap<QString, QStringList> contents(Database& db) {
    QMap<QString, QStringList> result;
    for (const QString& table : db.tables()) {
        if (kNotCompared.contains(table))
            continue;
        QStringList columns = db.columns(table);
        columns.removeAll("ST");
        result[table] = db.texts(QStringLiteral("select %1 from %2").arg(columns.join(", "), table));
        result[table].sort();
    }
    return result;
}

QString withCondition(const QString& select, const QString& condition) {
    return select.contains(" where ") ? select + " and " + condition : select + " where " + condition;
}

struct TCounters {
    int saved = 0, changed = 0, errors = 0;
};

class MergeResult : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path()); // the merge writes its log into the current folder
        sample::Options options;
        options.out = dir.file("vzorek");
        options.today = QDate::currentDate();
        practice = sample::buildSample(options);
        main = dir.file("main.fdb");
        ASSERT_TRUE(QFile::copy(practice.mainDatabase, main));
        dm.CreateIdChangeLists(practice.sources.size());
        dm.OpenDstDatabase(main, kTestUser, kTestPassword);
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // A fresh working database of source `i`, as the wizard restores it.
    QString restoreSource(int i, const QString& name) {
        const QString path = dir.file(name);
        sample::restoreDatabase(practice.sources[i].backup, path, kTestUser, kTestPassword);
        return path;
    }

    // Merges the source database at `path` in `cycles` passes with every group and automatic changes. The
    // user takes a source's device for the main device of the same key, so that a repeated merge has no
    // device to add.
    TCounters merge(const QString& path, int cycles) {
        for (int i = 0; i < 50; ++i)
            prompt.answers.enqueue(true);
        dm.OpenSrcDatabase(path, kTestUser, kTestPassword);
        if (cycles > 1)
            dm.PlanDocumentCycles(cycles);
        TCounters counters;
        dm.CycleIndex = 0;
        for (int cycle = 0; cycle < cycles; ++cycle, ++dm.CycleIndex) {
            TKombrix engine(dm, resolver, resolver);
            engine.TableImport.ProcessMessages = [] {};
            dm.LastCycle = cycle == cycles - 1;
            engine.Groups = {true, true, true, true, true, true};
            engine.Uzaverky = true;
            engine.AutoChange = true;
            engine.Run();
            counters.saved += engine.SavedCount();
            counters.changed += engine.ChangedCount();
            counters.errors +=
                engine.InitErrorCount() + engine.ConversionErrorCount() + engine.SaveErrorCount();
        }
        dm.CommitPending();
        dm.Src.disconnect();
        dm.CyclesPlanned = false;
        return counters;
    }

    // Every marked row of the source is in the main database, naming what it named on the source.
    void expectMarkedRowsIn(Database& source, const QString& station) {
        Database result(main);
        for (const TDescribed& d : kDescribed) {
            const QStringList merged = result.texts(QLatin1String(d.select));
            const QSet<QString> present(merged.begin(), merged.end());
            QStringList missing;
            for (const QString& row :
                 source.texts(withCondition(QLatin1String(d.select), "T.ST is not null")))
                if (!present.contains(row))
                    missing << row;
            EXPECT_TRUE(missing.isEmpty())
                << station.toStdString() << " " << d.table << ": " << missing.size() << " rows missing, e.g. "
                << missing.mid(0, 3).join(" ; ").toStdString();
        }
    }

    QTemporaryDir config;
    TestDir dir;
    QString previousFolder;
    sample::Sample practice;
    QString main;
    ScriptedPrompt prompt;
    ScriptedConflictResolver resolver;
    TDMKombrix dm{IniFile(), prompt};
};

TEST_P(MergeResult, EveryMarkedRowLandsOnceUnderTheEntitiesItNamed) {
    const int cycles = GetParam();
    QVector<TReference> refs;
    QStringList danglingBefore;
    QMap<QString, QStringList> repeatsAllowed;
    {
        Database before(main);
        refs = references(before);
        danglingBefore = dangling(before, refs);
        repeatsAllowed = repeats(before);
    }
    for (int i = 0; i < practice.sources.size(); ++i) {
        const QString station = practice.sources[i].station;
        Database pristine(restoreSource(i, QStringLiteral("pristine%1.fdb").arg(i)));
        for (const auto& [table, rows] : repeats(pristine).asKeyValueRange())
            repeatsAllowed[table] += rows;
        const TCounters counters = merge(restoreSource(i, QStringLiteral("src%1.fdb").arg(i)), cycles);
        EXPECT_EQ(counters.errors, 0) << station.toStdString();
        EXPECT_GT(counters.saved, 0) << station.toStdString();
        expectMarkedRowsIn(pristine, station);
    }

    Database result(main);
    if (!qEnvironmentVariableIsEmpty("KEEP_MERGE_RESULT")) // to look into a failing result by hand
        QFile::copy(main, qEnvironmentVariable("KEEP_MERGE_RESULT"));
    QStringList danglingAfter = dangling(result, refs);
    for (const QString& known : danglingBefore)
        danglingAfter.removeOne(known);
    EXPECT_TRUE(danglingAfter.isEmpty())
        << "new references to missing rows: " << danglingAfter.mid(0, 10).join(", ").toStdString();
    for (const auto& [table, rows] : repeats(result).asKeyValueRange()) {
        const QStringList twice = rowsNotIn(rows, repeatsAllowed.value(table));
        EXPECT_TRUE(twice.isEmpty()) << table.toStdString()
                                     << " holds rows twice: " << twice.mid(0, 3).join(" ; ").toStdString();
    }
}

// Merging the second source again into the main database that holds its result adds and changes nothing.
TEST_P(MergeResult, MergingTheSameSourceAgainAddsAndChangesNothing) {
    const int cycles = GetParam();
    for (int i = 0; i < practice.sources.size(); ++i)
        merge(restoreSource(i, QStringLiteral("src%1.fdb").arg(i)), cycles);
    QMap<QString, QStringList> before;
    {
        Database result(main);
        before = contents(result);
    }
    const TCounters again = merge(restoreSource(1, "again.fdb"), cycles);
    Database result(main);
    const QMap<QString, QStringList> after = contents(result);
    for (const auto& [table, rows] : before.asKeyValueRange()) {
        const QStringList gone = rowsNotIn(rows, after.value(table));
        const QStringList added = rowsNotIn(after.value(table), rows);
        EXPECT_TRUE(gone.isEmpty() && added.isEmpty())
            << table.toStdString() << " changed by the repeated merge: " << gone.size() << " rows gone, e.g. "
            << gone.mid(0, 2).join(" ; ").toStdString() << "; " << added.size()
            << " rows added or changed, e.g. " << added.mid(0, 2).join(" ; ").toStdString();
    }
    QFile log("Import.txt");
    log.open(QIODevice::ReadOnly);
    QMap<QString, int> changedTables;
    for (const QString& line : QString::fromLatin1(log.readAll()).split("\r\n"))
        if (line.startsWith("Zm"))
            ++changedTables[line.section(": ", 1).section(",", 0, 0)];
    EXPECT_EQ(again.changed, 0) << QStringList(changedTables.keys()).join(", ").toStdString();
    EXPECT_EQ(again.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Passes, MergeResult, ::testing::Values(1, 3),
                         [](const auto& info) { return info.param == 1 ? "OnePass" : "ThreePasses"; });

} // namespace
