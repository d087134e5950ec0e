// The wizard's course from page to page: buttons, indicator squares, page checks, Storno, the continue
// message and the unattended mode.
#include "IndicatorPanel.h"
#include "WizardFixture.h"
#include "WizardStepEvent.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

// The bottom buttons that are visible, each followed by + when enabled and - when not.
std::string Buttons(const TFrmKombrixMain& w) {
    const std::pair<const QPushButton*, const char*> buttons[] = {
        {w.Btn_Storno, "Storno"}, {w.Btn_Prev, "Prev"},       {w.Btn_Next, "Next"},
        {w.Btn_Start, "Start"},   {w.Btn_Finally, "Finally"}, {w.Btn_OK, "OK"}};
    std::string text;
    for (const auto& [button, name] : buttons) {
        if (button->isVisible())
            text += std::string(text.empty() ? "" : " ") + name + (button->isEnabled() ? "+" : "-");
    }
    return text;
}

// The squares P1 to P5 as L (lime), G (green) and R (red).
std::string Squares(const TFrmKombrixMain& w) {
    std::string text;
    for (int square = 0; square < TIndicatorPanel::SquareCount; ++square) {
        const QColor color = w.Indicators->SquareColor(square);
        text += color == TIndicatorPanel::Lime ? 'L' : color == TIndicatorPanel::Green ? 'G' : 'R';
    }
    return text;
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickSquare(TFrmKombrixMain& w, int square) {
    const QPoint at = TIndicatorPanel::SquareRect(square).center();
    QTest::mousePress(w.Indicators, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.Indicators, Qt::LeftButton, {}, at);
}

// Lets posted continue messages, and those their handlers post, run.
void Settle() {
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

class WizardFlowTest : public WizardFixture {
protected:
    // Opens the wizard with one grid row per identification, each naming an existing file.
    std::unique_ptr<ScriptedWizard> OpenWithSources(const QStringList& ids) {
        auto w = Open();
        QList<SourceRow> rows;
        for (const QString& id : ids)
            rows << SourceRow{id, MakeFile(id + ".fbk")};
        w->SG_DataPaths->SetRows(rows);
        w->TimerTimer();
        return w;
    }

    // Goes from page 0 to the start page of the first source.
    void ToStartPage(ScriptedWizard& w) {
        Click(w.Btn_Next);
        w.TimerTimer();
        Click(w.Btn_Next);
    }
};

TEST_F(WizardFlowTest, NormalCourseSetsButtonsAndSquaresOfEveryPage) {
    auto w = OpenWithSources({"Počítač 2", "Počítač 3"});
    EXPECT_EQ(w->windowTitle(), "Průvodce sehráváním dat programu Kalmor");
    EXPECT_EQ(w->Page(), 0);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev- Next+");
    EXPECT_EQ(Squares(*w), "LRRRR");
    EXPECT_TRUE(w->Timer->isActive());

    Click(w->Btn_Next);
    w->TimerTimer();
    EXPECT_EQ(w->Prepared, 1);
    EXPECT_EQ(w->Page(), 1);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev+ Next+");
    EXPECT_EQ(Squares(*w), "GLRRR");

    Click(w->Btn_Next);
    EXPECT_EQ(w->Page(), 2);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev+ Start+");
    EXPECT_EQ(Squares(*w), "GGLRR");
    EXPECT_FALSE(w->Timer->isActive());
    EXPECT_EQ(w->L_StartHeading->text(), "Start sehrávání dat pro 'Počítač 2'");

    Click(w->Btn_Start);
    EXPECT_EQ(w->Merged, QList<int>{0});
    EXPECT_EQ(w->Page(), 3);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev- Next+");
    EXPECT_EQ(Squares(*w), "RRRLR");
    EXPECT_EQ(w->L_ResultHeading->text(), "Výsledek sehrání dat pro 'Počítač 2'");

    Click(w->Btn_Next);
    EXPECT_EQ(w->CurrentSource, 1);
    EXPECT_EQ(w->Page(), 2);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev- Start+");
    EXPECT_EQ(Squares(*w), "GGLRR");
    EXPECT_EQ(w->L_StartHeading->text(), "Start sehrávání dat pro 'Počítač 3'");
    EXPECT_EQ(w->L_ResultHeading->text(), "Výsledek sehrání dat pro 'Počítač 3'");

    Click(w->Btn_Start);
    EXPECT_EQ(w->Merged, (QList<int>{0, 1}));
    Click(w->Btn_Next);
    EXPECT_EQ(w->Page(), 4);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev- Finally+");
    EXPECT_EQ(Squares(*w), "RRRRL");

    Click(w->Btn_Finally);
    EXPECT_EQ(w->Finished, 1);
    EXPECT_EQ(w->Page(), 5);
    EXPECT_EQ(Buttons(*w), "OK+");
    EXPECT_EQ(Squares(*w), "RRRRR");

    Click(w->Btn_OK);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->ModalResult, TFrmKombrixMain::TModalResult::Ok);
}

TEST_F(WizardFlowTest, FailedStepsKeepTheWizardWhereItWas) {
    auto w = OpenWithSources({"Počítač 2"});
    w->PrepareResult = false;
    Click(w->Btn_Next);
    EXPECT_EQ(w->Page(), 0);

    w->PrepareResult = true;
    ToStartPage(*w);
    w->MergeResult = false;
    Click(w->Btn_Start);
    EXPECT_EQ(w->Page(), 2);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev+ Next-");
    EXPECT_EQ(prompt.Messages, QStringList{"Při importu nastala závažná chyba."});

    // Back to the groups and forward again offers Start once more.
    Click(w->Btn_Prev);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev+ Next-");
    w->TimerTimer();
    Click(w->Btn_Next);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev+ Start+");

    w->MergeResult = true;
    Click(w->Btn_Start);
    Click(w->Btn_Next);
    w->FinishResult = false;
    Click(w->Btn_Finally);
    EXPECT_EQ(w->Page(), 4);
    EXPECT_EQ(Buttons(*w), "Storno+ Prev- Finally-");
}

TEST_F(WizardFlowTest, TheOperationsNotYetBuiltSayNotAvailable) {
    TFrmKombrixMain w(programDir.path(), prompt);
    w.show();
    w.Notebook->setCurrentIndex(TFrmKombrixMain::PageStart);
    w.Btn_StartClick();
    EXPECT_EQ(w.Page(), TFrmKombrixMain::PageStart);
    ASSERT_EQ(prompt.Messages.size(), 2);
    EXPECT_TRUE(prompt.Messages[0].contains("není k dispozici"));
    EXPECT_EQ(prompt.Messages[1], "Při importu nastala závažná chyba.");

    w.Notebook->setCurrentIndex(TFrmKombrixMain::PageFinish);
    w.Btn_FinallyClick();
    EXPECT_EQ(w.Page(), TFrmKombrixMain::PageFinish);
    ASSERT_EQ(prompt.Messages.size(), 3);
    EXPECT_TRUE(prompt.Messages[2].contains("není k dispozici"));
}

TEST_F(WizardFlowTest, SourcesPageIsValidWhenEveryRowNamesAnExistingFile) {
    auto w = Open();
    QDir::setCurrent(programDir.path());
    MakeFile("ab"); // exists, but a path of two characters is too short
    QDir(programDir.path()).mkdir("folder");
    const QString file = MakeFile("pc2.fbk");
    const struct {
        QList<SourceRow> rows;
        bool valid;
    } cases[] = {
        {{{"Počítač 2", file}}, true},
        {{{"Počítač 2", file}, {"Počítač 3", file}}, true},
        {{}, true}, // no row to check
        {{{"", file}}, false},
        {{{"Počítač 2", "ab"}}, false},
        {{{"Počítač 2", QDir(programDir.path()).filePath("missing.fbk")}}, false},
        {{{"Počítač 2", QDir(programDir.path()).filePath("folder")}}, false},
        {{{"Počítač 2", file}, {"Počítač 3", ""}}, false},
    };
    for (const auto& c : cases) {
        w->SG_DataPaths->setRowCount(0);
        w->SG_DataPaths->SetRows(c.rows);
        w->TimerTimer();
        EXPECT_EQ(w->Btn_Next->isEnabled(), c.valid) << c.rows.size() << " rows";
    }
    // While a preparation is under way Další stays disabled.
    w->SG_DataPaths->setRowCount(0);
    w->SG_DataPaths->SetRows({{"Počítač 2", file}});
    w->Busy = true;
    w->TimerTimer();
    EXPECT_FALSE(w->Btn_Next->isEnabled());
}

TEST_F(WizardFlowTest, GroupsPageNeedsOneGroupBesidesTheClosing) {
    auto w = OpenWithSources({"Počítač 2"});
    Click(w->Btn_Next);
    for (QCheckBox* box :
         {w->CB_Zaklad, w->CB_ExPartner, w->CB_ExPacient, w->CB_Karty, w->CB_Doklady, w->CB_Ciselniky})
        box->setChecked(false);
    w->CB_Uzaverky->setChecked(true);
    w->TimerTimer();
    EXPECT_FALSE(w->Btn_Next->isEnabled());
    w->CB_Ciselniky->setChecked(true);
    w->TimerTimer();
    EXPECT_TRUE(w->Btn_Next->isEnabled());
}

TEST_F(WizardFlowTest, StepTotalCountsTheCheckedGroups) {
    auto w = OpenWithSources({"Počítač 2"});
    ToStartPage(*w);
    EXPECT_EQ(w->StepTotal, 77);
    EXPECT_EQ(w->PB_Steps->maximum(), 77);
    EXPECT_EQ(w->PB_Steps->value(), 0);

    Click(w->Btn_Prev);
    ClickBox(w->CB_Zaklad); // unchecks its dependants too
    w->CB_Ciselniky->setChecked(true);
    w->TimerTimer();
    Click(w->Btn_Next);
    EXPECT_EQ(w->StepTotal, 19);
    EXPECT_EQ(w->PB_Steps->maximum(), 19);
}

TEST_F(WizardFlowTest, ProgressHandlersShowStepAndRows) {
    auto w = OpenWithSources({"Počítač 2"});
    ToStartPage(*w);
    EXPECT_EQ(w->L_Rows->text(), "0 z 0");
    w->StepHandler(1, 77, "Partneři");
    w->StepHandler(2, 77, "Pacienti");
    EXPECT_EQ(w->L_Step->text(), "Pacienti");
    EXPECT_EQ(w->PB_Steps->value(), 2);
    w->RowHandler(15, 240, "nezobrazuje se");
    EXPECT_EQ(w->L_Rows->text(), "15 z 240");
    EXPECT_EQ(w->PB_Rows->maximum(), 240);
    EXPECT_EQ(w->PB_Rows->value(), 15);
    // The next records follow too fast to be shown one by one; a table's last record always is.
    w->RowHandler(16, 240, QString());
    EXPECT_EQ(w->L_Rows->text(), "15 z 240");
    w->RowHandler(239, 240, QString());
    EXPECT_EQ(w->L_Rows->text(), "239 z 240");
    EXPECT_EQ(w->PB_Rows->value(), 239);
    w->SetFinishProgress(1, 2, "Zálohování hotové databáze");
    EXPECT_EQ(w->L_FinishProgress->text(), "Zálohování hotové databáze (1 z 2)");
}

TEST_F(WizardFlowTest, StornoAsksOnlyOnTheResultAndCompletionPages) {
    const struct {
        int page;
        std::deque<bool> answers;
        bool asked;
        bool closed;
    } cases[] = {
        {0, {}, false, true},      {1, {}, false, true},    {2, {}, false, true},
        {3, {false}, true, false}, {3, {true}, true, true}, {4, {false}, true, false},
        {4, {true}, true, true},
    };
    for (const auto& c : cases) {
        prompt.Questions.clear();
        prompt.Answers = c.answers;
        auto w = OpenWithSources({"Počítač 2"});
        w->Notebook->setCurrentIndex(c.page);
        w->Btn_Storno->click();
        EXPECT_EQ(!prompt.Questions.isEmpty(), c.asked) << "page " << c.page;
        if (c.asked) {
            EXPECT_EQ(prompt.Questions.value(0), TFrmKombrixMain::StornoQuestion);
        }
        EXPECT_EQ(!w->isVisible(), c.closed) << "page " << c.page;
        EXPECT_EQ(w->ModalResult,
                  c.closed ? TFrmKombrixMain::TModalResult::Cancel : TFrmKombrixMain::TModalResult::None);
    }
}

TEST_F(WizardFlowTest, IndicatorSquaresLeadBackOnlyWhenGreen) {
    auto w = OpenWithSources({"Počítač 2"});
    Click(w->Btn_Next);
    ClickSquare(*w, 2); // red
    ClickSquare(*w, 1); // lime
    EXPECT_EQ(w->Page(), 1);
    Click(w->Btn_Next);
    EXPECT_EQ(w->Page(), 2);

    ClickSquare(*w, 0);
    EXPECT_EQ(w->Page(), 0);
    EXPECT_EQ(w->Indicators->PressedSquare(), -1);
    EXPECT_TRUE(w->Btn_Next->isVisible());
    EXPECT_FALSE(w->Btn_Start->isVisible());
    EXPECT_TRUE(w->Timer->isActive());
    EXPECT_EQ(Squares(*w), "LRRRR");
}

TEST_F(WizardFlowTest, ContinueMessagePressesTheButtonOfItsCode) {
    auto w = OpenWithSources({"Počítač 2"});
    Click(w->Btn_Next);
    w->TimerTimer();
    w->PostContinue(TWizardStepEvent::PressNext);
    Settle();
    EXPECT_EQ(w->Page(), 2);

    for (int code : {0, 1, 5, 2024}) {
        QCoreApplication::postEvent(w.get(), new TWizardStepEvent(code));
        Settle();
    }
    EXPECT_EQ(w->Page(), 2);
    EXPECT_TRUE(w->Merged.isEmpty());

    w->PostContinue(TWizardStepEvent::PressStart);
    Settle();
    EXPECT_EQ(w->Merged, QList<int>{0});
    EXPECT_EQ(w->Page(), 3);
    w->PostContinue(TWizardStepEvent::PressNext);
    Settle();
    EXPECT_EQ(w->Page(), 4);
    w->PostContinue(TWizardStepEvent::PressFinally);
    Settle();
    EXPECT_EQ(w->Finished, 1);
    EXPECT_EQ(w->Page(), 5);
}

TEST_F(WizardFlowTest, UnattendedModeRunsEverySourceAndTheCompletion) {
    auto w = OpenWithSources({"Počítač 2", "Počítač 3", "Počítač 4"});
    ToStartPage(*w);
    w->CB_Automat->setChecked(true);
    Click(w->Btn_Start);
    EXPECT_TRUE(w->Unattended);
    Settle();
    EXPECT_EQ(w->Merged, (QList<int>{0, 1, 2}));
    EXPECT_EQ(w->Finished, 1);
    EXPECT_EQ(w->Page(), 5);
}

TEST_F(WizardFlowTest, UnattendedModeIsArmedOnlyByTheFirstStart) {
    auto w = OpenWithSources({"Počítač 2", "Počítač 3"});
    ToStartPage(*w);
    Click(w->Btn_Start);
    EXPECT_FALSE(w->CB_Automat->isEnabled());
    Click(w->Btn_Next);
    w->CB_Automat->setChecked(true);
    Click(w->Btn_Start);
    Settle();
    EXPECT_FALSE(w->Unattended);
    EXPECT_EQ(w->Page(), 3);
}

TEST_F(WizardFlowTest, FailedMergeStopsTheUnattendedChain) {
    auto w = OpenWithSources({"Počítač 2", "Počítač 3"});
    ToStartPage(*w);
    w->CB_Automat->setChecked(true);
    Click(w->Btn_Start);
    w->MergeResult = false;
    Settle();
    EXPECT_EQ(w->Merged, (QList<int>{0, 1}));
    EXPECT_EQ(w->Page(), 2);
    EXPECT_EQ(w->Finished, 0);
    EXPECT_EQ(prompt.Messages, QStringList{"Při importu nastala závažná chyba."});
}

TEST_F(WizardFlowTest, DokoncitTakesTheJournalOptions) {
    auto w = OpenWithSources({"Počítač 2"});
    ToStartPage(*w);
    Click(w->Btn_Start);
    Click(w->Btn_Next);

    // A day field left empty is reported and Dokončit can be pressed again once it is corrected.
    w->ME_DnyZurnal->clear();
    Click(w->Btn_Finally);
    EXPECT_EQ(prompt.Errors.size(), 1);
    EXPECT_EQ(w->Finished, 0);
    EXPECT_TRUE(w->Btn_Finally->isEnabled());

    w->ME_DnyZurnal->setText("6");
    w->FinishResult = false;
    Click(w->Btn_Finally);
    EXPECT_EQ(w->JournalDays, 6);
    EXPECT_TRUE(w->CopyJournal);
    EXPECT_FALSE(w->Btn_Finally->isEnabled());

    w->Btn_Finally->setEnabled(true);
    ClickBox(w->CB_KopieZurnal);
    EXPECT_FALSE(w->CB_VerifyZaloha->isEnabled());
    EXPECT_FALSE(w->ME_DnyZurnal->isEnabled());
    w->CB_VerifyZaloha->setChecked(false);
    Click(w->Btn_Finally);
    EXPECT_EQ(w->JournalDays, 999);
    EXPECT_FALSE(w->CopyJournal);
}

} // namespace
