// The built program run with --batch as a scheduled job would run it: a child process without a display,
// on a sample practice, checked from its exit status, its report and the databases themselves.
#include "BadInput.h"
#include "JobTestSupport.h"
#include "MoveFileWithRetry.h"
#include "SampleBuilder.h"
#include "ScriptedConflictResolver.h"
#include "Session.h"
#include "SourceRows.h"
#include "SourcesGrid.h"
#include "TFrmKombrixMain.h"
#include "TestDatabase.h"
#include "Transport.h"
#include "Week.h"
#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Transaction.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

// Texts in failure messages as text rather than as bytes.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct ProgramResult {
    int status = -1;
    QString out;
    QString err;
};

QString readUtf8(const QString& path) {
    return QString::fromUtf8(fileBytes(path)).trimmed();
}

// Runs a built program in `folder` (where kombrix writes Import.txt), with the settings store in `config`
// and no display at all.
ProgramResult RunProgram(const char* program, const QStringList& arguments, const QString& folder,
                         const QString& config) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(15 * 60 * 1000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

ProgramResult RunKombrix(const QStringList& arguments, const QString& folder, const QString& config) {
    return RunProgram(KOMBRIX_PROGRAM, arguments, folder, config);
}

// The name of every device by its key.
QMap<QString, QString> deviceNames(const QString& database) {
    QMap<QString, QString> names;
    for (const QString& row : rowsOf(database, "select ID_ZARIZENI || '|' || NAZEV from ZARIZENI"))
        names.insert(row.section('|', 0, 0), row.section('|', 1));
    return names;
}

// What the practice holds, by codes and counts rather than keys: enough to tell whether a database was
// merged into or left as it was.
QStringList practiceContents(const QString& database) {
    QStringList contents = rowsOf(database, "select PARTNER from PARTNER order by PARTNER");
    for (const char* table :
         {"PACIENT", "DENNI_ZAZNAM", "DOKLAD", "DOKLAD_POLOZKA_SK", "VARIANTA", "ZARIZENI"})
        contents << QString::fromLatin1(table) + ": " +
                        rowsOf(database, QString("select count(*) from %1").arg(table)).value(0);
    return contents;
}

QSet<QString> partnerCodes(const QString& database) {
    const QStringList codes = rowsOf(database, "select PARTNER from PARTNER");
    return {codes.begin(), codes.end()};
}

class ProgramRunTest : public ::testing::Test {
protected:
    TestDir dir;
    QTemporaryDir config;
    sample::Options options;
    sample::Sample practice;
    QString programDir;
    QString sources; // the sample's sources in the grid's form

    void SetUp() override {
        options.out = dir.file("vzorek");
        options.today = QDate::currentDate();
        practice = sample::buildSample(options);
        programDir = options.out;
        sources = readUtf8(practice.grid);
    }

    QString WorkFile(const QString& name) const { return QDir(programDir).filePath("MAINDATA/" + name); }

    ProgramResult Kombrix(const QStringList& arguments) const {
        return RunKombrix(arguments, dir.path(), config.path());
    }

    // Starts kombrix as Kombrix() runs it, left running, its standard error to be read as it comes. A run
    // that is to be killed gets `engineLocks` for its engine's shared lock tables: killed inside the
    // engine it may leave a lock with a dead owner there, which no engine after it must meet.
    void StartKombrix(QProcess& process, const QStringList& arguments, const QString& engineLocks = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config.path());
        if (!engineLocks.isEmpty())
            environment.insert("FIREBIRD_LOCK", engineLocks);
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.setReadChannel(QProcess::StandardError);
        process.start(KOMBRIX_PROGRAM, arguments);
    }

    QStringList BatchArguments(const QStringList& more) const {
        return QStringList{"--batch", "--program-dir", programDir, "--sources", sources} + more;
    }

    QJsonObject Report(const QString& path) const {
        return QJsonDocument::fromJson(fileBytes(path)).object();
    }

    // The working databases the run restored the sources into, in `folder` beside the merged working copy.
    QStringList SourceWorkingDatabases(const QString& folder = "MAINDATA") const {
        const QDir work(QDir(programDir).filePath(folder));
        QStringList databases;
        for (const QString& name : work.entryList({"*.fdb"}, QDir::Files, QDir::Name)) {
            if (name != "Main.fdb")
                databases << work.filePath(name);
        }
        return databases;
    }

    // The counters the wizard's result page shows for each source when the same sources are merged with
    // every group by clicking through the wizard in this process.
    QList<QList<int>> CountersShownByTheWizard() const {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        const QString previousFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
        DataModuleWithWindows m(IniFile::load(practice.settings));
        ScriptedConflictResolver resolver;
        TFrmKombrixMain wizard(programDir, m.prompt);
        wizard.SetDataModule(m.dm);
        wizard.SetMergeDialogs(resolver, resolver);
        wizard.show();
        wizard.SG_DataPaths->SetRows(DecodeSourceRows(sources));
        wizard.TimerTimer();
        wizard.Btn_Next->click();
        for (QCheckBox* group : {wizard.CB_Zaklad, wizard.CB_ExPartner, wizard.CB_ExPacient, wizard.CB_Karty,
                                 wizard.CB_Doklady, wizard.CB_Uzaverky, wizard.CB_Ciselniky})
            group->setChecked(true);
        wizard.ZakladRules();
        wizard.KartyRules();
        wizard.TimerTimer();
        wizard.Btn_Next->click();
        wizard.CB_AutoChange->setChecked(true);
        QList<QList<int>> shown;
        for (int source = 0; source < 2; ++source) {
            if (source > 0)
                wizard.Btn_Next->click();
            wizard.Btn_Start->click();
            QList<int> numbers;
            for (const QLabel* number : wizard.L_ResultNumbers)
                numbers << number->text().toInt();
            shown << numbers;
        }
        QDir::setCurrent(previousFolder);
        return shown;
    }
};

