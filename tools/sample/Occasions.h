#pragma once

#include "Session.h"

namespace sample {

// What a week of a practice brings now and then, on `day`: a bank statement that pays two invoices at the
// same moment, an animal seen twice that day with neither record timed, and a client and animal whose
// codes were typed with Czech letters (and blanks around them), waiting in the queue and given an
// appointment; a department opened with a workplace and a helper without a shortcut; an owner's account
// moved to another client, a daily record taken off its account and a user of a workplace left without a
// right.
void occasions(Session& s, int day);

} // namespace sample
