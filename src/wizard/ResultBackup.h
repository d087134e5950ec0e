#pragma once

#include <QString>
#include <functional>
#include <future>

// A source's merged backup made by this computer's engine on a thread of its own, from a copy of the closed
// working copy taken first, so that the completion goes on with the next local tables in the working copy
// meanwhile. The copy is removed once it is backed up.
class TResultBackup {
public:
    // Starts backing `copy` up into `backup`; `workingCopy` is what the copy was taken of, for the error.
    TResultBackup(const QString& workingCopy, const QString& copy, const QString& backup, const QString& user,
                  const QString& password);
    // Waits for a backup still running: no backup outlives its completion.
    ~TResultBackup();
    TResultBackup(const TResultBackup&) = delete;
    TResultBackup& operator=(const TResultBackup&) = delete;

    // Waits for the backup, running `waiting` meanwhile; raises its error as a backup of the working copy
    // itself would.
    void Wait(const std::function<void()>& waiting);

private:
    const QString workingCopy_, backup_;
    std::future<QString> failure_;
};
