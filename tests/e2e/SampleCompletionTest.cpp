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
#include <QTextBrowser>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kPartners = "select PARTNER from PARTNER order by 1";
const QString kStation = "select HODNOTA from NASTAVENI where SEKCE = 'Stanice' and KLIC = 'Nazev'";

// What a computer's own rows name, by codes: the patient, the users and the organisation units of its
// appointments, queue and settings, and the record, user and units of every journal row. A computer's
// result must name the same as its own database did.
#define UNITS_OF_T                                                                                             \
    " left join ZARIZENI zt on zt.ID_ZARIZENI = t.ID_ZARIZENI left join ODDELENI dt on dt.ID_ODDELENI = "     \
    "t.ID_ODDELENI left join PRACOVISTE wt on wt.ID_PRACOVISTE = t.ID_PRACOVISTE"
const struct {
    const char* table;
    const char* sql; // the row's key first, then what it names
} kNamedByOwnRows[] = {
    {"OBJ_PACIENTA",
     "select t.ID_OBJ_PACIENTA, p.PACIENT, u.ZKRATKA, zt.NAZEV, dt.ZKRATKA, wt.ZKRATKA from OBJ_PACIENTA t "
     "left join PACIENT p on p.ID_PACIENT = t.ID_PACIENT left join UZIVATEL_NEW u on u.ID_UZIVATEL = "
     "t.ID_ZALOZIL" UNITS_OF_T},
    {"FRONTA",
     "select t.ID_FRONTA, p.PACIENT, u.ZKRATKA, m.ZKRATKA, zt.NAZEV, dt.ZKRATKA, wt.ZKRATKA from FRONTA t "
     "left join PACIENT p on p.ID_PACIENT = t.ID_PACIENT left join UZIVATEL_NEW u on u.ID_UZIVATEL = "
     "t.ID_ZALOZIL left join UZIVATEL_NEW m on m.ID_UZIVATEL = t.ID_MODIFIKOVAL" UNITS_OF_T},
    {"NASTAVENI",
     "select t.ID_NASTAVENI, u.ZKRATKA from NASTAVENI t left join UZIVATEL_NEW u on u.ID_UZIVATEL = "
     "t.ID_UZIVATEL"},
    {"RADA", "select t.ID_RADA, zt.NAZEV, dt.ZKRATKA, wt.ZKRATKA from RADA t" UNITS_OF_T},
    {"ZURNAL",
     "select t.ID_ZURNAL, t.TABULKA, coalesce(pa.PARTNER, pc.PACIENT, dk.TYP_DOKLADU || ' ' || dk.DOKLAD, "
     "dp.PACIENT || ' ' || dz.DATUM || ' ' || dz.CAS, pp.PACIENT || ' ' || pr.PRIPAD, zz.NAZEV), u.ZKRATKA, "
     "zt.NAZEV, dt.ZKRATKA, wt.ZKRATKA from ZURNAL t "
     "left join PARTNER pa on t.TABULKA = 'PARTNER' and pa.ID_PARTNER = t.ID_ZAZNAM "
     "left join PACIENT pc on t.TABULKA = 'PACIENT' and pc.ID_PACIENT = t.ID_ZAZNAM "
     "left join DOKLAD dk on t.TABULKA = 'DOKLAD' and dk.ID_DOKLAD = t.ID_ZAZNAM "
     "left join DENNI_ZAZNAM dz on t.TABULKA = 'DENNI_ZAZNAM' and dz.ID_DENNI_ZAZNAM = t.ID_ZAZNAM "
     "left join PACIENT dp on dp.ID_PACIENT = dz.ID_PACIENT "
     "left join PRIPAD pr on t.TABULKA = 'PRIPAD' and pr.ID_PRIPAD = t.ID_ZAZNAM "
     "left join PACIENT pp on pp.ID_PACIENT = pr.ID_PACIENT "
     "left join ZARIZENI zz on t.TABULKA = 'ZARIZENI' and zz.ID_ZARIZENI = t.ID_ZAZNAM "
     "left join UZIVATEL_NEW u on u.ID_UZIVATEL = t.ID_UZIVATEL" UNITS_OF_T},
};
#undef UNITS_OF_T

