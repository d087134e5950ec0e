#include "SourcePreparation.h"

#include "UniqueFileName.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Database.h"
#include "fb/UnforcedWrites.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

const QString kLocalhost = QStringLiteral("localhost");

} // namespace

bool TSourcePreparation::prepareMainWorkingCopy() {
    const QString localBackup = workDir_ + QLatin1Char('/') + Settings.BkpFileName;
    // A server on another computer writes the backup through its own path to this computer's work folder.
    const bool thisComputer = dm_.ServerName == kLocalhost;
    // Without the server's path to the work folder the backup would go to the server's root folder,
    // where nobody looks for it and anybody may read it.
    if (!thisComputer && Settings.ShareDataDir.isEmpty())
        throw std::runtime_error(
            QStringLiteral("Hlavní databáze je podle nastavení na serveru %1, ale v Kombrix.ini chybí "
                           "ShareDataDir (oddíl WORKSTATION): cesta serveru k pracovní složce %2 tohoto "
                           "počítače. Bez ní nelze hlavní databázi zálohovat.")
                .arg(dm_.ServerName, workDir_)
                .toStdString());
    const QString backup =
        thisComputer ? localBackup : Settings.ShareDataDir + QLatin1Char('/') + Settings.BkpFileName;
    QString mainDatabase = mainDatabasePath();
    if (thisComputer && !QFileInfo(mainDatabase).isFile()) {
        if (!locateMainDatabase(mainDatabase))
            return false;
        CheckRunFiles(); // the main database found may be another file of the run
    }
    // The server writes into its own path to the work folder, which only the settings say is this one:
    // a backup left there by an earlier run would be taken for the one just made. It is kept under a name
    // of its own, and the backup must then appear anew.
    const bool throughShare = backup != localBackup;
    if (throughShare && QFileInfo::exists(localBackup))
        setAside(localBackup);
    // Held open through its backup, the main database is what the backup holds: on this computer no other
    // program can open it meanwhile.
    mainStamp_.reset();
    std::unique_ptr<fb::Database> main = stampMainDatabase();
    endBackupLockLeftByUs(*main);
    if (!dm_.BackupDatabase(mainDatabase, backup, TDMKombrix::MainServer,
                            QStringLiteral("Záloha hlavní databáze..."), TDMKombrix::ShowStatus))
        return false;
    const QString workingCopy = workDir_ + QLatin1Char('/') + MainWorkingCopyName;
    refuseToReplaceMainDatabase(workingCopy);
    // The backup is kept for the completion; a restore of it would give the working copy the same data.
    const QString copy = canCopyMainDatabase(*main) ? copyMainDatabase(*main, mainDatabase) : QString();
    main.reset();
    if (throughShare && !QFileInfo::exists(localBackup))
        throw std::runtime_error(
            QStringLiteral("Záloha hlavní databáze, kterou server %1 zapsal do %2, se v pracovním adresáři "
                           "%3 neobjevila. Nastavení ShareDataDir v Kombrix.ini musí být cesta serveru k "
                           "pracovnímu adresáři tohoto počítače.")
                .arg(dm_.ServerName, backup, workDir_)
                .toStdString());
    safefiles::MakePrivate(localBackup); // a server's own file keeps the server's mode

    // Preparing again after going back finds the working copy still open; it is about to be replaced,
    // and a restore over an open database fails or damages it.
    if (dm_.Dst.connected())
        dm_.Dst.disconnect();
    mainWrites_.reset(); // the copy it switched is about to be replaced
    if (!copy.isEmpty())
        makeWorkingCopyFrom(copy, workingCopy);
    else if (!dm_.RestoreDatabase(workingCopy, localBackup, TDMKombrix::ThisComputer,
                                  QStringLiteral("Rozbalení hlavní databáze..."), TDMKombrix::ShowLog))
        return false;
    mainWrites_ = std::make_unique<fb::UnforcedWrites>(workingCopy, dm_.AdminParams());
    if (!dm_.Dst.connected())
        dm_.OpenDstDatabase(workingCopy, QStringLiteral("SYSDBA"), dm_.AdminPassword());
    return dm_.CheckVersion(QStringLiteral("Dst"), ProgramDbVersion);
}

bool TSourcePreparation::WithMainWriteMode(const std::function<bool()>& Backup) {
    if (!mainWrites_ || mainWrites_->ended())
        return Backup();
    const bool connected = dm_.Dst.connected();
    dm_.CommitAndCloseDst();
    const bool result = mainWrites_->withOwnSetting(Backup);
    if (connected)
        dm_.Dst.connect();
    return result;
}

void TSourcePreparation::RestoreMainWriteMode() {
    if (!mainWrites_ || mainWrites_->ended())
        return;
    const bool connected = dm_.Dst.connected();
    dm_.CommitAndCloseDst();
    mainWrites_->end();
    if (connected)
        dm_.Dst.connect();
}

void TSourcePreparation::setAside(const QString& leftover) const {
    const QString kept = UniqueFileName(leftover);
    if (!QFile::rename(leftover, kept))
        throw std::runtime_error(
            QStringLiteral("Starou zálohu hlavní databáze %1 se nepodařilo přejmenovat na %2.")
                .arg(leftover, kept)
                .toStdString());
}

QString TSourcePreparation::mainDatabasePath() const {
    return Settings.Path + QLatin1Char('/') + Settings.DBFileName;
}

// Asks for the main database until the user picks an existing file (which corrects the settings for
// this run) or gives up.
bool TSourcePreparation::locateMainDatabase(QString& mainDatabase) {
    const QString initialFolder = QFileInfo(Settings.Path).isDir() ? Settings.Path : QString();
    for (;;) {
        try {
            const QString chosen = prompt_.chooseFile(
                QStringLiteral("Nalezení hlavní databáze"),
                QStringLiteral("InterBase (*.gdb);;FireBird (*.fdb);;IB6 (*.ib);;Všechny soubory (*.*)"),
                initialFolder);
            if (!chosen.isEmpty())
                mainDatabase = chosen;
        } catch (const std::exception&) {
            // A dialog that fails ends the search; the backup then tries the path as it stands.
            return true;
        }
        const QFileInfo found(mainDatabase);
        if (found.isFile()) {
            Settings.Path = found.path();
            Settings.DBFileName = found.fileName();
            return true;
        }
        if (!prompt_.askYesNo(
                QStringLiteral("Soubor hlavní databáze nebyl nalezen!\nPokusíte se nalézt jej znovu?")))
            return false;
    }
}

// A restore replaces its target outright. The working databases live in the work folder, and a main
// database configured into that folder under a working name would be overwritten by them.
void TSourcePreparation::refuseToReplaceMainDatabase(const QString& target) const {
    if (replacesMainDatabase(target))
        throw std::runtime_error(
            QStringLiteral("Hlavní databáze %1 leží v pracovním adresáři pod jménem pracovní "
                           "databáze a sehrávání by ji přepsalo. Upravte nastavení programu.")
                .arg(QFileInfo(mainDatabasePath()).filePath())
                .toStdString());
}

bool TSourcePreparation::replacesMainDatabase(const QString& target) const {
    if (dm_.ServerName != kLocalhost)
        return false;
    const QFileInfo main(mainDatabasePath());
    return main.exists() && main.canonicalFilePath() == QFileInfo(target).canonicalFilePath();
}
