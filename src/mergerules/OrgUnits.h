#pragma once

#include <QString>

namespace fb {
class Query;
}

// An organisation unit a record refers to, with the source table that knows its main key.
struct TOrgUnit {
    const char* field;
    const char* table;
};
extern const TOrgUnit kOrgUnits[3];

// The re-point list that writes the organisation units of the source record as the main keys they have.
QString orgUnitRepoints(const fb::Query& source);
