#include "TFrmKombrixMain.h"

#include "dbaccess/DMKombrix.h"
#include "platform/FileErrorText.h"
#include "platform/Prompt.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

bool sameBytes(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 20) != fb.read(1 << 20))
            return false;
    return true;
}

} // namespace

// The backup folder keeps five generations of the merged database, Kalmor.cb0 the newest.
void TFrmKombrixMain::RotateBackups() {
    // A completion finished by the next start may have rotated them already, and moved the merged
    // backup to the archive folder after that.
    const QString merged = WorkDir + QLatin1Char('/') + MergedBackupName();
    if (sameBytes(merged, BackupGeneration(0)) ||
        (!QFileInfo::exists(merged) && QFileInfo::exists(QDir(ArchiveFolder()).filePath(MergedBackupName()))))
        return;
    const QDir folder(Settings.BkpPath);
    const QString copy = folder.filePath(Settings.BkpFileName);
    QFile::remove(copy);
    if (!folder.mkpath(QStringLiteral(".")) ||
        !QFile::copy(merged, copy) || !safefiles::MakePrivate(copy)) {
        UserPrompt.inform(QStringLiteral("Nepodařilo se zkopírovat sehranou zálohu mezi ostatní zálohy!\n"
                                         "Zálohu nelze zapsat do souboru %1: %2.")
                              .arg(copy, FileErrorText(QFile(copy), FileAccess::Write)));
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
        // The completion's journal stays until the completion has ended.
        if (!QFileInfo(file).isFile() || entries[i].startsWith(TCompletionJournal::BaseName))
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
