#include "UnforcedWrites.h"

namespace fb {

UnforcedWrites::UnforcedWrites(const QString& file, const QStringList& params) {
    database_.setDatabaseName(file);
    database_.setParams(params);
    database_.connect();
    const bool forced = database_.forcedWrites();
    database_.disconnect();
    if (forced)
        database_.setForcedWrites(false);
    restore_ = forced;
}

void UnforcedWrites::end() {
    if (!restore_)
        return;
    restore_ = false;
    database_.setForcedWrites(true);
}

bool UnforcedWrites::withOwnSetting(const std::function<bool()>& Work) {
    if (!restore_)
        return Work();
    end();
    const bool result = Work();
    database_.setForcedWrites(false);
    restore_ = true;
    return result;
}

} // namespace fb
