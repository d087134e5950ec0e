#include "CompletionFixture.h"

#include "SourceRows.h"
#include "SourcesGrid.h"
#include "Transport.h"
#include "ZipReader.h"
#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Script.h"
#include "fb/Transaction.h"

#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

namespace {

QString day(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString("dd.MM.yyyy");
}

// A practice database with its rows in T_JOB and local tables of `station`.
QString practiceDatabase(const QString& path, int rows, const QString& station) {
    createDatabaseWithRows(path, rows);
    fb::Database db;
    connectTestDatabase(db, path);
    fb::Transaction tr(db);
    tr.start();
    fb::runScript(
        tr, QString("insert into NASTAVENI values (1, 'Stanice', 'Nazev', '%1', 1);"
                    "insert into ZURNAL (ID_ZURNAL, TABULKA, ID_ZAZNAM, DATUM) values (1, 'T_JOB', 1, '%2');"
                    "insert into ZURNAL (ID_ZURNAL, TABULKA, ID_ZAZNAM, DATUM) values (2, 'T_JOB', 2, '%3');"
                    "insert into ZURNAL (ID_ZURNAL, TABULKA, ID_ZAZNAM, DATUM) values (3, 'T_JOB', 3, '%4');"
                    "insert into FRONTA (ID_FRONTA, ID_ZARIZENI, ID_ODDELENI) values (1, 5, 7);"
                    "set generator GEN_FRONTA to %5;")
                .arg(station, day(5), day(100), day(2000))
                .arg(rows * 10));
    tr.commit();
    return path;
}

QString backupOf(DataModuleWithWindows& m, const QString& database, const QString& backup) {
    QDir().mkpath(QFileInfo(backup).path());
    m.dm.BackupDatabase(database, backup, TDMKombrix::ThisComputer, "", TDMKombrix::ShowSilent);
    return backup;
}

} // namespace

CompletionPractice::CompletionPractice(const QByteArray& settings, const QString& folder)
    : base(folder.isEmpty() ? dir.path() : folder), programDir(file("program")),
      workDir(programDir + "/MAINDATA"), dataDir(file("Data")), sourceDir(file("zdroje")),
      backupDir(file("zalohy")), mainDatabase(dataDir + "/Kalmor.gdb"), pc2(sourceDir + "/pc2.fbk"),
      pc3(sourceDir + "/pc3.zip") {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    for (const QString& folder : {programDir, dataDir, sourceDir})
        QDir().mkpath(folder);
    // The first value of a key counts, so the given settings win over the fixture's.
    const IniFile ini = settingsFile(programDir + "/Kombrix.ini",
                                     settings + "\n[DATABAZE]\nPath=" + dataDir.toUtf8() +
                                         "\nDBFileName=Kalmor.gdb\nBkpPath=" + backupDir.toUtf8() +
                                         "\nBkpFileName=Kalmor.gbk\n");
    m = std::make_unique<DataModuleWithWindows>(ini);
    practiceDatabase(mainDatabase, 7, "Hlavní");
    backupOf(*m, practiceDatabase(file("pc2.fdb"), 3, "Počítač 2"), pc2);
    sample::writeArchive(
        pc3, backupOf(*m, practiceDatabase(file("pc3.fdb"), 3, "Počítač 3"), file("pc3.fbk")), "Počítač 3");

    wizard = std::make_unique<TFrmKombrixMain>(programDir, m->prompt);
    wizard->SetDataModule(m->dm);
    wizard->show();
    Prepare("Počítač 2|" + pc2 + ";Počítač 3|" + pc3);
}

bool CompletionPractice::Prepare(const QString& rows) {
    wizard->TimerTimer();
    if (wizard->Page() != TFrmKombrixMain::PageSources)
        wizard->Btn_Prev->click();
    wizard->SG_DataPaths->SetRows(DecodeSourceRows(rows));
    wizard->TimerTimer();
    wizard->Btn_Next->click();
    if (wizard->Page() != TFrmKombrixMain::PageGroups)
        return false;
    // What the merge leaves: each source's working database with its journal mark and the columns of
    // the main keys of its devices, and the merged working copy.
    for (int i = 0; i < wizard->SourceFiles.size(); ++i) {
        QString working;
        wizard->RestoreSource(i, working);
        fb::Database db;
        connectTestDatabase(db, working);
        fb::Transaction tr(db);
        tr.start();
        fb::runScript(tr, "alter table ZARIZENI add ID_ZARIZENI_NEW integer;");
        tr.commit();
        tr.start();
        fb::runScript(tr, "insert into ZARIZENI (ID_ZARIZENI, ID_ZARIZENI_NEW) values (5, 50);"
                          "insert into ZURNAL (ID_ZURNAL, TABULKA, ID_ZAZNAM, DATUM) values (4, 'T_JOB', 9, "
                          "current_timestamp);");
        tr.commit();
        wizard->JournalMarks[i] = 3;
    }
    m->dm.ExecDstSQL("insert into T_JOB values (100, 'Žluťoučký kůň č. 100')");
    return true;
}

void CompletionPractice::PressDokoncit() {
    wizard->Notebook->setCurrentIndex(TFrmKombrixMain::PageFinish);
    wizard->Btn_Next->hide();
    wizard->Btn_Finally->show();
    wizard->Btn_Finally->click();
}

QMap<QString, QByteArray> CompletionPractice::SourceFolder() const {
    QMap<QString, QByteArray> files;
    for (const QString& name :
         QDir(sourceDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        files.insert(name, fileBytes(sourceDir + '/' + name));
    return files;
}

QString CompletionPractice::Restored(const QString& backupOrArchive) {
    return restoredCopy(m->dm, backupOrArchive, base);
}

QString restoredCopy(TDMKombrix& dm, const QString& backupOrArchive, const QString& folder) {
    QString backup = backupOrArchive;
    if (fileBytes(backup).startsWith("PK")) { // an archive, also under its ".old" name
        backup = folder + "/z-archivu.fbk";
        QFile out(backup);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        TZipReader(backupOrArchive)
            .extract(
                "Kalmor.cb0", [&](const char* data, qint64 size) { return out.write(data, size) == size; },
                [](int) {}, [](int) {});
    }
    const QString database = folder + "/obnova.fdb";
    dm.RestoreDatabase(database, backup, TDMKombrix::ThisComputer, "", TDMKombrix::ShowSilent);
    return database;
}