QList<int> countersOf(const QJsonObject& source) {
    const QJsonObject counters = source["counters"].toObject();
    QList<int> numbers;
    for (const char* name :
         {"toProcess", "saved", "changed", "initErrors", "skipped", "conversionErrors", "saveErrors"})
        numbers << counters[name].toInt(-1);
    return numbers;
}

// --no-finish: every source merged into the working copy exactly as the wizard merges it, the main
// database left as it was.
TEST_F(ProgramRunTest, NoFinishMergesEverySourceAndLeavesTheMainDatabase) {
    const QStringList mainBefore = practiceContents(practice.mainDatabase);
    const QString report = dir.file("zprava.json");
    const ProgramResult run = Kombrix(BatchArguments({"--groups", "all", "--no-finish", "--report", report}));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    const QJsonObject json = Report(report);
    EXPECT_EQ(json["exitStatus"].toInt(-1), 0);
    EXPECT_EQ(json["completion"].toString(), "skipped");
    EXPECT_GT(json["seconds"].toDouble(), 0);
    const QJsonArray reported = json["sources"].toArray();
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0].toObject()["id"].toString(), "Počítač 2");
    EXPECT_EQ(reported[1].toObject()["id"].toString(), "Počítač 3");
    for (const QJsonValue& source : reported) {
        EXPECT_TRUE(source.toObject()["merged"].toBool());
        EXPECT_GT(source.toObject()["mergeSeconds"].toDouble(), 0);
        EXPECT_GT(countersOf(source.toObject())[1], 0); // saved
    }
    // A line per step with the source and its counts, not one per record.
    EXPECT_TRUE(run.err.contains("[Počítač 2] krok 1: Zařízení (uloženo 0, ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("[Počítač 3] Sehráno: ke zpracování ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Záloha hlavní databáze...")) << run.err.toStdString();
    EXPECT_LT(run.err.count('\n'), 400);
    EXPECT_TRUE(QFile::exists(dir.file("Import.txt")));

    // The main database is as it was; the working copy holds the main database's and every source's partners.
    EXPECT_EQ(practiceContents(practice.mainDatabase), mainBefore);
    const QSet<QString> merged = partnerCodes(WorkFile("Main.fdb"));
    const QSet<QString> main = partnerCodes(practice.mainDatabase);
    EXPECT_TRUE(merged.contains(main));
    const QStringList workingSources = SourceWorkingDatabases();
    ASSERT_EQ(workingSources.size(), 2);
    for (const QString& source : workingSources) {
        const QSet<QString> codes = partnerCodes(source);
        EXPECT_FALSE(main.contains(codes)) << "the source has partners of its own";
        EXPECT_TRUE(merged.contains(codes)) << source.toStdString();
    }

    // The report's counters are those the wizard shows for the same run.
    const QList<QList<int>> shown = CountersShownByTheWizard();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(countersOf(reported[0].toObject()), shown[0]);
    EXPECT_EQ(countersOf(reported[1].toObject()), shown[1]);
}

// The organisation step asks about a source device whose key the main database gives to a device of
// another name; --device answers it: add gives the source's device a key of its own, replace writes it
// over the main database's device.
TEST_F(ProgramRunTest, TheDeviceQuestionIsAnsweredByDevice) {
    const QString renamed = "Jiná klinika";
    const QString key = rowsOf(practice.mainDatabase, "select min(ID_ZARIZENI) from ZARIZENI").value(0);
    executeSql(practice.mainDatabase,
               QString("update ZARIZENI set NAZEV = '%1' where ID_ZARIZENI = %2").arg(renamed, key));
    const QString firstSource = sources.section(';', 0, 0);
    for (const bool replace : {false, true}) {
        const QString answer = replace ? "replace" : "add";
        SCOPED_TRACE(answer.toStdString());
        const ProgramResult run = Kombrix({"--batch", "--program-dir", programDir, "--sources", firstSource,
                                           "--groups", "ciselniky", "--no-finish", "--device", answer});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(
            run.err.contains(QString("Odpověď: %1 (--device %2).").arg(replace ? "Ano" : "Ne", answer)))
            << run.err.toStdString();
        const QStringList workingSources = SourceWorkingDatabases();
        ASSERT_EQ(workingSources.size(), 1);
        const QString sourceName = deviceNames(workingSources[0]).value(key);
        ASSERT_NE(sourceName, renamed);
        const QMap<QString, QString> merged = deviceNames(WorkFile("Main.fdb"));
        EXPECT_EQ(merged.value(key), replace ? sourceName : renamed);
        QStringList keysOfSourceName = merged.keys(sourceName);
        keysOfSourceName.removeAll(key);
        EXPECT_EQ(keysOfSourceName.isEmpty(), replace);
    }
}

// Sources on the command line replace those stored by an earlier run: only they are prepared and merged.
TEST_F(ProgramRunTest, SourcesOnTheCommandLineReplaceTheStoredOnes) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    {
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Tesmar", "Kalmor");
        stored.setValue("LastValues/Path", sources);
    }
    const QString firstSource = sources.section(';', 0, 0);
    const QString report = dir.file("zprava.json");
    const ProgramResult run = Kombrix({"--batch", "--program-dir", programDir, "--sources", firstSource,
                                       "--groups", "ciselniky", "--no-finish", "--report", report});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonArray reported = Report(report)["sources"].toArray();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].toObject()["id"].toString(), "Počítač 2");
    EXPECT_FALSE(run.err.contains("Počítač 3")) << run.err.toStdString();
    EXPECT_EQ(SourceWorkingDatabases().size(), 1);
}

