#include "RestoresAhead.h"

#include "fb/Error.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <latch>
#include <mutex>
#include <unistd.h>

namespace {

// The engine's own backup tool restores as the service does (a restore job always replaces its database),
// with the embedded engine of its process. Paths are absolute, so that none is read as one of its switches.
QStringList toolArguments(const TDMKombrix::TServiceComponent& job) {
    return {QStringLiteral("-user"),
            job.Param(QStringLiteral("user_name=")),
            QStringLiteral("-page_size"),
            QString::number(job.PageSize),
            QStringLiteral("-replace_database"),
            QFileInfo(job.BackupFiles.value(0)).absoluteFilePath(),
            QFileInfo(job.DatabaseFiles.value(0)).absoluteFilePath()};
}

} // namespace

TRestoresAhead::TRestoresAhead(TDMKombrix& dm) : dm_(dm) {}

TRestoresAhead::~TRestoresAhead() {
    for (const auto& run : runs_)
        if (run->thread.joinable())
            run->thread.join();
}

void TRestoresAhead::Start(const TJob& job) {
    auto run = std::make_unique<TRun>();
    run->job = job;
    const QFileInfo backup(job.backup);
    run->modified = backup.lastModified();
    run->size = backup.size();
    try {
        run->component = dm_.RestoreJob(job.database, job.backup);
    } catch (const fb::Error&) {
        run->state = Failed; // the restore at Start meets the same error and reports it
    }
    if (run->state == Pending) {
        std::latch started(1);
        run->thread = std::thread([this, r = run.get(), &started] {
            r->state = restore(*r->component, started) ? Restored : Failed;
        });
        // A tool starts as a copy of this process with the engine's open files, which it closes before it
        // becomes the tool; until then the engine must not open any of them again (the jobs' own checks
        // wait for it likewise).
        started.wait();
    }
    runs_.push_back(std::move(run));
}

// Runs on the job's own thread, which waits for the tool. The tool is never killed: the engines of all
// processes on this computer share locks in memory, and a tool killed while it holds one leaves every
// other engine waiting for it for ever.
bool TRestoresAhead::restore(const TDMKombrix::TServiceComponent& component, std::latch& started) const {
    bool counted = false;
    const auto release = qScopeGuard([&] {
        if (!counted)
            started.count_down();
    });
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (program.isEmpty())
        return false;
    QProcess tool;
    tool.setProgram(program);
    tool.setArguments(toolArguments(component));
    // A backup cut short makes the tool ask for its next part; with nothing to read it gives up.
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    // The engine of this process keeps its files open and locked; in the tool they would stay locked
    // against this process itself until the tool ends.
    tool.setChildProcessModifier([] { ::close_range(3, ~0U, 0); });
    bool running = false;
    {
        const std::lock_guard engineAtRest(engineFiles_);
        tool.start();
        running = tool.waitForStarted(-1);
    }
    started.count_down();
    counted = true;
    if (!running)
        return false;
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return false;
    // Nothing may leave the thread: whatever fails is left to the restore at Start, which reports it.
    try {
        const std::lock_guard noToolStarting(engineFiles_);
        component.CheckRestoredDatabase();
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
