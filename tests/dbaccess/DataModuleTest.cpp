#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Error.h"
#include "fb/Query.h"
#include "platform/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

IniFile iniWith(const TestDir& dir, const QByteArray& text) {
    QFile file(dir.file("Kombrix.ini"));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return IniFile::load(dir.file("Kombrix.ini"));
}

class DataModule : public ::testing::Test {
protected:
    DataModule() : dm(IniFile(), prompt) {}

    void openBoth() {
        dm.OpenSrcDatabase(createPracticeDatabase(dir.file("src.fdb")), kTestUser, kTestPassword);
        dm.OpenDstDatabase(createPracticeDatabase(dir.file("dst.fdb")), kTestUser, kTestPassword);
    }

    QVariant dst(const QString& sql) {
        QVariant v;
        dm.SelectDstValue(sql, v);
        return v;
    }

    TestDir dir;
    ScriptedPrompt prompt;
    TDMKombrix dm;
};

TEST(DataModuleSettings, ServerSettingsAndProtocolMapping) {
    TestDir dir;
    ScriptedPrompt prompt;
    TDMKombrix defaults(IniFile::load(dir.file("missing.ini")), prompt);
    EXPECT_EQ(defaults.ServerName, "localhost");
    EXPECT_EQ(defaults.ServerProtocol, TDMKombrix::TServerProtocol::Local);
    EXPECT_EQ(defaults.AdminPassword(), "plovrinex");
    EXPECT_EQ(defaults.MinVersion, 999999);

    TDMKombrix configured(iniWith(dir, "[SERVER]\nServerName = ordinace \nServerProtocol=TCP\nAdminPassword=tajne\n"), prompt);
    EXPECT_EQ(configured.ServerName, "ordinace");
    EXPECT_EQ(configured.ServerProtocol, TDMKombrix::TServerProtocol::TCP);
    EXPECT_EQ(configured.AdminPassword(), "tajne");

    using P = TDMKombrix::TServerProtocol;
    EXPECT_EQ(TDMKombrix::protocolFromText("ipx"), P::TCP);
    EXPECT_EQ(TDMKombrix::protocolFromText("NamedPipe"), P::NamedPipe);
    EXPECT_EQ(TDMKombrix::protocolFromText("SPX"), P::SPX);
    EXPECT_EQ(TDMKombrix::protocolFromText("LOCAL"), P::Local);
}

TEST_F(DataModule, OpeningAMissingDatabaseNamesWhichOneFailed) {
    try {
        dm.OpenDstDatabase(dir.file("none.fdb"), kTestUser, kTestPassword);
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().startsWith("Otevření cílové databáze skončilo chybou:\n")) << e.what();
        EXPECT_TRUE(e.message().contains("none.fdb")) << e.what();
    }
    EXPECT_FALSE(dm.Dst.connected());
    for (auto open : {&TDMKombrix::OpenSrcDatabase, &TDMKombrix::OpenKalmorDatabase}) {
        try {
            (dm.*open)(dir.file("none.fdb"), kTestUser, kTestPassword);
            FAIL();
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.message().startsWith("Otevření zdrojové databáze skončilo chybou:")) << e.what();
        }
    }
}

TEST_F(DataModule, SetGeneratorMovesTheMainGeneratorToTheSourceValueDownwardsToo) {
    openBoth();
    dm.ExecSrcSQL("set generator GEN_PARTNER to 1500");
    dm.ExecDstSQL("set generator GEN_PARTNER to 1700");
    EXPECT_TRUE(dm.SetGenerator("PARTNER", 0));
    EXPECT_EQ(dst("select gen_id(GEN_PARTNER, 0) from RDB$DATABASE").toLongLong(), 1500);

    EXPECT_TRUE(dm.SetGenerator("PARTNER", 1500)); // equal: nothing moves
    EXPECT_EQ(dst("select gen_id(GEN_PARTNER, 0) from RDB$DATABASE").toLongLong(), 1500);
    EXPECT_TRUE(dm.SetGenerator("PARTNER", 2000));
    EXPECT_EQ(dst("select gen_id(GEN_PARTNER, 0) from RDB$DATABASE").toLongLong(), 2000);
}

TEST_F(DataModule, SetGeneratorReportsAMissingGeneratorWithoutRaising) {
    openBoth();
    EXPECT_FALSE(dm.SetGenerator("NEEXISTUJICI_TABULKA", 5));
    EXPECT_TRUE(dm.IBTransactionDst.active());
}

