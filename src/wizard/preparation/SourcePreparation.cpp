#include "SourcePreparation.h"

#include "RestoresAhead.h"
#include "UniqueFileName.h"
#include "dbaccess/DMKombrix.h"
#include "fb/UnforcedWrites.h"
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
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

TSourcePreparation::~TSourcePreparation() = default;

bool TSourcePreparation::PrepareSources(const TSourceRows& rows) {
    SetBusy(true);
    // Whatever way the preparation ends, the user must be able to correct a source and press Další again.
    const auto notBusy = qScopeGuard([this] { SetBusy(false); });
    WriteLevel(1);
    prompt_.inform(QStringLiteral("Před zahájením sehrávání je nezbytně nutné ukončit práci\n"
                                  "na všech stanicích připojených k hlavní databázi. V opačném\n"
                                  "případě hrozí nenávratná ztráta dat!"));
    restoresAhead_.reset(); // the last preparation's restores end before their files are made again
    SourceFiles.clear();
    OriginalPaths.clear();
    StationIds.clear();
    workingNames_.clear();
    for (const auto& [stationId, path] : rows)
        addSource(stationId, path);
    CheckRunFiles();
    // A backup is restored from the start, an archive's as soon as it is unpacked.
    restoresAhead_ = std::make_unique<TRestoresAhead>(dm_);
    for (int i = 0; i < SourceFiles.size(); ++i)
        if (!isArchive(i))
            restoreAhead(i);
    unpackArchives();
    if (SourceFiles.isEmpty())
        return false;
    if (!prepareMainWorkingCopy())
        return false;
    JournalMarks = QVector<qint32>(SourceFiles.size(), 0);
    dm_.CreateIdChangeLists(SourceFiles.size());
    WriteLevel(2);
    return true;
}

// Files are opened under the name the user typed; the lower case decides only what kind of file it is
// and the names made from it in the work folder. An archive gets the name its backup is unpacked under,
// so that every file of the run is known before anything is written.
void TSourcePreparation::addSource(const QString& stationId, const QString& path) {
    CurrentStationId = stationId;
    QString sourceFile = path;
    if (path.toLower().contains(QStringLiteral(".zip"))) {
        const QString backupName =
            replaceFirst(fileNameOf(path).toLower(), QStringLiteral(".zip"), QStringLiteral(".fbk"));
        sourceFile =
            UniqueFileName(workDir_ + QLatin1Char('/') + backupName, [this](const QString& candidate) {
                return QFileInfo::exists(candidate) || SourceFiles.contains(candidate);
            });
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

// An archive the user refuses leaves the run. The identification is checked against the archive's own
// row; afterwards the last row's stays current, as after adding the rows.
void TSourcePreparation::unpackArchives() {
    const QString lastStationId = CurrentStationId;
    for (int i = 0; i < SourceFiles.size();) {
        CurrentStationId = StationIds.at(i);
        if (!isArchive(i)) {
            ++i;
        } else if (UnpackArchive(OriginalPaths.at(i), SourceFiles.at(i))) {
            restoreAhead(i);
            ++i;
        } else {
            SourceFiles.removeAt(i);
            OriginalPaths.removeAt(i);
            StationIds.removeAt(i);
            workingNames_.removeAt(i);
        }
    }
    CurrentStationId = lastStationId;
}

// An archive's source file is the backup it is unpacked into, in the work folder.
bool TSourcePreparation::isArchive(int i) const {
    return SourceFiles.at(i) != OriginalPaths.at(i);
}

// The restores run side by side with each other and with the main database's backup and copy; a source
// that the restore at Start would refuse is left to it.
void TSourcePreparation::restoreAhead(int i) {
    if (!workingNames_.value(i).isEmpty() && !replacesMainDatabase(WorkingDatabase(i)))
        restoresAhead_->Start({SourceFiles.at(i), WorkingDatabase(i)});
}

// Shows the restore's window only while the restore made ahead is still running.
bool TSourcePreparation::takeRestoredAhead(int i, const QString& caption) {
    bool shown = false;
    const bool ready = restoresAhead_->Take(SourceFiles.at(i), WorkingDatabase(i), [&] {
        if (!shown)
            dm_.ShowWorkingStatus(caption, QString());
        shown = true;
        QCoreApplication::processEvents();
    });
    if (shown)
        dm_.HideWorkingStatus();
    return ready;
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
    const QString caption = QStringLiteral("Přípravná fáze: Rozbalování...");
    if (restoresAhead_ && takeRestoredAhead(i, caption))
        return true;
    return dm_.RestoreDatabase(workingDatabase, SourceFiles.at(i), TDMKombrix::ThisComputer, caption,
                               TDMKombrix::ShowLog);
}
