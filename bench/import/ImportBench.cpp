// Imports 100 000 partners through the table import (a field hook that looks up two references in
// lookup lists of 100 000 rows, new keys from the generator, journal map on) and, as the baseline, inserts
// the same rows with one prepared INSERT in one transaction, and, as the limit of any client, has the engine
// insert them by itself in one execute block. Prints the rates and their ratios, and what handling pending
// events before every record would cost.

#include "dbaccess/DMKombrix.h"
#include "fb/Script.h"
#include "mergefw/TImport.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kRows = 100000;
const char* kUser = "SYSDBA";
const char* kPassword = "masterkey";

class QuietPrompt : public Prompt {
public:
    bool askYesNo(const QString&) override { return false; }
    void inform(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void showError(const QString& text) override { inform(text); }
    QString chooseFile(const QString&, const QString&, const QString&) override { return {}; }
};

class BenchImport : public TImport {
public:
    using TImport::TImport;
    bool Run() override { return true; }
};

QStringList params() {
    return {QStringLiteral("user_name=%1").arg(kUser), QStringLiteral("password=%1").arg(kPassword),
            QStringLiteral("lc_ctype=WIN1250")};
}

// Runs a script on the database at `path`, creating that database first when asked.
void runScript(const QString& path, const QString& script, bool create = false) {
    fb::Database db;
    db.setDatabaseName(path);
    db.setParams(params());
    if (create)
        db.create();
    else
        db.connect();
    fb::Transaction tr(db);
    tr.start();
    fb::runScript(tr, script);
    tr.commit();
}

QString loop(int count, const QString& body) {
    return QStringLiteral("set term ^;\nexecute block as declare i integer = 1; begin\n"
                          "  while (i <= %1) do begin\n%2\n    i = i + 1;\n  end\nend^\nset term ;^\n")
        .arg(count)
        .arg(body);
}

// One partner row of the loop variable :i, as the engine inserts it by itself.
const QString kPartnerRow =
    "    insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, PRIJMENI, JMENO, TITUL, "
    "IDENTIFIKATOR, DIC, ULICE, PSC, OBEC, SALDO, UCET_STATUS, ID_ZARIZENI, ID_ODDELENI, "
    "ID_PRACOVISTE, ST) values (:i, 'P' || :i, 'Novák Jan ' || :i, 'Novák', ' Jan ', 'MVDr.', "
    "lpad(:i, 8, '0'), 'CZ' || lpad(:i, 8, '0'), 'Hlavní ' || :i, "
    "lpad(mod(:i * 7919, 100000) + 1, 6, '0'), 'Brno', :i * 1.25, 'A', 1, "
    "mod(:i * 31, 100000) + 1, 1, 'U');";

// The schema once, then copies: the source with its partners, two main databases with the lookup tables and
// an empty one for the engine's own inserts.
void createDatabases(const QTemporaryDir& dir) {
    QFile schema(QStringLiteral(KALMOR_SCHEMA));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the schema " KALMOR_SCHEMA);
    const QString empty = dir.filePath("empty.fdb");
    runScript(empty, QString::fromUtf8(schema.readAll()), true);
    for (const char* name : {"src.fdb", "main-import.fdb", "main-baseline.fdb", "main-engine.fdb"})
        QFile::copy(empty, dir.filePath(name));
    runScript(dir.filePath("src.fdb"), loop(kRows, kPartnerRow));
    for (const char* name : {"main-import.fdb", "main-baseline.fdb"})
        runScript(dir.filePath(name),
                  loop(kRows, "    insert into PSC (ID_PSC, PSC, PSC_NAZEV) values (:i, lpad(:i, 6, '0'), "
                              "'Obec ' || :i);\n"
                              "    insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, NAZEV) values (:i, 1, "
                              "'Oddělení ' || :i);"));
}

const QString kSelect = QStringLiteral("select * from PARTNER order by ID_PARTNER");

double importRows(TDMKombrix& dm) {
    BenchImport import(dm, dm.IBTransactionSrc, dm.IBTransactionDst);
    TImportTable& table = import.TableImport;
    QElapsedTimer timer;
    timer.start();
    TLookupList places(dm.IBTransactionDst), departments(dm.IBTransactionDst);
    places.SetQuery("PSC", "select PSC, PSC_NAZEV from PSC");
    departments.SetQuery("ODDELENI", "select cast(ID_ODDELENI as varchar(10))||'/'|| cast(ID_ZARIZENI as "
                                     "varchar(10)) as ODDELENI, ID_ODDELENI from ODDELENI");
    table.SetTargetTable("PARTNER");
    table.ResetMapping();
    table.FieldMap << "ID=ID_PARTNER";
    table.SetSourceSql(kSelect);
    table.SetKey("GEN_PARTNER", "ID_PARTNER", true);
    table.OnField = [&](TargetField& field, fb::Query& source, bool& handled) {
        handled = true;
        if (field.name() == "ID_PARTNER")
            return; // a new key
        if (field.name() == "OBEC") {
            if (places.Find(source.field(QStringLiteral("PSC")).toString()))
                field.setValue(places.GetValue(1));
        } else if (field.name() == "ID_ODDELENI") {
            const QString key = source.field(QStringLiteral("ID_ODDELENI")).toString() + QLatin1Char('/') +
                                source.field(QStringLiteral("ID_ZARIZENI")).toString();
            if (departments.Find(key))
                field.setValue(departments.GetValue(1));
        } else {
            handled = false;
        }
    };
    table.Run(QString());
    places.Close();
    departments.Close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (import.SavedCount() != kRows)
        throw std::runtime_error("the table import did not save every row");
    return seconds;
}

double baselineRows(TDMKombrix& dm, const QString& mainPath) {
    fb::Database main;
    main.setDatabaseName(mainPath);
    main.setParams(params());
    main.connect();
    fb::Transaction tr(main);
    QElapsedTimer timer;
    timer.start();
    tr.start();
    if (!dm.IBTransactionSrc.active())
        dm.IBTransactionSrc.start();
    fb::Query source(dm.Src, dm.IBTransactionSrc);
    source.setSql(kSelect);
    source.open();
    QStringList names, markers;
    for (int i = 0; i < source.fieldCount(); ++i) {
        names << source.fieldName(i);
        markers << QStringLiteral("?");
    }
    fb::Query insert(main, tr);
    insert.setSql(
        QStringLiteral("insert into PARTNER (%1) values (%2)").arg(names.join(','), markers.join(',')));
    insert.prepare();
    for (; !source.eof(); source.next()) {
        for (int i = 0; i < source.fieldCount(); ++i)
            insert.setParam(i, source.field(i));
        insert.execute();
    }
    tr.commit();
    return timer.nsecsElapsed() / 1e9;
}

// The limit of any client: the engine inserting the same rows by itself in one execute block.
double engineRows(const QString& mainPath) {
    QElapsedTimer timer;
    timer.start();
    runScript(mainPath, loop(kRows, kPartnerRow));
    return timer.nsecsElapsed() / 1e9;
}

double processEventsMicroseconds() {
    constexpr int kCalls = 100000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCalls; ++i)
        QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e3 / kCalls;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        std::printf("preparing %d partners and two lookup tables of %d rows...\n", kRows, kRows);
        createDatabases(dir);
        QDir::setCurrent(dir.path()); // the import log goes here
        QuietPrompt prompt;
        TDMKombrix dm(IniFile(), prompt);
        dm.OpenSrcDatabase(dir.filePath("src.fdb"), kUser, kPassword);
        dm.OpenDstDatabase(dir.filePath("main-import.fdb"), kUser, kPassword);
        dm.CreateIdChangeLists(1);