// The whole run: the main database then holds the merge and every source's file
// has been replaced by the merged result.
TEST_F(ProgramRunTest, TheFullRunCompletesAndTheMainDatabaseHoldsTheMerge) {
    const QString report = dir.file("zprava.json");
    const ProgramResult run = Kombrix(BatchArguments({"--groups", "all", "--report", report}));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(Report(report)["completion"].toString(), "done");
    EXPECT_TRUE(run.err.contains("Sehrávání dat bylo úspěšně dokončeno.")) << run.err.toStdString();
    const QSet<QString> main = partnerCodes(practice.mainDatabase);
    for (const sample::Source& source : practice.sources) {
        const QString file = source.archive.isEmpty() ? source.backup : source.archive;
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(
            QFile::exists(QFileInfo(file).path() + "/" + QFileInfo(file).completeBaseName() + ".old"));
    }
    // The completion has moved the work files into the archive folder.
    const QStringList workingSources = SourceWorkingDatabases("MAINDATA/ARCHIV");
    ASSERT_EQ(workingSources.size(), 2);
    for (const QString& source : workingSources)
        EXPECT_TRUE(main.contains(partnerCodes(source))) << source.toStdString();
}

// Week after week: merged and completed, then the main computer works alone and the branches, untouched
// since the completion, are merged again. They bring nothing, so the main computer's edits stand, and after
// every completion nothing anywhere is marked as changed.
TEST_F(ProgramRunTest, BranchesMergedAgainUntouchedKeepTheMainComputersWork) {
    ASSERT_EQ(Kombrix(BatchArguments({"--groups", "all"})).status, 0);
    EXPECT_EQ(markedRows(practice.mainDatabase), QStringList{});

    // As the practice system writes them, marked.
    const char* const edits[] = {
        "update PRACUZIV set ST = 'U', ID_PRISTPRAV = (select ID_PRISTUPOVA_PRAVA from PRISTUPOVA_PRAVA "
        "where NAZEV = 'Recepce') where ID_UZIVATEL = (select ID_UZIVATEL from UZIVATEL_NEW where ZKRATKA = "
        "'JJA')",
        "update PRACUZIV set ST = 'U', ID_PRISTPRAV = (select ID_PRISTUPOVA_PRAVA from PRISTUPOVA_PRAVA "
        "where NAZEV = 'Sestra') where ID_UZIVATEL = (select ID_UZIVATEL from UZIVATEL_NEW where ZKRATKA = "
        "'PSV')",
        "update UZIVATEL_NEW set ST = 'U', AKTIVNI = 'N' where ZKRATKA = 'TMA'",
        "update ZPRAVA set ST = 'U', TEXT = 'Upraveno na hlavním počítači' where ID_ZPRAVA in (select first "
        "2 "
        "ID_ZPRAVA from ZPRAVA order by ID_ZPRAVA)",
        "update ODDELENI set ST = 'U', NAZEV = 'Interna' where ID_ODDELENI = (select min(ID_ODDELENI) from "
        "ODDELENI)",
    };
    for (const char* edit : edits)
        executeSql(practice.mainDatabase, QString::fromUtf8(edit));
    // Sorted here: the order the database gives rows alike in the sorted columns (a report's text is a blob,
    // sorted by where it is stored) is not part of the work.
    const auto mainWork = [&] {
        QStringList rows =
            rowsOf(practice.mainDatabase,
                   "select u.ZKRATKA, u.AKTIVNI, r.NAZEV from UZIVATEL_NEW u join PRACUZIV w on "
                   "w.ID_UZIVATEL = u.ID_UZIVATEL left join PRISTUPOVA_PRAVA r on r.ID_PRISTUPOVA_PRAVA = "
                   "w.ID_PRISTPRAV order by 1, 3") +
            rowsOf(practice.mainDatabase,
                   "select p.PACIENT, z.HLAVICKA, z.TEXT from ZPRAVA z join PACIENT p on p.ID_PACIENT = "
                   "z.ID_PACIENT order by 1, 2, 3") +
            rowsOf(practice.mainDatabase, "select ZKRATKA, NAZEV from ODDELENI order by 1, 2");
        rows.sort();
        return rows;
    };
    const QStringList edited = mainWork();
    const std::pair<const char*, int> done[] = {{"JJA|A|Recepce", 1},
                                                {"PSV|A|Sestra", 1},
                                                {"TMA|N|", 1},
                                                {"|Interna", 1},
                                                {"|Upraveno na hlavním", 2}};
    for (const auto& [row, count] : done)
        EXPECT_EQ(edited.filter(QString::fromUtf8(row)).size(), count) << row;

    const QString report = dir.file("zprava.json");
    const ProgramResult again = Kombrix(BatchArguments({"--groups", "all", "--report", report}));
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    for (const QJsonValue& source : Report(report)["sources"].toArray()) {
        const QList<int> counters = countersOf(source.toObject());
        EXPECT_EQ(counters[1], 0) << "saved";
        EXPECT_EQ(counters[2], 0) << "changed";
    }
    EXPECT_EQ(mainWork(), edited);
    EXPECT_EQ(markedRows(practice.mainDatabase), QStringList{});
}

// The rows of a select of two columns, the first as the key.
QHash<QString, QString> byKey(const QString& path, const QString& sql) {
    QHash<QString, QString> values;
    for (const QString& row : rowsOf(path, sql))
        values.insert(row.section('|', 0, 0), row.section('|', 1));
    return values;
}

// Every fact of the week as the last computer in the merge order that marked its row left it: the main
// computer first, then the sources, each changed row taken over with automatic changes.
sample::Facts expectedFacts(const sample::Week& week) {
    sample::Facts expected;
    for (const sample::WorkDone& done : week.computers)
        for (auto fact = done.facts.begin(); fact != done.facts.end(); ++fact)
            expected[fact.key()].insert(fact.value());
    return expected;
}

void expectFacts(const sample::Facts& expected, const sample::Facts& found, const std::string& where) {
    for (auto fact = expected.begin(); fact != expected.end(); ++fact)
        for (auto row = fact->begin(); row != fact->end(); ++row)
            EXPECT_EQ(found.value(fact.key()).value(row.key(), "(chybí)").toStdString(),
                      row.value().toStdString())
                << where << ", " << fact.key().toStdString() << " '" << row.key().toStdString() << "'";
}

