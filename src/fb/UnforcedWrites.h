#pragma once

#include "Database.h"

#include <functional>

namespace fb {

// A working copy written without waiting for the disk on every page, until end() puts the database's own
// setting back. Both switch only while nothing is attached to the database (see setForcedWrites). A copy
// left without end() (a failed merge, the program closed) is made again from a backup before anything is
// taken from it.
class UnforcedWrites {
public:
    UnforcedWrites(const QString& file, const QStringList& params);
    UnforcedWrites(const UnforcedWrites&) = delete;
    UnforcedWrites& operator=(const UnforcedWrites&) = delete;

    // Puts the setting back and raises what fails; once only.
    void end();
    // Runs Work with the database's own setting and unforced again afterwards, so that what Work makes of
    // the database (a backup keeps the write mode) has the database's own setting. Nothing may be attached.
    bool withOwnSetting(const std::function<bool()>& Work);
    bool ended() const { return !restore_; }

private:
    Database database_;
    bool restore_ = false;
};

} // namespace fb
