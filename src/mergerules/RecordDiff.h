#pragma once

#include <QStringList>

namespace fb {
class Query;
}

// The fields of Main's current record whose value differs from the same-named field of Source's current
// record; ST is never compared. Floating-point values are compared as shown ("0.00"), texts without the
// blanks at their ends, everything else by value, a Null differing from every value.
QStringList DiffFields(const fb::Query& Source, const fb::Query& Main);

// True when every differing field is a technical one: a reference ("ID_" in its name) or one of the
// creation and modification times. Such a difference is not worth the user's attention.
bool OnlyTechnicalDiffs(const QStringList& Fields);
