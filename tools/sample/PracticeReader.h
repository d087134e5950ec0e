#pragma once

#include "Practice.h"
#include "Writer.h"

namespace sample {

// The model of a practice read back from one of its databases, as a merge and its completion left it, so
// that the practice can work on: every unit, user, code list, client, animal and stock card with the keys
// this database gives them, and every number series continued where this database's numbers end.
Practice readPractice(Writer& db);

} // namespace sample
