#include "SourcePreparation.h"

#include "ZipWriter.h"
#include "dbaccess/DMKombrix.h"
#include "platform/CodePage.h"
#include "platform/DriveType.h"
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QScopeGuard>

bool TSourcePreparation::PackArchive(const QString& backupPath, const QString& archivePath) {
    dm_.ShowWorkingStatus(QStringLiteral("Zipování souboru..."), backupPath);
    const auto closeWindow = qScopeGuard([this] { dm_.HideWorkingStatus(); });
    QCoreApplication::processEvents();
    ZipEvents.ZipFailed = false;
    // This platform has no interface that records a disc, and a mounted disc is read-only.
    if (IsOpticalDrive(archivePath)) {
        prompt_.warn(QStringLiteral("Na zařízení %1 nelze zapisovat!").arg(DriveOf(archivePath)));
        return false;
    }
    ZipEvents.FirstItemProgress = true;
    TZipWriter archive(archivePath);
    const auto report = [this](const QString& file, int errorCode) {
        if (errorCode)
            ZipEvents.ItemFailure(file, TZipEvents::TProcessType::Add, errorCode);
    };
    // The identification is written from memory: the program folder need not be writable.
    report(IdentificationItem,
           archive.AddData(IdentificationItem, cp1250::encode(CurrentStationId + "\r\n")));
    report(backupPath, archive.AddFile(BackupItem, backupPath));
    if (!ZipEvents.ZipFailed)
        report(backupPath, archive.Close([this](int percent) { ZipEvents.ItemProgress(percent); }));
    dm_.EndWorkingProgress();
    return !ZipEvents.ZipFailed;
}
