// The wizard on a sample practice merges exactly the sources the user chose, in the versions the user
// accepted, and nothing the user clicks while a handler works changes what the handler does. Checked on
// the working copy by the partners' codes.
#include "IndicatorPanel.h"
#include "SampleRun.h"
#include "SourcesGrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using Codes = QSet<QString>;

const QString kPartners = "select PARTNER from PARTNER";

Codes codesOf(const QString& database, const QString& sql = kPartners) {
    const QStringList rows = rowsOf(database, sql);
    return {rows.begin(), rows.end()};
}

class MergeChoices : public ::testing::Test {
protected:
    SampleRun run;
    TFrmKombrixMain& wizard = run.wizard;
    DataModuleWithWindows& m = run.m;

    QString WorkingCopy() const { return wizard.WorkDir + "/Main.fdb"; }

    // A source backup restored into a database of the test's own.
    QString Restored(const QString& backup, const QString& name) {
        const QString database = run.dir.file(name);
        EXPECT_TRUE(
            m.dm.RestoreDatabase(database, backup, TDMKombrix::ThisComputer, "", TDMKombrix::ShowSilent));
        return database;
    }

    // "Počítač 4": the data of Počítač 3 in a database of an older version, as a server backup.
    QString OlderSource() {
        const QString database = Restored(run.practice.sources[1].backup, "pocitac4.fdb");
        m.dm.OpenSrcDatabase(database, kTestUser, kTestPassword);
        m.dm.ExecSrcSQL("update VERZE set VERZE = 200624");
        m.dm.Src.disconnect();
        const QString backup = run.dir.file("pocitac4.fbk");
        EXPECT_TRUE(
            m.dm.BackupDatabase(database, backup, TDMKombrix::ThisComputer, "", TDMKombrix::ShowSilent));
        return backup;
    }

    // The partners a source has that the main database had not.
    Codes OwnPartners(const QString& sourceDatabase) const {
        return codesOf(sourceDatabase) - codesOf(run.practice.mainDatabase);
    }

    // Další on the first page with these rows, Další on the groups page: the start page of the first source.
    void PrepareAndChooseGroups(const QList<SourceRow>& rows) {
        wizard.SG_DataPaths->SetRows(rows);
        wizard.TimerTimer();
        wizard.Btn_Next->click();
        ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageGroups) << m.prompt.errors.join('\n').toStdString();
        wizard.TimerTimer();
        wizard.Btn_Next->click();
        ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageStart);
        wizard.CB_AutoChange->setChecked(true);
    }

    void ClickSquare(int square) {
        QTest::mouseClick(wizard.Indicators, Qt::LeftButton, {}, TIndicatorPanel::SquareRect(square).center());
    }
};

// "Ne" to the version question leaves no trace: after going back and removing that source, the next Start
// merges the source that is left, and only it.
TEST_F(MergeChoices, ARefusedSourceIsNotMergedByTheNextStart) {
    const QString older = OlderSource();
    const QString second = run.practice.sources[0].backup;
    const Codes refusedOwn = OwnPartners(run.dir.file("pocitac4.fdb"));
    const Codes secondOwn = OwnPartners(Restored(second, "pocitac2.fdb"));
    ASSERT_FALSE((refusedOwn - secondOwn).isEmpty());

    PrepareAndChooseGroups({{"Počítač 4", older}, {"Počítač 2", second}});
    m.prompt.answers << false;
    wizard.Btn_Start->click();
    ASSERT_EQ(m.prompt.questions.size(), 1);
    EXPECT_TRUE(m.prompt.questions[0].startsWith("Verze Sehrávané databáze (200624)"));
    EXPECT_EQ(wizard.Page(), TFrmKombrixMain::PageStart);
    EXPECT_FALSE(m.dm.Src.connected());

    ClickSquare(0);
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageSources);
    PrepareAndChooseGroups({{"Počítač 2", second}});
    wizard.Btn_Start->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageResult) << m.prompt.errors.join('\n').toStdString();
    EXPECT_EQ(m.prompt.questions.size(), 1);

    const Codes merged = codesOf(WorkingCopy());
    EXPECT_TRUE(merged.contains(secondOwn));
    EXPECT_TRUE((merged & (refusedOwn - secondOwn)).isEmpty());
}

