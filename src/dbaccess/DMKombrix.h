#pragma once

#include "WorkingWindows.h"
#include "fb/DataSet.h"
#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Table.h"
#include "fb/Transaction.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class IniFile;
class Prompt;
namespace fb {
class Service;
}

// The data module of the merge: the one object that owns every connection, transaction and query of a
// merge, with the statement helpers, generator and version services the rest of the program uses.
// Exactly one exists while the program runs.
class TDMKombrix {
public:
    enum class TServerProtocol { TCP, SPX, NamedPipe, Local };

    // Reads the server settings from the settings file; questions go to `prompt`.
    TDMKombrix(const IniFile& settings, Prompt& prompt);
    ~TDMKombrix();
    TDMKombrix(const TDMKombrix&) = delete;
    TDMKombrix& operator=(const TDMKombrix&) = delete;

    // --- connections -------------------------------------------------------------------------------
    void OpenSrcDatabase(const QString& FileName, const QString& UserName, const QString& Password);
    void OpenDstDatabase(const QString& FileName, const QString& UserName, const QString& Password);
    void OpenKalmorDatabase(const QString& FileName, const QString& UserName, const QString& Password);

    // --- statement and single-value queries (each commits retaining, or rolls back retaining and
    // raises the error again) ------------------------------------------------------------------------
    bool ExecSrcSQL(const QString& Sql);
    bool ExecDstSQL(const QString& Sql);
    void SelectSrcValue(const QString& Sql, QVariant& Value);
    void SelectDstValue(const QString& Sql, QVariant& Value);
    void SelectKalmorValue(const QString& Sql, QVariant& Value);
    void SelectTmpSrcValue(const QString& Sql, QVariant& Value);
    void SelectTmpSrcLastValue(const QString& Sql, QVariant& Value);
    void CommitPending();
    // Commits the work on the main database's working copy and closes its connection.
    void CommitAndCloseDst();

    // --- generators and version ------------------------------------------------------------------------
    bool SetGenerator(const QString& TableName, qint64 Value);
    bool CheckVersion(const QString& Which, int ExpectedVersion);

    // --- text helpers ----------------------------------------------------------------------------------
    static void CutToken(QString& Text, QChar Separator, QString& Token);
    static int SplitText(QStringList* List, const QString& Text, QChar Separator);
    static int LastCharPos(QChar Ch, const QString& Text);

    // --- stock recalculation ---------------------------------------------------------------------------
    void RecalcStockTotals(const QStringList& Pairs);
    void RecalcStockAvailables(const QStringList& Pairs);
    void RecalcStockTotal(const QString& IdVarianta, const QString& IdSklad);
    void RecalcStockAvailable(const QString& IdVarianta, const QString& IdSklad);

    // --- journal, identifier changes, batches and cycles -----------------------------------------------
    void CreateIdChangeLists(int SourceCount);
    void AddIdChange(const QString& TableName, const QString& OldId, const QString& NewId);
    // The key changes noted for the current source as one mapping per table; a key noted more than once
    // maps to the key noted last.
    using TKeyChanges = QHash<QString, QHash<qint64, qint64>>;
    TKeyChanges IdChanges() const;
    // The main key the merge noted elsewhere for a key that the changes do not name.
    using TNotedKey = std::function<std::optional<qint64>(const QString& Table, qint64 Key)>;
    void ApplyIdChangesToJournal(const TNotedKey& Noted = {});
    void TrimSrcJournal(int MaxIdZurnal, int Days);
    int BeginBatches(const QString& TableName, bool OnlyMarked);
    void NextBatch(const QString& KeyColumn, int BatchNo, int& LowerId, int& UpperId);
    void ResetBatches();
    void PlanDocumentCycles(int Cycles);
    int CycleLowerId() const;
    int CycleUpperId() const;
    void ApplyPatientStatuses(const QStringList& List);

    // The password of the administrator account; never logged or shown.
    const QString& AdminPassword() const { return adminPassword_; }
    // The administrator's connection parameters for a database of this computer.
    QStringList AdminParams() const;
    Prompt& prompt() const { return prompt_; }

