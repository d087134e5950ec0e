#include "SampleBuilder.h"

#include "Clients.h"
#include "CodeLists.h"
#include "Documents.h"
#include "Edits.h"
#include "Life.h"
#include "LocalTables.h"
#include "Organisation.h"
#include "Stock.h"
#include "Transport.h"
#include "WriteMode.h"

#include "fb/Database.h"
#include "fb/Script.h"
#include "fb/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#ifndef KALMOR_SCHEMA
#error "KALMOR_SCHEMA names the schema script"
#endif

namespace sample {

namespace {

// The practice's history reaches three years back; the other computers took their copies three weeks ago.
constexpr int kHistoryDays = 1100;
constexpr int kDaysSinceCopy = 21;
constexpr int kPageSize = 8192;

// An installed maker reads the script installed beside it, a built one the script of its source tree.
QString schemaPath() {
    if (QCoreApplication::instance()) {
        const QString installed =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kombrix/kalmor.sql");
        if (QFileInfo::exists(installed))
            return installed;
    }
    return QStringLiteral(KALMOR_SCHEMA);
}

QString schema() {
    QFile file(schemaPath());
    if (!file.open(QIODevice::ReadOnly))
        throw SampleError(QStringLiteral("Nelze načíst schéma databáze %1.").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

void createDatabase(const Options& o, const QString& path) {
    fb::Database db;
    db.setDatabaseName(path);
    db.setParams(connection(o));
    db.create(kPageSize);
    db.disconnect();
    setForcedWrites(path, o.user, o.password, false);
    db.connect();
    fb::Transaction tr(db);
    tr.start();
    fb::runScript(tr, schema());
    fb::Query version(db, tr);
    version.setSql(QStringLiteral("update VERZE set VERZE = :V"));
    version.setParam(QStringLiteral("V"), o.version);
    version.execute();
    tr.commit();
    db.disconnect();
}

// Rows with the key -1 that stand for "none" in references.
void createPlaceholders(Session& s) {
    s.db.insert("PARTNER", {{"ID_PARTNER", -1}});
    s.db.insert("PACIENT", {{"ID_PACIENT", -1}, {"ID_PARTNER", -1}});
    s.db.insert("VARIANTA", {{"ID_VARIANTA", -1}});
    s.db.insert("DOKLAD", {{"ID_DOKLAD", -1}, {"ID_PARTNER", -1}});
    s.db.insert("PRIPAD",
                {{"ID_PRIPAD", -1}, {"ID_PACIENT", -1}, {"ID_ZALOZIL", s.practice.users.front().id}});
}

struct Suppliers {
    const char* name;
    const char* ico;
};

constexpr Suppliers kSuppliers[] = {{"Vetservis s.r.o.", "25632145"},
                                    {"Pharmos a.s.", "25026321"},
                                    {"Bioveta a.s.", "46900322"},
                                    {"Phoenix lékárenský velkoobchod", "45359326"}};

void collectMissing(Sample& sample, const Writer& w) {
    for (const QString& m : w.missingColumns())
        if (!sample.missingColumns.contains(m))
            sample.missingColumns << m;
}

// The main computer's three years up to the day the others took their copies.
Practice buildHistory(const Options& o, const QString& path, Sample& sample) {
    Writer w(path, connection(o));
    Practice practice;
    Random random(Random::mix(o.seed, 0));
    Session s(w, practice, random, station(o, 1, false));
    const int copyDay = s.lastDay() - kDaysSinceCopy;
    createPriceLists(s);
    createOrganisation(s);
    createCodeLists(s);
    for (const auto& supplier : kSuppliers)
        newSupplier(s, supplier.name, supplier.ico);
    createStock(s, int(std::lround(25 * o.scale)));
    createPlaceholders(s);
    // The clients the practice had when it started to keep its records here.
    for (int n = std::max(5, int(std::lround(150 * o.scale))); n > 0; --n) {
        const int partner = newPartner(s, 0, random.chance(0.05));
        for (int a = random.between(1, 3); a > 0; --a)
            newPatient(s, partner, 0);
    }
    live(s, 1, copyDay, o.scale, false);
    closeStockPeriods(s);
    createLocalTables(s, o.scale);
    w.finish();
    collectMissing(sample, w);
    return practice;
}

double activityOf(const Options& o) {
    return o.activity > 0 ? o.activity : o.scale;
}

// The main computer's three weeks since the copies: new work and changes to existing rows.
void buildMainSinceCopy(const Options& o, const QString& path, Practice& practice, Sample& sample) {
    Writer w(path, connection(o));
    Random random(Random::mix(o.seed, 1));
    Session s(w, practice, random, station(o, 1, true));
    live(s, s.lastDay() - kDaysSinceCopy + 1, s.lastDay(), activityOf(o), false);
    editMain(s);
    changeLocalTables(s);
    w.finish();
    collectMissing(sample, w);
}

void buildSource(const Options& o, int index, const QString& path, Practice practice, Sample& sample) {
    Writer w(path, connection(o));
    Random random(Random::mix(o.seed, 100 + quint64(index)));
    Session s(w, practice, random, station(o, index + 2, true));
    extendOrganisation(s);
    extendCodeLists(s);
    extendStock(s);
    live(s, s.lastDay() - kDaysSinceCopy + 1, s.lastDay(), activityOf(o), true);
    editSource(s);
    changeLocalTables(s);
    w.finish();
    collectMissing(sample, w);
}

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw SampleError(QStringLiteral("Soubor %1 nelze zkopírovat do %2.").arg(from, to));
}

} // namespace

QStringList connection(const Options& o) {
    return {QStringLiteral("user_name=") + o.user, QStringLiteral("password=") + o.password,
            QStringLiteral("lc_ctype=WIN1250")};
}

Station station(const Options& o, int number, bool marksChanges, int daysLater) {
    Station st;
    st.number = number;
    st.name = QStringLiteral("Počítač %1").arg(number);
    st.today = o.today.addDays(daysLater);
    st.firstDay = o.today.addDays(-kHistoryDays);
    st.marksChanges = marksChanges;
    return st;
}

Sample buildSample(const Options& o, const std::function<void(const QString&)>& progress) {
    const auto say = [&](const QString& line) {
        if (progress)
            progress(line);
    };
    const QDir out(QDir(o.out).absolutePath());
    Sample sample;
    sample.mainDatabase =
        out.filePath(QStringLiteral("%1/%2").arg(QLatin1String(kMainFolder), QLatin1String(kMainFile)));
    if (QFile::exists(sample.mainDatabase))
        throw SampleError(
            QStringLiteral("Složka %1 již obsahuje vzorová data; zvolte prázdnou složku.").arg(o.out));
    const QString work = out.filePath(QStringLiteral(".prace"));
    if (!QDir().mkpath(out.filePath(QLatin1String(kMainFolder))) ||
        !QDir().mkpath(out.filePath(QLatin1String(kBackupFolder))) || !QDir().mkpath(work))
        throw SampleError(QStringLiteral("Složku %1 nelze vytvořit.").arg(o.out));

    say(QStringLiteral("Hlavní databáze: historie praxe"));
    createDatabase(o, sample.mainDatabase);
    Practice practice = buildHistory(o, sample.mainDatabase, sample);
    const QString copy = QDir(work).filePath(QStringLiteral("kopie.fdb"));
    copyFile(sample.mainDatabase, copy);
    const Practice atCopy = practice;

    say(QStringLiteral("Hlavní databáze: poslední tři týdny"));
    buildMainSinceCopy(o, sample.mainDatabase, practice, sample);

    QVector<QPair<QString, QString>> grid;
    for (int i = 0; i < o.sources; ++i) {
        Source source;
        source.station = QStringLiteral("Počítač %1").arg(i + 2);
        say(source.station);
        const QString name = QStringLiteral("pocitac%1").arg(i + 2);
        const QString database = QDir(work).filePath(name + QStringLiteral(".fdb"));
        copyFile(copy, database);
        Practice own = atCopy;
        own.mainEdits = practice.mainEdits;
        buildSource(o, i, database, std::move(own), sample);
        setForcedWrites(database, o.user, o.password, true);
        source.backup = out.filePath(name + QStringLiteral(".fbk"));
        QFile::remove(source.backup);
        backupDatabase(database, source.backup, o.user, o.password);
        QFile::remove(database);
        if (i % 2 == 1) {
            source.archive = out.filePath(name + QStringLiteral(".zip"));
            writeArchive(source.archive, source.backup, source.station);
        }
        grid.push_back({source.station, source.archive.isEmpty() ? source.backup : source.archive});
        sample.sources.push_back(source);
    }
    QFile::remove(copy);
    QDir().rmdir(work);
    setForcedWrites(sample.mainDatabase, o.user, o.password, true);

    sample.settings = out.filePath(QLatin1String(kSettingsFile));
    writeSettings(sample.settings, QDir::cleanPath(out.absoluteFilePath(QLatin1String(kMainFolder))),
                  QLatin1String(kMainFile),
                  QDir::cleanPath(out.absoluteFilePath(QLatin1String(kBackupFolder))));
    sample.grid = out.filePath(QLatin1String(kGridFile));
    QFile gridFile(sample.grid);
    if (!gridFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        gridFile.write(sourcesGrid(grid).toUtf8() + '\n') < 0)
        throw SampleError(QStringLiteral("Soubor %1 nelze zapsat.").arg(sample.grid));
    return sample;
}

} // namespace sample
