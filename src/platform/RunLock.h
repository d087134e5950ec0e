#pragma once

#include <QString>

// Keeps one run of the program per program folder: the lock file holds the running process's id and is
// locked for as long as the process lives, so a run that was killed leaves a file that the next run takes
// over. Released when the object goes.
class TRunLock {
public:
    explicit TRunLock(const QString& lockFile);
    ~TRunLock();
    TRunLock(const TRunLock&) = delete;
    TRunLock& operator=(const TRunLock&) = delete;

    // Whether this process holds the lock.
    bool Held() const { return fd_ >= 0; }
    // Why the lock is not held, in Czech; empty when it is.
    const QString& Problem() const { return problem_; }
    // What the user is told when a run that ended without giving the lock back (a killed run) left it:
    // this run has taken it over. Empty when there was none.
    QString TakeOverNotice() const;

private:
    const QString path_;
    int fd_ = -1;
    QString problem_;
    qint64 takenOverFrom_ = 0;
};
