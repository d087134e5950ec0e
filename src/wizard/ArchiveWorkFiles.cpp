#include "TFrmKombrixMain.h"

#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

constexpr int kGenerations = 5;

QString generation(const QDir& folder, int n) {
    return folder.filePath(QStringLiteral("Kalmor.cb%1").arg(n));
}

} // namespace

// The backup folder keeps five generations of the merged database, Kalmor.cb0 the newest.
void TFrmKombrixMain::RotateBackups() {
    const QDir folder(Settings.BkpPath);
    const QString copy = folder.filePath(Settings.BkpFileName);
    QFile::remove(copy);
    if (!folder.mkpath(QStringLiteral(".")) ||
        !QFile::copy(WorkDir + QLatin1Char('/') + MergedBackupName(), copy)) {
        UserPrompt.inform(QStringLiteral("Nepodařilo se zkopírovat sehranou zálohu mezi ostatní zálohy!"));
        return;
    }
    for (int n = kGenerations - 1; n >= 1; --n) {
        QFile::remove(generation(folder, n));
        QFile::rename(generation(folder, n - 1), generation(folder, n));
    }
    QFile::rename(copy, generation(folder, 0));
}

void TFrmKombrixMain::ArchiveWorkFiles() {
    TDMKombrix& dm = *DataModule;
    RotateBackups();
    QString archive =
        Settings.Read(QStringLiteral("ARCHIV"), QStringLiteral("ArchDir"), QStringLiteral("ARCHIV"));
    if (archive == QLatin1String("ARCHIV"))
        archive = WorkDir + QStringLiteral("/ARCHIV");
    QDir().mkpath(archive);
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
        // A rename within one file system, a copy and a removal across two.
        const QString target = QDir(archive).filePath(entries[i]);
        QFile::remove(target);
        QFile::rename(file, target);
    }
    dm.EndWorkingProgress();
}
