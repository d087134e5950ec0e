#include "TFrmKombrixMain.h"

#include "UniqueFileName.h"
#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

const QString kBackupCaption = QStringLiteral("Konečná fáze: Zálohování...");

} // namespace

bool TFrmKombrixMain::FinishSource(int i) {
    SetFinishProgress(1, 2, QStringLiteral("Zálohování hotové databáze"));
    CurrentStationId = Preparation->CurrentStationId = StationIds.value(i);
    // The merged backup takes the name of the source's backup in the work folder, which holds no file
    // of the user's (the preparation refuses a run whose files meet).
    const QString merged = WorkDir + QLatin1Char('/') + QFileInfo(SourceFiles.value(i)).fileName();
    // The backup is made of a copy of the working copy as it is now, with the main database's write mode,
    // which the backup carries into every restore of it; the next local tables go into the working copy
    // meanwhile.
    std::unique_ptr<TResultBackup> backup;
    Preparation->WithMainWriteMode([&] {
        backup = BackUpWorkingCopy(merged, kBackupCaption);
        return true;
    });
    // A link is followed: the file it names is set aside and replaced, and the link goes on naming it.
    const QString original = safefiles::RealPath(OriginalPaths.value(i));
    QString destination = original;
    if (Settings.AsksForDestination()) {
        destination = AskDestination(OriginalPaths.value(i), CurrentStationId);
        if (safefiles::SameFile(destination, original))
            destination = original;
        else if (const QString taken = RunFiles().OwnRole(destination); !taken.isEmpty()) {
            UserPrompt.showError(QStringLiteral("Sehranou zálohu stanice \"%1\" nelze uložit do souboru %2, "
                                                "protože tento soubor je %3.")
                                     .arg(CurrentStationId, destination, taken));
            return false;
        }
    }
    PendingResult = TPendingResult{CurrentStationId, original, destination, merged, std::move(backup)};
    return true;
}

bool TFrmKombrixMain::StagePendingResult() {
    if (!PendingResult)
        return true;
    TPendingResult result = std::move(*PendingResult);
    PendingResult.reset();
    CurrentStationId = Preparation->CurrentStationId = result.Station;
    SetFinishProgress(1, 2, QStringLiteral("Zálohování hotové databáze"));
    AwaitBackup(*result.Backup, kBackupCaption, result.Merged);
    return StageResult(result.Original, result.Destination, result.Merged);
}

std::unique_ptr<TResultBackup> TFrmKombrixMain::BackUpWorkingCopy(const QString& backup,
                                                                  const QString& caption) {
    TDMKombrix& dm = *DataModule;
    const QString workingCopy = WorkDir + QLatin1Char('/') + TSourcePreparation::MainWorkingCopyName;
    const QString copy = UniqueFileName(backup + QStringLiteral(".fdb"));
    dm.CopyClosedDatabase(workingCopy, copy, caption);
    return std::make_unique<TResultBackup>(workingCopy, copy, backup, QStringLiteral("SYSDBA"),
                                           dm.AdminPassword());
}

void TFrmKombrixMain::AwaitBackup(TResultBackup& backup, const QString& caption, const QString& file) {
    TDMKombrix& dm = *DataModule;
    dm.ShowWorkingStatus(caption, file);
    const auto hide = qScopeGuard([&] { dm.HideWorkingStatus(); });
    backup.Wait([] { QCoreApplication::processEvents(); });
}

QString TFrmKombrixMain::AskDestination(const QString& path, const QString& identification) {
    try {
        const QString chosen = UserPrompt.chooseSaveFile(
            QStringLiteral("Kam se má uložit sehraný soubor pro: %1").arg(identification),
            QStringLiteral("Komprimované soubory (*.zip);;Záloha InterBase (*.gbk);;Záloha FireBird (*.fbk);;"
                           "Všechny soubory (*.*)"),
            path);
        if (!chosen.isEmpty())
            return chosen;
    } catch (const std::exception&) {
        UserPrompt.showError(QStringLiteral("Nelze otevřít dialog pro uložení výsledného souboru!"));
    }
    return path;
}
