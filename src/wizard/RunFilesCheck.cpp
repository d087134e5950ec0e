#include "TFrmKombrixMain.h"

#include "MoveFileWithRetry.h"
#include "SourcesGrid.h"
#include "dbaccess/DMKombrix.h"
#include "mergefw/ImportLog.h"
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

const QString TFrmKombrixMain::ReportRole = QStringLiteral("zpráva o sehrání");

// The order decides which two a clash names first: the user's files, then what the run makes for the
// user, then the work files.
TRunFiles TFrmKombrixMain::RunFiles() const {
    using TKind = TRunFiles::TKind;
    const TSourcePreparation& preparation = *Preparation;
    TRunFiles files;
    files.Add(QDir(ProgramDir).filePath(QStringLiteral("Kombrix.ini")), QStringLiteral("nastavení programu"));
    // A main database on another server is a path of that server, which this computer cannot compare.
    const bool mainHere = DataModule->ServerName == QLatin1String("localhost");
    const QString main = preparation.Settings.Path + QLatin1Char('/') + preparation.Settings.DBFileName;
    if (mainHere)
        files.Add(main, QStringLiteral("hlavní databáze"));
    // Until the preparation has taken a source, the run's sources are the grid's rows: a run that fails
    // before must not write its report over one of them either.
    QList<SourceRow> sources;
    for (int i = 0; i < preparation.OriginalPaths.size(); ++i)
        sources.append({preparation.StationIds[i], preparation.OriginalPaths[i]});
    if (sources.isEmpty())
        sources = SG_DataPaths->Rows();
    for (const SourceRow& source : std::as_const(sources))
        files.Add(source.Path, sourceRole(QStringLiteral("zdroj"), source.Id));
    for (const SourceRow& source : std::as_const(sources))
        files.Add(OldFileName(safefiles::RealPath(source.Path)),
                  sourceRole(QStringLiteral("původní soubor zdroje"), source.Id));
    if (mainHere) {
        files.Add(TDMKombrix::FreshName(main), QStringLiteral("nová hlavní databáze"));
        files.Add(TDMKombrix::ReplacedName(main), QStringLiteral("předchozí hlavní databáze"));
    }
    files.Add(QDir(Settings.BkpPath).filePath(Settings.BkpFileName), QStringLiteral("záloha ve složce záloh"));
    for (int n = 0; n < BackupGenerations; ++n)
        files.Add(BackupGeneration(n), QStringLiteral("generace %1 zálohy").arg(n));
    files.Add(QDir::current().filePath(QString::fromLatin1(ImportLog::FileName)),
              QStringLiteral("protokol sehrávání"));
    if (!ReportFile.isEmpty())
        files.Add(ReportFile, ReportRole);

    const QDir work(WorkDir);
    QStringList workFiles = {work.filePath(TSourcePreparation::MainWorkingCopyName),
                             work.filePath(Settings.BkpFileName), work.filePath(MergedBackupName())};
    for (int i = 0; i < preparation.SourceFiles.size(); ++i) {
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
