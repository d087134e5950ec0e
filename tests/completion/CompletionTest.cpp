#include "CompletionFixture.h"

#include "fb/Database.h"
#include "fb/Script.h"
#include "fb/Transaction.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>

namespace {

const QString kJournal = "select ID_ZURNAL from ZURNAL order by 1";
const QString kStation = "select HODNOTA from NASTAVENI";

// Each computer gets the merged rows with its own local tables; the keys of its devices point at the
// main keys the merge gave them, and its generators go on from its own values.
TEST(Completion, EveryComputerGetsTheMergedRowsWithItsOwnLocalTables) {
    CompletionPractice p;
    p.PressDokoncit();
    ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone) << p.m->prompt.errors.join('\n').toStdString();
    EXPECT_TRUE(p.m->prompt.errors.isEmpty());

    EXPECT_EQ(rowsIn(p.mainDatabase), 8);
    EXPECT_EQ(rowsOf(p.mainDatabase, kStation), QStringList{"Hlavní"});
    EXPECT_EQ(rowsOf(p.mainDatabase, "select ID_ZARIZENI, ID_ODDELENI from FRONTA"), QStringList{"5|7"});
    EXPECT_EQ(rowsOf(p.mainDatabase, "select gen_id(GEN_FRONTA, 0) from RDB$DATABASE"), QStringList{"70"});
    EXPECT_EQ(rowsIn(TDMKombrix::ReplacedName(p.mainDatabase)), 7);
    const struct { QString result, station; } sources[] = {{p.pc2, "Počítač 2"}, {p.pc3, "Počítač 3"}};
    for (const auto& source : sources) {
        SCOPED_TRACE(source.station.toStdString());
        const QString restored = p.Restored(source.result);
        EXPECT_EQ(rowsIn(restored), 8);
        EXPECT_EQ(rowsOf(restored, kStation), QStringList{source.station});
        EXPECT_EQ(rowsOf(restored, "select ID_ZARIZENI, ID_ODDELENI from FRONTA"), QStringList{"50|7"});
        EXPECT_EQ(rowsOf(restored, "select gen_id(GEN_FRONTA, 0) from RDB$DATABASE"), QStringList{"30"});
        EXPECT_EQ(rowsOf(restored, "select gen_id(GEN_ZURNAL, 0) from RDB$DATABASE"), QStringList{"3"});
    }
    EXPECT_EQ(rowsIn(p.Restored(p.sourceDir + "/pc2.old")), 3);
    EXPECT_EQ(rowsIn(p.Restored(p.sourceDir + "/pc3.old")), 3);
    EXPECT_EQ(p.wizard->L_Station->text(), "Identifikace stanice: Hlavní databáze");
    EXPECT_EQ(p.wizard->L_FinishProgress->text(), "Přesouvání pracovních souborů (1 z 1)");
}

// "Kopírovat" off leaves every journal empty; otherwise a source keeps the rows it had before the merge
// and the main database the rows of the last days, 999 when the day limit is off.
TEST(Completion, TheJournalOptionsDecideWhichJournalRowsEveryDatabaseKeeps) {
    const struct {
        bool copy, limit;
        QString days;
        QStringList main, source;
    } cases[] = {
        {false, true, "60", {}, {}},
        {true, true, "60", {"1"}, {"1"}},
        {true, true, "0", {}, {}}, // only the rows of today
        {true, false, "60", {"1", "2"}, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days.toStdString() + (c.copy ? " copy" : "") + (c.limit ? " limit" : ""));
        CompletionPractice p;
        p.wizard->CB_KopieZurnal->setChecked(c.copy);
        p.wizard->CB_VerifyZaloha->setChecked(c.limit);
        p.wizard->ME_DnyZurnal->setText(c.days);
        p.PressDokoncit();
        ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone) << p.m->prompt.errors.join('\n').toStdString();
        EXPECT_EQ(rowsOf(p.mainDatabase, kJournal), c.main);
        EXPECT_EQ(rowsOf(p.Restored(p.pc2), kJournal), c.source);
        EXPECT_EQ(rowsOf(p.Restored(p.pc3), kJournal), c.source);
    }
}

