#include "TFrmKombrixMain.h"

#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

// The backup folder keeps five generations of the merged database, Kalmor.cb0 the newest.
void TFrmKombrixMain::RotateBackups() {
    const QDir folder(Settings.BkpPath);
    const QString copy = folder.filePath(Settings.BkpFileName);
    QFile::remove(copy);
    if (!folder.mkpath(QStringLiteral(".")) ||
        !QFile::copy(WorkDir + QLatin1Char('/') + MergedBackupName(), copy) || !safefiles::MakePrivate(copy)) {
        UserPrompt.inform(QStringLiteral("Nepodařilo se zkopírovat sehranou zálohu mezi ostatní zálohy!"));
        return;
    }
    for (int n = BackupGenerations - 1; n >= 1; --n) {
        QFile::remove(BackupGeneration(n));
        QFile::rename(BackupGeneration(n - 1), BackupGeneration(n));
    }
    QFile::rename(copy, BackupGeneration(0));
}

void TFrmKombrixMain::ArchiveWorkFiles() {
    TDMKombrix& dm = *DataModule;
    RotateBackups();
    const QString archive = ArchiveFolder();
    QDir().mkpath(archive);
    const TRunFiles runFiles = RunFiles();
    dm.ShowWorkingStatus(QStringLiteral("Přesouvání do archivu"), QString());
    const auto hide = qScopeGuard([&] { dm.HideWorkingStatus(); });
    const QDir work(WorkDir);
    const QStringList entries = work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (entries.isEmpty())
        return;
    dm.BeginWorkingProgress(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        dm.SetWorkingText(entries[i]);
        dm.SetWorkingProgress(i);
        const QString file = work.filePath(entries[i]);
        if (!QFileInfo(file).isFile())
            continue;
        // A rename within one file system, a copy and a removal across two. A file of the user's that
        // the archive folder holds under the entry's name is never replaced.
        const QString target = QDir(archive).filePath(entries[i]);
        if (!runFiles.OwnRole(target).isEmpty())
            continue;
        QFile::remove(target);
        QFile::rename(file, target);
    }
    dm.EndWorkingProgress();
}
