#pragma once

#include "Session.h"

namespace sample {

// Devices, departments, workplaces, access rights with their module levels, users and their places.
void createOrganisation(Session& s);
// What a computer adds on its own: a device, a department, a workplace, a user and a right.
void extendOrganisation(Session& s);

} // namespace sample
