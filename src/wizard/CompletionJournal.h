#pragma once

#include <QList>
#include <QString>

#include <optional>

// What a completion has begun, written down before each of its phases, so that the next start of the
// program can tell how far a completion that was cut short (a kill, a power failure) got and finish it or
// undo it. The file lies in the work folder and is replaced whole at every write: it is the old or the
// new journal at every moment.
class TCompletionJournal {
public:
    enum class TPhase {
        Stage,               // the sources' results are being written beside their files
        CopyMainLocalTables, // the main database's own tables go into the merged database
        Replace,             // the merged database is backed up, restored beside the main one and checked
        RestoreOverMain,     // a server's main database is being restored from the checked backup
        PutBack,             // that restore failed: the backup from before the merge is being restored
        Replaced,            // the main database is the merged one; the results take their names
        Archive,             // the backups are rotated and the work files moved to the archive folder
        Done,
    };
    // A source's result, written beside its destination, and the file it replaces.
    struct TStaged {
        QString Station, Original, Destination, Staged;
    };

    explicit TCompletionJournal(const QString& workDir);

    // The journal's file in a work folder; also the name under which the archive work leaves it alone.
    static QString FileName(const QString& workDir);
    static const QString BaseName;
    // The phase as the journal names it.
    static QString PhaseName(TPhase phase);

    TPhase Phase = TPhase::Stage;
    QList<TStaged> Staged;
    QString MainDatabase;       // as the main database's server sees it
    bool OnServer = false;      // the main database is on another computer's server
    QString Beside;             // the merged database restored beside the main one, as its server sees it
    QString MainFileIdentity;   // this computer: the main database's file before the swap
    int Version = 0;            // the version the merged database carries
    QString MergedBackup;       // the merged database's backup, as the main database's server reads it
    QString PreMergeBackup;     // the main database's backup from before the merge, as its server reads it
    QString PreMergeBackupHere; // the same on this computer, to tell the user

    // Writes the journal at `phase`; raises an error when it cannot be written whole.
    void Write(TPhase phase);
    // The journal a completion left in the work folder; none when there is none. A journal that cannot
    // be read raises an error naming its file.
    static std::optional<TCompletionJournal> Read(const QString& workDir);
    // Ends the journal: no completion is unfinished.
    void Remove() const;

    // The identity of a file (its device and node): a rename over its name gives the name another one.
    static QString FileIdentity(const QString& path);

private:
    QString file_;
};
