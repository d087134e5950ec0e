#include "CompletionFixture.h"

#include "MoveFileWithRetry.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

// The completion killed (SIGKILL) at each of its phases and at each step where it replaces the main
// database or a source's file: whatever the moment, the main database opens and is the old or the merged
// one, every source has a whole original or result under its name or its ".old", and the next start
// finishes or undoes the completion.

namespace {

const char* const kFolder = "KOMBRIX_FAULT_FOLDER";
const char* const kPoint = "KOMBRIX_FAULT_POINT";
const char* const kSettings = "KOMBRIX_FAULT_SETTINGS";
const char* const kDamage = "KOMBRIX_FAULT_DAMAGE"; // a point before which the merged backup is no backup

// Kills the process once the event loop has run `events` more times: in the middle of the step that
// follows, which lets pending window messages run as it goes.
void killAfterEvents(int events) {
    if (events <= 0)
        raise(SIGKILL);
    QTimer::singleShot(0, [events] { killAfterEvents(events - 1); });
}

// The child: completes a practice in the given folder and dies at the given point, written
// "name#occurrence+events" (occurrence 1 and 0 events when left out).
TEST(CompletionChild, CompletesAndDiesAtThePoint) {
    const QString folder = qEnvironmentVariable(kFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by FaultInjection";
    QString point = qEnvironmentVariable(kPoint);
    const int events = point.contains('+') ? point.section('+', 1).toInt() : 0;
    point = point.section('+', 0, 0);
    int occurrence = point.contains('#') ? point.section('#', 1).toInt() : 1;
    point = point.section('#', 0, 0);

    CompletionPractice p(qEnvironmentVariable(kSettings).toUtf8(), folder);
    const QString damagedAt = qEnvironmentVariable(kDamage);
    p.m->dm.Checkpoint = [&](const QString& name) {
        if (name == damagedAt)
            writeFile(p.workDir + "/Kalmor_sehrana.gbk", "Toto není záloha, soubor se poškodil cestou.");
        if (name == point && --occurrence == 0)
            killAfterEvents(events);
    };
    p.PressDokoncit();
    ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone);
}

// Completes the practice made in `folder` with `settings` in a child process killed at `point`.
void completeAndKill(const QString& folder, const QString& point, const QByteArray& settings = {},
                     const QString& damagedAt = {}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFolder, folder);
    environment.insert(kPoint, point);
    environment.insert(kSettings, QString::fromUtf8(settings));
    environment.insert(kDamage, damagedAt);
    // A child killed inside the engine may leave a lock with a dead owner among the engine's shared lock
    // tables; its own folder of them keeps that lock away from every engine that comes after it.
    const QTemporaryDir engineLocks;
    environment.insert("FIREBIRD_LOCK", engineLocks.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CompletionChild.*"});
    ASSERT_TRUE(child.waitForFinished(300'000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed";
}

// A source's file under its name is whole (its original or the result); when there is none, its
// original is whole under ".old".
void expectSourceWhole(TDMKombrix& dm, const QString& path, const QString& scratch) {
    SCOPED_TRACE(path.toStdString());
    if (QFile::exists(path)) {
        const int rows = rowsIn(restoredCopy(dm, path, scratch));
        EXPECT_TRUE(rows == 3 || rows == 8) << rows;
    } else {
        EXPECT_EQ(rowsIn(restoredCopy(dm, OldFileName(path), scratch)), 3);
    }
}

// The files a completion leaves beside the ones it replaces while it works.
QStringList leftovers(const QString& folder) {
    QStringList found;
    for (const QString sub : {"zdroje", "Data"})
        for (const QString& name : QDir(folder + '/' + sub).entryList(QDir::Files))
            if (name.contains(".part") || name.endsWith(".new") || name.endsWith(".swap"))
                found << sub + '/' + name;
    return found;
}

// The program started again after the kill: it finishes the completion or undoes it and says which.
// Finished, the main database and every source hold the merged database and every original is kept as
// ".old"; undone, the main database and every source are as before the completion. Either way nothing
// is left half done, and a second start finds nothing to do.
void expectStartFinishesOrUndoes(const QString& folder, bool finished, const QString& scratch) {
    const QString program = folder + "/program";
    DataModuleWithWindows m(IniFile::load(program + "/Kombrix.ini"));
    for (int start = 0; start < 2; ++start) {
        TFrmKombrixMain wizard(program, m.prompt);
        wizard.SetDataModule(m.dm);
        ASSERT_TRUE(wizard.RecoverCompletion()) << m.prompt.errors.join('\n').toStdString();
    }
    ASSERT_EQ(m.prompt.messages.size(), 1) << m.prompt.messages.join('\n').toStdString();
    EXPECT_TRUE(m.prompt.messages[0].startsWith(finished
                                                    ? "Předchozí dokončení sehrávání bylo přerušeno poté"
                                                    : "Předchozí dokončení sehrávání bylo přerušeno dříve"))
        << m.prompt.messages[0].toStdString();
    EXPECT_FALSE(m.prompt.messages[0].contains("nepodařilo")) << m.prompt.messages[0].toStdString();
    EXPECT_EQ(m.prompt.errors, QStringList{});
    EXPECT_EQ(rowsIn(folder + "/Data/Kalmor.gdb"), finished ? 8 : 7);
    for (const char* source : {"/zdroje/pc2.fbk", "/zdroje/pc3.zip"}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(rowsIn(restoredCopy(m.dm, folder + source, scratch)), finished ? 8 : 3);
        EXPECT_EQ(QFile::exists(OldFileName(folder + source)), finished);
        if (finished) {
            EXPECT_EQ(rowsIn(restoredCopy(m.dm, OldFileName(folder + source), scratch)), 3);
        }
    }
    EXPECT_EQ(leftovers(folder), QStringList{});
    const QString work = program + "/MAINDATA";
    EXPECT_FALSE(QFile::exists(TCompletionJournal::FileName(work)));
    if (finished) {
        EXPECT_EQ(QDir(work).entryList(QDir::Files), QStringList{}) << "the work files are archived";
        EXPECT_TRUE(QFile::exists(folder + "/zalohy/Kalmor.cb0"));
        EXPECT_FALSE(QFile::exists(folder + "/zalohy/Kalmor.cb1")) << "the backups are rotated once";
    }
}

TEST(FaultInjection, WhereverTheCompletionIsKilledTheNextStartFinishesOrUndoesIt) {
    const struct {
        const char* point;
        int mainRows;  // 7: the old main database, 8: the merged one
        bool finished; // what the next start does
    } points[] = {
        {"journal:stage#1", 7, false},        // before the first source's result is written
        {"stage#2+3", 7, false},              // while the archive of the second source is packed
        {"journal:local-tables+2", 7, false}, // while the main database's local tables are copied
        {"journal:replace", 7, false},        // the replacement begins
        {"merged-backup+3", 7, false},        // while the merged database is backed up
        {"restore+2", 7, false},              // while it is copied beside the main database
        {"swap", 7, false},                   // restored and checked, before the swap
        {"swapped", 8, true},                 // swapped, before the old database takes its ".old" name
        {"journal:replaced", 8, true},        // replaced, before the results take their names
        {"aside#1", 8, true},                 // before the first source's file is moved aside
        {"place#1", 8, true},           // the first source's file moved aside, its result not yet in place
        {"place#2", 8, true},           // the first result in place, the second source's file moved aside
        {"journal:archive+2", 8, true}, // while the work files are archived
        {"journal:done", 8, true},      // everything done but the journal's end
    };
    TestDir dir;
    DataModuleWithWindows m;
    for (const auto& point : points) {
        SCOPED_TRACE(point.point);
        const QString folder = dir.file(QString(point.point).replace(QRegularExpression("[#+:]"), "_"));
        completeAndKill(folder, point.point);

        EXPECT_EQ(rowsIn(folder + "/Data/Kalmor.gdb"), point.mainRows);
        expectSourceWhole(m.dm, folder + "/zdroje/pc2.fbk", dir.path());
        expectSourceWhole(m.dm, folder + "/zdroje/pc3.zip", dir.path());
        expectStartFinishesOrUndoes(folder, point.finished, dir.path());
    }
}

// On a server the merged database is restored beside the main one and then over it. The server goes on
// with a restore when the program is killed: the next start waits for it and finishes the completion when
// the main database has been restored anew, and undoes it when only the copy beside it was.
TEST(FaultInjection, AKillDuringTheServersRestoreIsFinishedOrUndoneByTheNextStart) {
    const QString server = qEnvironmentVariable("KOMBRIX_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (the test command starts one)";
    const struct {
        const char* point;
        bool finished;
        const char* damagedAt = "";
    } points[] = {
        {"journal:replace", false},           // before anything is restored on the server
        {"restore+2", false},                 // while the server restores beside the main database
        {"journal:restore-over-main", false}, // the copy beside checked, before the restore over the main one
        {"restore-over+2", true},             // while the server restores over the main database
        {"journal:replaced", true},           // restored and the copy beside dropped
        // The restore over the main database failed, and the backup from before the merge is being
        // restored over it: the main database is made anew, but is not the merged one.
        {"journal:put-back+2", false, "restore-over"},
    };
    TestDir dir;
    for (const auto& point : points) {
        SCOPED_TRACE(point.point);
        const QString folder = dir.file(QString(point.point).replace(QRegularExpression("[#+:]"), "_"));
        const QByteArray settings =
            "[SERVER]\nServerName=" + server.toUtf8() + "\nServerProtocol=tcp\nAdminPassword=" +
            qEnvironmentVariable("KOMBRIX_TEST_SERVER_PASSWORD").toUtf8() +
            "\n[WORKSTATION]\nShareDataDir=" + folder.toUtf8() + "/program/MAINDATA\n";
        completeAndKill(folder, point.point, settings, point.damagedAt);
        expectStartFinishesOrUndoes(folder, point.finished, dir.path());
    }
}

} // namespace
