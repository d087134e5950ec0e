#pragma once

#include <QString>

#include <cstdint>

namespace fb {

// A Czech sentence saying what an engine error vector (isc_arg_gds clusters ending in isc_arg_end)
// means for the user: a missing or unreadable file, a file that is no database, a database of another
// version, a damaged backup, a refused login, a full disk. Empty when the codes say nothing a user
// could act on; the engine's own text then stands alone.
QString EngineErrorReason(const intptr_t* errors);

} // namespace fb
