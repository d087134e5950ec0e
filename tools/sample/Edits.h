#pragma once

#include "Session.h"

namespace sample {

// Changes the main computer made to existing rows after the others took their copies; remembered in the
// practice model so that the other computers can change some of the same rows. With `staffChanges`
// users also leave or come back and change their rights.
void editMain(Session& s, bool staffChanges = false);

// Changes a computer made to rows it got from the main database: rows saved again unchanged, rows
// changed on this computer alone, rows that the main computer changed as well (to another value, and
// now and then to the same one). Only rows dated within `recent` are changed where the merge recognises
// rows by date.
void editSource(Session& s, bool staffChanges = false);

} // namespace sample