// The backups: the folder keeps five generations of the merged database, the archive folder the work
// files and the main database's backup from before the merge; the marks say the merge is complete.
TEST(Completion, BackupsRotateAndTheWorkFilesGoToTheArchive) {
    CompletionPractice p;
    p.PressDokoncit();
    ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone);
    const QDir archive(p.workDir + "/ARCHIV");
    EXPECT_EQ(QDir(p.workDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ARCHIV"});
    EXPECT_EQ(rowsIn(p.Restored(archive.filePath("Kalmor.gbk"))), 7);
    EXPECT_EQ(rowsIn(p.Restored(archive.filePath("Kalmor_sehrana.gbk"))), 8);
    EXPECT_TRUE(archive.exists("Main.fdb"));
    EXPECT_EQ(fileBytes(p.backupDir + "/Kalmor.cb0"), fileBytes(archive.filePath("Kalmor_sehrana.gbk")));
    // Backups of the main database are the owner's only, as the database itself.
    for (const QString& backup : {p.backupDir + "/Kalmor.cb0", archive.filePath("Kalmor.gbk"),
                                  archive.filePath("Kalmor_sehrana.gbk")})
        EXPECT_EQ(QFileInfo(backup).permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  0)
            << backup.toStdString();
    const QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Tesmar", "Kalmor");
    EXPECT_EQ(stored.value("Wizard/Level").toString(), "0");
    EXPECT_EQ(stored.value("Wizard/LastOK").toString(), QDate::currentDate().toString("dd.MM.yyyy"));

    // Later completions shift the generations; the sixth drops the oldest.
    for (int run = 1; run <= 5; ++run) {
        writeFile(p.workDir + "/Kalmor_sehrana.gbk", QByteArray::number(run));
        p.wizard->RotateBackups();
    }
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(fileBytes(QString("%1/Kalmor.cb%2").arg(p.backupDir).arg(n)), QByteArray::number(5 - n));
    EXPECT_FALSE(QFile::exists(p.backupDir + "/Kalmor.cb5"));
    EXPECT_FALSE(QFile::exists(p.backupDir + "/Kalmor.gbk"));

    // A backup folder that cannot be made says why.
    const QString folder = p.backupDir + "/Kalmor.cb0/zalohy";
    p.wizard->Settings.BkpPath = folder;
    p.wizard->RotateBackups();
    ASSERT_FALSE(p.m->prompt.messages.isEmpty());
    EXPECT_EQ(p.m->prompt.messages.last(), "Nepodařilo se zkopírovat sehranou zálohu mezi ostatní zálohy!\nZálohu "
                                           "nelze zapsat do souboru " + folder + "/Kalmor.gbk: složka " + folder +
                                               " neexistuje.");
}

// A completion that fails replaces nothing: the main database keeps its rows, every source's file is as
// it was, and no partial result is left beside them.
TEST(Completion, AFailureLeavesTheMainDatabaseAndEverySourceFileAsTheyWere) {
    const struct {
        const char* what;
        QByteArray settings;
        QStringList destinations;
        QString sql; // a script run on the working copy before Dokončit
        QString error;
        QString folder = {}; // a folder made in the work folder under this name before Dokončit
    } cases[] = {
        {"a local table cannot be emptied",
         {},
         {},
         "create exception NELZE 'Nelze smazat';\nset term ^ ;\n"
         "create trigger T_NELZE for NASTAVENI before delete as "
         "begin exception NELZE; end^\nset term ; ^\n",
         "Tabulku NASTAVENI sehrané databáze se nepodařilo vyprázdnit:"},
        {"an archive cannot be written",
         "[RESULTS]\nRequestForDestination=ano\n",
         {"", "/neexistuje/pc3.zip"},
         {},
         "Při komprimování zálohy nastala chyba: "},
        {"a backup cannot be written",
         "[RESULTS]\nRequestForDestination=ANO\n",
         {"/neexistuje/pc2.fbk"},
         {},
         "Sehranou zálohu se nepodařilo zapsat do souboru /neexistuje/pc2.fbk: složka /neexistuje neexistuje."},
        {"a result would be kept where another source's original goes",
         "[RESULTS]\nRequestForDestination=ANO\n",
         {"%1/pc3.old"},
         {},
         "Sehranou zálohu stanice \"Počítač 2\" nelze uložit do souboru %1/pc3.old, protože tento soubor je "
         "původní soubor zdroje \"Počítač 3\" (%1/pc3.old)."},
        {"a merged backup cannot be written in the work folder",
         {},
         {},
         {},
         "Zálohování databáze %2/Main.fdb do souboru %2/pc2.fbk skončilo chybou:\n",
         "pc2.fbk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompletionPractice p(c.settings);
        const auto before = p.SourceFolder();
        for (const QString& file : c.destinations)
            p.m->prompt.files.enqueue(QString(file).replace("%1", p.sourceDir));
        if (!c.folder.isEmpty()) {
            QFile::remove(p.workDir + '/' + c.folder);
            ASSERT_TRUE(QDir().mkdir(p.workDir + '/' + c.folder));
        }
        if (!c.sql.isEmpty()) {
            fb::Transaction tr(p.m->dm.Dst);
            tr.start();
            fb::runScript(tr, c.sql);
            tr.commit();
        }
        p.PressDokoncit();
        EXPECT_EQ(p.wizard->Page(), TFrmKombrixMain::PageFinish);
        EXPECT_FALSE(p.wizard->Btn_Finally->isEnabled());
        ASSERT_EQ(p.m->prompt.errors.size(), 1);
        EXPECT_TRUE(p.m->prompt.errors[0].startsWith(
            QString(c.error).replace("%1", p.sourceDir).replace("%2", p.workDir)))
            << p.m->prompt.errors[0].toStdString();
        // Nothing of the working copy is left beside it but the working copy itself.
        EXPECT_EQ(QDir(p.workDir).entryList({"Main*.fdb", "*.fbk.fdb", "*.zip.fdb"}),
                  QStringList{"Main.fdb"});
        EXPECT_EQ(rowsIn(p.mainDatabase), 7);
        EXPECT_FALSE(QFile::exists(TDMKombrix::ReplacedName(p.mainDatabase)));
        EXPECT_EQ(p.SourceFolder(), before);
        EXPECT_FALSE(QFile::exists(p.backupDir + "/Kalmor.cb0"));
    }
}

// Every file the user had before the run, by its bytes, in the files of `folders`.
QSet<QByteArray> contentsOf(const QStringList& folders) {
    QSet<QByteArray> contents;
    for (const QString& folder : folders)
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            contents.insert(fileBytes(file.filePath()));
    return contents;
}

// Two names of one run that name the same file would let one step of the run overwrite or delete what
// another keeps: the same source twice, two sources of one folder whose originals are kept under the same
// ".old" name, a backup folder and backup name that are the main database. Such a run is refused at Další
// with a message naming both, and every file of the user stays.
TEST(Completion, ARunWhoseNamesMeetIsRefusedAndNothingOfTheUsersIsLost) {
    const struct {
        const char* what;
        QByteArray settings;
        QString rows; // with %1 the sources' folder
        QStringList named;
    } cases[] = {
        {"the same source twice",
         {},
         "Počítač 2|%1/pc2.fbk;Počítač 3|%1/pc2.fbk",
         {"zdroj \"Počítač 2\" (%1/pc2.fbk)", "zdroj \"Počítač 3\" (%1/pc2.fbk)"}},
        {"two sources kept as one .old",
         {},
         "Počítač 2|%1/pc2.fbk;Počítač 3|%1/pc2.zip",
         {"původní soubor zdroje \"Počítač 2\" (%1/pc2.old)",
          "původní soubor zdroje \"Počítač 3\" (%1/pc2.old)"}},
        {"the backup is the main database",
         "[DATABAZE]\nBkpPath=%2\nBkpFileName=Kalmor.gdb\n",
         {},
         {"hlavní databáze (%2/Kalmor.gdb)", "záloha ve složce záloh (%2/Kalmor.gdb)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDir dir;
        const QString folder = dir.file("praxe");
        CompletionPractice p(QByteArray(c.settings).replace("%2", (folder + "/Data").toUtf8()), folder);
        QFile::copy(p.pc3, p.sourceDir + "/pc2.zip");
        const QStringList kept = {p.sourceDir, p.dataDir};
        const QSet<QByteArray> before = contentsOf(kept);
        const bool prepared = c.rows.isEmpty() ? p.wizard->Page() == TFrmKombrixMain::PageGroups
                                               : p.Prepare(c.rows.arg(p.sourceDir));
        if (prepared)
            p.PressDokoncit();
        EXPECT_FALSE(prepared);
        EXPECT_EQ(p.m->prompt.errors.size(), 1) << p.m->prompt.errors.join('\n').toStdString();
        const QString error = p.m->prompt.errors.value(0);
        EXPECT_TRUE(error.startsWith("Sehrávání nelze zahájit: ")) << error.toStdString();
        for (const QString& name : c.named)
            EXPECT_TRUE(error.contains(QString(name).replace("%1", p.sourceDir).replace("%2", p.dataDir)))
                << error.toStdString();
        EXPECT_TRUE(contentsOf(kept).contains(before));
        ASSERT_TRUE(QFile::exists(p.mainDatabase));
        EXPECT_EQ(rowsIn(p.mainDatabase), 7);
    }
}

// A main database or a source given through a symbolic link: the file the link names is replaced, and the
// link still names it.
TEST(Completion, ALinkedMainDatabaseOrSourceIsReplacedWhereTheLinkPoints) {
    TestDir dir;
    const QString folder = dir.file("praxe");
    const QString links = dir.file("odkazy");
    QDir().mkpath(links);
    ASSERT_TRUE(QFile::link(folder + "/Data/Kalmor.gdb", links + "/Kalmor.gdb"));
    ASSERT_TRUE(QFile::link(folder + "/zdroje/pc2.fbk", links + "/pc2.fbk"));
    CompletionPractice p("[DATABAZE]\nPath=" + links.toUtf8() + "\n", folder);
    ASSERT_TRUE(p.Prepare("Počítač 2|" + links + "/pc2.fbk;Počítač 3|" + p.pc3))
        << p.m->prompt.errors.join('\n').toStdString();
    p.PressDokoncit();
    ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone) << p.m->prompt.errors.join('\n').toStdString();
    for (const QString& link : {links + "/Kalmor.gdb", links + "/pc2.fbk"})
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
    EXPECT_EQ(QDir(links).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"Kalmor.gdb", "pc2.fbk"}));
    EXPECT_EQ(rowsIn(p.mainDatabase), 8);
    EXPECT_EQ(rowsIn(TDMKombrix::ReplacedName(p.mainDatabase)), 7);
    EXPECT_EQ(rowsIn(p.Restored(p.pc2)), 8);
    EXPECT_EQ(rowsIn(p.Restored(p.sourceDir + "/pc2.old")), 3);
}

// With "RequestForDestination" on, the user names where each result goes; a cancelled dialog keeps the
// source's own path. The source's file is kept as ".old" either way.
TEST(Completion, TheUserChoosesWhereAResultGoes) {
    CompletionPractice p("[RESULTS]\nRequestForDestination=ANO\n");
    const QString elsewhere = p.dir.file("jinam/pc2-sehrany.fbk");
    QDir().mkpath(p.dir.file("jinam"));
    p.m->prompt.files.enqueue(elsewhere);
    p.PressDokoncit();
    ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone) << p.m->prompt.errors.join('\n').toStdString();
    EXPECT_EQ(p.m->prompt.fileDialogs, QStringList({"Kam se má uložit sehraný soubor pro: Počítač 2",
                                                    "Kam se má uložit sehraný soubor pro: Počítač 3"}));
    EXPECT_EQ(rowsIn(p.Restored(elsewhere)), 8);
    EXPECT_FALSE(QFile::exists(p.pc2));
    EXPECT_EQ(rowsIn(p.Restored(p.sourceDir + "/pc2.old")), 3);
    EXPECT_EQ(rowsIn(p.Restored(p.pc3)), 8);
}

