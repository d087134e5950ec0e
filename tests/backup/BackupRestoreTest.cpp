#include "JobTestSupport.h"

#include "fb/Error.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using DM = TDMKombrix;

class Jobs : public ::testing::Test {
protected:
    // Nothing of a job stays on the screen or attached once it has returned or failed.
    void expectJobCleanedUp() {
        EXPECT_FALSE(m.frmPracuji.isVisible());
        EXPECT_FALSE(m.frmPracujiMemo.isVisible());
        EXPECT_FALSE(m.frmPracuji.StatusBarPracuji->isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        for (const DM::TServiceComponent* c :
             {&m.dm.IBBackupService, &m.dm.IBRestoreService, &m.dm.IBBackupService1, &m.dm.IBRestoreService1})
            EXPECT_FALSE(c->Active());
    }

    TestDir dir;
    DataModuleWithWindows m;
};

TEST_F(Jobs, BackupAndRestoreKeepEveryRowAndReplaceAnExistingWorkingDatabase) {
    const QString source = createDatabaseWithRows(dir.file("zdroj.fdb"), 250);
    const QString working = createDatabaseWithRows(dir.file("pracovni.fdb"), 3);
    m.frmPracuji.StatusBarPracuji->setText("před zálohou");

    ASSERT_TRUE(m.dm.BackupDatabase(source, dir.file("zdroj.fbk"), DM::ThisComputer,
                                    "Záloha hlavní databáze...", DM::ShowStatus));
    expectJobCleanedUp();
    EXPECT_EQ(m.frmPracuji.LabelInfo->text(), "Záloha hlavní databáze...");
    // The count is shown every tenth line.
    const QRegularExpressionMatch count =
        QRegularExpression("^Zazálohováno: (\\d+) objektů$").match(m.frmPracuji.StatusBarPracuji->text());
    ASSERT_TRUE(count.hasMatch()) << m.frmPracuji.StatusBarPracuji->text().toStdString();
    EXPECT_EQ(count.captured(1).toInt() % 10, 0);

    ASSERT_TRUE(m.dm.RestoreDatabase(working, dir.file("zdroj.fbk"), DM::ThisComputer,
                                     "Přípravná fáze: Rozbalování...", DM::ShowLog));
    expectJobCleanedUp();
    EXPECT_EQ(rowsIn(working), 250);
    EXPECT_EQ(m.frmPracujiMemo.LabelInfo->text(), "Přípravná fáze: Rozbalování...");
    EXPECT_GT(m.frmPracujiMemo.MemoPracuji->blockCount(), 20);

    // What the jobs were asked to do.
    EXPECT_EQ(m.dm.BackUpDatabaseSetings.Options, std::set{DM::TBackupOption::IgnoreLimbo});
    EXPECT_TRUE(m.dm.BackUpDatabaseSetings.Verbose);
    EXPECT_EQ(m.dm.RestoreDatabaseSettings.Options, std::set{DM::TRestoreOption::Replace});
    EXPECT_EQ(m.dm.IBRestoreService1.PageSize, 4096);
    EXPECT_EQ(m.dm.IBRestoreService1.Params, QStringList({"user_name=sysdba", "password=plovrinex"}));
}

TEST_F(Jobs, EveryProgressStyleRunsTheJobAndAnUnknownOneRunsNothing) {
    const QString source = createDatabaseWithRows(dir.file("zdroj.fdb"), 20);
    for (int style : {DM::ShowSilent, DM::ShowStatus, DM::ShowLog, DM::ShowBar}) {
        SCOPED_TRACE(style);
        const QString backup = dir.file(QString("zaloha%1.fbk").arg(style));
        const QString restored = dir.file(QString("obnova%1.fdb").arg(style));
        ASSERT_TRUE(m.dm.BackupDatabase(source, backup, DM::ThisComputer, "Záloha", style));
        ASSERT_TRUE(m.dm.RestoreDatabase(restored, backup, DM::ThisComputer, "Obnova", style));
        EXPECT_EQ(rowsIn(restored), 20);
        EXPECT_EQ(m.dm.BackUpDatabaseSetings.Verbose, style != DM::ShowSilent);
        expectJobCleanedUp();
    }
    for (int style : {-1, 4}) {
        EXPECT_FALSE(m.dm.BackupDatabase(source, dir.file("nic.fbk"), DM::ThisComputer, "Záloha", style));
        EXPECT_FALSE(m.dm.RestoreDatabase(dir.file("nic.fdb"), dir.file("zaloha1.fbk"), DM::ThisComputer,
                                          "Obnova", style));
    }
    EXPECT_FALSE(QFile::exists(dir.file("nic.fbk")));
    EXPECT_FALSE(QFile::exists(dir.file("nic.fdb")));
}

TEST_F(Jobs, AFailingBackupRaisesACzechErrorAfterCleaningUpAndLeavesTheStatusTextAndTheFileAlone) {
    // A job that ends before its tenth output line never touches the status text.
    writeFile(dir.file("Kalmor.gdb"), "toto není databáze");
    m.frmPracuji.StatusBarPracuji->setText("před zálohou");
    try {
        m.dm.BackupDatabase(dir.file("Kalmor.gdb"), dir.file("Kalmor.gbk"), DM::MainServer, "Záloha",
                            DM::ShowStatus);
        FAIL() << "the backup of a file that is not a database succeeded";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QString("Zálohování databáze %1 do souboru %2 skončilo chybou:\n")
                                               .arg(dir.file("Kalmor.gdb"), dir.file("Kalmor.gbk"))))
            << e.what();
    }
    expectJobCleanedUp();
    EXPECT_EQ(m.frmPracuji.StatusBarPracuji->text(), "před zálohou");
    EXPECT_EQ(fileBytes(dir.file("Kalmor.gdb")), "toto není databáze");
}

