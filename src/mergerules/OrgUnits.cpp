#include "OrgUnits.h"

#include "fb/Query.h"
#include "mergefw/ValueText.h"

#include <QStringList>

const TOrgUnit kOrgUnits[3] = {
    {"ID_ZARIZENI", "ZARIZENI"},
    {"ID_ODDELENI", "ODDELENI"},
    {"ID_PRACOVISTE", "PRACOVISTE"},
};

QString orgUnitRepoints(const fb::Query& source) {
    QStringList entries;
    for (const TOrgUnit& unit : kOrgUnits)
        entries << QStringLiteral("%1,%2,%1,%3")
                       .arg(QLatin1String(unit.field), QLatin1String(unit.table),
                            valueText(source.field(QLatin1String(unit.field))));
    return entries.join(QLatin1Char('|'));
}