// What the main database holds after a week's merge, checked by codes against what every computer did:
// every new or changed row once, with what the last computer that changed it gave it and naming the same
// clients, animals, documents, cards, stores, users and workplaces; every merged table grown by the new
// rows alone; every stock level the sum of its items; nothing marked.
void expectWeekArrived(const sample::Options& options, const QString& main, const sample::Week& week) {
    QHash<QString, int> grown = week.mainRowsBefore;
    for (const sample::WorkDone& done : week.computers)
        for (auto table = done.newRows.begin(); table != done.newRows.end(); ++table)
            grown[table.key()] += table.value();
    {
        sample::Writer db(main, sample::connection(options));
        expectFacts(expectedFacts(week), sample::factsOf(db), "main database");
        const QHash<QString, int> rows = sample::rowsPerTable(db);
        for (const QString& table :
             QSet<QString>(rows.keyBegin(), rows.keyEnd()) + QSet<QString>(grown.keyBegin(), grown.keyEnd()))
            EXPECT_EQ(rows.value(table), grown.value(table)) << "rows of " << table.toStdString();
    }

    QSet<QString> pairs;
    for (const sample::WorkDone& done : week.computers)
        pairs.unite(done.stockPairs);
    const QHash<QString, QString> levels = byKey(
        main,
        "select v.VARIANTA || '|' || s.SKLAD, vs.STAV_CELKEM || '|' || coalesce((select sum(i.ZNAMENKO * "
        "i.MNOZSTVI) from DOKLAD_POLOZKA_SK i where i.ID_VARIANTA = vs.ID_VARIANTA and i.ID_SKLAD = "
        "vs.ID_SKLAD and (i.TYP_POHYBU is null or i.TYP_POHYBU not in ('R', 'K')) and (i.UZAVERKA is null "
        "or i.UZAVERKA <> 'U')), 0) from VARIANTA_SKLAD vs join VARIANTA v on v.ID_VARIANTA = "
        "vs.ID_VARIANTA join SKLAD s on s.ID_SKLAD = vs.ID_SKLAD");
    for (const QString& pair : pairs) {
        const QString level = levels.value(pair);
        EXPECT_NEAR(level.section('|', 0, 0).toDouble(), level.section('|', 1).toDouble(), 0.0001)
            << "stock of " << pair.toStdString();
    }
    EXPECT_EQ(markedRows(main), QStringList{});
}

// Three weeks of a practice: between the merges every computer works, the main one too, and changes rows
// every computer knows, sometimes the same ones. Each week's merge and completion run unattended; what each
// computer did arrives once, every computer's own rows still name the same records in its result, and a
// source nobody worked on since the completion adds and changes nothing.
TEST_F(ProgramRunTest, WeekAfterWeekWhatEveryComputerDidArrivesOnce) {
    ASSERT_EQ(Kombrix(BatchArguments({"--groups", "all"})).status, 0);
    for (int week = 1; week <= 3; ++week) {
        SCOPED_TRACE("week " + std::to_string(week));
        const QStringList idle = week == 3 ? QStringList{"Počítač 3"} : QStringList{};
        const sample::Week played = sample::playWeek(options, practice, week, idle);
        ASSERT_EQ(played.computers.size(), 3);
        for (const sample::WorkDone& done : played.computers)
            EXPECT_EQ(done.idle(), idle.contains(done.station)) << done.station.toStdString();
        const QString report = dir.file(QString("tyden%1.json").arg(week));
        const ProgramResult run = Kombrix(BatchArguments({"--groups", "all", "--report", report}));
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        expectWeekArrived(options, practice.mainDatabase, played);
        const QVector<sample::Facts> results = sample::localFactsOfEveryComputer(options, practice);
        for (int computer = 0; computer < results.size(); ++computer) {
            const sample::WorkDone& done = played.computers[computer];
            if (!done.idle())
                expectFacts(done.local, results[computer], done.station.toStdString());
        }
        for (const QJsonValue& source : Report(report)["sources"].toArray()) {
            const QJsonObject counters = source.toObject();
            if (!idle.contains(counters["id"].toString()))
                continue;
            EXPECT_EQ(countersOf(counters)[1], 0) << "saved from an idle source";
            EXPECT_EQ(countersOf(counters)[2], 0) << "changed from an idle source";
        }
    }
}

// The main database's file: the completion on this computer swaps a new one in under its name.
ino_t fileNode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A week's completion killed, once while the merged database is backed up for the main one (the next run
// undoes the completion) and once after the swap, while a result waits for its source's file to be
// set aside (the next run finishes it). The next unattended run says which and merges again: what every
// computer did that week arrives once either way, and after a completion that was finished the merge
// brings nothing more.
TEST_F(ProgramRunTest, ACompletionKilledIsFinishedOrUndoneByTheNextRunAndNothingArrivesTwice) {
    ASSERT_EQ(Kombrix(BatchArguments({"--groups", "all"})).status, 0);
    const sample::Source& first = practice.sources.front();
    const QString firstOld = OldFileName(first.archive.isEmpty() ? first.backup : first.archive);
    for (const bool afterTheSwap : {false, true}) {
        SCOPED_TRACE(afterTheSwap ? "killed after the swap" : "killed before the replacement");
        const int week = afterTheSwap ? 2 : 1;
        const sample::Week played = sample::playWeek(options, practice, week);
        // A folder where the first source's file is to be set aside holds the result back for ten seconds.
        if (afterTheSwap) {
            QFile::remove(firstOld);
            QDir().mkpath(firstOld + "/obsah");
        }
        const ino_t mainBefore = fileNode(practice.mainDatabase);

        QProcess killed;
        const QTemporaryDir engineLocks;
        StartKombrix(killed, BatchArguments({"--groups", "all"}), engineLocks.path());
        QString err;
        while (!killed.waitForFinished(20)) {
            err += QString::fromUtf8(killed.readAllStandardError());
            if (afterTheSwap ? fileNode(practice.mainDatabase) != mainBefore
                             : err.contains("Zaloha sehrané databáze..."))
                killed.kill();
        }
        ASSERT_EQ(killed.exitStatus(), QProcess::CrashExit) << err.toStdString();
        EXPECT_EQ(fileNode(practice.mainDatabase) != mainBefore, afterTheSwap);
        QDir(firstOld).removeRecursively();

        const QString report = dir.file(QString("tyden%1.json").arg(week));
        const ProgramResult run = Kombrix(BatchArguments({"--groups", "all", "--report", report}));
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(afterTheSwap
                                         ? "Zpráva: Předchozí dokončení sehrávání bylo přerušeno poté"
                                         : "Zpráva: Předchozí dokončení sehrávání bylo přerušeno dříve"))
            << run.err.toStdString();
        expectWeekArrived(options, practice.mainDatabase, played);
        const QVector<sample::Facts> results = sample::localFactsOfEveryComputer(options, practice);
        for (int computer = 0; computer < results.size(); ++computer)
            expectFacts(played.computers[computer].local, results[computer],
                        played.computers[computer].station.toStdString());
        if (!afterTheSwap)
            continue;
        for (const QJsonValue& source : Report(report)["sources"].toArray()) {
            EXPECT_EQ(countersOf(source.toObject())[1], 0) << "saved after a finished completion";
            EXPECT_EQ(countersOf(source.toObject())[2], 0) << "changed after a finished completion";
        }
    }
}

