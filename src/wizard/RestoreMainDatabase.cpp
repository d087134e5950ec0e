#include "TFrmKombrixMain.h"
#include "platform/ExceptionText.h"

#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QFileInfo>

QString TFrmKombrixMain::MergedBackupName() const {
    const QFileInfo backup(Settings.BkpFileName);
    return backup.completeBaseName() + QStringLiteral("_sehrana.") + backup.suffix();
}

bool TFrmKombrixMain::RestoreMainDatabase() {
    TDMKombrix& dm = *DataModule;
    // The restored database must carry the version that the working copy took from the main database.
    QVariant version;
    dm.SelectDstValue(QStringLiteral("select VERZE from VERZE"), version);
    dm.CommitAndCloseDst();
    Preparation->RestoreMainWriteMode();
    dm.Checkpoint(QStringLiteral("backup"));
    if (!dm.BackupDatabase(WorkDir + QLatin1Char('/') + TSourcePreparation::MainWorkingCopyName,
                           WorkDir + QLatin1Char('/') + MergedBackupName(), TDMKombrix::ThisComputer,
                           QStringLiteral("Zaloha sehrané databáze..."), TDMKombrix::ShowStatus, false))
        return false;
    safefiles::MakePrivate(WorkDir + QLatin1Char('/') + MergedBackupName());
    const QString mainDatabase = Settings.Path + QLatin1Char('/') + Settings.DBFileName;
    // The engine of this process takes the closed working copy as it is; the server reads the backup
    // through its own path to this computer's work folder and writes the database as its own user.
    if (dm.ServerName == QLatin1String("localhost") &&
        dm.ServerProtocol == TDMKombrix::TServerProtocol::Local)
        return dm.ReplaceDatabaseByCopy(mainDatabase,
                                        WorkDir + QLatin1Char('/') + TSourcePreparation::MainWorkingCopyName,
                                        version.toInt(), QStringLiteral("Kopírování sehrané databáze..."));
    if (dm.ServerName == QLatin1String("localhost"))
        return dm.ReplaceDatabase(mainDatabase, WorkDir + QLatin1Char('/') + MergedBackupName(),
                                  version.toInt(), QStringLiteral("Rozbalení sehrané databáze..."));
    return RestoreOnServer(mainDatabase, Settings.ShareDataDir);
}

// A server offers no rename of its files, so its restore replaces the main database in place. When that
// fails, the main database is put back from the backup taken before the merge, and the user is told
// where that backup is.
bool TFrmKombrixMain::RestoreOnServer(const QString& mainDatabase, const QString& backupFolder) {
    TDMKombrix& dm = *DataModule;
    dm.RequireClosedConnections();
    dm.Checkpoint(QStringLiteral("restore"));
    QString failure;
    try {
        if (dm.RestoreDatabase(mainDatabase, backupFolder + QLatin1Char('/') + MergedBackupName(),
                               TDMKombrix::MainServer, QStringLiteral("Rozbalení sehrané databáze..."),
                               TDMKombrix::ShowLog))
            return true;
    } catch (const std::exception& e) {
        failure = ExceptionText(e);
    }
    const QString preMerge = WorkDir + QLatin1Char('/') + Settings.BkpFileName;
    const QString what =
        QStringLiteral("Sehranou databázi se nepodařilo obnovit na serveru:\n%1\n").arg(failure);
    try {
        dm.RestoreDatabase(mainDatabase, backupFolder + QLatin1Char('/') + Settings.BkpFileName,
                           TDMKombrix::MainServer, QStringLiteral("Obnova hlavní databáze před sehráním..."),
                           TDMKombrix::ShowLog);
        UserPrompt.showError(what + QStringLiteral("Hlavní databáze byla vrácena do stavu před sehráním ze "
                                                   "zálohy %1.")
                                        .arg(preMerge));
    } catch (const std::exception& e) {
        UserPrompt.showError(what + QStringLiteral("Ani zálohu hlavní databáze před sehráním se nepodařilo "
                                                   "obnovit:\n%1\nTato záloha je uložena v souboru %2.")
                                        .arg(ExceptionText(e), preMerge));
    }
    return false;
}
