#include "CompletionFixture.h"

#include "MoveFileWithRetry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <csignal>

// The completion killed (SIGKILL) at each step where it replaces the main database or a source's file:
// whatever the moment, the main database opens and is the old or the merged one, and every source has
// a whole original or result under its name or its ".old".

namespace {

const char* const kFolder = "KOMBRIX_FAULT_FOLDER";
const char* const kPoint = "KOMBRIX_FAULT_POINT";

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

    CompletionPractice p({}, folder);
    p.m->dm.Checkpoint = [&](const QString& name) {
        if (name == point && --occurrence == 0)
            killAfterEvents(events);
    };
    p.PressDokoncit();
    ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone);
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

TEST(FaultInjection, TheMainDatabaseAndEverySourceStayWholeWhereverTheCompletionIsKilled) {
    const struct {
        const char* point;
        int mainRows; // 7: the old main database, 8: the merged one
    } points[] = {
        {"stage#1", 7},   // before the first source's result is written
        {"stage#2+3", 7}, // while the archive of the second source is packed
        {"backup+3", 7},  // while the merged database is backed up
        {"restore+2", 7}, // while it is copied beside the main database
        {"swap", 7},      // restored and checked, before the swap
        {"swapped", 8},   // swapped, before the old database takes its ".old" name
        {"aside#1", 8},   // before the first source's file is moved aside
        {"place#1", 8},   // the first source's file moved aside, its result not yet in place
        {"place#2", 8},   // the first result in place, the second source's file moved aside
    };
    TestDir dir;
    DataModuleWithWindows m;
    for (const auto& point : points) {
        SCOPED_TRACE(point.point);
        const QString folder = dir.file(QString(point.point).replace('#', '_').replace('+', '_'));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kFolder, folder);
        environment.insert(kPoint, point.point);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CompletionChild.*"});
        ASSERT_TRUE(child.waitForFinished(300'000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed";

        EXPECT_EQ(rowsIn(folder + "/Data/Kalmor.gdb"), point.mainRows);
        expectSourceWhole(m.dm, folder + "/zdroje/pc2.fbk", dir.path());
        expectSourceWhole(m.dm, folder + "/zdroje/pc3.zip", dir.path());
    }
}

} // namespace
