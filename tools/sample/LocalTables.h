#pragma once

#include "Session.h"

namespace sample {

// The tables each computer keeps for itself: number series, queue, appointments, office hours, settings.
void createLocalTables(Session& s, double scale);
// What a computer changes in them on its own.
void changeLocalTables(Session& s);

} // namespace sample
