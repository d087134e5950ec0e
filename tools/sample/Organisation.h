#pragma once

#include "Session.h"

namespace sample {

// Devices, departments, workplaces, access rights with their module levels, users and their places.
void createOrganisation(Session& s);
// What a computer adds on its own: a device, a department, a workplace, a user and a right.
void extendOrganisation(Session& s);
// A department with a workplace that a computer opens under its first device, named after `mark`, and a
// helper without a shortcut who works there.
void openDepartment(Session& s, const QString& mark);

} // namespace sample