    // --- components ------------------------------------------------------------------------------------
    fb::Database Src;
    fb::Database Dst;
    fb::Database IBDatabaseKalmor;
    fb::Transaction IBTransactionSrc{Src};
    fb::Transaction IBTransactionDst{Dst};
    fb::Transaction IBTransactionKalmor{IBDatabaseKalmor};
    fb::Transaction IBTransactionTmpSrc{Src};
    fb::Transaction IBTransactionUpdStavSkl{Dst};
    fb::Query IBQuerySrc{Src, IBTransactionSrc};
    fb::Query IBQueryDst{Dst, IBTransactionDst};
    fb::Query IBQuerySSearch{Src, IBTransactionSrc};
    fb::Query IBQueryDSearch{Dst, IBTransactionDst};
    fb::DataSet IBDataSetDSearch{Dst, IBTransactionDst};
    fb::Table IBTableOrigSave{Dst, IBTransactionDst};
    fb::Query IBQueryTmpSrc{Src, IBTransactionTmpSrc};
    fb::Query IBQueryKM{IBDatabaseKalmor, IBTransactionKalmor};
    fb::Query IBQuerySkladStav{Dst, IBTransactionUpdStavSkl};
    fb::Query IBQueryStavSkladR{Dst, IBTransactionUpdStavSkl};
    fb::Query IBQueryUpdStavSkl{Dst, IBTransactionUpdStavSkl};
    fb::Query IBQueryUpdStavSklR{Dst, IBTransactionUpdStavSkl};

    // --- fields ----------------------------------------------------------------------------------------
    QString ServerName;
    TServerProtocol ServerProtocol = TServerProtocol::Local;
    // The lower of the versions of the main working copy and of the source being merged.
    int MinVersion = 999999;
    int RightsDecision = 0;
    int RightsChosenId = 0;
    QString RightsNewName;

    // What the wizard tells the module: the index of the source being merged or completed, and whether
    // only the recent part of a source's journal is kept.
    std::function<int()> CurrentSource = [] { return 0; };
    std::function<bool()> KeepRecentJournalOnly = [] { return false; };

    QVector<QStringList> IdChangeLists;
    QString BatchTable;
    bool BatchOnlyMarked = false;
    int BatchRecordCount = 0;
    int BatchNo = 1;
    int BatchLastId = 0;
    int BatchSize = 900;
    bool CyclesPlanned = false;
    QVector<int> CycleLowerIds;
    QVector<int> CycleUpperIds;
    int CycleIndex = 0;
    bool LastCycle = false;

    static TServerProtocol protocolFromText(const QString& text);

private:
    static QStringList connectionParams(const QString& user, const QString& password);
    void open(fb::Database& database, const QString& fileName, const QString& user, const QString& password,
              const QString& failurePrefix);
    void runCommitted(fb::Query& query, const QString& sql, const std::function<void()>& work,
                      const std::function<void()>& onError);
    bool exec(fb::Query& query, const QString& sql);
    bool moveGenerator(const QString& TableName, qint64 Value);
    void selectValue(fb::Query& query, const QString& sql, QVariant& value, bool lastRow);

    Prompt& prompt_;
    QString adminPassword_;
    int mainVersion_ = 999999; // of the main working copy, read by its version check

    // --- backup and restore jobs and the working windows -----------------------------------------------
public:
    // The server of a job: the configured server, or (any other character) this computer.
    static constexpr char MainServer = 'M';
    static constexpr char ThisComputer = 'L';
    // How a job shows its progress: the working window alone, a running count in its status bar, every
    // output line in the log window, or the working window's progress bar.
    enum TShowMode { ShowSilent = 0, ShowStatus = 1, ShowLog = 2, ShowBar = 3 };

    enum class TBackupOption { IgnoreLimbo, NoGarbageCollection };
    enum class TRestoreOption { Replace };

    // What a backup job is asked to do, filled before every job. An empty UserName or Password stands
    // for the administrator account.
    struct TBackUpDatabaseSetings {
        QString ServerName = QStringLiteral("localhost");
        TServerProtocol Protocol = TServerProtocol::Local;
        bool LoginPrompt = false;
        QString UserName;
        QString Password;
        bool Active = false;
        bool Verbose = false;
        std::set<TBackupOption> Options;
        QString DatabaseName;
        QString BackupFile;
    };