TEST_F(Jobs, ADamagedBackupRaisesACzechErrorAndStaysAsItWas) {
    const QString good = dir.file("dobra.fbk");
    m.dm.BackupDatabase(createDatabaseWithRows(dir.file("zdroj.fdb"), 50), good, DM::ThisComputer, "Záloha",
                        DM::ShowStatus);
    QByteArray damaged = fileBytes(good);
    damaged.truncate(damaged.size() / 2);
    writeFile(dir.file("poskozena.fbk"), damaged);
    writeFile(dir.file("text.fbk"), "toto není záloha");
    for (const QString& backup : {dir.file("poskozena.fbk"), dir.file("text.fbk")}) {
        SCOPED_TRACE(backup.toStdString());
        const QByteArray before = fileBytes(backup);
        try {
            m.dm.RestoreDatabase(dir.file("pracovni.fdb"), backup, DM::ThisComputer, "Obnova", DM::ShowLog);
            FAIL() << "a damaged backup was restored";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.message().startsWith(QString("Obnovení databáze %1 ze zálohy %2 skončilo chybou:\n")
                                                   .arg(dir.file("pracovni.fdb"), backup)))
                << e.what();
        }
        expectJobCleanedUp();
        EXPECT_EQ(fileBytes(backup), before);
    }
}

TEST(JobServer, TheMainServerChoiceUsesTheConfiguredServerAndABlankNameMeansLocalhost) {
    TestDir dir;
    DataModuleWithWindows local(
        settingsFile(dir.file("Kombrix.ini"), "[SERVER]\nServerName=\nServerProtocol=local\n"));
    const QString source = createDatabaseWithRows(dir.file("zdroj.fdb"), 5);
    ASSERT_TRUE(
        local.dm.BackupDatabase(source, dir.file("zdroj.fbk"), DM::MainServer, "Záloha", DM::ShowStatus));
    EXPECT_EQ(local.dm.BackUpDatabaseSetings.ServerName, "");
    EXPECT_EQ(local.dm.IBBackupService.ServerName, "localhost");
    EXPECT_EQ(local.dm.IBBackupService.Protocol, DM::TServerProtocol::Local);
    EXPECT_TRUE(local.dm.IBBackupService1.Params.isEmpty()); // the other pair stays unused

    // Over TCP a blank name reaches localhost, where no server listens in the tests: the error names the
    // server, and nothing stays shown or attached.
    DataModuleWithWindows tcp(
        settingsFile(dir.file("Kombrix.ini"), "[SERVER]\nServerName= \nServerProtocol=TCP\n"));
    try {
        tcp.dm.RestoreDatabase(dir.file("obnova.fdb"), dir.file("zdroj.fbk"), DM::MainServer, "Obnova",
                               DM::ShowLog);
        FAIL() << "a server that does not run was reached";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().startsWith(
            "Připojení ke správci služeb databázového serveru localhost skončilo chybou:"))
            << e.what();
    }
    EXPECT_EQ(tcp.dm.IBRestoreService.Protocol, DM::TServerProtocol::TCP);
    EXPECT_FALSE(tcp.dm.IBRestoreService.Active());
    EXPECT_FALSE(tcp.frmPracujiMemo.isVisible());
    EXPECT_FALSE(QFile::exists(dir.file("obnova.fdb")));
}

TEST(JobServer, BackupAndRestoreThroughTheServerOverTcp) {
    const QString server = qEnvironmentVariable("KOMBRIX_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (the test command starts one)";
    TestDir dir;
    const QByteArray settings =
        "[SERVER]\nServerName=" + server.toUtf8() + "\nServerProtocol=tcp\nAdminPassword=";
    DataModuleWithWindows wrong(settingsFile(dir.file("spatne.ini"), settings + "spatne-heslo\n"));
    const QString source = createDatabaseWithRows(dir.file("zdroj.fdb"), 120);
    EXPECT_THROW(
        wrong.dm.BackupDatabase(source, dir.file("zdroj.fbk"), DM::MainServer, "Záloha", DM::ShowStatus),
        fb::Error);
    EXPECT_FALSE(wrong.frmPracuji.isVisible());
    EXPECT_FALSE(QFile::exists(dir.file("zdroj.fbk")));

    DataModuleWithWindows m(settingsFile(
        dir.file("Kombrix.ini"), settings + qEnvironmentVariable("KOMBRIX_TEST_SERVER_PASSWORD").toUtf8()));
    ASSERT_TRUE(m.dm.BackupDatabase(source, dir.file("zdroj.fbk"), DM::MainServer, "Záloha", DM::ShowStatus));
    ASSERT_TRUE(m.dm.RestoreDatabase(dir.file("obnova.fdb"), dir.file("zdroj.fbk"), DM::MainServer, "Obnova",
                                     DM::ShowLog));
    EXPECT_EQ(rowsIn(dir.file("obnova.fdb")), 120);
    EXPECT_FALSE(m.dm.IBRestoreService.Active());
}

} // namespace
