#include "TFrmKombrixMain.h"

#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QFileInfo>

bool TFrmKombrixMain::FinishSource(int i) {
    TDMKombrix& dm = *DataModule;
    SetFinishProgress(1, 2, QStringLiteral("Zálohování hotové databáze"));
    CurrentStationId = Preparation->CurrentStationId = StationIds.value(i);
    // The merged backup takes the name of the source's backup in the work folder, which holds no file
    // of the user's (the preparation refuses a run whose files meet).
    const QString merged = WorkDir + QLatin1Char('/') + QFileInfo(SourceFiles.value(i)).fileName();
    if (!Preparation->WithMainWriteMode([&] {
            return dm.BackupDatabase(WorkDir + QLatin1Char('/') + TSourcePreparation::MainWorkingCopyName,
                                     merged, TDMKombrix::ThisComputer,
                                     QStringLiteral("Konečná fáze: Zálohování..."), TDMKombrix::ShowStatus,
                                     false);
        }))
        return false;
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
    return StageResult(original, destination, merged);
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
