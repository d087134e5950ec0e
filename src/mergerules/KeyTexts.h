#pragma once

#include "fb/Query.h"

#include <QDate>
#include <QString>
#include <QVariant>

// How the merge writes values into the natural keys it compares with the texts the main database's
// key selects build, and the values the table steps share.

// Records up to this day are no longer looked for in the main database.
QDate cutOffDate();

// The condition that leaves out the rows whose Column is on or before the cut-off day, as appended to a
// main-side select: " WHERE Column > 'dd.mm.yyyy'".
QString afterCutOff(const QString& column);

// A date or timestamp as the day the main-side keys give for it; empty for Null.
QString dayText(const QVariant& value);

// A time as the database casts it to char(13); empty for Null.
QString timeText(const QVariant& value);

// An integer as the database casts it to char(10); empty for Null.
QString char10Text(const QVariant& value);

// The re-point list entry "FIELD,TABLE,KEYFIELD,VALUE" of one reference of the source record.
QString repointEntry(const fb::Query& source, const QString& field, const QString& table,
                     const QString& keyField);
