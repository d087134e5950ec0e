#include "RestoresAhead.h"

#include "fb/Error.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

TRestoresAhead::TRestoresAhead(TDMKombrix& dm, const QList<TJob>& jobs) {
    for (const TJob& job : jobs) {
        auto run = std::make_unique<TRun>();
        run->job = job;
        const QFileInfo backup(job.backup);
        run->modified = backup.lastModified();
        run->size = backup.size();
        try {
            run->component = dm.RestoreJob(job.database, job.backup);
        } catch (const fb::Error&) {
            run->state = Failed; // the restore at Start meets the same error and reports it
        }
        runs_.push_back(std::move(run));
    }
    thread_ = std::thread([this] { run(); });
}

TRestoresAhead::~TRestoresAhead() {
    thread_.join();
}

void TRestoresAhead::run() {
    for (const auto& run : runs_)
        if (run->state == Pending)
            run->state = restore(*run->component) ? Restored : Failed;
}

bool TRestoresAhead::restore(TDMKombrix::TServiceComponent& component) {
    const auto detach = qScopeGuard([&] { component.SetActive(false); });
    // Nothing may leave the thread: whatever fails is left to the restore at Start, which reports it.
    try {
        component.ServiceStart();
        QString line;
        while (component.GetNextLine(line)) {
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool TRestoresAhead::Take(const QString& backup, const QString& database,
                          const std::function<void()>& waiting) {
    for (const auto& run : runs_) {
        if (run->job.backup != backup || run->job.database != database)
            continue;
        while (run->state == Pending) {
            waiting();
            QThread::msleep(10);
        }
        const QFileInfo now(backup);
        const bool unchanged = now.lastModified() == run->modified && now.size() == run->size;
        return run->state.exchange(Taken) == Restored && unchanged;
    }
    return false;
}
