#include "TFrmKombrixMain.h"
#include "platform/ExceptionText.h"

#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

using TPhase = TCompletionJournal::TPhase;

namespace {

const QString kRestoreCaption = QStringLiteral("Rozbalení sehrané databáze...");
const QString kMergedBackupCaption = QStringLiteral("Zaloha sehrané databáze...");

} // namespace

QString TFrmKombrixMain::MergedBackupName() const {
    const QFileInfo backup(Settings.BkpFileName);
    return backup.completeBaseName() + QStringLiteral("_sehrana.") + backup.suffix();
}

void TFrmKombrixMain::StartMergedBackup() {
    TDMKombrix& dm = *DataModule;
    // The restored database must carry the version that the working copy took from the main database.
    QVariant version;
    dm.SelectDstValue(QStringLiteral("select VERZE from VERZE"), version);
    dm.CommitAndCloseDst();
    MergedVersion = version.toInt();
    // The working copy keeps the main database's write mode from here on: its backup and its copy over
    // the main database carry it.
    Preparation->RestoreMainWriteMode();
    dm.Checkpoint(QStringLiteral("merged-backup"));
    MergedBackup = BackUpWorkingCopy(WorkDir + QLatin1Char('/') + MergedBackupName(), kMergedBackupCaption);
}

bool TFrmKombrixMain::RestoreMainDatabase() {
    TDMKombrix& dm = *DataModule;
    TCompletionJournal& journal = *Journal;
    journal.MainDatabase = Settings.Path + QLatin1Char('/') + Settings.DBFileName;
    journal.OnServer = dm.ServerName != QLatin1String("localhost");
    journal.Version = MergedVersion;
    // The server reads the backups through its own path to this computer's work folder.
    const QString backupFolder = journal.OnServer ? Settings.ShareDataDir : WorkDir;
    journal.MergedBackup = backupFolder + QLatin1Char('/') + MergedBackupName();
    journal.PreMergeBackup = backupFolder + QLatin1Char('/') + Settings.BkpFileName;
    journal.PreMergeBackupHere = WorkDir + QLatin1Char('/') + Settings.BkpFileName;
    journal.Beside = journal.OnServer ? journal.MainDatabase + QStringLiteral(".new")
                                      : TDMKombrix::FreshName(journal.MainDatabase);
    // On this computer the swap gives the main database's name another file: that tells the next start
    // whether a completion cut short had replaced it.
    journal.MainFileIdentity =
        journal.OnServer ? QString()
                         : TCompletionJournal::FileIdentity(safefiles::RealPath(journal.MainDatabase));
    JournalPhase(TPhase::Replace);
    dm.Checkpoint(QStringLiteral("backup"));
    AwaitBackup(*MergedBackup, kMergedBackupCaption, WorkDir + QLatin1Char('/') + MergedBackupName());
    MergedBackup.reset();
    safefiles::MakePrivate(WorkDir + QLatin1Char('/') + MergedBackupName());
    // The engine of this process takes the closed working copy as it is; the server reads the backup
    // through its own path to this computer's work folder and writes the database as its own user.
    bool replaced = false;
    if (journal.OnServer)
        replaced = RestoreOnServer();
    else if (dm.ServerProtocol == TDMKombrix::TServerProtocol::Local)
        replaced = dm.ReplaceDatabaseByCopy(
            journal.MainDatabase, WorkDir + QLatin1Char('/') + TSourcePreparation::MainWorkingCopyName,
            journal.Version, QStringLiteral("Kopírování sehrané databáze..."));
    else
        replaced =
            dm.ReplaceDatabase(journal.MainDatabase, journal.MergedBackup, journal.Version, kRestoreCaption);
    if (replaced)
        JournalPhase(TPhase::Replaced);
    return replaced;
}

