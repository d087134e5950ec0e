#include "JobTestSupport.h"
#include "PreparationFixture.h"
#include "SourcesGrid.h"
#include "TFrmKombrixMain.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The real wizard with the real data module: Další on page 0 prepares the grid's sources.
class WizardPreparation : public ::testing::Test {
protected:
    WizardPreparation() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
        QDir().mkpath(dir.file("Data"));
        QDir().mkpath(dir.file("zdroje"));
        createDatabaseWithRows(dir.file("Data/Kalmor.gdb"), 7);
        writeFile(dir.file("Kombrix.ini"),
                  "[DATABAZE]\nPath=" + dir.file("Data").toUtf8() + "\nDBFileName=Kalmor.gdb\n");
        wizard = std::make_unique<TFrmKombrixMain>(dir.path(), m.prompt);
        wizard->SetDataModule(m.dm);
        wizard->show();
    }

    void pressNext(const QList<SourceRow>& rows) {
        wizard->SG_DataPaths->SetRows(rows);
        wizard->TimerTimer();
        ASSERT_TRUE(wizard->Btn_Next->isEnabled());
        wizard->Btn_Next->click();
    }

    int storedLevel() const { return wizard->WizardKey.ReadInteger("Wizard", "Level", -1); }

    QTemporaryDir configDir;
    TestDir dir;
    DataModuleWithWindows m;
    std::unique_ptr<TFrmKombrixMain> wizard;
};

TEST_F(WizardPreparation, NextOnTheSourcesPagePreparesTheSourcesAndMovesOn) {
    const QString archive = dir.file("zdroje/Pc2.zip");
    makeArchive(archive, QString("Počítač 2"), backupWithRows(11));
    pressNext({{"Počítač 2", archive}});

    EXPECT_EQ(wizard->Page(), TFrmKombrixMain::PageGroups);
    EXPECT_FALSE(wizard->Busy);
    EXPECT_EQ(storedLevel(), 2);
    EXPECT_EQ(wizard->SourceFiles, QStringList{dir.file("MAINDATA/pc2.fbk")});
    EXPECT_EQ(wizard->OriginalPaths, QStringList{archive});
    EXPECT_EQ(wizard->StationIds, QStringList{"Počítač 2"});
    EXPECT_EQ(wizard->JournalMarks.size(), 1);
    EXPECT_TRUE(m.dm.Dst.connected());

    QString working;
    ASSERT_TRUE(wizard->RestoreSource(0, working));
    EXPECT_EQ(working, dir.file("MAINDATA/pc2.fdb"));
    EXPECT_EQ(rowsIn(working), 11);
}

TEST_F(WizardPreparation, AfterAFailedPreparationTheCorrectedSourceIsPreparedWithoutARestart) {
    const QString refused = dir.file("zdroje/pc2.zip");
    makeArchive(refused, QString("Ordinace"), backupWithRows(11));
    m.prompt.answers.enqueue(false);
    pressNext({{"Počítač 2", refused}});

    EXPECT_EQ(wizard->Page(), TFrmKombrixMain::PageSources);
    EXPECT_FALSE(wizard->Busy);
    EXPECT_EQ(storedLevel(), 1);
    EXPECT_TRUE(wizard->SourceFiles.isEmpty());

    const QString corrected = dir.file("zdroje/pc3.zip");
    makeArchive(corrected, QString("Počítač 3"), backupWithRows(12));
    pressNext({{"Počítač 3", corrected}});
    EXPECT_EQ(wizard->Page(), TFrmKombrixMain::PageGroups);
    EXPECT_EQ(storedLevel(), 2);
    EXPECT_EQ(wizard->StationIds, QStringList{"Počítač 3"});
}

} // namespace
