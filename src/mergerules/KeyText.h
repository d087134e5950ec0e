#pragma once

#include <QString>
#include <QVariant>

// A date or timestamp as the day the main database's natural keys give for it ("dd.mm.yyyy"); empty for
// Null.
QString dayText(const QVariant& value);
