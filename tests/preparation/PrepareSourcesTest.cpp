#include "PreparationFixture.h"

#include "fb/Error.h"
#include "fb/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>

namespace {

const QString kInformation = "Před zahájením sehrávání je nezbytně nutné ukončit práci\n"
                             "na všech stanicích připojených k hlavní databázi. V opačném\n"
                             "případě hrozí nenávratná ztráta dat!";

using Rows = TSourcePreparation::TSourceRows;

// What users other than a file's owner may do with it.
constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

class Preparation : public PreparationTest {
protected:
    int dstRows() {
        QVariant value;
        m.dm.SelectDstValue("select count(*) from T_JOB", value);
        return value.toInt();
    }

    // Runs a preparation that is expected to raise; returns the message.
    QString failingPreparation(const Rows& rows) {
        try {
            prep.PrepareSources(rows);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        ADD_FAILURE() << "the preparation succeeded";
        return {};
    }

    // Whether the last RestoreSource restored its source in the restore's window rather than taking the
    // restore made ahead.
    bool restoredAtStart() const {
        return m.frmPracujiMemo.LabelInfo->text() == "Přípravná fáze: Rozbalování...";
    }
};

TEST_F(Preparation, TurnsTheGridIntoSourceListsAndMakesTheWorkingCopyOfTheMainDatabase) {
    const Rows rows = {
        {"Počítač 2", sourceArchive("a/x.zip", "počítač 2", 11)},
        {"Počítač 3", sourceArchive("b/X.ZIP", std::nullopt, 12)},
        {"Počítač 4", sourceFile("c/Pc.FBK", backupWithRows(13))},
        {"Počítač 5", sourceFile("d/pc.fbk", backupWithRows(14))},
    };
    const QByteArray firstArchive = fileBytes(rows[0].second);

    ASSERT_TRUE(prep.PrepareSources(rows));
    EXPECT_EQ(m.prompt.messages, QStringList{kInformation});
    EXPECT_TRUE(m.prompt.questions.isEmpty());
    EXPECT_EQ(busy, QList<bool>({true, false}));
    EXPECT_EQ(levels, QList<int>({1, 2}));
    // Archives with the same name unpack side by side; files are kept under the names as typed.
    EXPECT_EQ(prep.SourceFiles,
              QStringList({work("x.fbk"), work("x_1.fbk"), rows[2].second, rows[3].second}));
    EXPECT_EQ(prep.OriginalPaths,
              QStringList({rows[0].second, rows[1].second, rows[2].second, rows[3].second}));
    EXPECT_EQ(prep.StationIds, QStringList({"Počítač 2", "Počítač 3", "Počítač 4", "Počítač 5"}));
    EXPECT_EQ(prep.CurrentStationId, "Počítač 5");
    EXPECT_EQ(prep.JournalMarks, QVector<qint32>(4, 0));
    EXPECT_EQ(m.dm.IdChangeLists.size(), 4);
    EXPECT_EQ(fileBytes(rows[0].second), firstArchive);

    ASSERT_TRUE(m.dm.Dst.connected());
    EXPECT_EQ(m.dm.Dst.databaseName(), work("Main.fdb"));
    EXPECT_EQ(dstRows(), 7);
    EXPECT_TRUE(QFile::exists(work("Kalmor.gbk")));
    // The main database's backup holds the practice's clients and their money.
    EXPECT_EQ(QFileInfo(work("Kalmor.gbk")).permissions() & kOthers, 0);

    // Every source restores into a working database of its own, also two backups of the same name.
    const QStringList working = {work("x.fdb"), work("x_1.fdb"), work("pc.fdb"), work("pc_1.fdb")};
    for (int i = 0; i < 4; ++i) {
        QString database;
        ASSERT_TRUE(prep.RestoreSource(i, database));
        EXPECT_EQ(database, working[i]);
        EXPECT_EQ(prep.WorkingDatabase(i), working[i]);
        EXPECT_EQ(rowsIn(database), 11 + i);
    }
}

// The sources are restored side by side while the preparation makes the main database's working copy; at
// Start only a source whose backup was replaced since is restored again, in the restore's window.
TEST_F(Preparation, SourcesAreRestoredAheadAndABackupReplacedSinceIsRestoredAgainAtStart) {
    const Rows rows = {{"Počítač 2", sourceFile("a/pc2.fbk", backupWithRows(11))},
                       {"Počítač 3", sourceFile("b/pc3.fbk", backupWithRows(12))},
                       {"Počítač 4", sourceArchive("c/pc4.zip", "Počítač 4", 13)}};
    ASSERT_TRUE(prep.PrepareSources(rows));
    writeFile(rows[1].second, backupWithRows(20));
    const struct {
        int source;
        int rows;
        bool restoredAtStart;
    } cases[] = {
        {0, 11, false}, {2, 13, false}, {1, 20, true}, {0, 11, true}}; // a database made ahead is taken once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        m.frmPracujiMemo.LabelInfo->clear();
        QString database;
        ASSERT_TRUE(prep.RestoreSource(c.source, database));
        EXPECT_EQ(rowsIn(database), c.rows);
        EXPECT_EQ(restoredAtStart(), c.restoredAtStart);
        EXPECT_FALSE(m.frmPracuji.isVisible());
    }
}

// Whatever keeps a restore made ahead from its end leaves the source to the restore at Start, which
// restores it or says why it cannot.
TEST_F(Preparation, ASourceWhoseRestoreAheadFailsIsRestoredAtStartAndItsErrorReported) {
    const QByteArray backup = backupWithRows(11);
    const QString cut = sourceFile("a/pc2.fbk", backup.left(backup.size() / 2));
    const QString whole = sourceFile("b/pc3.fbk", backupWithRows(12));
    const QByteArray path = qgetenv("PATH");
    const auto pathBack = qScopeGuard([&] { qputenv("PATH", path); });
    const struct {
        const char* what;
        QByteArray path; // the engine's backup tool is not found on an empty one
    } cases[] = {{"tool found", path}, {"no tool", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("PATH", c.path);
        ASSERT_TRUE(prep.PrepareSources({{"Počítač 2", cut}, {"Počítač 3", whole}}));
        QString database;
        m.frmPracujiMemo.LabelInfo->clear();
        try {
            prep.RestoreSource(0, database);
            ADD_FAILURE() << "a backup cut short was restored";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(
                e.message().endsWith("Záloha je neúplná nebo poškozená, obnova databáze nebyla dokončena."))
                << e.message().toStdString();
        }
        EXPECT_TRUE(restoredAtStart());
        m.frmPracujiMemo.LabelInfo->clear();
        ASSERT_TRUE(prep.RestoreSource(1, database));
        EXPECT_EQ(rowsIn(database), 12);
        EXPECT_EQ(restoredAtStart(), c.path.isEmpty());
        EXPECT_EQ(fileBytes(cut), backup.left(backup.size() / 2));
    }
}

// Every file of the run is known before anything is written: a clash among them leaves the work folder
// without an unpacked backup or a restored source.
TEST_F(Preparation, AClashAmongTheRunsFilesIsRefusedBeforeAnArchiveIsUnpackedOrASourceRestored) {
    const Rows rows = {{"Počítač 2", sourceArchive("a/pc2.zip", "Počítač 2", 11)},
                       {"Počítač 3", sourceFile("b/pc3.fbk", backupWithRows(12))}};
    QStringList checked;
    QStringList workFilesThen;
    prep.CheckRunFiles = [&] {
        checked = prep.SourceFiles;
        workFilesThen = QDir(workDir).entryList(QDir::Files);
        throw std::runtime_error("Dva soubory sehrávání jsou tentýž soubor.");
    };
    EXPECT_EQ(failingPreparation(rows), "Dva soubory sehrávání jsou tentýž soubor.");
    EXPECT_EQ(checked, QStringList({work("pc2.fbk"), rows[1].second}));
    EXPECT_EQ(workFilesThen, QStringList());
    EXPECT_EQ(QDir(workDir).entryList(QDir::Files), QStringList());
}

TEST_F(Preparation, PreparingAgainAfterGoingBackStartsFromEmptyLists) {
    const Rows rows = {{"Počítač 2", sourceArchive("a/pc2.zip", "Počítač 2", 11)},
                       {"Počítač 3", sourceFile("b/pc3.fbk", backupWithRows(12))}};
    ASSERT_TRUE(prep.PrepareSources(rows));
    m.dm.ExecDstSQL("delete from T_JOB"); // the working copy is made afresh, over the open connection

    ASSERT_TRUE(prep.PrepareSources(rows));
    EXPECT_EQ(prep.SourceFiles, QStringList({work("pc2_1.fbk"), rows[1].second}));
    EXPECT_EQ(prep.StationIds, QStringList({"Počítač 2", "Počítač 3"}));
    EXPECT_EQ(prep.JournalMarks.size(), 2);
    EXPECT_EQ(busy, QList<bool>({true, false, true, false}));
    EXPECT_EQ(levels, QList<int>({1, 2, 1, 2}));
    ASSERT_TRUE(m.dm.Dst.connected());
    EXPECT_EQ(dstRows(), 7);
    // The first preparation's restores ended before the second's began: each source is the second's.
    for (int i = 0; i < 2; ++i) {
        m.frmPracujiMemo.LabelInfo->clear();
        QString database;
        ASSERT_TRUE(prep.RestoreSource(i, database));
        EXPECT_EQ(rowsIn(database), 11 + i);
        EXPECT_FALSE(restoredAtStart());
    }
}

TEST_F(Preparation, ARefusedArchiveIsLeftOutAndWithoutASourceNothingIsPrepared) {
    const QString refused = sourceArchive("a/pc2.zip", "Ordinace", 11);
    const QString backup = sourceFile("b/pc3.fbk", backupWithRows(12));
    answer({false});
    ASSERT_TRUE(prep.PrepareSources({{"Počítač 2", refused}, {"Počítač 3", backup}}));
    EXPECT_EQ(prep.SourceFiles, QStringList{backup});
    EXPECT_EQ(prep.StationIds, QStringList{"Počítač 3"});

    answer({false});
    EXPECT_FALSE(prep.PrepareSources({{"Počítač 2", refused}}));
    EXPECT_TRUE(prep.SourceFiles.isEmpty());
    // Busy ends with a failed preparation too, so the user can correct the path and try again.
    EXPECT_EQ(busy, QList<bool>({true, false, true, false}));
    EXPECT_EQ(levels, QList<int>({1, 2, 1}));
}

TEST_F(Preparation, AMissingMainDatabaseOnThisComputerIsSearchedFor) {
    const QString source = sourceFile("b/pc3.fbk", backupWithRows(12));
    QDir().rename(dataDir, dir.file("Jinde"));
    const QString moved = dir.file("Jinde/Kalmor.gdb");
    const QString question = "Soubor hlavní databáze nebyl nalezen!\nPokusíte se nalézt jej znovu?";

    // Cancelled, then given up.
    answer({false});
    EXPECT_FALSE(prep.PrepareSources({{"Počítač 3", source}}));
    EXPECT_EQ(m.prompt.fileDialogs, QStringList{"Nalezení hlavní databáze"});
    EXPECT_EQ(m.prompt.questions, QStringList{question});
    EXPECT_FALSE(QFile::exists(work("Kalmor.gbk")));

    // A wrong file, another try, then the right one: it holds for the rest of the run.
    m.prompt.fileDialogs.clear();
    m.prompt.questions.clear();
    chooseFiles({dir.file("Jinde/neni.gdb"), moved});
    answer({true});
    ASSERT_TRUE(prep.PrepareSources({{"Počítač 3", source}}));
    EXPECT_EQ(m.prompt.fileDialogs.size(), 2);
    EXPECT_EQ(m.prompt.questions, QStringList{question});
    EXPECT_EQ(prep.Settings.Path, dir.file("Jinde"));
    EXPECT_EQ(prep.Settings.DBFileName, "Kalmor.gdb");
    EXPECT_EQ(dstRows(), 7);
}

TEST_F(Preparation, LocalhostInCapitalsCountsAsARemoteServer) {
    // The backup goes through the server's path to the work folder, and a missing main database is not
    // searched for.
    const QString source = sourceFile("b/pc3.fbk", backupWithRows(12));
    m.dm.ServerName = "LOCALHOST";
    prep.Settings.ShareDataDir = dir.file("Sdileni");
    QDir().mkpath(prep.Settings.ShareDataDir);
    // A path that is not the server's way to the work folder: a backup of an older main database left
    // there by an unfinished run is not taken for the one just made, and is kept.
    const QByteArray leftover = backupWithRows(3);
    writeFile(work("Kalmor.gbk"), leftover);
    EXPECT_EQ(failingPreparation({{"Počítač 3", source}}),
              "Záloha hlavní databáze, kterou server LOCALHOST zapsal do " + dir.file("Sdileni/Kalmor.gbk") +
                  ", se v pracovním adresáři " + workDir +
                  " neobjevila. Nastavení ShareDataDir v Kombrix.ini musí být cesta serveru k pracovnímu "
                  "adresáři tohoto počítače.");
    EXPECT_TRUE(QFile::exists(dir.file("Sdileni/Kalmor.gbk")));
    EXPECT_FALSE(QFile::exists(work("Kalmor.gbk")));
    EXPECT_EQ(fileBytes(work("Kalmor_1.gbk")), leftover);
    EXPECT_FALSE(QFile::exists(work("Main.fdb")));
    EXPECT_FALSE(m.dm.Dst.connected());

    // Through the right path the backup just made becomes the working copy.
    prep.Settings.ShareDataDir = workDir;
    ASSERT_TRUE(prep.PrepareSources({{"Počítač 3", source}}));
    EXPECT_EQ(dstRows(), 7);
    EXPECT_EQ(fileBytes(work("Kalmor_1.gbk")), leftover);

    prep.Settings.Path = dir.file("Nikde");
    EXPECT_TRUE(
        failingPreparation({{"Počítač 3", source}})
            .startsWith("Hlavní databázi " + dir.file("Nikde/Kalmor.gdb") + " nelze otevřít:\nSoubor "));
    EXPECT_TRUE(m.prompt.fileDialogs.isEmpty());

    // Without the server's path to the work folder the backup would go to the server's root folder.
    prep.Settings.ShareDataDir.clear();
    prep.Settings.BkpFileName = QString("kombrix-%1.gbk").arg(QCoreApplication::applicationPid());
    EXPECT_EQ(failingPreparation({{"Počítač 3", source}}),
              "Hlavní databáze je podle nastavení na serveru LOCALHOST, ale v Kombrix.ini chybí ShareDataDir "
              "(oddíl WORKSTATION): cesta serveru k pracovní složce " +
                  workDir + " tohoto počítače. Bez ní nelze hlavní databázi zálohovat.");
    EXPECT_FALSE(QFile::exists("/" + prep.Settings.BkpFileName));
    QFile::remove("/" + prep.Settings.BkpFileName);
}

TEST_F(Preparation, BadMainDatabasesAndBadSourcesGiveCzechMessagesAndStayAsTheyWere) {
    const QString notBackup = sourceFile("b/pc3.fbk", "toto není záloha");
    const QString unknown = sourceFile("c/pc4.dat", backupWithRows(12));
    ASSERT_TRUE(prep.PrepareSources({{"Počítač 3", notBackup}, {"Počítač 4", unknown}}));

    QString database;
    try {
        prep.RestoreSource(0, database);
        ADD_FAILURE() << "a file that is not a backup was restored";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().startsWith(
            QString("Obnovení databáze %1 ze zálohy %2 skončilo chybou:").arg(work("pc3.fdb"), notBackup)));
    }
    try {
        prep.RestoreSource(1, database);
        ADD_FAILURE() << "a file of an unknown kind was restored";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "Soubor " + unknown +
                      " není záloha databáze (.gbk, .fbk) ani archiv (.zip), a proto jej nelze sehrát.");
    }
    EXPECT_EQ(fileBytes(notBackup), "toto není záloha");
    EXPECT_EQ(fileBytes(unknown), backupWithRows(12));

