// The settings read at start: "Kombrix.ini" beside the program and the practice program's data folder.
#include "WizardFixture.h"

#include "platform/CodePage.h"

namespace {

using SettingsTest = WizardFixture;

TEST_F(SettingsTest, WithoutSettingsFileTheDefaultsApply) {
    auto w = Open();
    const QDir program(programDir.path());
    const KombrixSettings& s = w->Settings;
    EXPECT_EQ(s.Path, program.filePath("Data"));
    EXPECT_EQ(s.DBFileName, "Kalmor.gdb");
    EXPECT_EQ(s.BkpFileName, "Kalmor.gbk");
    EXPECT_EQ(s.BkpPath, program.filePath("Zaloha.dat"));
    EXPECT_EQ(s.ShareDataDir, "");
    EXPECT_EQ(s.CommitAfter, 900);
    EXPECT_EQ(s.WorkFlowCycles, 1);
    EXPECT_FALSE(s.AsksForDestination());
    EXPECT_EQ(s.Read("SERVER", "ServerName", "localhost"), "localhost");
    EXPECT_EQ(w->WorkDir, program.filePath("MAINDATA"));
    EXPECT_TRUE(QDir(w->WorkDir).exists());
    EXPECT_TRUE(prompt.Errors.isEmpty());
}

// A settings file saved by a Linux editor is UTF-8; one from the practice computers is Windows-1250.
TEST_F(SettingsTest, SettingsFileIsReadAsUtf8WhenItIsValidUtf8AndOtherwiseInItsCodePage) {
    const QString text = "[DATABAZE]\r\nPath=/srv/zálohy/Účetní data\r\n";
    for (const QByteArray& bytes : {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), cp1250::encode(text)}) {
        WriteIni(bytes);
        EXPECT_EQ(Open()->Settings.Path, "/srv/zálohy/Účetní data") << bytes.toHex().toStdString();
    }
}

TEST_F(SettingsTest, SettingsFileIsReadInItsCodePageAndTrimmed) {
    WriteIni(cp1250::encode("[DATABAZE]\r\n"
                            "Path =  /srv/kalmor/Data  \r\n"
                            "BkpPath=/srv/zálohy\r\n"
                            "DBFileName= Hlavní.fdb\r\n"
                            "[WORKSTATION]\r\nShareDataDir=/mnt/sdílené\r\n"
                            "[PROGRAM_FLOW]\r\nCommitAfter= 250 \r\nWorkFlowCycles=3\r\n"
                            "[RESULTS]\r\nRequestForDestination = ano\r\n"
                            "[SERVER]\r\nServerName = server1 \r\n"));
    auto w = Open();
    const KombrixSettings& s = w->Settings;
    EXPECT_EQ(s.Path, "/srv/kalmor/Data");
    EXPECT_EQ(s.BkpPath, "/srv/zálohy");
    EXPECT_EQ(s.DBFileName, "Hlavní.fdb");
    EXPECT_EQ(s.BkpFileName, "Kalmor.gbk");
    EXPECT_EQ(s.ShareDataDir, "/mnt/sdílené");
    EXPECT_EQ(s.CommitAfter, 250);
    EXPECT_EQ(s.WorkFlowCycles, 3);
    EXPECT_TRUE(s.AsksForDestination());
    EXPECT_EQ(s.Read("SERVER", "ServerName", "localhost"), "server1");
}

TEST_F(SettingsTest, OnlyAnoAsksForDestinations) {
    const struct {
        const char* value;
        bool asks;
    } cases[] = {{"ano", true}, {"ANO", true}, {"Ano, vždy", true},
                 {"NE", false}, {"", false},   {"yes", false}};
    for (const auto& c : cases) {
        WriteIni(cp1250::encode(QString("[RESULTS]\nRequestForDestination=%1\n").arg(c.value)));
        auto w = Open();
        EXPECT_EQ(w->Settings.AsksForDestination(), c.asks) << c.value;
    }
}

TEST_F(SettingsTest, ACounterThatIsNoIntegerIsReportedAndKeepsItsDefault) {
    WriteIni("[PROGRAM_FLOW]\nCommitAfter=9OO\nWorkFlowCycles=2.5\n");
    auto w = Open();
    EXPECT_EQ(w->Settings.CommitAfter, 900);
    EXPECT_EQ(w->Settings.WorkFlowCycles, 1);
    ASSERT_EQ(prompt.Errors.size(), 2);
    EXPECT_TRUE(prompt.Errors[0].contains("CommitAfter") && prompt.Errors[0].contains("'9OO'"));
    EXPECT_TRUE(prompt.Errors[1].contains("WorkFlowCycles") && prompt.Errors[1].contains("'2.5'"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SettingsTest, MainDatabaseFolderFallsBackToThePracticeProgram) {
    const struct {
        QStringList values; // DataPathNew, InstallPathNew, DataPath, InstallPath
        QString path;
    } cases[] = {
        {{"/k/new", "/k/inst-new", "/k/old", "/k/inst-old"}, "/k/new"},
        {{"", "/k/inst-new", "/k/old", "/k/inst-old"}, "/k/inst-new/DataFB"},
        {{"", "", "/k/old", "/k/inst-old"}, "/k/old"},
        {{"", "", "", "/k/inst-old"}, "/k/inst-old/DataFB"},
    };
    const char* names[] = {"DataPathNew", "InstallPathNew", "DataPath", "InstallPath"};
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i)
            Store("Tesmar", "Kalmor 2006", QString("Config/") + names[i], c.values[i]);
        EXPECT_EQ(Open()->Settings.Path, c.path);
    }
    // The settings file comes first.
    WriteIni("[DATABAZE]\nPath=/ini/Data\n");
    EXPECT_EQ(Open()->Settings.Path, "/ini/Data");
}

} // namespace
