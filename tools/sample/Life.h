#pragma once

#include "Session.h"

namespace sample {

// The everyday work of a practice of the given size, day by day from `firstDay` to `lastDay`: new clients
// and animals, visits with everything they bring, stock, sales, trips. With `everyKind` the period ends
// with one more of every kind of record, so that even a short period touches every table.
void live(Session& s, int firstDay, int lastDay, double scale, bool everyKind);

} // namespace sample