        std::clock_t cpu = std::clock();
        const double baseline = baselineRows(dm, dir.filePath("main-baseline.fdb"));
        const double baselineCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        cpu = std::clock();
        const double imported = importRows(dm);
        const double importCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        cpu = std::clock();
        const double engine = engineRows(dir.filePath("main-engine.fdb"));
        const double engineCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        const double perEvent = processEventsMicroseconds();
        const double perRecord = imported / kRows * 1e6;

        std::printf("the engine alone, one execute block:               %8.0f rows/s (%.2f s, %.2f s CPU)\n",
                    kRows / engine, engine, engineCpu);
        std::printf("baseline, one prepared INSERT in one transaction: %8.0f rows/s (%.2f s, %.2f s CPU)\n",
                    kRows / baseline, baseline, baselineCpu);
        std::printf("table import with two lookups and new keys:        %8.0f rows/s (%.2f s, %.2f s CPU)\n",
                    kRows / imported, imported, importCpu);
        std::printf("ratio prepared INSERT / execute block: %.2f\n", engine / baseline);
        std::printf("ratio import / baseline: %.2f (target at least 0.50)\n", baseline / imported);
        std::printf(
            "pending events handled before every record would cost %.2f us of %.2f us per record (%.0f %%)\n",
            perEvent, perRecord, 100.0 * perEvent / perRecord);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