// "table|key" of each own row → what it names.
QMap<QString, QString> namedByOwnRows(const QString& database) {
    QMap<QString, QString> named;
    for (const auto& own : kNamedByOwnRows)
        for (const QString& row : rowsOf(database, own.sql))
            named.insert(QString(own.table) + '|' + row.section('|', 0, 0), row.section('|', 1));
    return named;
}

// The rows of the result that name something else than the same row of the computer's own database.
QStringList namingOtherRecords(const QMap<QString, QString>& own, const QMap<QString, QString>& result) {
    QStringList differ;
    for (auto row = result.cbegin(); row != result.cend(); ++row)
        if (own.contains(row.key()) && own.value(row.key()) != row.value())
            differ << row.key() + ": " + own.value(row.key()) + " -> " + row.value();
    return differ;
}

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
    QList<QMap<QString, QString>> sourceNamed;
    const QByteArray originals[] = {fileBytes(practice.sources[0].backup),
                                    fileBytes(practice.sources[1].archive)};
    for (const sample::Source& source : practice.sources) {
        sourceJournals << rowsOf(restore(source.backup), journal);
        sourcePartners << rowsOf(restored, kPartners);
        sourceNamed << namedByOwnRows(restored);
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
        const QMap<QString, QString> named = namedByOwnRows(restored);
        const QStringList differ = namingOtherRecords(sourceNamed[i], named);
        EXPECT_TRUE(differ.isEmpty()) << differ.size() << " rows name other records:\n"
                                      << differ.join('\n').toStdString();
    }
    EXPECT_EQ(fileBytes(out.filePath("pocitac2.old")), originals[0]);
    EXPECT_EQ(fileBytes(out.filePath("pocitac3.old")), originals[1]);

    // Backups and work files.
    const QDir work(out.filePath("MAINDATA"));
    EXPECT_EQ(work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ARCHIV"});
    const QDir archive(work.filePath("ARCHIV"));
    for (const char* name : {"Main.fdb", "Kalmor.gbk", "Kalmor_sehrana.gbk", "pocitac2.fdb", "pocitac3.fdb"})
        EXPECT_TRUE(archive.exists(name)) << name;
    // The sources' working copies were trimmed without waiting for the disk and keep their own mode.
    for (const char* name : {"pocitac2.fdb", "pocitac3.fdb"})
        EXPECT_TRUE(forcedWritesOf(archive.filePath(name))) << name;
    EXPECT_EQ(rowsOf(restore(archive.filePath("Kalmor.gbk")), kPartners), mainPartnersBefore);
    EXPECT_TRUE(QFile::exists(out.filePath("zalohy/Kalmor.cb0")));
    EXPECT_EQ(fileBytes(out.filePath("zalohy/Kalmor.cb0")),
              fileBytes(archive.filePath("Kalmor_sehrana.gbk")));

    // The last page says what each computer got and where every file of the run lies.
    const QString summary = wizard.TB_Summary->toPlainText();
    for (const QString& expected :
         {QString("Počítač 2: ke zpracování "), QString("Počítač 3: ke zpracování "), out.filePath("pocitac2.fbk"),
          out.filePath("pocitac3.zip"), out.filePath("pocitac2.old"), out.filePath("pocitac3.old"),
          practice.mainDatabase + " byla nahrazena", practice.mainDatabase + ".old",
          archive.filePath("Kalmor.gbk"), out.filePath("zalohy"), QDir::current().filePath("Import.txt")})
        EXPECT_TRUE(summary.contains(expected)) << expected.toStdString() << " not in:\n" << summary.toStdString();

    // The progress marks.
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Tesmar", "Kalmor");
    EXPECT_EQ(stored.value("Wizard/Level").toString(), "0");
    EXPECT_EQ(stored.value("Wizard/LastOK").toString(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(stored.value("Wizard/LastHarmonised").toString(), "");
}

} // namespace
