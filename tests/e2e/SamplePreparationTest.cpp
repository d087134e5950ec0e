#include "JobTestSupport.h"
#include "SampleBuilder.h"
#include "ScriptedConflictResolver.h"
#include "SourceRows.h"
#include "SourcesGrid.h"
#include "TFrmKombrixMain.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readUtf8(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll()).trimmed();
}

// A sample practice as the main job makes it, prepared by the real wizard: the main database is backed
// up and restored as the working copy, the archive's identification matches its row, and every source
// restores into a working database of the current version.
TEST(SamplePractice, TheWizardPreparesTheSampleSourcesWithoutQuestions) {
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    TestDir dir;
    sample::Options options;
    options.out = dir.file("vzorek");
    options.today = QDate(2026, 12, 15);
    const sample::Sample practice = sample::buildSample(options);

    DataModuleWithWindows m(IniFile::load(practice.settings));
    TFrmKombrixMain wizard(options.out, m.prompt);
    wizard.SetDataModule(m.dm);
    wizard.show();
    wizard.SG_DataPaths->SetRows(DecodeSourceRows(readUtf8(practice.grid)));
    wizard.TimerTimer();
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
TEST(SamplePractice, StartMergesEachSourceIntoTheWorkingCopy) {
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    TestDir dir;
    sample::Options options;
    options.out = dir.file("vzorek");
    options.today = QDate::currentDate();
    const sample::Sample practice = sample::buildSample(options);
    const QString previousFolder = QDir::currentPath();
    QDir::setCurrent(dir.path()); // the merge writes its log into the current folder

    DataModuleWithWindows m(IniFile::load(practice.settings));
    ScriptedConflictResolver resolver;
    TFrmKombrixMain wizard(options.out, m.prompt);
    wizard.SetDataModule(m.dm);
    wizard.SetMergeDialogs(resolver, resolver);
    wizard.show();
    wizard.SG_DataPaths->SetRows(DecodeSourceRows(readUtf8(practice.grid)));
    wizard.TimerTimer();
    wizard.Btn_Next->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageGroups);
    for (QCheckBox* group : {wizard.CB_Zaklad, wizard.CB_ExPartner, wizard.CB_ExPacient, wizard.CB_Karty,
                             wizard.CB_Doklady, wizard.CB_Ciselniky})
        group->setChecked(true);
    wizard.TimerTimer();
    wizard.Btn_Next->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageStart);
    wizard.CB_AutoChange->setChecked(true);
    wizard.Btn_Start->click();

    EXPECT_TRUE(m.prompt.errors.isEmpty()) << m.prompt.errors.join('\n').toStdString();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageResult) << m.prompt.messages.join('\n').toStdString();
    const auto number = [&](int row) { return wizard.L_ResultNumbers[row]->text().toInt(); };
    EXPECT_GT(number(1), 0); // saved
    EXPECT_GT(number(2), 0); // changed
    EXPECT_EQ(number(3), 0); // initialisation errors
    EXPECT_EQ(number(5), 0) << readUtf8(dir.file("Import.txt")).left(2000).toStdString(); // conversion errors
    EXPECT_EQ(number(6), 0);                                                              // save errors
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
    QDir::setCurrent(previousFolder);
}

} // namespace