TEST_F(DataModule, CheckVersionAsksOnAMismatchAndRemembersTheLowestVersion) {
    openBoth();
    EXPECT_TRUE(dm.CheckVersion("Dst", ProgramDbVersion));
    EXPECT_TRUE(prompt.questions.isEmpty());

    dm.ExecDstSQL("update VERZE set VERZE = 200624");
    prompt.answers << false << true;
    EXPECT_FALSE(dm.CheckVersion("Dst", ProgramDbVersion));
    EXPECT_EQ(dm.MinVersion, 200624);
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_EQ(prompt.questions[0], "Verze Hlavní databáze (200624) neodpovídá verzi sehrávacího programu (200629).\r\n"
                                   "           Přejete si přesto pokračovat v sehrávání dat?");
    EXPECT_TRUE(dm.CheckVersion("Dst", ProgramDbVersion));

    // "SOURCE" in any letter case reads the source database.
    dm.ExecSrcSQL("update VERZE set VERZE = 200625");
    prompt.answers << true;
    EXPECT_TRUE(dm.CheckVersion("SOURCE", ProgramDbVersion));
    EXPECT_TRUE(prompt.questions.last().startsWith("Verze Sehrávané databáze (200625)"));
    EXPECT_EQ(dm.MinVersion, 200624); // the main database's is the lower

    // Each source counts with the main database alone: an older source accepted before cuts nothing
    // from the next one.
    dm.ExecDstSQL("update VERZE set VERZE = 200629");
    EXPECT_TRUE(dm.CheckVersion("Dst", ProgramDbVersion));
    EXPECT_EQ(dm.MinVersion, 200629);
    prompt.answers << true;
    EXPECT_TRUE(dm.CheckVersion("src", ProgramDbVersion));
    EXPECT_EQ(dm.MinVersion, 200625);
    dm.ExecSrcSQL("update VERZE set VERZE = 200629");
    EXPECT_TRUE(dm.CheckVersion("src", ProgramDbVersion));
    EXPECT_EQ(dm.MinVersion, 200629);

    dm.ExecSrcSQL("delete from VERZE");
    EXPECT_THROW(dm.CheckVersion("src", ProgramDbVersion), fb::ConversionError);
}

TEST_F(DataModule, AConnectionOpenOnAnotherFileIsNotTakenForANewOne) {
    openBoth();
    const QString other = createPracticeDatabase(dir.file("jiny.fdb"));
    try {
        dm.OpenSrcDatabase(other, kTestUser, kTestPassword);
        ADD_FAILURE() << "the connection took another file for its own";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().startsWith("Otevření zdrojové databáze skončilo chybou:")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(dir.file("src.fdb"))) << e.message().toStdString();
    }
    // The same file again keeps the open connection; closed, the connection opens on the other file.
    dm.OpenDstDatabase(dir.file("dst.fdb"), kTestUser, kTestPassword);
    dm.Src.disconnect();
    dm.OpenSrcDatabase(other, kTestUser, kTestPassword);
    EXPECT_EQ(dm.Src.databaseName(), other);
}

TEST_F(DataModule, ASelectWithoutRowsGivesNullAndStillCommits) {
    openBoth();
    // Work done on the source's transaction but not yet committed...
    dm.IBTransactionSrc.start();
    dm.IBQuerySrc.setSql("insert into VERZE (VERZE) values (1)");
    dm.IBQuerySrc.execute();
    QVariant value = 42;
    dm.SelectSrcValue("select VERZE from VERZE where VERZE = -1", value);
    EXPECT_FALSE(value.isValid());
    EXPECT_TRUE(dm.IBTransactionSrc.active());
    // ...is committed by the select: an independent transaction sees it.
    dm.SelectTmpSrcValue("select count(*) from VERZE", value);
    EXPECT_EQ(value.toInt(), 2);
    dm.SelectTmpSrcLastValue("select VERZE from VERZE order by VERZE", value);
    EXPECT_EQ(value.toInt(), ProgramDbVersion);
}

TEST_F(DataModule, AFailingStatementRollsBackToTheLastCommitAndRaisesAgain) {
    openBoth();
    dm.ExecDstSQL("insert into VERZE (VERZE) values (1)");
    dm.IBQueryDst.setSql("insert into VERZE (VERZE) values (2)");
    dm.IBQueryDst.execute(); // not committed yet
    EXPECT_THROW(dm.ExecDstSQL("insert into NEEXISTUJE values (1)"), fb::Error);
    EXPECT_TRUE(dm.IBTransactionDst.active());
    EXPECT_FALSE(dm.IBQueryDst.isOpen());
    EXPECT_EQ(dst("select count(*) from VERZE").toInt(), 2); // 200629 and 1, not 2

    QVariant value = 5;
    EXPECT_THROW(dm.SelectDstValue("select nic from VERZE", value), fb::Error);
    EXPECT_FALSE(value.isValid());
}

TEST_F(DataModule, CommitPendingCommitsBothDefaultTransactionsRetainingThem) {
    openBoth();
    dm.CommitPending(); // nothing active yet: nothing to do
    EXPECT_FALSE(dm.IBTransactionDst.active());
    dm.ExecDstSQL("delete from VERZE");
    dm.IBQueryDst.setSql("insert into VERZE (VERZE) values (7)");
    dm.IBQueryDst.execute();
    dm.CommitPending();
    EXPECT_TRUE(dm.IBTransactionDst.active());
    dm.IBTransactionDst.rollback();
    EXPECT_EQ(dst("select VERZE from VERZE").toInt(), 7);
}

// The main database on another computer: a server over TCP that checks the administrator password.
TEST(DataModuleServer, TheServerChecksThePassword) {
    const QString server = qEnvironmentVariable("KOMBRIX_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (the test command starts one)";
    TestDir dir;
    const QString path = createPracticeDatabase(dir.file("main.fdb"));
    ScriptedPrompt prompt;
    TDMKombrix dm(IniFile(), prompt);
    dm.OpenDstDatabase(server + ":" + path, "SYSDBA", qEnvironmentVariable("KOMBRIX_TEST_SERVER_PASSWORD"));
    EXPECT_TRUE(dm.CheckVersion("Dst", ProgramDbVersion));
    dm.Dst.disconnect();
    try {
        dm.OpenDstDatabase(server + ":" + path, "SYSDBA", "spatne-heslo");
        FAIL();
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().startsWith("Otevření cílové databáze skončilo chybou:")) << e.what();
        EXPECT_TRUE(e.message().contains("password")) << e.what(); // the server's reason
        EXPECT_FALSE(e.message().contains("spatne-heslo"));
    }
}

} // namespace
