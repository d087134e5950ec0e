#include "SampleRun.h"
#include "SourcePreparation.h"
#include "ZipReader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kPartners = "select PARTNER from PARTNER order by 1";
const QString kStation = "select HODNOTA from NASTAVENI where SEKCE = 'Stanice' and KLIC = 'Nazev'";

// The sample practice merged and completed by the real wizard in one go: Start with the unattended mode
// armed merges both sources and presses Dokončit. Everything is checked on the files and databases the
// practice keeps, by codes and texts.
TEST(SamplePractice, DokoncitWritesTheMergedDatabaseBackToEveryComputerAndOverTheMainDatabase) {
    SampleRun run;
    TFrmKombrixMain& wizard = run.wizard;
    DataModuleWithWindows& m = run.m;
    const sample::Sample& practice = run.practice;
    const TestDir& dir = run.dir;
    const QDir out(run.options.out);
    const QString restored = dir.file("obnova.fdb");
    const auto restore = [&](const QString& backup) {
        EXPECT_TRUE(
            m.dm.RestoreDatabase(restored, backup, TDMKombrix::ThisComputer, "", TDMKombrix::ShowSilent));
        return restored;
    };
    const QStringList mainPartnersBefore = rowsOf(practice.mainDatabase, kPartners);
    ASSERT_TRUE(forcedWritesOf(practice.mainDatabase));
    // The journal each source had, as its result should carry it: the rows of the last 60 days.
    const QString journalCut = QDate::currentDate().addDays(-60).toString("dd.MM.yyyy");
    const QString journal =
        QString("select ID_ZURNAL, TABULKA from ZURNAL where DATUM >= '%1' order by 1").arg(journalCut);
    QList<QStringList> sourceJournals, sourcePartners;
    const QByteArray originals[] = {fileBytes(practice.sources[0].backup),
                                    fileBytes(practice.sources[1].archive)};
    for (const sample::Source& source : practice.sources) {
        sourceJournals << rowsOf(restore(source.backup), journal);
        sourcePartners << rowsOf(restored, kPartners);
    }

    wizard.Btn_Next->click();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageGroups);
    wizard.TimerTimer();
    wizard.Btn_Next->click();
    wizard.CB_AutoChange->setChecked(true);
    wizard.CB_Automat->setChecked(true);
    QList<bool> forcedWhileMerging; // the main database's working copy, then the source's
    wizard.OnMergeStep = [&](const QString&, const TKombrix&) {
        if (!forcedWhileMerging.isEmpty())
            return;
        const TSourcePreparation& preparation = *wizard.Preparation;
        forcedWhileMerging << forcedWritesOf(wizard.WorkDir + "/" + TSourcePreparation::MainWorkingCopyName)
                           << forcedWritesOf(preparation.WorkingDatabase(0));
    };
    wizard.Btn_Start->click();
    for (QDeadlineTimer deadline(600'000);
         wizard.Page() != TFrmKombrixMain::PageDone && !deadline.hasExpired(); QThread::msleep(10))
        QCoreApplication::processEvents();
    ASSERT_EQ(wizard.Page(), TFrmKombrixMain::PageDone) << m.prompt.errors.join('\n').toStdString();
    EXPECT_TRUE(m.prompt.errors.isEmpty()) << m.prompt.errors.join('\n').toStdString();
    EXPECT_TRUE(wizard.Btn_OK->isVisible());

    // The main database: the merged rows, its own local tables.
    const QStringList mainPartners = rowsOf(practice.mainDatabase, kPartners);
    for (const QString& code : mainPartnersBefore + sourcePartners[0] + sourcePartners[1])
        EXPECT_TRUE(mainPartners.contains(code)) << code.toStdString();
    EXPECT_GT(mainPartners.size(), mainPartnersBefore.size());
    EXPECT_EQ(rowsOf(practice.mainDatabase, kStation), QStringList{"Počítač 1"});
    EXPECT_EQ(rowsOf(practice.mainDatabase, "select VERZE from VERZE"), QStringList{"200629"});
    EXPECT_EQ(rowsOf(practice.mainDatabase + ".old", kPartners), mainPartnersBefore);
    // The working copies were written without waiting for the disk; what the practice keeps waits again.
    EXPECT_EQ(forcedWhileMerging, QList<bool>({false, false}));
    EXPECT_TRUE(forcedWritesOf(practice.mainDatabase));

    // Every source: the merged database with its own local tables and journal; its original kept as ".old".
    const QString backupFromArchive = dir.file("z-archivu.fbk");
    TSourcePreparation preparation(m.dm, m.prompt, dir.path());
    preparation.CurrentStationId = "Počítač 3";
    m.prompt.questions.clear();
    ASSERT_TRUE(preparation.UnpackArchive(out.filePath("pocitac3.zip"), backupFromArchive));
    EXPECT_TRUE(m.prompt.questions.isEmpty());
    EXPECT_TRUE(TZipReader(out.filePath("pocitac3.zip")).contains("Identifikace.txt"));
    const QString results[] = {out.filePath("pocitac2.fbk"), backupFromArchive};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        restore(results[i]);
        EXPECT_EQ(rowsOf(restored, kPartners), mainPartners);
        EXPECT_TRUE(forcedWritesOf(restored));
        EXPECT_EQ(rowsOf(restored, kStation), QStringList{QString("Počítač %1").arg(i + 2)});
        EXPECT_EQ(rowsOf(restored, journal), sourceJournals[i]);
        EXPECT_FALSE(sourceJournals[i].isEmpty());
    }
    EXPECT_EQ(fileBytes(out.filePath("pocitac2.old")), originals[0]);
    EXPECT_EQ(fileBytes(out.filePath("pocitac3.old")), originals[1]);

    // Backups and work files.
    const QDir work(out.filePath("MAINDATA"));
    EXPECT_EQ(work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ARCHIV"});
    const QDir archive(work.filePath("ARCHIV"));
    for (const char* name : {"Main.fdb", "Kalmor.gbk", "Kalmor_sehrana.gbk", "pocitac2.fdb", "pocitac3.fdb"})
        EXPECT_TRUE(archive.exists(name)) << name;
    EXPECT_EQ(rowsOf(restore(archive.filePath("Kalmor.gbk")), kPartners), mainPartnersBefore);
    EXPECT_TRUE(QFile::exists(out.filePath("zalohy/Kalmor.cb0")));
    EXPECT_EQ(fileBytes(out.filePath("zalohy/Kalmor.cb0")),
              fileBytes(archive.filePath("Kalmor_sehrana.gbk")));

    // The progress marks.
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Tesmar", "Kalmor");
    EXPECT_EQ(stored.value("Wizard/Level").toString(), "0");
    EXPECT_EQ(stored.value("Wizard/LastOK").toString(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(stored.value("Wizard/LastHarmonised").toString(), "");
}

} // namespace
