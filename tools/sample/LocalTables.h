#pragma once

#include "Session.h"

namespace sample {

// The tables each computer keeps for itself: number series, queue, appointments, office hours, settings.
void createLocalTables(Session& s, double scale);
// What a computer changes in them on its own.
void changeLocalTables(Session& s);
// A row of the waiting queue and an appointment, of `patient` or of an animal by chance.
void queueRow(Session& s, const Patient* patient);
void appointment(Session& s, const Patient* patient);

} // namespace sample