    // What a restore job is asked to do, filled before every job. A PageSize of 0 means 4096 and a
    // PageBuffers of 0 the engine's default.
    struct TRestoreDatabaseSettings {
        QString ServerName = QStringLiteral("localhost");
        TServerProtocol Protocol = TServerProtocol::Local;
        bool LoginPrompt = false;
        QString DatabaseName;
        QString BackupFile;
        QString UserName;
        QString Password;
        std::set<TRestoreOption> Options;
        qint32 PageSize = 0;
        qint32 PageBuffers = 0;
        bool Active = false;
        bool Verbose = false;
    };

    // A backup or restore service component: configured completely before every job, attached to the
    // service manager while active, and read line by line while its job runs.
    class TServiceComponent {
    public:
        enum class TKind { Backup, Restore };
        explicit TServiceComponent(TKind kind);
        ~TServiceComponent();
        TServiceComponent(const TServiceComponent&) = delete;
        TServiceComponent& operator=(const TServiceComponent&) = delete;

        const TKind Kind;
        QString ServerName;
        TServerProtocol Protocol = TServerProtocol::Local;
        QStringList Params; // "user_name=..." and "password=..."
        QStringList DatabaseFiles;
        QStringList BackupFiles;
        bool LoginPrompt = false;
        bool Verbose = false;
        std::set<TBackupOption> BackupOptions;
        std::set<TRestoreOption> RestoreOptions;
        qint32 PageSize = 0;

        // Attaches to the service manager of the configured server, or detaches.
        void SetActive(bool active);
        bool Active() const;
        void ServiceStart();
        // The next output line; false at the end of the output. A restore that did not finish its
        // database is raised at the end.
        bool GetNextLine(QString& line);
        // Raises an error unless the restore's database is online: one that ran out of its backup is left
        // shut.
        void CheckRestoredDatabase() const;
        // The value of a "name=value" parameter, `name` given with its "=".
        QString Param(const QString& name) const;

    private:
        std::unique_ptr<fb::Service> service_;
    };

    // Backs DatabaseFile up into BackupFile, or creates DatabaseFile from BackupFile replacing an existing
    // database of that name; file names are as the chosen server sees them. True when the job ran to
    // the end of its output; false, running nothing, for a ShowMode outside 0 to 3. Errors of the
    // server or the job are raised after the window is hidden and the service detached.
    // Without CollectGarbage the backup only reads DatabaseFile (see fb::Service::startBackup).
    bool BackupDatabase(const QString& DatabaseFile, const QString& BackupFile, char ServerSel,
                        const QString& Caption, int ShowMode, bool CollectGarbage = true);
    bool RestoreDatabase(const QString& DatabaseFile, const QString& BackupFile, char ServerSel,
                         const QString& Caption, int ShowMode);

    // The restore RestoreDatabase runs on this computer, configured but not attached, with no output and
    // no window: a job for a thread of its own, which runs it and checks its result.
    std::unique_ptr<TServiceComponent> RestoreJob(const QString& DatabaseFile, const QString& BackupFile);

