#pragma once

#include "Session.h"

namespace sample {

// What a week of a practice brings now and then, on `day`: a client and animal whose codes were typed by
// hand with Czech letters (and blanks around them), the animal seen twice that day with neither record
// timed, waiting in the queue and given an appointment; a bank statement that pays two invoices at the
// same moment; a client without a code; a department opened with a workplace and a helper without a
// shortcut, and a helper of an earlier week kept on; an owner's account moved to another client, a daily
// record taken off its account and a user of a workplace left without a right.
void occasions(Session& s, int day);

} // namespace sample