    writeFile(dataDir + "/Kalmor.gdb", "toto není databáze");
    const QString notDatabase = failingPreparation({{"Počítač 3", notBackup}});
    EXPECT_TRUE(notDatabase.startsWith("Hlavní databázi " + dataDir + "/Kalmor.gdb nelze otevřít:\n"))
        << notDatabase.toStdString();
    EXPECT_EQ(fileBytes(dataDir + "/Kalmor.gdb"), "toto není databáze");
}

TEST_F(Preparation, AMainDatabaseOfAnotherVersionIsPreparedOnlyWhenTheUserAgrees) {
    const QString source = sourceFile("b/pc3.fbk", backupWithRows(12));
    {
        fb::Database main;
        connectTestDatabase(main, dataDir + "/Kalmor.gdb");
        fb::Transaction tr(main);
        tr.start();
        fb::Query update(main, tr);
        update.setSql("update VERZE set VERZE = 200624");
        update.execute();
        tr.commit();
    }
    answer({false});
    EXPECT_FALSE(prep.PrepareSources({{"Počítač 3", source}}));
    ASSERT_EQ(m.prompt.questions.size(), 1);
    EXPECT_TRUE(m.prompt.questions[0].startsWith(
        "Verze Hlavní databáze (200624) neodpovídá verzi sehrávacího programu (200629)."));
    EXPECT_EQ(busy, QList<bool>({true, false}));
}

TEST_F(Preparation, AMainDatabaseInTheWorkFolderUnderAWorkingNameIsNeverReplaced) {
    const QString source = sourceFile("b/pc3.fbk", backupWithRows(12));
    createDatabaseWithRows(work("Main.fdb"), 3);
    prep.Settings = {workDir, "Main.fdb", "Kalmor.gbk", ""};
    EXPECT_TRUE(
        failingPreparation({{"Počítač 3", source}}).startsWith("Hlavní databáze " + work("Main.fdb")));
    EXPECT_EQ(rowsIn(work("Main.fdb")), 3);
}

} // namespace