    // Restores BackupFile as DatabaseFile through the configured server, on this computer's file system,
    // so that DatabaseFile holds the old or the new database at every moment: the backup is restored
    // beside it, checked (online, of ExpectedVersion, it opens) and swapped in by a rename. The old
    // database stays as ReplacedName(DatabaseFile) until the next replacement. False or an error with
    // DatabaseFile as it was when the restore or the check fails. A symbolic link is followed: the file it
    // names is replaced, and the link goes on naming it.
    bool ReplaceDatabase(const QString& DatabaseFile, const QString& BackupFile, int ExpectedVersion,
                         const QString& Caption);
    // Copies a database file that nothing has open, showing the working window under `Caption`; raises a
    // Czech error naming the file that cannot be read or written.
    void CopyClosedDatabase(const QString& ClosedDatabase, const QString& Copy, const QString& Caption);
    // The same with a copy of ClosedDatabase in place of the restore: a database that nothing has open is
    // whole in its file, which the engine in this process reads and writes as this user, so the copy is
    // the database its backup would restore. The main database opened by the engine in this process only.
    bool ReplaceDatabaseByCopy(const QString& DatabaseFile, const QString& ClosedDatabase,
                               int ExpectedVersion, const QString& Caption);
    // Restores BackupFile as DatabaseFile through the main database's server and checks the result: it is
    // online, opens and carries ExpectedVersion. False when the restore did not run; an error, saying that
    // MainDatabase stayed as it was, when it failed or its result is not the expected database.
    bool RestoreChecked(const QString& DatabaseFile, const QString& BackupFile, int ExpectedVersion,
                        const QString& Caption, const QString& MainDatabase);
    // Deletes DatabaseFile, as the main database's server sees it, through that server.
    void DropDatabase(const QString& DatabaseFile);
    // When DatabaseFile, as the main database's server sees it, was made: a restore makes it anew. An
    // error when it does not open (a restore still at work keeps it shut).
    QString CreationStamp(const QString& DatabaseFile);
    // The names beside the database's own file under which the new database is restored and the old
    // one kept.
    static QString FreshName(const QString& DatabaseFile);
    static QString ReplacedName(const QString& DatabaseFile);
    // Raises an error when a connection of the module is open: a database must not be replaced under it.
    void RequireClosedConnections() const;
    // Hears the name of each step of a replacement of a database or a file before it is taken, so that a
    // test can stop the process there.
    std::function<void(const QString&)> Checkpoint = [](const QString&) {};

    // The working window for long steps that are not service jobs (archive work).
    void ShowWorkingStatus(const QString& Caption, const QString& StatusText);
    void HideWorkingStatus();
    void SetWorkingText(const QString& Text);
    void BeginWorkingProgress(qint32 Max);
    void SetWorkingProgress(qint32 Position);
    void EndWorkingProgress();

    // The windows the program has made for the jobs; they stay the program's. Null keeps windows that
    // show nothing.
    void SetWorkingWindows(WorkingWindow* frmPracuji, LogWindow* frmPracujiMemo);

    TBackUpDatabaseSetings BackUpDatabaseSetings;
    TRestoreDatabaseSettings RestoreDatabaseSettings;
    TServiceComponent IBBackupService{TServiceComponent::TKind::Backup};
    TServiceComponent IBRestoreService{TServiceComponent::TKind::Restore};
    TServiceComponent IBBackupService1{TServiceComponent::TKind::Backup};
    TServiceComponent IBRestoreService1{TServiceComponent::TKind::Restore};
    // The size of a job for the bar style; left at 0, so that the bar steps on every output line.
    qint64 JobSize = 0;

private:
    void OpenOnMainServer(fb::Database& db, const QString& DatabaseFile) const;
    // Raises an error, saying that MainDatabase stayed as it was, unless DatabaseFile carries ExpectedVersion.
    void checkVersion(const QString& DatabaseFile, int ExpectedVersion, const QString& MainDatabase);
    void fillServer(char serverSel, QString& serverName, TServerProtocol& protocol) const;
    void configureBackup(TServiceComponent& component);
    void configureRestore(TServiceComponent& component, const TRestoreDatabaseSettings& s);
    void fillRestore(TRestoreDatabaseSettings& s, const QString& DatabaseFile, const QString& BackupFile,
                     char ServerSel, bool Verbose) const;
    void configureService(TServiceComponent& component, const QString& serverName, TServerProtocol protocol,
                          const QString& userName, const QString& password) const;
    static void activate(TServiceComponent& component, bool active);
    bool runJob(TServiceComponent& component, const QString& caption, int showMode, const QString& countText,
                int linesPerStep);
    void runSilent(TServiceComponent& component);
    void runStatus(TServiceComponent& component, const QString& countText);
    void runLog(TServiceComponent& component);
    void runBar(TServiceComponent& component, int linesPerStep);
    // Replaces DatabaseFile as ReplaceDatabase says, the new database made beside it by MakeFresh.
    bool replaceDatabaseWith(const QString& DatabaseFile, int ExpectedVersion,
                             const std::function<bool(const QString& fresh)>& MakeFresh);

    WorkingWindow hiddenWorking_;
    LogWindow hiddenLog_;
    WorkingWindow* frmPracuji_ = &hiddenWorking_;
    LogWindow* frmPracujiMemo_ = &hiddenLog_;
};

// The database version this program expects.
inline constexpr int ProgramDbVersion = 200629;
