#include "TFrmKombrixMain.h"

#include "MoveFileWithRetry.h"
#include "dbaccess/DMKombrix.h"
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

QString sourceRole(const QString& what, const QString& stationId) {
    return QStringLiteral("%1 \"%2\"").arg(what, stationId);
}

} // namespace

QString TFrmKombrixMain::BackupGeneration(int n) const {
    return QDir(Settings.BkpPath).filePath(QStringLiteral("Kalmor.cb%1").arg(n));
}

QString TFrmKombrixMain::ArchiveFolder() const {
    const QString folder =
        Settings.Read(QStringLiteral("ARCHIV"), QStringLiteral("ArchDir"), QStringLiteral("ARCHIV"));
    return folder == QLatin1String("ARCHIV") ? WorkDir + QStringLiteral("/ARCHIV") : folder;
}

// The order decides which two a clash names first: the user's files, then what the run makes for the
// user, then the work files.
TRunFiles TFrmKombrixMain::RunFiles() const {
    using TKind = TRunFiles::TKind;
    const TSourcePreparation& preparation = *Preparation;
    TRunFiles files;
    // A main database on another server is a path of that server, which this computer cannot compare.
    const bool mainHere = DataModule->ServerName == QLatin1String("localhost");
    const QString main = preparation.Settings.Path + QLatin1Char('/') + preparation.Settings.DBFileName;
    if (mainHere)
        files.Add(main, QStringLiteral("hlavní databáze"));
    const int sources = preparation.OriginalPaths.size();
    for (int i = 0; i < sources; ++i)
        files.Add(preparation.OriginalPaths[i], sourceRole(QStringLiteral("zdroj"), preparation.StationIds[i]));
    for (int i = 0; i < sources; ++i)
        files.Add(OldFileName(safefiles::RealPath(preparation.OriginalPaths[i])),
                  sourceRole(QStringLiteral("původní soubor zdroje"), preparation.StationIds[i]));
    if (mainHere) {
        files.Add(TDMKombrix::FreshName(main), QStringLiteral("nová hlavní databáze"));
        files.Add(TDMKombrix::ReplacedName(main), QStringLiteral("předchozí hlavní databáze"));
    }
    files.Add(QDir(Settings.BkpPath).filePath(Settings.BkpFileName), QStringLiteral("záloha ve složce záloh"));
    for (int n = 0; n < BackupGenerations; ++n)
        files.Add(BackupGeneration(n), QStringLiteral("generace %1 zálohy").arg(n));

    const QDir work(WorkDir);
    QStringList workFiles = {work.filePath(TSourcePreparation::MainWorkingCopyName),
                             work.filePath(Settings.BkpFileName), work.filePath(MergedBackupName())};
    for (int i = 0; i < sources; ++i) {
        if (!TSourcePreparation::WorkingName(preparation.SourceFiles[i]).isEmpty())
            workFiles << preparation.WorkingDatabase(i);
        workFiles << work.filePath(QFileInfo(preparation.SourceFiles[i]).fileName()); // its merged backup
        if (preparation.SourceFiles[i] != preparation.OriginalPaths[i])
            workFiles << preparation.SourceFiles[i]; // a backup unpacked from an archive
    }
    const QDir archive(ArchiveFolder());
    for (const QString& file : std::as_const(workFiles)) {
        files.Add(file, QStringLiteral("pracovní soubor"), TKind::Work);
        files.Add(archive.filePath(QFileInfo(file).fileName()), QStringLiteral("pracovní soubor v archivu"),
                  TKind::Work);
    }
    return files;
}

void TFrmKombrixMain::CheckRunFiles() const {
    if (const QString clash = RunFiles().Clash(); !clash.isEmpty())
        throw std::runtime_error(clash.toStdString());
}
