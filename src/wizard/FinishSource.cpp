#include "TFrmKombrixMain.h"

#include "UniqueFileName.h"
#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"

#include <QFileInfo>

bool TFrmKombrixMain::FinishSource(int i) {
    TDMKombrix& dm = *DataModule;
    SetFinishProgress(1, 2, QStringLiteral("Zálohování hotové databáze"));
    CurrentStationId = Preparation->CurrentStationId = StationIds.value(i);
    // The merged backup takes the name of the source's backup; a source kept in the work folder itself
    // must not be overwritten by it.
    QString merged = WorkDir + QLatin1Char('/') + QFileInfo(SourceFiles.value(i)).fileName();
    if (QFileInfo(merged) == QFileInfo(OriginalPaths.value(i)))
        merged = UniqueFileName(merged);
    if (!dm.BackupDatabase(WorkDir + QLatin1Char('/') + TSourcePreparation::MainWorkingCopyName, merged,
                           TDMKombrix::ThisComputer, QStringLiteral("Konečná fáze: Zálohování..."),
                           TDMKombrix::ShowStatus))
        return false;
    QString destination = OriginalPaths.value(i);
    if (Settings.AsksForDestination())
        destination = AskDestination(destination, CurrentStationId);
    return StageResult(OriginalPaths.value(i), destination, merged);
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