// A server offers no rename of its files. So the merged backup is first restored beside the main database
// and checked there, through the server, while the main database stays whole; only a backup that the
// server has just restored and checked is then restored over the main database. When that fails, the main
// database is put back from the backup taken before the merge, and the user is told where that backup is.
bool TFrmKombrixMain::RestoreOnServer() {
    TDMKombrix& dm = *DataModule;
    TCompletionJournal& journal = *Journal;
    dm.RequireClosedConnections();
    dm.Checkpoint(QStringLiteral("restore"));
    try {
        if (!dm.RestoreChecked(journal.Beside, journal.MergedBackup, journal.Version, kRestoreCaption,
                               journal.MainDatabase)) {
            DropBeside();
            return false;
        }
        journal.MainFileIdentity = dm.CreationStamp(journal.MainDatabase);
    } catch (const std::exception& e) {
        const QString left = DropBeside();
        UserPrompt.showError(
            QStringLiteral("Sehranou databázi se nepodařilo obnovit na serveru:\n%1\nHlavní "
                           "databáze %2 zůstala beze změny.%3")
                .arg(ExceptionText(e), journal.MainDatabase, left.isEmpty() ? left : "\n" + left));
        return false;
    }
    // The restore beside took its time: a last look that nobody wrote to the main database meanwhile. It
    // cannot stay open, since the server's restore refuses a database in use.
    try {
        Preparation->HoldUnchangedMainDatabase();
    } catch (const std::exception&) {
        DropBeside();
        throw;
    }
    JournalPhase(TPhase::RestoreOverMain);
    dm.Checkpoint(QStringLiteral("restore-over"));
    QString failure;
    try {
        if (dm.RestoreChecked(journal.MainDatabase, journal.MergedBackup, journal.Version, kRestoreCaption,
                              journal.MainDatabase)) {
            if (const QString left = DropBeside(); !left.isEmpty())
                UserPrompt.inform(left);
            return true;
        }
    } catch (const std::exception& e) {
        failure = ExceptionText(e);
    }
    QString told;
    const bool putBack = PutBackPreMerge(told);
    const QString left = DropBeside();
    UserPrompt.showError(QStringLiteral("Sehranou databázi se nepodařilo obnovit na serveru:\n%1\n%2%3")
                             .arg(failure, told, left.isEmpty() ? left : "\n" + left));
    // A main database that is neither the old nor the merged one is put back by the next start.
    if (!putBack)
        Journal.reset();
    return false;
}

bool TFrmKombrixMain::PutBackPreMerge(QString& told) {
    // Made anew by this restore, the main database looks replaced to the next start: the journal says it
    // is the backup from before the merge.
    JournalPhase(TPhase::PutBack);
    const TCompletionJournal& journal = *Journal;
    try {
        DataModule->RestoreDatabase(journal.MainDatabase, journal.PreMergeBackup, TDMKombrix::MainServer,
                                    QStringLiteral("Obnova hlavní databáze před sehráním..."),
                                    TDMKombrix::ShowLog);
        told = QStringLiteral("Hlavní databáze byla vrácena do stavu před sehráním ze zálohy %1.")
                   .arg(journal.PreMergeBackupHere);
        return true;
    } catch (const std::exception& e) {
        told =
            QStringLiteral("Ani zálohu hlavní databáze před sehráním se nepodařilo obnovit:\n%1\nTato záloha "
                           "je uložena v souboru %2.")
                .arg(ExceptionText(e), journal.PreMergeBackupHere);
        return false;
    }
}

QString TFrmKombrixMain::DropBeside() {
    const TCompletionJournal& journal = *Journal;
    const QString left =
        QStringLiteral("Kopii sehrané databáze %1 se nepodařilo odstranit ze serveru %2:\n%3")
            .arg(journal.Beside, DataModule->ServerName);
    // A restore that failed may still be ending on the server; its database is shut until it has.
    if (!AwaitServerRestore(journal.Beside, 60'000))
        return left.arg(QStringLiteral("Databáze je uzavřena pro údržbu."));
    try {
        DataModule->CreationStamp(journal.Beside);
    } catch (const std::exception&) {
        return {}; // the restore made no database there
    }
    try {
        DataModule->DropDatabase(journal.Beside);
        return {};
    } catch (const std::exception& e) {
        return left.arg(ExceptionText(e));
    }
}

// A restore goes on on the server when the program that started it is killed, and keeps its database shut
// until it ends: another restore or a drop meanwhile would break it.
bool TFrmKombrixMain::AwaitServerRestore(const QString& database, qint64 longestMs) {
    QElapsedTimer waited;
    waited.start();
    bool shown = false;
    while (true) {
        try {
            DataModule->CreationStamp(database);
        } catch (const std::exception& e) {
            if (ExceptionText(e).contains(QStringLiteral("Databáze je uzavřena pro údržbu."))) {
                if (waited.elapsed() > longestMs)
                    break;
                if (!shown)
                    DataModule->ShowWorkingStatus(QStringLiteral("Server dokončuje obnovu databáze..."),
                                                  database);
                shown = true;
                QCoreApplication::processEvents();
                QThread::msleep(250);
                continue;
            }
        }
        if (shown)
            DataModule->HideWorkingStatus();
        return true;
    }
    DataModule->HideWorkingStatus();
    return false;
}

void TFrmKombrixMain::JournalPhase(TPhase phase) {
    Journal->Write(phase);
    DataModule->Checkpoint(QStringLiteral("journal:") + TCompletionJournal::PhaseName(phase));
}
