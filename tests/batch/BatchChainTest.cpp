// The chain the run without a window drives, on the real wizard window with the work behind its buttons
// scripted: how far the run goes and what it reports for each outcome of preparation, merge and
// completion, and how it answers the questions it meets.
#include "../wizard/ScriptedWizard.h"
#include "BatchPrompt.h"
#include "BatchRun.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A scripted wizard whose merge may ask the user something on the way.
class AskingWizard : public ScriptedWizard {
public:
    using ScriptedWizard::ScriptedWizard;

    QString Question;
    QList<bool> Answers;

    bool MergeSource(int source) override {
        if (!Question.isEmpty())
            Answers << UserPrompt.askYesNo(Question);
        return ScriptedWizard::MergeSource(source);
    }
};

const QString kDeviceQuestion = QStringLiteral(
    "POZOR! Zařízení \"Ordinace\" ze sehrávané databáze má stejný kód jako zařízení \"Klinika\" z hlavní "
    "databáze. Pokud se má záznam v hlavní databázi NAHRADIT záznamem ze sehrávané databáze, stikněte "
    "tlačítko [Yes]. Pokud se má zařízení PŘIDAT do organizační struktury, stikněte tlačítko [No]!");

class BatchChainTest : public ::testing::Test {
protected:
    QTemporaryDir programDir;
    QTemporaryDir configDir;
    QStringList lines;
    TBatchLog log{[this](const QString& line) { lines << line; }};
    TCommandLine options;

    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
        options.Mode = TCommandLine::TMode::Batch;
        options.ProgramDir = programDir.path();
        options.Sources = QStringLiteral("A|%1;B|%2").arg(MakeFile("a.fbk"), MakeFile("b.zip"));
    }

    QString MakeFile(const QString& name) const {
        const QString path = QDir(programDir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    struct Outcome {
        int status;
        TBatchReport report;
    };

    Outcome Run(AskingWizard& wizard, const TBatchPrompt& prompt) {
        wizard.show();
        TBatchRun run(wizard, prompt, log, options);
        const int status = run.Run();
        return {status, run.Report()};
    }

    std::string Log() const { return lines.join('\n').toStdString(); }
};

struct ChainCase {
    const char* name;
    bool prepare, merge, finish, noFinish;
    int status;
    QList<int> merged;
    int finished;
    int page;
    const char* completion;
    const char* error;
};

class ChainOutcomes : public BatchChainTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainOutcomes, GoAsFarAsTheWizardGetsAndReportIt) {
    const ChainCase& c = GetParam();
    options.NoFinish = c.noFinish;
    TBatchPrompt prompt(log, false);
    AskingWizard wizard(programDir.path(), prompt);
    wizard.PrepareResult = c.prepare;
    wizard.MergeResult = c.merge;
    wizard.FinishResult = c.finish;
    const Outcome outcome = Run(wizard, prompt);

