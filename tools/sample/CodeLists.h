#pragma once

#include "Session.h"

namespace sample {

// Price lists come first: departments refer to them.
void createPriceLists(Session& s);
// Every other code list of the practice.
void createCodeLists(Session& s);
// A computer's own additions to every code list.
void extendCodeLists(Session& s);

} // namespace sample
