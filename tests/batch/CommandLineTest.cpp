#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using TMode = TCommandLine::TMode;

struct Case {
    QStringList arguments;
    TMode mode;
    const char* error; // a part of the expected message; empty when the line is right
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, ParsesOrNamesTheFault) {
    const Case& c = GetParam();
    const TCommandLine line = TCommandLine::Parse(c.arguments);
    EXPECT_TRUE(line.Error.contains(QString::fromUtf8(c.error))) << line.Error.toStdString();
    EXPECT_EQ(line.Error.isEmpty(), QByteArray(c.error).isEmpty()) << line.Error.toStdString();
    if (line.Error.isEmpty()) {
        EXPECT_EQ(line.Mode, c.mode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        Case{{}, TMode::Wizard, ""}, Case{{"--program-dir", "/p", "--sources", "a|b"}, TMode::Wizard, ""},
        Case{{"--batch", "--program-dir=/p", "--no-finish", "--device", "replace"}, TMode::Batch, ""},
        Case{{"--program-dir", "/p", "-h"}, TMode::Help, ""}, Case{{"--help"}, TMode::Help, ""},
        Case{{"--batch"}, TMode::Batch, "--program-dir"},
        Case{{"--groups", "all", "--program-dir", "/p"}, TMode::Wizard, "jen spolu s --batch"},
        Case{{"--batch", "--program-dir", "/p", "--groups", "zaklad,kartz"}, TMode::Batch, "\"kartz\""},
        Case{{"--batch", "--program-dir", "/p", "--groups", ""}, TMode::Batch, "žádná skupina"},
        Case{{"--batch", "--program-dir", "/p", "--groups", "doklady"}, TMode::Batch, "bez skupiny karty"},
        Case{{"--batch", "--program-dir", "/p", "--groups", "zaklad,doklady"},
             TMode::Batch,
             "bez skupiny karty"},
        Case{{"--batch", "--program-dir", "/p", "--groups", "ciselniky,uzaverky"},
             TMode::Batch,
             "bez skupiny doklady"},
        Case{{"--batch", "--program-dir", "/p", "--device", "keep"}, TMode::Batch, "--device"},
        Case{{"--batch", "--program-dir", "/p", "--report"}, TMode::Batch, "vyžaduje hodnotu"},
        Case{{"--batch", "--program-dir", "/p", "--batch"}, TMode::Batch, "vícekrát"},
        Case{{"--batch", "--program-dir", "/p", "--finish"}, TMode::Batch, "Neznámý přepínač: --finish"},
        Case{{"--batch", "--program-dir", "/p", "soubor.zip"}, TMode::Batch, "Nečekaný argument"},
        Case{{"--batch=1", "--program-dir", "/p"}, TMode::Batch, "nemá hodnotu"},
        Case{{"--batch", "--program-dir", "/p", "--journal", "none"}, TMode::Batch, ""},
        Case{{"--batch", "--program-dir", "/p", "--journal=0"}, TMode::Batch, ""},
        Case{{"--batch", "--program-dir", "/p", "--journal", "100"}, TMode::Batch, "0 až 99, nebo none"},
        Case{{"--batch", "--program-dir", "/p", "--journal", "-1"}, TMode::Batch, "--journal: \"-1\""},
        Case{{"--batch", "--program-dir", "/p", "--journal", "all"}, TMode::Batch, "--journal: \"all\""},
        Case{{"--journal", "30", "--program-dir", "/p"}, TMode::Wizard, "jen spolu s --batch"}));

TEST(CommandLine, TakesTheValuesOfABatchRun) {
    const TCommandLine line =
        TCommandLine::Parse({"--batch", "--program-dir", "/praxe", "--sources", "A|/a.zip", "--groups",
                             " Karty ,zaklad", "--report=/tmp/r.json"});
    EXPECT_EQ(line.ProgramDir, "/praxe");
    EXPECT_EQ(line.Sources, QString("A|/a.zip"));
    // In the order of the groups page, whatever the order and letter case given.
    EXPECT_EQ(line.Groups, QStringList({"zaklad", "karty"}));
    EXPECT_EQ(line.ReportFile, "/tmp/r.json");
    EXPECT_FALSE(line.NoFinish);
    EXPECT_FALSE(line.ReplaceDevice);
    EXPECT_EQ(TCommandLine::Parse({"--batch", "--program-dir", "/p", "--groups", "all"}).Groups,
              QStringList({"zaklad", "expartner", "expacient", "karty", "doklady", "ciselniky", "uzaverky"}));
    // Without the options the stored choices hold.
    const TCommandLine plain = TCommandLine::Parse({"--batch", "--program-dir", "/p"});
    EXPECT_FALSE(plain.Sources.has_value());
    EXPECT_FALSE(plain.Groups.has_value());
    EXPECT_FALSE(plain.Journal.has_value());

    const auto journal = [](const QString& value) {
        return TCommandLine::Parse({"--batch", "--program-dir", "/p", "--journal", value}).Journal;
    };
    ASSERT_TRUE(journal(" 30 ").has_value());
    EXPECT_TRUE(journal(" 30 ")->Copy);
    EXPECT_EQ(journal(" 30 ")->Days, 30);
    ASSERT_TRUE(journal("NONE").has_value());
    EXPECT_FALSE(journal("NONE")->Copy);
}

} // namespace
