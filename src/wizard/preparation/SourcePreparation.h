#pragma once

#include "ZipEvents.h"
#include "dbaccess/DatabaseWrites.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Prompt;
class TDMKombrix;
class TRestoresAhead;
namespace fb {
class Database;
class UnforcedWrites;
} // namespace fb

// Turns the rows of the sources grid into the wizard's source lists, unpacking transport archives into
// the work folder, and makes the working copy of the main database into which every source is merged.
// The wizard hands its settings in and delegates PrepareSources and RestoreSource to it.
class TSourcePreparation {
public:
    // Grid rows in order: (station identification, path of its file).
    using TSourceRows = QList<QPair<QString, QString>>;

    // The settings that locate the main database. A main database found by searching corrects Path and
    // DBFileName here, for this run only.
    struct TSettings {
        QString Path;
        QString DBFileName;
        QString BkpFileName;
        QString ShareDataDir;
    };

    static const QString MainWorkingCopyName; // "Main.fdb"
    // The items of a transport archive: the station's identification and the backup of its database.
    static const QString IdentificationItem; // "Identifikace.txt"
    static const QString BackupItem;         // "Kalmor.cb0"

    TSourcePreparation(TDMKombrix& dm, Prompt& prompt, const QString& workDir);
    ~TSourcePreparation();

    TSettings Settings;
    // The wizard's Busy flag and its "Level" progress mark.
    std::function<void(bool)> SetBusy = [](bool) {};
    std::function<void(int)> WriteLevel = [](int) {};
    // Raises an error when two files of the run are one, before anything is written: the wizard knows
    // every file the run touches.
    std::function<void()> CheckRunFiles = [] {};

    // Per source, in grid order: the backup restored for the merge, the path as typed in the grid, and
    // the station identification.
    QStringList SourceFiles;
    QStringList OriginalPaths;
    QStringList StationIds;
    QVector<qint32> JournalMarks;
    QString CurrentStationId;
    TZipEvents ZipEvents;

    // True when at least one source is ready and the working copy of the main database is open and
    // accepted. Errors of the archives, the jobs and the connection are raised to the caller.
    bool PrepareSources(const TSourceRows& rows);
    // Restores source i's backup into its working database (`workingDatabase`), replacing an old one.
    bool RestoreSource(int i, QString& workingDatabase);
    // The merges and the completion's copies write the main database's working copy without waiting for
    // the disk. Its backups become the practice's database and every computer's and keep its write mode,
    // so each is made with the copy's own setting: Backup runs with it, and the copy is unforced again
    // afterwards. The copy's connection is closed for each switch, its work committed, and opened again.
    bool WithMainWriteMode(const std::function<bool()>& Backup);
    // Puts the copy's own setting back for good, before its last backup; the connection stays as it was.
    void RestoreMainWriteMode();
    // The working database of source i: the work folder and the source's working name, made unique
    // among the sources of this run.
    QString WorkingDatabase(int i) const;
    // The main database as a connection names it: its path, after the server's name for a server.
    QString MainDatabaseText() const;
    // The main database, open for its replacement: as the preparation's backup found it and worked with by
    // nobody else, or an error saying what was written or who works with it. While it is open, no other
    // program of this computer can open the main database.
    std::unique_ptr<fb::Database> HoldUnchangedMainDatabase() const;
    // Checks the archive's identification against CurrentStationId, asking when they differ, and
    // unpacks its backup into backupPath; false when the user refuses the archive.
    bool UnpackArchive(const QString& archivePath, const QString& backupPath);
    // Writes the transport archive archivePath for CurrentStationId from the backup at backupPath. False
    // when an item fails (the user has been told) or the archive would go to a disc; the archive is then
    // not written. Errors of the zip library that end the work are raised.
    bool PackArchive(const QString& backupPath, const QString& archivePath);

    // The working name derived from a source file: its file name, lower-cased, with the first ".gbk"
    // made ".gdb" or else the first ".fbk" made ".fdb"; empty for any other file.
    static QString WorkingName(const QString& sourceFile);

private:
    // The main database opened with no other connection to it; otherwise an error naming them, followed
    // by `consequence`.
    std::unique_ptr<fb::Database> openMainAlone(const QString& consequence) const;
    // Opens the main database alone and notes what it holds, before its backup.
    std::unique_ptr<fb::Database> stampMainDatabase();
    void addSource(const QString& stationId, const QString& path);
    bool prepareMainWorkingCopy();
    // The working copy by a copy of the main database's file under its backup lock (FrozenMainCopy.cpp).
    QString backupLockNote() const;
    void endBackupLockLeftByUs(fb::Database& main) const;
    bool canCopyMainDatabase(fb::Database& main) const;
    QString copyMainDatabase(fb::Database& main, const QString& mainDatabase) const;
    void makeWorkingCopyFrom(const QString& copy, const QString& workingCopy) const;
    bool isArchive(int i) const;
    void unpackArchives();
    void restoreAhead(int i);
    bool takeRestoredAhead(int i, const QString& caption);
    // Keeps a leftover backup under a new name of its own (UniqueFileName).
    void setAside(const QString& leftover) const;
    QString mainDatabasePath() const;
    bool locateMainDatabase(QString& mainDatabase);
    void refuseToReplaceMainDatabase(const QString& target) const;
    bool replacesMainDatabase(const QString& target) const;
    bool identificationAccepted(const QString& archiveId);

    TDMKombrix& dm_;
    Prompt& prompt_;
    const QString workDir_;
    QStringList workingNames_;
    std::unique_ptr<TRestoresAhead> restoresAhead_;
    std::unique_ptr<fb::UnforcedWrites> mainWrites_;
    std::optional<TWriteStamp> mainStamp_;
};