// What a case of bad input does to its copy of the practice before the run; why the case cannot be
// made on this machine, or empty.
using MakeCase = std::function<QString(PracticeCopy&)>;

QString none() {
    return {};
}

// Bad input stops the run with its exit status and a Czech reason on the last line of standard error
// and in the report, and leaves every file of the user as it was: the main database, every source, the
// settings, the backup folder. Each case works on a copy of the practice of its own.
TEST_F(ProgramRunTest, BadInputEndsWithItsStatusAndChangesNothing) {
    struct Case {
        const char* name;
        MakeCase make;
        int status;
        QString message; // part of the last line of standard error; %1 is the copy's folder
    };
    // The archives are Počítač 3's, every other source Počítač 2's.
    const auto onlySource = [](PracticeCopy& r, const QString& file) {
        r.sources = (file.endsWith(".zip") ? "Počítač 3|" : "Počítač 2|") + file;
    };
    const auto archive = [&](PracticeCopy& r, const QString& name, const QString& station) {
        sample::writeArchive(r.file(name), r.file("pocitac3.fbk"), station);
        onlySource(r, r.file(name));
    };
    const auto damagedBackup = [&](PracticeCopy& r, const std::function<QByteArray(QByteArray)>& damage) {
        writeFile(r.file("poskozena.fbk"), damage(fileBytes(r.source(0))));
        onlySource(r, r.file("poskozena.fbk"));
    };
    // The main database kept aside, its place empty or taken by a folder, until the run has ended.
    const auto mainAside = [](PracticeCopy& r, bool folder) {
        const QString hidden = r.mainDatabase + ".jinde";
        QFile::rename(r.mainDatabase, hidden);
        if (folder)
            QDir().mkpath(r.mainDatabase);
        r.undoSteps.push_back([&r, hidden] {
            QDir().rmdir(r.mainDatabase);
            QFile::rename(hidden, r.mainDatabase);
        });
    };
    const auto withoutRights = [](PracticeCopy& r) {
        QString problem;
        r.withoutFileRights = true;
        withoutFileRights("true", {}, problem);
        return problem;
    };
    const QString refused = "Sehrávání nelze zahájit: ";
    const QString notWritten = "Upozornění: Zpráva o sehrání se nezapíše. Sehrávání nelze zahájit: ";
    const Case cases[] = {
        // Archives
        {"a broken archive",
         [&](PracticeCopy& r) {
             writeFile(r.file("poskozeny.zip"), "PK\x03\x04 toto není archiv");
             onlySource(r, r.file("poskozeny.zip"));
             return none();
         },
         1, "Soubor %1/poskozeny.zip nelze otevřít jako archiv ZIP: soubor není archiv ZIP"},
        {"an empty file as archive",
         [&](PracticeCopy& r) {
             writeFile(r.file("prazdny.zip"), {});
             onlySource(r, r.file("prazdny.zip"));
             return none();
         },
         1, "Soubor %1/prazdny.zip nelze otevřít jako archiv ZIP"},
        {"an archive without a backup",
         [&](PracticeCopy& r) {
             writeFile(r.file("bez-zalohy.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
             onlySource(r, r.file("bez-zalohy.zip"));
             return none();
         },
         1, "Archiv %1/bez-zalohy.zip neobsahuje zálohu databáze (Kalmor.cb0)"},
        {"an encrypted archive",
         [&](PracticeCopy& r) {
             archive(r, "sifrovany.zip", "Počítač 3");
             markArchiveEntries(r.file("sifrovany.zip"), 1, 8);
             return none();
         },
         1, "archiv je zašifrovaný a heslo k němu není"},
        {"an archive compressed by LZMA",
         [&](PracticeCopy& r) {
             archive(r, "lzma.zip", "Počítač 3");
             markArchiveEntries(r.file("lzma.zip"), 0, 14);
             return none();
         },
         1, "archiv je komprimován nepodporovanou metodou"},
        {"an archive of another station",
         [&](PracticeCopy& r) { return archive(r, "pocitac9.zip", "Počítač 9"), none(); }, 1,
         "Identifikace archivu: \"Počítač 9\" neodpovídá identifikaci vyplněné v úvodní tabulce: \"Počítač "
         "3\""},
        {"an identification longer than 64 KiB",
         [&](PracticeCopy& r) { return archive(r, "dlouhy.zip", QString(70 * 1024, 'P')), none(); }, 1,
         "Archiv %1/dlouhy.zip je poškozený: jeho identifikace stanice (Identifikace.txt) je delší než 64 "
         "KiB."},
        // Backups
        {"a text file as backup",
         [&](PracticeCopy& r) {
             return damagedBackup(r, [](QByteArray) { return "toto není záloha"; }), none();
         },
         1, "Soubor není záloha databáze, nebo je záloha poškozená."},
        {"a backup cut short",
         [&](PracticeCopy& r) {
             return damagedBackup(r, [](QByteArray bytes) { return bytes.left(bytes.size() / 2); }), none();
         },
         1, "Záloha je neúplná nebo poškozená"},
        {"a backup with flipped bits",
         [&](PracticeCopy& r) {
             return damagedBackup(r,
                                  [](QByteArray bytes) {
                                      for (qsizetype i = 2000; i < bytes.size(); i += 4096)
                                          bytes[i] = char(~bytes[i]);
                                      return bytes;
                                  }),
                    none();
         },
         1, "Soubor není záloha databáze, nebo je záloha poškozená."},
        {"a backup of another program",
         [&](PracticeCopy& r) {
             {
                 fb::Database db;
                 createTestDatabase(db, r.file("jiny.fdb"));
             }
             executeSql(r.file("jiny.fdb"), "create table KNIHY (NAZEV varchar(40))");
             sample::backupDatabase(r.file("jiny.fdb"), r.file("jiny.fbk"), kTestUser, kTestPassword);
             QFile::remove(r.file("jiny.fdb"));
             onlySource(r, r.file("jiny.fbk"));
             return none();
         },
         1, "V databázi chybí tabulka VERZE: databáze patří jiné verzi programu, nebo jinému programu."},
        // Paths
        {"a missing source", [&](PracticeCopy& r) { return onlySource(r, r.file("chybi.fbk")), none(); }, 1,
         "Soubor zdroje \"Počítač 2\" neexistuje: %1/chybi.fbk"},
        {"a folder as source",
         [&](PracticeCopy& r) {
             QDir().mkpath(r.file("slozka.fbk"));
             onlySource(r, r.file("slozka.fbk"));
             return none();
         },
         1, "Zdroj \"Počítač 2\" není soubor, ale složka: %1/slozka.fbk"},
        {"an unreadable source",
         [&](PracticeCopy& r) {
             changeMode(r, r.source(0), 0);
             return withoutRights(r);
         },
         1,
         "Soubor zálohy %1/pocitac2.fbk nelze otevřít: soubor nebo jeho složka neexistuje, nebo k nim "
         "databázový server nemá přístupová práva."},
        {"an unreadable main database",
         [&](PracticeCopy& r) {
             changeMode(r, r.mainDatabase, 0);
             return withoutRights(r);
         },
         1, "K souboru %1/main/Kalmor.gdb nemá databázový server přístupová práva."},
        {"a missing main database", [&](PracticeCopy& r) { return mainAside(r, false), none(); }, 1,
         "Dotaz bez bezpečné odpovědi: Soubor hlavní databáze nebyl nalezen!"},
        {"a folder as main database", [&](PracticeCopy& r) { return mainAside(r, true), none(); }, 1,
         "Dotaz bez bezpečné odpovědi: Soubor hlavní databáze nebyl nalezen!"},
        {"unreadable settings",
         [&](PracticeCopy& r) {
             changeMode(r, r.file("Kombrix.ini"), 0);
             return withoutRights(r);
         },
         2, "Nastavení nelze použít: Soubor nastavení %1/Kombrix.ini neexistuje nebo jej nelze přečíst."},
        // Read-only folders and a full disk
        {"a read-only program folder",
         [&](PracticeCopy& r) {
             changeMode(r, r.folder, 0555);
             return withoutRights(r);
         },
         1, "Zámek %1/Kombrix.lock nelze vytvořit: chybí oprávnění"},
        {"a read-only folder of a source, with the completion",
         [&](PracticeCopy& r) {
             QDir().mkpath(r.file("pc2"));
             QFile::rename(r.source(0), r.file("pc2/pocitac2.fbk"));
             r.sources.replace(r.source(0), r.file("pc2/pocitac2.fbk"));
             changeMode(r, r.file("pc2"), 0555);
             r.arguments = {"--groups", "all"};
             return withoutRights(r);
         },
         1,
         "Sehranou zálohu se nepodařilo zapsat do souboru %1/pc2/pocitac2.fbk: do složky %1/pc2 nelze "
         "zapisovat, chybí oprávnění."},
        {"a read-only work folder",
         [&](PracticeCopy& r) {
             QDir().mkpath(r.file("MAINDATA"));
             changeMode(r, r.file("MAINDATA"), 0555);
             return withoutRights(r);
         },
         1,
         "Soubor %1/MAINDATA/pocitac3.fbk nelze vytvořit: do složky %1/MAINDATA nelze zapisovat, chybí "
         "oprávnění"},
        {"a read-only folder of the main database, with the completion",
         [&](PracticeCopy& r) {
             changeMode(r, r.file("main"), 0555);
             r.arguments = {"--groups", "all"};
             return withoutRights(r);
         },
         1, "Soubor %1/main/Kalmor.gdb.new nelze zapsat: do složky %1/main nelze zapisovat, chybí oprávnění"},
        {"a full disk",
         [&](PracticeCopy& r) {
             onlySource(r, r.source(0));
             return mountSmallFileSystem(r, r.file("MAINDATA"), 1024);
         },
         1, "Na disku došlo volné místo."},
        // Files of the run that are one
        {"the same source twice",
         [](PracticeCopy& r) {
             r.sources = "Počítač 2|" + r.source(0) + ";Počítač 3|" + r.source(0);
             return none();
         },
         1,
         refused + "zdroj \"Počítač 2\" (%1/pocitac2.fbk) a zdroj \"Počítač 3\" (%1/pocitac2.fbk) jsou "
                   "tentýž soubor"},
        {"two sources under one .old name",
         [](PracticeCopy& r) {
             QFile::copy(r.file("pocitac3.zip"), r.file("pocitac2.zip"));
             r.sources = "Počítač 2|" + r.source(0) + ";Počítač 3|" + r.file("pocitac2.zip");
             return none();
         },
         1,
         refused +
             "původní soubor zdroje \"Počítač 2\" (%1/pocitac2.old) a původní soubor zdroje \"Počítač 3\" "
             "(%1/pocitac2.old) jsou tentýž soubor"},
        {"a backup named like the main database",
         [](PracticeCopy& r) {
             r.setSetting("BkpPath", r.file("main"));
             r.setSetting("BkpFileName", "Kalmor.gdb");
             return none();
         },
         1, refused + "hlavní databáze (%1/main/Kalmor.gdb) a záloha ve složce záloh (%1/main/Kalmor.gdb)"},
        {"LOCALHOST without a shared folder",
         [](PracticeCopy& r) { return r.setSetting("ServerName", "LOCALHOST"), none(); }, 1,
         "Hlavní databáze je podle nastavení na serveru LOCALHOST, ale v Kombrix.ini chybí ShareDataDir"},
        {"a report named like the main database",
         [](PracticeCopy& r) { return r.report = r.mainDatabase, none(); }, 1,
         notWritten + "hlavní databáze (%1/main/Kalmor.gdb) a zpráva o sehrání (%1/main/Kalmor.gdb)"},
        // The page check refuses the run before the preparation has taken the sources.
        {"a report named like a source of a run that fails before",
         [](PracticeCopy& r) {
             r.report = r.source(0);
             r.sources += ";Počítač 4|" + r.file("chybi.fbk");
             return none();
         },
         1, notWritten + "zdroj \"Počítač 2\" (%1/pocitac2.fbk) a zpráva o sehrání (%1/pocitac2.fbk)"},
        {"a report named like the original of the last completion",
         [](PracticeCopy& r) {
             writeFile(r.file("pocitac2.old"), "minulý týden");
             return r.report = r.file("pocitac2.old"), none();
         },
         1, notWritten + "původní soubor zdroje \"Počítač 2\" (%1/pocitac2.old) a zpráva o sehrání"},
        {"a report named like a backup generation",
         [](PracticeCopy& r) {
             QDir().mkpath(r.file("zalohy"));
             writeFile(r.file("zalohy/Kalmor.cb2"), "předminulý týden");
             return r.report = r.file("zalohy/Kalmor.cb2"), none();
         },
         1, notWritten + "generace 2 zálohy (%1/zalohy/Kalmor.cb2) a zpráva o sehrání"},
        {"a report named like the settings",
         [](PracticeCopy& r) { return r.report = r.file("Kombrix.ini"), none(); }, 1,
         notWritten + "nastavení programu (%1/Kombrix.ini) a zpráva o sehrání"},
        {"a report named like the log",
         [](PracticeCopy& r) { return r.report = QDir(r.workingFolder).filePath("Import.txt"), none(); }, 1,
         notWritten + "protokol sehrávání (%1-beh/Import.txt) a zpráva o sehrání"},
        {"a log named like a source",
         [](PracticeCopy& r) {
             QFile::copy(r.source(0), r.file("Import.txt"));
             r.sources = "Počítač 2|" + r.file("Import.txt");
             r.workingFolder = r.folder;
             return none();
         },
         1, refused + "zdroj \"Počítač 2\" (%1/Import.txt) a protokol sehrávání (%1/Import.txt)"},
        // The command line and the settings
        {"a wrong group word",
         [](PracticeCopy& r) {
             return r.arguments = {"--groups", "zaklad,pacienti"}, none();
         },
         2, "Neznámá skupina tabulek v --groups: \"pacienti\""},
        {"no settings",
         [](PracticeCopy& r) {
             r.programDir = r.file("prazdna");
             return QDir().mkpath(r.programDir), none();
         },
         2, "Nastavení nelze použít: Soubor nastavení %1/prazdna/Kombrix.ini"},
        {"a counter that is no number",
         [](PracticeCopy& r) { return r.setSetting("CommitAfter", "9OO"), none(); }, 2,
         "Nastavení nelze použít: Kombrix.ini, CommitAfter:"},
        {"no folder for the report",
         [](PracticeCopy& r) { return r.report = r.file("chybi/zprava.json"), none(); }, 2,
         "Nastavení nelze použít: Složka pro zprávu %1/chybi neexistuje."},
        // The run did its work; only its report is missing, and the status says what the run did.
        {"a report that cannot be written",
         [](PracticeCopy& r) {
             r.report = r.file("slozka-zpravy");
             return QDir().mkpath(r.report), none();
         },
         0,
         "Upozornění: Zprávu o sehrání nelze zapsat do souboru %1/slozka-zpravy: na místě souboru je složka"},
    };

    // Every copy's main database holds what the sample's does.
    const QByteArray mainContents = databaseContents(practice.mainDatabase);
    QStringList notMade;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        PracticeCopy r(programDir, sources, dir.file(QString("pripad%1").arg(i)));
        r.arguments = {"--groups", "ciselniky", "--no-finish"};
        if (const QString problem = c.make(r); !problem.isEmpty()) {
            notMade << QString("%1 (%2)").arg(c.name, problem);
            continue;
        }
        QStringList command =
            QStringList{"--batch", "--program-dir", r.programDir, "--sources", r.sources} + r.arguments;
        if (!r.report.isEmpty())
            command << "--report" << r.report;
        QString problem;
        command = r.withoutFileRights ? withoutFileRights(KOMBRIX_PROGRAM, command, problem)
                                      : QStringList{KOMBRIX_PROGRAM} + command;
        const QMap<QString, QByteArray> before = userFiles(r.folder, r.mainDatabase);
        const bool reportBefore = QFileInfo::exists(r.report);
        const QByteArray program = command[0].toLocal8Bit();
        const ProgramResult run =
            RunProgram(program.constData(), command.mid(1), r.workingFolder, config.path());
        const QMap<QString, QByteArray> after = userFiles(r.folder, r.mainDatabase);
        r.undo();

        const QString message = c.message.contains("%1") ? c.message.arg(r.folder) : c.message;
        // A wrong command line ends with where to find help, after its message.
        const QString last =
            run.err.trimmed().remove(QRegularExpression("\nNápověda: kombrix --help$")).section('\n', -1);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        EXPECT_TRUE(last.contains(message)) << run.err.toStdString();
        EXPECT_TRUE(saysInCzech(last)) << last.toStdString();
        EXPECT_FALSE(run.err.contains("Použije se výchozí hodnota")) << run.err.toStdString(); // it stopped
        if (c.status == 1 && !reportBefore && QFileInfo(r.report).isFile()) {
            EXPECT_EQ("Sehrávání dat skončilo chybou: " + Report(r.report)["error"].toString(), last);
        }
        if (c.status == 2) { // nothing was started for a wrong command line
            EXPECT_FALSE(QDir(QDir(r.programDir).filePath("MAINDATA")).exists());
        }

        QStringList changed;
        for (auto file = before.begin(); file != before.end(); ++file)
            if (after.value(file.key()) != file.value())
                changed << file.key();
        for (const QString& file : after.keys())
            if (!before.contains(file))
                changed << file + " (new)";
        EXPECT_EQ(changed, QStringList{});
        EXPECT_EQ(databaseContents(r.mainDatabase), mainContents);
    }
    if (!notMade.isEmpty())
        GTEST_SKIP() << "cases this machine cannot make: " << notMade.join("; ").toStdString();
}

// One run per program folder: a second run while the first works is refused with the first one's process
// id and changes nothing, and the first goes on; a lock that a killed run left is taken over and said so.
TEST_F(ProgramRunTest, OneRunWorksOnAProgramFolderAtATime) {
    const QString lock = QDir(programDir).filePath("Kombrix.lock");
    writeFile(lock, "4194000\n"); // the process id of a run that was killed
    // Read before the run: the engine of this process must not hold the main database while it works.
    const QStringList mainBefore = practiceContents(practice.mainDatabase);
    QProcess first;
    StartKombrix(first, BatchArguments({"--groups", "all", "--no-finish"}));
    QString firstErr;
    while (!firstErr.contains("Příprava zdrojů") && first.waitForReadyRead(60'000))
        firstErr += QString::fromUtf8(first.readAllStandardError());
    ASSERT_TRUE(firstErr.contains("Příprava zdrojů")) << firstErr.toStdString();
    EXPECT_TRUE(
        firstErr.contains("Upozornění: Předchozí spuštění programu Kombrix (proces 4194000) skončilo, "
                          "aniž uvolnilo zámek " +
                          lock + "; toto spuštění jej převzalo."))
        << firstErr.toStdString();

    const ProgramResult second = Kombrix(BatchArguments({"--groups", "all"}));
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(
        second.err.contains(QString("Sehrávání dat skončilo chybou: Se složkou programu již pracuje jiné "
                                    "spuštění programu Kombrix (proces %1). Počkejte, až skončí.")
                                .arg(first.processId())))
        << second.err.toStdString();

    ASSERT_TRUE(first.waitForFinished(15 * 60 * 1000));
    firstErr += QString::fromUtf8(first.readAllStandardError());
    EXPECT_EQ(first.exitCode(), 0) << firstErr.toStdString();
    EXPECT_EQ(practiceContents(practice.mainDatabase), mainBefore);
    EXPECT_FALSE(QFile::exists(lock));
}

// The sample maker playing weeks of a practice: it merges and completes with the built kombrix before
// every week, so after N cycles the main database holds every week's work but the last.

// The clients every computer adds by hand each week carry its number and the day: "Čížek 2-<day>", typed
// with blanks around it.
int handTypedClientsOf(const QString& database, int computer) {
    return rowsOf(
               database,
               QString("select count(*) from PARTNER where trim(PARTNER) like 'Čížek %1-%%'").arg(computer))
        .value(0)
        .toInt();
}

TEST(SampleCycles, EveryWeekButTheLastIsMergedAndCompleted) {
    TestDir dir;
    const QString out = dir.file("vzorek");
    const ProgramResult made = RunProgram(
        SAMPLE_PROGRAM, {"--out", out, "--sources", "1", "--cycles", "2", "--kombrix", KOMBRIX_PROGRAM},
        dir.path(), dir.file("nastaveni"));
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("Týden 2, Počítač 2: nových řádků")) << made.out.toStdString();
    const QString main = QDir(out).filePath("main/Kalmor.gdb");
    // Week 1 of both computers merged at the start of week 2; week 2 waits, marked, on each computer.
    EXPECT_EQ(handTypedClientsOf(main, 1), 2);
    EXPECT_EQ(handTypedClientsOf(main, 2), 1);
    EXPECT_FALSE(markedRows(main).isEmpty());
}

TEST(SampleCycles, AKombrixThatCannotRunStopsTheMakerWithACzechReason) {
    TestDir dir;
    const ProgramResult made = RunProgram(
        SAMPLE_PROGRAM,
        {"--out", dir.file("vzorek"), "--sources", "1", "--cycles", "1", "--kombrix", dir.file("kombrix")},
        dir.path(), dir.file("nastaveni"));
    EXPECT_EQ(made.status, 1);
    EXPECT_TRUE(made.err.contains("nelze spustit")) << made.err.toStdString();
}

TEST(ProgramHelp, ListsTheBatchRunInCzech) {
    TestDir dir;
    const ProgramResult help = RunKombrix({"--help"}, dir.path(), dir.path());
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"--batch", "--no-finish", "--groups SKUPINY", "--device add|replace",
                             "--report SOUBOR", "Návratový kód: 0"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(part))) << help.out.toStdString();
}

} // namespace