// A source file that cannot be moved aside (here a folder holds its ".old" name) stays as it is; the
// user is told, and the result goes to the first free name.
TEST(Completion, ASourceThatCannotBeMovedAsideKeepsItsFileAndTheResultTakesAFreeName) {
    CompletionPractice p;
    QDir().mkpath(p.sourceDir + "/pc3.old/obsah");
    const QByteArray original = fileBytes(p.pc3);
    QElapsedTimer waited;
    waited.start();
    p.PressDokoncit();
    ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone) << p.m->prompt.errors.join('\n').toStdString();
    EXPECT_GE(waited.elapsed(), 10'000);
    EXPECT_TRUE(p.m->prompt.messages.contains(
        QString("Původní soubor s názvem: %1 nebyl ani přejmenován, ani odstraněn.\n"
                "Sehraná záloha bude proto uložena v souboru: %2")
            .arg(p.pc3, p.sourceDir + "/pc3_1.zip")));
    EXPECT_EQ(fileBytes(p.pc3), original);
    EXPECT_EQ(rowsIn(p.Restored(p.sourceDir + "/pc3_1.zip")), 8);
    EXPECT_EQ(rowsIn(p.Restored(p.pc2)), 8);
}

// Once the main database is replaced, a result that cannot take its name (here a folder took it) stays
// whole where it was written and is named to the user; the other computers still get theirs and the work
// files are archived, so that nobody merges an unmerged file a second time.
TEST(Completion, AResultThatCannotTakeItsNameStaysWholeAndTheOthersArePlaced) {
    CompletionPractice p;
    p.m->dm.Checkpoint = [&](const QString& point) {
        if (point == "place" && !QFileInfo::exists(p.pc2))
            QDir().mkpath(p.pc2 + "/obsah");
    };
    p.PressDokoncit();
    EXPECT_EQ(p.wizard->Page(), TFrmKombrixMain::PageFinish);
    ASSERT_EQ(p.m->prompt.errors.size(), 1) << p.m->prompt.errors.join('\n').toStdString();
    const QString error = p.m->prompt.errors[0];
    for (const QString& named :
         {QString("\"Počítač 2\""), p.pc2 + ":", p.pc2 + ".part", p.sourceDir + "/pc2.old"})
        EXPECT_TRUE(error.contains(named)) << named.toStdString() << "\n" << error.toStdString();
    EXPECT_FALSE(error.contains("pc3")) << error.toStdString();

    EXPECT_EQ(rowsIn(p.mainDatabase), 8);
    EXPECT_EQ(rowsIn(p.Restored(p.pc2 + ".part")), 8);
    EXPECT_EQ(rowsIn(p.Restored(p.sourceDir + "/pc2.old")), 3);
    EXPECT_EQ(rowsIn(p.Restored(p.pc3)), 8);
    EXPECT_EQ(rowsIn(p.Restored(p.sourceDir + "/pc3.old")), 3);
    EXPECT_EQ(QDir(p.workDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ARCHIV"});
    EXPECT_TRUE(QFile::exists(p.backupDir + "/Kalmor.cb0"));
}

// Runs a script of `sql` on the database as another program of this computer would, in a process of its
// own; true when it could.
bool writtenByAnotherProgram(const QString& database, const QString& sql) {
    QProcess isql;
    isql.start(QStandardPaths::findExecutable("isql-fb"), {"-q", "-bail", "-user", "SYSDBA", database});
    isql.write((sql + "\ncommit;\n").toUtf8());
    isql.closeWriteChannel();
    return isql.waitForFinished(60'000) && isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0;
}

// Runs `sql` on the database through a connection of this process, opened and closed again.
void writtenHere(const QString& database, const QString& sql) {
    fb::Database db;
    connectTestDatabase(db, database);
    fb::Transaction tr(db);
    tr.start();
    fb::runScript(tr, sql);
    tr.commit();
}

// Whatever was written to the main database after its backup before the merge would be lost with it, so
// the completion replaces it only when nothing was: a row inserted, changed or deleted since, in any
// table, stops the completion before the replacement with a message naming the tables; reads do not.
TEST(Completion, AMainDatabaseWrittenSinceItsBackupIsNotReplaced) {
    const struct {
        const char* what;
        QString sql;
        int rows; // in T_JOB afterwards
        QString table;
    } cases[] = {
        {"a row inserted", "insert into T_JOB values (200, 'Žluťoučký kůň č. 200');", 8, "T_JOB"},
        {"a row changed", "update T_JOB set NAZEV = 'Žluťoučký kůň č. 1 a půl' where ID = 1;", 7, "T_JOB"},
        {"a row deleted", "delete from T_JOB where ID = 2;", 6, "T_JOB"},
        {"a queue row added", "insert into FRONTA (ID_FRONTA) values (2);", 7, "FRONTA"},
        {"only read", "select count(*) from T_JOB", 8, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompletionPractice p;
        const auto before = p.SourceFolder();
        if (c.table.isEmpty())
            rowsOf(p.mainDatabase, c.sql);
        else
            writtenHere(p.mainDatabase, c.sql);
        p.PressDokoncit();
        if (c.table.isEmpty()) {
            EXPECT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone)
                << p.m->prompt.errors.join('\n').toStdString();
            EXPECT_EQ(rowsIn(p.mainDatabase), c.rows);
            continue;
        }
        EXPECT_EQ(p.wizard->Page(), TFrmKombrixMain::PageFinish);
        ASSERT_EQ(p.m->prompt.errors.size(), 1);
        const QString error = p.m->prompt.errors[0];
        EXPECT_TRUE(error.startsWith("Do hlavní databáze " + p.mainDatabase +
                                     " se po její záloze před "
                                     "sehráním zapisovalo (tabulky " +
                                     c.table + ")"))
            << error.toStdString();
        EXPECT_EQ(rowsIn(p.mainDatabase), c.rows);
        EXPECT_FALSE(QFile::exists(TDMKombrix::ReplacedName(p.mainDatabase)));
        EXPECT_EQ(p.SourceFolder(), before);
        EXPECT_FALSE(QFile::exists(p.backupDir + "/Kalmor.cb0"));
    }
}

// The settings of a practice whose main database is on `server`, which reaches the work folder `work` by
// the same path.
QByteArray serverSettings(const QString& server, const QString& work) {
    return "[SERVER]\nServerName=" + server.toUtf8() + "\nServerProtocol=tcp\nAdminPassword=" +
           qEnvironmentVariable("KOMBRIX_TEST_SERVER_PASSWORD").toUtf8() +
           "\n[WORKSTATION]\nShareDataDir=" + work.toUtf8() + "\n";
}

// Connects to a database of this computer through `server`, as another computer would.
void connectThroughServer(fb::Database& db, const QString& server, const QString& database) {
    db.setDatabaseName(server + ":" + database);
    db.setParams({"user_name=SYSDBA", "password=" + qEnvironmentVariable("KOMBRIX_TEST_SERVER_PASSWORD"),
                  "lc_ctype=WIN1250"});
    db.connect();
}

// The merge starts only while nobody else works with the main database: another program of this
// computer, or another connection, refuses the preparation with a message naming it, and the main
// database stays as it was. Once they are gone, the preparation goes through.
TEST(Completion, APreparationWhileOthersWorkWithTheMainDatabaseIsRefused) {
    CompletionPractice p;
    const QString rows = "Počítač 2|" + p.pc2 + ";Počítač 3|" + p.pc3;
    {
        QProcess isql; // holds the database until its input ends
        isql.start(QStandardPaths::findExecutable("isql-fb"), {"-q", "-user", "SYSDBA", p.mainDatabase});
        isql.write("select 'připojeno' from RDB$DATABASE;\n");
        while (!isql.readAllStandardOutput().contains("p") && isql.waitForReadyRead(30'000)) {
        }
        EXPECT_FALSE(p.Prepare(rows));
        isql.closeWriteChannel();
        isql.waitForFinished(30'000);
    }
    {
        fb::Database other;
        connectTestDatabase(other, p.mainDatabase);
        EXPECT_FALSE(p.Prepare(rows));
    }
    ASSERT_EQ(p.m->prompt.errors.size(), 2) << p.m->prompt.errors.join('\n').toStdString();
    EXPECT_TRUE(p.m->prompt.errors[0].startsWith("Hlavní databázi " + p.mainDatabase +
                                                 " nelze otevřít:\nDatabázi " + p.mainDatabase +
                                                 " má právě otevřenou jiný program na tomto počítači."))
        << p.m->prompt.errors[0].toStdString();
    EXPECT_TRUE(p.m->prompt.errors[1].startsWith("S hlavní databází " + p.mainDatabase +
                                                 " právě pracují další připojení:\n"
                                                 "uživatel SYSDBA, adresa tento počítač, program neuveden\n"
                                                 "Sehrávání proto nezačalo."))
        << p.m->prompt.errors[1].toStdString();
    for (const QString& error : p.m->prompt.errors)
        EXPECT_TRUE(error.contains("Sehrávání proto nezačalo.")) << error.toStdString();
    EXPECT_EQ(rowsIn(p.mainDatabase), 7);
    EXPECT_TRUE(p.Prepare(rows)) << p.m->prompt.errors.join('\n').toStdString();

    // A connection through a server is named with its address and program.
    const QString server = qEnvironmentVariable("KOMBRIX_TEST_SERVER");
    if (server.isEmpty())
        return;
    TestDir dir;
    const QString folder = dir.file("praxe");
    CompletionPractice s(serverSettings(server, folder + "/program/MAINDATA"), folder);
    fb::Database other;
    connectThroughServer(other, server, s.mainDatabase);
    EXPECT_FALSE(s.Prepare(rows));
    ASSERT_EQ(s.m->prompt.errors.size(), 1);
    EXPECT_TRUE(s.m->prompt.errors[0].contains("\nuživatel SYSDBA, adresa 127.0.0.1"))
        << s.m->prompt.errors[0].toStdString();
    EXPECT_TRUE(s.m->prompt.errors[0].contains("program " + QCoreApplication::applicationFilePath()))
        << s.m->prompt.errors[0].toStdString();
}

// A program that tries to open the main database while the completion replaces it cannot: a row it wrote
// would be in the file that becomes ".old". The completion holds the main database from its last look to
// the swap, and the program may write again into the merged one.
TEST(Completion, AProgramCannotWriteIntoTheMainDatabaseOnItsWayOut) {
    for (const QString point : {"backup", "restore", "swap"}) {
        SCOPED_TRACE(point.toStdString());
        CompletionPractice p;
        bool written = true;
        p.m->dm.Checkpoint = [&](const QString& name) {
            if (name == point)
                written = writtenByAnotherProgram(p.mainDatabase,
                                                  "insert into T_JOB values (300, 'Žluťoučký kůň č. 300');");
        };
        p.PressDokoncit();
        ASSERT_EQ(p.wizard->Page(), TFrmKombrixMain::PageDone) << p.m->prompt.errors.join('\n').toStdString();
        EXPECT_FALSE(written);
        EXPECT_EQ(rowsIn(TDMKombrix::ReplacedName(p.mainDatabase)), 7);
        EXPECT_EQ(rowsIn(p.mainDatabase), 8);
        EXPECT_TRUE(writtenByAnotherProgram(p.mainDatabase,
                                            "insert into T_JOB values (300, 'Žluťoučký kůň č. 300');"));
        EXPECT_EQ(rowsIn(p.mainDatabase), 9);
    }
}

// A journal of a completion that cannot be read says nothing about how far that completion got: the start
// refuses to finish or undo it, names the journal, changes nothing and lets no merge begin.
TEST(Completion, ACompletionJournalThatCannotBeReadStopsTheStartAndChangesNothing) {
    CompletionPractice p;
    const QString journal = TCompletionJournal::FileName(p.workDir);
    writeFile(journal, "{\"phase\": \"nevim\"");
    const auto before = p.SourceFolder();
    TFrmKombrixMain restarted(p.programDir, p.m->prompt);
    restarted.SetDataModule(p.m->dm);
    EXPECT_FALSE(restarted.RecoverCompletion());
    ASSERT_EQ(p.m->prompt.errors.size(), 1);
    EXPECT_EQ(p.m->prompt.errors[0],
              "Předchozí dokončení sehrávání, které bylo přerušeno, nelze dokončit ani vrátit zpět:\nZáznam o "
              "průběhu dokončení " + journal + " nelze přečíst: soubor je poškozený.\nZáznam o jeho průběhu " +
                  journal + " zůstal v pracovní složce a dokud tam je, sehrávání nezačne.");
    EXPECT_TRUE(QFile::exists(journal));
    EXPECT_EQ(p.SourceFolder(), before);
    EXPECT_EQ(rowsIn(p.mainDatabase), 7);
}

// A main database on a server is replaced through the server: the merged backup is restored beside it and
// checked first, so a backup that the server cannot restore leaves the main database untouched. When the
// restore over the main database fails all the same (here the backup is damaged in between), the main
// database is restored from its backup taken before the merge, and the user learns where that backup is.
// The copy beside is dropped in every case.
TEST(Completion, AMainDatabaseOnAServerIsReplacedOrPutBackAsItWas) {
    const QString server = qEnvironmentVariable("KOMBRIX_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (the test command starts one)";
    const struct {
        const char* damagedAt; // the checkpoint before which the merged backup is damaged
        int mainRows;
        const char* errorEnd;
    } cases[] = {
        {"", 8, ""},
        {"restore", 7, "zůstala beze změny."},
        {"restore-over", 7, "Hlavní databáze byla vrácena do stavu před sehráním ze zálohy %1/Kalmor.gbk."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damagedAt);
        TestDir dir;
        const QString folder = dir.file("praxe");
        const QString work = folder + "/program/MAINDATA";
        CompletionPractice p(serverSettings(server, work), folder);
        const QString merged = work + "/Kalmor_sehrana.gbk";
        p.m->dm.Checkpoint = [&](const QString& point) {
            if (point == c.damagedAt)
                writeFile(merged, "Toto není záloha, soubor se poškodil cestou.");
        };
        p.PressDokoncit();
        const bool damaged = *c.damagedAt != 0;
        EXPECT_EQ(p.wizard->Page(), damaged ? TFrmKombrixMain::PageFinish : TFrmKombrixMain::PageDone);
        EXPECT_EQ(rowsIn(p.mainDatabase), c.mainRows);
        EXPECT_FALSE(QFile::exists(p.mainDatabase + ".new"));
        EXPECT_FALSE(QFile::exists(TCompletionJournal::FileName(work)));
        ASSERT_EQ(p.m->prompt.errors.size(), damaged ? 1 : 0) << p.m->prompt.errors.join('\n').toStdString();
        if (damaged) {
            EXPECT_TRUE(
                p.m->prompt.errors[0].startsWith("Sehranou databázi se nepodařilo obnovit na serveru:"));
            EXPECT_TRUE(p.m->prompt.errors[0].endsWith(QString(c.errorEnd).replace("%1", work)))
                << p.m->prompt.errors[0].toStdString();
            EXPECT_EQ(rowsIn(p.Restored(p.pc2)), 3);
        }
    }
}

// On a server the completion cannot keep others out, but it looks at the main database right before the
// server restores over it: a row written through the server since the preparation stops the replacement.
TEST(Completion, AMainDatabaseOnAServerWrittenSinceItsBackupIsNotReplaced) {
    const QString server = qEnvironmentVariable("KOMBRIX_TEST_SERVER");
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (the test command starts one)";
    TestDir dir;
    const QString folder = dir.file("praxe");
    CompletionPractice p(serverSettings(server, folder + "/program/MAINDATA"), folder);
    {
        fb::Database other;
        connectThroughServer(other, server, p.mainDatabase);
        fb::Transaction tr(other);
        tr.start();
        fb::runScript(tr, "insert into T_JOB values (200, 'Žluťoučký kůň č. 200');");
        tr.commit();
    }
    p.PressDokoncit();
    EXPECT_EQ(p.wizard->Page(), TFrmKombrixMain::PageFinish);
    ASSERT_EQ(p.m->prompt.errors.size(), 1);
    EXPECT_TRUE(
        p.m->prompt.errors[0].startsWith("Do hlavní databáze " + p.mainDatabase +
                                         " se po její záloze před sehráním zapisovalo (tabulky T_JOB)"))
        << p.m->prompt.errors[0].toStdString();
    EXPECT_EQ(rowsIn(p.mainDatabase), 8);
    EXPECT_EQ(rowsIn(p.Restored(p.pc2)), 3);
}

} // namespace
