#pragma once

#include "fb/Value.h"

// A field value as the merge dialogs show it: Null is an empty text, numbers use the locale's decimal
// separator without grouping, dates are written "dd.mm.yyyy".
QString FieldText(const fb::FieldInfo& field, const QVariant& value);

// A floating-point value formatted "0.00" in the locale's notation; Null is an empty text.
QString FloatText(const QVariant& value);
