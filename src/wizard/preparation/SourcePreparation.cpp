#include "SourcePreparation.h"

#include "UniqueFileName.h"
#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"

#include <stdexcept>

const QString TSourcePreparation::MainWorkingCopyName = QStringLiteral("Main.fdb");
const QString TSourcePreparation::IdentificationItem = QStringLiteral("Identifikace.txt");
const QString TSourcePreparation::BackupItem = QStringLiteral("Kalmor.cb0");

namespace {

QString fileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// `text` with the first `from` made `to`, compared without regard to letter case.
QString replaceFirst(QString text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.replace(at, from.size(), to);
}

} // namespace

TSourcePreparation::TSourcePreparation(TDMKombrix& dm, Prompt& prompt, const QString& workDir)
    : ZipEvents(dm, prompt), dm_(dm), prompt_(prompt), workDir_(workDir) {}

bool TSourcePreparation::PrepareSources(const TSourceRows& rows) {
    SetBusy(true);
    WriteLevel(1);
    prompt_.inform(QStringLiteral("Před zahájením sehrávání je nezbytně nutné ukončit práci\n"
                                  "na všech stanicích připojených k hlavní databázi. V opačném\n"
                                  "případě hrozí nenávratná ztráta dat!"));
    SourceFiles.clear();
    OriginalPaths.clear();
    StationIds.clear();
    workingNames_.clear();
    for (const auto& [stationId, path] : rows)
        addSource(stationId, path);
    if (SourceFiles.isEmpty())
        return false;
    if (!prepareMainWorkingCopy())
        return false;
    JournalMarks = QVector<qint32>(SourceFiles.size(), 0);
    dm_.CreateIdChangeLists(SourceFiles.size());
    SetBusy(false);
    WriteLevel(2);
    return true;
}

// Files are opened under the name the user typed; the lower case decides only what kind of file it is
// and the names made from it in the work folder.
void TSourcePreparation::addSource(const QString& stationId, const QString& path) {
    CurrentStationId = stationId;
    QString sourceFile = path;
    if (path.toLower().contains(QStringLiteral(".zip"))) {
        const QString backupName =
            replaceFirst(fileNameOf(path).toLower(), QStringLiteral(".zip"), QStringLiteral(".fbk"));
        sourceFile = UniqueFileName(workDir_ + QLatin1Char('/') + backupName);
        if (!UnpackArchive(path, sourceFile))
            return;
    }
    SourceFiles << sourceFile;
    OriginalPaths << path;
    StationIds << stationId;
    // Two sources whose files share a name would otherwise restore into the same working database, and
    // completion would give one source the other's local tables.
    QString name = WorkingName(sourceFile);
    if (!name.isEmpty())
        name = UniqueFileName(name,
                              [this](const QString& candidate) { return workingNames_.contains(candidate); });
    workingNames_ << name;
}

QString TSourcePreparation::WorkingName(const QString& sourceFile) {
    const QString lower = sourceFile.toLower();
    const QString name = fileNameOf(lower);
    if (lower.contains(QStringLiteral(".gbk")))
        return replaceFirst(name, QStringLiteral(".gbk"), QStringLiteral(".gdb"));
    if (lower.contains(QStringLiteral(".fbk")))
        return replaceFirst(name, QStringLiteral(".fbk"), QStringLiteral(".fdb"));
    return {};
}

QString TSourcePreparation::WorkingDatabase(int i) const {
    return workDir_ + QLatin1Char('/') + workingNames_.value(i);
}

bool TSourcePreparation::RestoreSource(int i, QString& workingDatabase) {
    workingDatabase = WorkingDatabase(i);
    // A file that is neither a backup nor an archive has no working database to restore into.
    if (workingNames_.value(i).isEmpty())
        throw std::runtime_error(
            QStringLiteral("Soubor %1 není záloha databáze (.gbk, .fbk) ani archiv (.zip), "
                           "a proto jej nelze sehrát.")
                .arg(SourceFiles.value(i))
                .toStdString());
    refuseToReplaceMainDatabase(workingDatabase);
    return dm_.RestoreDatabase(workingDatabase, SourceFiles.at(i), TDMKombrix::ThisComputer,
                               QStringLiteral("Přípravná fáze: Rozbalování..."), TDMKombrix::ShowLog);
}