// "Ano" to an older source lets it merge without the steps its version lacks; the next source, of the
// current version, merges with all of them: its orthopaedic findings reach the working copy.
TEST_F(MergeChoices, AnAcceptedOlderSourceCutsNoStepsFromTheNextSource) {
    const QString older = OlderSource();
    const QString second = run.practice.sources[0].backup;
    const QString findings = "select NALEZ from DENNI_ZAZNAM_ORTOPED";
    const Codes newFindings = codesOf(Restored(second, "pocitac2.fdb"), findings + " where ST is not null") -
                              codesOf(run.practice.mainDatabase, findings);
    ASSERT_FALSE(newFindings.isEmpty());

    PrepareAndChooseGroups({{"Počítač 4", older}, {"Počítač 2", second}});
    m.prompt.answers << true;
    wizard.Btn_Start->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageResult) << m.prompt.errors.join('\n').toStdString();
    wizard.Btn_Next->click();
    wizard.Btn_Start->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageResult) << m.prompt.errors.join('\n').toStdString();
    EXPECT_TRUE(codesOf(WorkingCopy(), findings).contains(newFindings));
}

// A whole unattended run while the user clicks: the first square and Další during the merge, Storno
// (answered Ano) and the close box during the completion. None of it changes the page or stops the work
// half-way; the completion says that it cannot be stopped, and ends with every source in the main database.
TEST_F(MergeChoices, ClicksWhileAHandlerWorksChangeNothing) {
    const Codes ownPartners = OwnPartners(Restored(run.practice.sources[0].backup, "pocitac2.fdb"));
    PrepareAndChooseGroups(DecodeSourceRows(SampleRun::ReadUtf8(run.practice.grid)));
    wizard.CB_Automat->setChecked(true);

    QSet<int> pagesWhileMerging;
    bool clickedWhileMerging = false;
    wizard.OnMergeStep = [&](const QString&, const TKombrix&) {
        pagesWhileMerging << wizard.Page();
        if (clickedWhileMerging)
            return;
        clickedWhileMerging = true;
        ClickSquare(0);
        if (wizard.Btn_Next->isVisible() && wizard.Btn_Next->isEnabled())
            wizard.Btn_Next->click();
        pagesWhileMerging << wizard.Page();
    };
    struct WhileCompleting {
        bool seen = false, stornoEnabled = true, noteShown = false, visibleAfterClose = false;
    } completing;
    m.dm.Checkpoint = [&](const QString& step) {
        if (step != "stage" || completing.seen)
            return;
        completing.seen = true;
        completing.stornoEnabled = wizard.Btn_Storno->isEnabled();
        completing.noteShown = wizard.L_FinishNote->isVisible();
        m.prompt.answers << true;
        wizard.Btn_Storno->click();
        wizard.close();
        completing.visibleAfterClose = wizard.isVisible();
    };

    wizard.Btn_Start->click();
    for (QDeadlineTimer deadline(600'000);
         wizard.Page() != TFrmKombrixMain::PageDone && wizard.isVisible() && !deadline.hasExpired();
         QThread::msleep(10))
        QCoreApplication::processEvents();
    EXPECT_EQ(pagesWhileMerging, QSet<int>{TFrmKombrixMain::PageStart});
    ASSERT_TRUE(completing.seen);
    EXPECT_FALSE(completing.stornoEnabled);
    EXPECT_TRUE(completing.noteShown);
    EXPECT_EQ(wizard.L_FinishNote->text(), TFrmKombrixMain::kFinishNote);
    EXPECT_TRUE(completing.visibleAfterClose);
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageDone) << m.prompt.errors.join('\n').toStdString();
    EXPECT_EQ(wizard.ModalResult, TFrmKombrixMain::TModalResult::None);
    EXPECT_TRUE(codesOf(run.practice.mainDatabase).contains(ownPartners));
    // The window closes again once nothing works.
    wizard.close();
    EXPECT_FALSE(wizard.isVisible());
}

} // namespace
