#pragma once

#include "Database.h"

namespace fb {

// For as long as it lives, the engine writes the database without waiting for the disk on every page, and
// then the database's own setting is back. Meant for working copies, which a failure or a crash has made
// again from backups before anything is taken from them.
class UnforcedWrites {
public:
    explicit UnforcedWrites(Database& database);
    // Puts the setting back; on the way out of a failure its own error is dropped, as the copy is not used.
    ~UnforcedWrites();
    UnforcedWrites(const UnforcedWrites&) = delete;
    UnforcedWrites& operator=(const UnforcedWrites&) = delete;

    // Puts the setting back now and raises what fails, before the database is taken anywhere.
    void end();

private:
    Database& database_;
    bool restore_;
};

} // namespace fb
