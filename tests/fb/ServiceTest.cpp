#include "TestDatabase.h"
#include "fb/Service.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList runToEnd(fb::Service& service) {
    QStringList lines;
    QString line;
    while (service.nextLine(line))
        lines << line;
    service.detach();
    return lines;
}

TEST(Service, BackupAndRestoreKeepEveryRowAndReplaceAnExistingDatabase) {
    TestDir dir;
    createDatabaseWithRows(dir.file("a.fdb"), 100);
    fb::Service service("", kTestUser, kTestPassword);
    service.startBackup(dir.file("a.fdb"), dir.file("a.fbk"), true, true);
    EXPECT_GT(runToEnd(service).size(), 10);

    createDatabaseWithRows(dir.file("b.fdb"), 3); // an existing database the restore replaces
    service.startRestore(dir.file("a.fbk"), dir.file("b.fdb"), true, 0, true);
    runToEnd(service);
    EXPECT_EQ(rowsIn(dir.file("b.fdb")), 100);
}

TEST(Service, ADamagedBackupFailsWithTheEnginesReasonAndLeavesTheTargetAlone) {
    TestDir dir;
    QFile bad(dir.file("bad.fbk"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a backup");
    bad.close();
    fb::Service service("", kTestUser, kTestPassword);
    EXPECT_THROW(
        {
            service.startRestore(dir.file("bad.fbk"), dir.file("new.fdb"), false, 0, true);
            runToEnd(service);
        },
        fb::Error);
    service.detach();
    EXPECT_FALSE(QFile::exists(dir.file("new.fdb")));
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_EQ(bad.readAll(), QByteArray("this is not a backup"));
}

TEST(Service, ServerOverTcpChecksTheLogin) {
    const QString server = qEnvironmentVariable("KOMBRIX_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (the test command starts one)";
    TestDir dir;
    createDatabaseWithRows(dir.file("s.fdb"), 100);
    fb::Service wrong(server, "SYSDBA", "wrong-password");
    try {
        wrong.attach();
        ADD_FAILURE() << "a wrong password was accepted";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().startsWith("Databázový server odmítl přihlášení")) << e.what();
    }

    fb::Service service(server, "SYSDBA", qEnvironmentVariable("KOMBRIX_TEST_SERVER_PASSWORD"));
    service.startBackup(dir.file("s.fdb"), dir.file("s.fbk"), true, true);
    runToEnd(service);
    service.startRestore(dir.file("s.fbk"), dir.file("s2.fdb"), true, 0, true);
    runToEnd(service);
    EXPECT_EQ(rowsIn(dir.file("s2.fdb")), 100);
}

} // namespace
