#pragma once

#include <QString>

namespace sample {

// Turns the database's forced writes off while a sample is written into it and back on afterwards, as a
// practice runs its databases: with forced writes every page the engine writes waits for the disk.
void setForcedWrites(const QString& database, const QString& user, const QString& password, bool on);

} // namespace sample
