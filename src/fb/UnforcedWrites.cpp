#include "UnforcedWrites.h"

#include "Error.h"

namespace fb {

UnforcedWrites::UnforcedWrites(Database& database) : database_(database), restore_(database.forcedWrites()) {
    if (restore_)
        database_.setForcedWrites(false);
}

UnforcedWrites::~UnforcedWrites() {
    try {
        end();
    } catch (const Error&) {
    }
}

void UnforcedWrites::end() {
    if (!restore_)
        return;
    restore_ = false;
    database_.setForcedWrites(true);
}

} // namespace fb
