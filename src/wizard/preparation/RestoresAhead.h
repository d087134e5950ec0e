#pragma once

#include "dbaccess/DMKombrix.h"

#include <QDateTime>
#include <QList>
#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The sources' backups restored into their working databases while the preparation goes on with the other
// sources and the main database's working copy, so that Start finds each source ready instead of waiting
// for its restore. Each restore runs in a process of its own: restores in one process take turns inside
// the engine, and two of them side by side take as long as one after the other. Only a restore that ran
// to its end, from a backup unchanged since, is taken: anything else is left to the restore at Start,
// which shows and reports it as ever.
class TRestoresAhead {
public:
    struct TJob {
        QString backup;
        QString database;
    };

    explicit TRestoresAhead(TDMKombrix& dm);
    // Waits for the restores still running: a restore must not outlive its preparation, nor write a
    // working database that a new preparation replaces.
    ~TRestoresAhead();
    TRestoresAhead(const TRestoresAhead&) = delete;
    TRestoresAhead& operator=(const TRestoresAhead&) = delete;

    // Configures the job and starts it; returns once its process runs.
    void Start(const TJob& job);
    // True when `database` holds the restore of `backup` made ahead, once its job has ended (`waiting`
    // runs meanwhile). A database is taken once: a later restore of it is a restore again.
    bool Take(const QString& backup, const QString& database, const std::function<void()>& waiting);

private:
    enum TState { Pending, Restored, Failed, Taken };
    struct TRun {
        TJob job;
        QDateTime modified;
        qint64 size = 0;
        std::unique_ptr<TDMKombrix::TServiceComponent> component;
        std::atomic<TState> state{Pending};
        std::thread thread;
    };

    bool restore(const TDMKombrix::TServiceComponent& component, std::latch& started) const;

    TDMKombrix& dm_;
    mutable std::mutex engineFiles_;
    std::vector<std::unique_ptr<TRun>> runs_;
};