    EXPECT_EQ(outcome.status, c.status) << Log();
    EXPECT_EQ(wizard.Merged, c.merged);
    EXPECT_EQ(wizard.Finished, c.finished);
    EXPECT_EQ(wizard.Page(), c.page);
    EXPECT_EQ(outcome.report.Completion, QString::fromUtf8(c.completion));
    EXPECT_EQ(outcome.report.ExitStatus, c.status);
    EXPECT_TRUE(outcome.report.Error.contains(QString::fromUtf8(c.error)))
        << outcome.report.Error.toStdString();
    EXPECT_EQ(outcome.report.Error.isEmpty(), c.status == 0);
    if (c.status != 0) {
        EXPECT_TRUE(lines.last().startsWith("Sehrávání dat skončilo chybou: ")) << Log();
    }
    // Every source the chain reached is reported with whether it merged.
    if (c.prepare) {
        ASSERT_EQ(outcome.report.Sources.size(), 2);
        EXPECT_EQ(outcome.report.Sources[0].Id, "A");
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(outcome.report.Sources[i].Merged, c.merge && c.merged.contains(i));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chain, ChainOutcomes,
    ::testing::Values(ChainCase{"EverythingSucceeds",
                                true,
                                true,
                                true,
                                false,
                                0,
                                {0, 1},
                                1,
                                TFrmKombrixMain::PageDone,
                                "done",
                                ""},
                      ChainCase{"NoFinishHoldsDokoncit",
                                true,
                                true,
                                true,
                                true,
                                0,
                                {0, 1},
                                0,
                                TFrmKombrixMain::PageFinish,
                                "skipped",
                                ""},
                      // Completion that is not available (or fails) is a failure, never a success.
                      ChainCase{"CompletionFails",
                                true,
                                true,
                                false,
                                false,
                                1,
                                {0, 1},
                                1,
                                TFrmKombrixMain::PageFinish,
                                "failed",
                                "Dokončení sehrávání se nezdařilo."},
                      ChainCase{"MergeFailsAndStopsTheChain",
                                true,
                                false,
                                true,
                                false,
                                1,
                                {0},
                                0,
                                TFrmKombrixMain::PageStart,
                                "not started",
                                "Sehrání zdroje \"A\" se nezdařilo."},
                      ChainCase{"PreparationFails",
                                false,
                                true,
                                true,
                                false,
                                1,
                                {},
                                0,
                                TFrmKombrixMain::PageSources,
                                "not started",
                                "Příprava zdrojů se nezdařila."}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST_F(BatchChainTest, TheDeviceQuestionTakesTheAnswerOfTheCommandLine) {
    for (const bool replace : {false, true}) {
        TBatchPrompt prompt(log, replace);
        AskingWizard wizard(programDir.path(), prompt);
        wizard.Question = kDeviceQuestion;
        EXPECT_EQ(Run(wizard, prompt).status, 0) << Log();
        EXPECT_EQ(wizard.Answers, QList<bool>({replace, replace}));
        EXPECT_TRUE(
            lines.filter("Dotaz: POZOR! Zařízení")
                .last()
                .endsWith(replace ? "Odpověď: Ano (--device replace)." : "Odpověď: Ne (--device add)."))
            << Log();
    }
}

TEST_F(BatchChainTest, AnyOtherQuestionIsAnsweredNoAndEndsTheRun) {
    TBatchPrompt prompt(log, true);
    AskingWizard wizard(programDir.path(), prompt);
    wizard.Question = QStringLiteral("Verze Src databáze (200000) neodpovídá verzi sehrávacího programu "
                                     "(200629).\r\n           Přejete si přesto pokračovat v sehrávání dat?");
    const Outcome outcome = Run(wizard, prompt);
    EXPECT_EQ(outcome.status, 1);
    // The chain stops at the source that asked: the next one is not merged, nothing is completed.
    EXPECT_EQ(wizard.Answers, QList<bool>({false}));
    EXPECT_EQ(wizard.Merged, QList<int>({0}));
    EXPECT_EQ(wizard.Finished, 0);
    EXPECT_TRUE(outcome.report.Error.contains("Přejete si přesto pokračovat v sehrávání dat?"));
    EXPECT_EQ(lines.filter("Dotaz: Verze Src databáze (200000)").size(), 1) << Log();
}

TEST_F(BatchChainTest, AMissingSourceFileIsNamedAndNothingIsPrepared) {
    options.Sources =
        QStringLiteral("A|%1;Pobočka|%2").arg(MakeFile("a.fbk"), programDir.filePath("chybi.zip"));
    TBatchPrompt prompt(log, false);
    AskingWizard wizard(programDir.path(), prompt);
    const Outcome outcome = Run(wizard, prompt);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(wizard.Prepared, 0);
    EXPECT_EQ(
        outcome.report.Error,
        QStringLiteral("Soubor zdroje \"Pobočka\" neexistuje: %1").arg(programDir.filePath("chybi.zip")));
}

// The groups of the command line are ticked as the groups page would have them; without the option the
// stored choice holds.
TEST_F(BatchChainTest, GroupsOfTheCommandLineReplaceTheStoredChoice) {
    const auto ticked = [](const TFrmKombrixMain& w) {
        QString text;
        for (const QCheckBox* box : {w.CB_Zaklad, w.CB_ExPartner, w.CB_ExPacient, w.CB_Karty, w.CB_Doklady,
                                     w.CB_Uzaverky, w.CB_Ciselniky})
            text += box->isChecked() ? (box->isEnabled() ? 'X' : 'x') : (box->isEnabled() ? '.' : '-');
        return text.toStdString();
    };
    const std::pair<std::optional<QStringList>, std::string> cases[] = {
        {std::nullopt, "XXXXXXX"}, // nothing stored: every group, as the wizard's first run
        {QStringList{"ciselniky"}, ".-----X"},
        {QStringList{"zaklad", "karty"}, "X..X.-."},
        {QStringList{"zaklad", "karty", "doklady", "uzaverky"}, "X..XXX."},
    };
    for (const auto& [groups, expected] : cases) {
        options.Groups = groups;
        TBatchPrompt prompt(log, false);
        AskingWizard wizard(programDir.path(), prompt);
        EXPECT_EQ(Run(wizard, prompt).status, 0) << Log();
        EXPECT_EQ(ticked(wizard), expected);
        EXPECT_TRUE(wizard.CB_AutoChange->isChecked());
        EXPECT_TRUE(wizard.Unattended);
    }
}

// The completion copies the journal as --journal says, and without it as the completion page was left
// the last time the wizard closed with OK.
TEST_F(BatchChainTest, TheJournalGoesAsTheCommandLineOrTheStoredChoiceSays) {
    using TJournal = TCommandLine::TJournal;
    const struct {
        const char* what;
        QString storedCopy, storedDays; // empty: nothing stored
        std::optional<TJournal> option;
        bool copy;
        int days;
    } cases[] = {
        {"nothing stored", "", "", std::nullopt, true, 60},
        {"stored: no copy", "0", "", std::nullopt, false, 60},
        {"stored: 45 days", "1", "45", std::nullopt, true, 45},
        {"--journal 30 over a stored no copy", "0", "45", TJournal{true, 30}, true, 30},
        {"--journal none over a stored copy", "1", "45", TJournal{false, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Tesmar", "Kalmor");
        stored.clear();
        if (!c.storedCopy.isEmpty())
            stored.setValue("KopieZurnal/CB_KopieZurnal.Checked", c.storedCopy);
        if (!c.storedDays.isEmpty())
            stored.setValue("VerifyZaloha/ME_DnyZurnal.Text", c.storedDays);
        stored.sync();
        options.Journal = c.option;
        TBatchPrompt prompt(log, false);
        AskingWizard wizard(programDir.path(), prompt);
        EXPECT_EQ(Run(wizard, prompt).status, 0) << Log();
        EXPECT_EQ(wizard.CopyJournal, c.copy);
        if (c.copy) {
            EXPECT_EQ(wizard.JournalDays, c.days);
        }
    }
}

// What the completion page shows is stored when the wizard closes with OK, and comes back.
TEST_F(BatchChainTest, TheCompletionPagesJournalChoiceIsStored) {
    TBatchPrompt prompt(log, false);
    {
        AskingWizard wizard(programDir.path(), prompt);
        wizard.show();
        wizard.CB_KopieZurnal->setChecked(false);
        wizard.ME_DnyZurnal->setText("7");
        wizard.Btn_OKClick();
    }
    AskingWizard wizard(programDir.path(), prompt);
    wizard.show();
    EXPECT_FALSE(wizard.CB_KopieZurnal->isChecked());
    EXPECT_FALSE(wizard.ME_DnyZurnal->isEnabled());
    EXPECT_EQ(wizard.ME_DnyZurnal->text(), "7");
}

} // namespace
