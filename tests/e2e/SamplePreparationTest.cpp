#include "JobTestSupport.h"
#include "SampleBuilder.h"
#include "SourceRows.h"
#include "SourcesGrid.h"
#include "TFrmKombrixMain.h"
#include "platform/IniFile.h"

#include <QFile>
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

} // namespace
