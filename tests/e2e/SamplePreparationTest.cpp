#include "SampleRun.h"
#include "SourcesGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A sample practice as the main job makes it, prepared by the real wizard: the main database is backed
// up and restored as the working copy, the archive's identification matches its row, and every source
// restores into a working database of the current version.
TEST(SamplePractice, TheWizardPreparesTheSampleSourcesWithoutQuestions) {
    SampleRun run(QDate(2026, 12, 15));
    TFrmKombrixMain& wizard = run.wizard;
    DataModuleWithWindows& m = run.m;
    ASSERT_TRUE(wizard.Btn_Next->isEnabled());
    wizard.Btn_Next->click();

    EXPECT_TRUE(m.prompt.errors.isEmpty()) << m.prompt.errors.join('\n').toStdString();
    EXPECT_TRUE(m.prompt.questions.isEmpty()) << m.prompt.questions.join('\n').toStdString();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageGroups);
    EXPECT_EQ(wizard.StationIds, QStringList({"Počítač 2", "Počítač 3"}));
    EXPECT_EQ(m.dm.MinVersion, 200629);
    ASSERT_TRUE(m.dm.Dst.connected());
    for (int i = 0; i < wizard.SourceFiles.size(); ++i) {
        QString working;
        ASSERT_TRUE(wizard.RestoreSource(i, working));
        m.dm.OpenSrcDatabase(working, "SYSDBA", m.dm.AdminPassword());
        EXPECT_TRUE(m.dm.CheckVersion("Src", ProgramDbVersion));
        QVariant marked;
        m.dm.SelectSrcValue("select count(*) from PARTNER where ST is not null", marked);
        EXPECT_GT(marked.toInt(), 0);
        m.dm.Src.disconnect();
    }
}

// The two sources of the sample merged by Start, one after the other, with every group ticked and changes
// made automatically: the merge runs every table of the practice without an error, takes up the source's new
// and changed rows and clears the change marks it took up.
// From the groups page: every group ticked, changes made automatically, Start on the current source.
void StartWithEveryGroup(TFrmKombrixMain& wizard) {
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageGroups);
    for (QCheckBox* group : {wizard.CB_Zaklad, wizard.CB_ExPartner, wizard.CB_ExPacient, wizard.CB_Karty,
                             wizard.CB_Doklady, wizard.CB_Ciselniky})
        group->setChecked(true);
    wizard.TimerTimer();
    wizard.Btn_Next->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageStart);
    wizard.CB_AutoChange->setChecked(true);
    wizard.Btn_Start->click();
}

TEST(SamplePractice, StartMergesEachSourceIntoTheWorkingCopy) {
    SampleRun run;
    TFrmKombrixMain& wizard = run.wizard;
    DataModuleWithWindows& m = run.m;
    wizard.Btn_Next->click();
    StartWithEveryGroup(wizard);

    EXPECT_TRUE(m.prompt.errors.isEmpty()) << m.prompt.errors.join('\n').toStdString();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageResult) << m.prompt.messages.join('\n').toStdString();
    const auto number = [&](int row) { return wizard.L_ResultNumbers[row]->text().toInt(); };
    EXPECT_GT(number(1), 0); // saved
    EXPECT_GT(number(2), 0); // changed
    EXPECT_EQ(number(3), 0); // initialisation errors
    EXPECT_EQ(number(5), 0)
        << SampleRun::ReadUtf8(run.dir.file("Import.txt")).left(2000).toStdString(); // conversion errors
    EXPECT_EQ(number(6), 0);                                                         // save errors
    QVariant marked;
    m.dm.SelectDstValue("select count(*) from PARTNER where ST is not null", marked);
    EXPECT_EQ(marked.toInt(), 0);

    // The second source merges into what the first one left.
    wizard.Btn_Next->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageStart);
    EXPECT_EQ(wizard.CurrentSource, 1);
    wizard.Btn_Start->click();
    EXPECT_TRUE(m.prompt.errors.isEmpty()) << m.prompt.errors.join('\n').toStdString();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageResult) << m.prompt.messages.join('\n').toStdString();
    EXPECT_GT(number(1), 0);
    EXPECT_EQ(number(3), 0);
    EXPECT_EQ(number(5), 0);
    EXPECT_EQ(number(6), 0);
}

// A source given as a damaged archive fails the preparation; the user corrects the path on the same page
// and Další prepares and Start merges without restarting the wizard.
TEST(SamplePractice, AfterAFailedPreparationTheCorrectedSourceIsPreparedAndMerged) {
    SampleRun run;
    TFrmKombrixMain& wizard = run.wizard;
    DataModuleWithWindows& m = run.m;
    const QList<SourceRow> rows = wizard.SG_DataPaths->Rows();
    ASSERT_FALSE(rows.isEmpty());
    QList<SourceRow> wrong = rows;
    wrong[0].Path = run.dir.file("poskozeny.zip");
    writeFile(wrong[0].Path, "toto není archiv");
    wizard.SG_DataPaths->SetRows(wrong);
    wizard.TimerTimer();
    ASSERT_TRUE(wizard.Btn_Next->isEnabled());
    wizard.Btn_Next->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageSources);
    EXPECT_FALSE(m.prompt.errors.isEmpty());

    m.prompt.errors.clear();
    wizard.SG_DataPaths->SetRows(rows);
    wizard.TimerTimer();
    ASSERT_TRUE(wizard.Btn_Next->isEnabled());
    wizard.Btn_Next->click();
    StartWithEveryGroup(wizard);
    EXPECT_TRUE(m.prompt.errors.isEmpty()) << m.prompt.errors.join('\n').toStdString();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageResult) << m.prompt.messages.join('\n').toStdString();
    EXPECT_GT(wizard.L_ResultNumbers[1]->text().toInt(), 0); // saved
}

} // namespace
