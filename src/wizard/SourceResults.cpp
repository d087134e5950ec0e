#include "TFrmKombrixMain.h"

#include "MoveFileWithRetry.h"
#include "UniqueFileName.h"
#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

// A source's result is written in full beside its destination first and takes the destination's name
// only once the main database has been replaced, by a rename: the source's file, or its ".old", exists
// whole at every moment, and a completion that fails leaves every computer's file as it was.

bool TFrmKombrixMain::StageResult(const QString& original, const QString& destination,
                                  const QString& merged) {
    const QString staged = UniqueFileName(destination + QStringLiteral(".part"));
    StagedResults.append({original, destination, staged});
    DataModule->Checkpoint(QStringLiteral("stage"));
    bool written = false;
    if (destination.contains(QStringLiteral(".zip"), Qt::CaseInsensitive)) {
        SetFinishProgress(2, 2, QStringLiteral("Zipování zpět na média"));
        written = Preparation->PackArchive(merged, staged);
    } else {
        SetFinishProgress(2, 2, QStringLiteral("Kopírování zpět na média"));
        written = QFile::copy(merged, staged);
        if (!written)
            UserPrompt.showError(
                QStringLiteral("Sehranou zálohu se nepodařilo zapsat do souboru %1.").arg(destination));
    }
    return written && safefiles::SyncFile(staged);
}

void TFrmKombrixMain::PlaceResults() {
    TDMKombrix& dm = *DataModule;
    while (!StagedResults.isEmpty()) {
        const TStagedResult result = StagedResults.takeFirst();
        dm.Checkpoint(QStringLiteral("aside"));
        MoveFileWithRetry(result.Original, OldFileName(result.Original), 10);
        QString target = result.Destination;
        if (QFileInfo::exists(target)) {
            target = UniqueFileName(target);
            UserPrompt.inform(
                QStringLiteral("Původní soubor s názvem: %1 nebyl ani přejmenován, ani odstraněn.\n"
                               "Sehraná záloha bude proto uložena v souboru: %2")
                    .arg(result.Destination, target));
        }
        dm.Checkpoint(QStringLiteral("place"));
        if (!QFile::rename(result.Staged, target))
            throw std::runtime_error(QStringLiteral("Sehranou zálohu se nepodařilo uložit jako %1. Zůstala "
                                                    "uložena v souboru %2.")
                                         .arg(target, result.Staged)
                                         .toStdString());
        safefiles::SyncFolder(QFileInfo(target).absolutePath());
        PlacedResults.append({result.Original, target, OldFileName(result.Original)});
    }
}

void TFrmKombrixMain::DiscardResults() {
    for (const TStagedResult& result : std::as_const(StagedResults))
        QFile::remove(result.Staged);
    StagedResults.clear();
}
