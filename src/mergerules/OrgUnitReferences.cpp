#include "TKombrix.h"

#include "mergefw/ValueText.h"

// The organisation-unit triple of the tables merged after the organisation structure. A unit the merge gave
// a new main key is referred to by that key; one it recognised keeps the source's key, which the main
// database gives it as well.

namespace {

struct TOrgUnit {
    const char* field;
    const char* table;
};

const TOrgUnit kOrgUnits[] = {
    {"ID_ZARIZENI", "ZARIZENI"},
    {"ID_ODDELENI", "ODDELENI"},
    {"ID_PRACOVISTE", "PRACOVISTE"},
};

} // namespace

bool TKombrix::repointOrgUnit(TargetField& Field, const fb::Query& Source) {
    for (const TOrgUnit& unit : kOrgUnits) {
        if (Field.name() != QLatin1String(unit.field))
            continue;
        const QVariant value = Source.field(Field.name());
        if (fb::isNull(value))
            return false;
        const auto newId = LookupNewId(QString::fromLatin1(unit.table), Field.name(), value.toLongLong());
        return newId && AssignIfNotNull(Field, *newId);
    }
    return false;
}

QString TKombrix::orgUnitRepoints(const fb::Query& Source) {
    QStringList entries;
    for (const TOrgUnit& unit : kOrgUnits)
        entries << QStringLiteral("%1,%2,%1,%3")
                       .arg(QLatin1String(unit.field), QLatin1String(unit.table),
                            valueText(Source.field(QLatin1String(unit.field))));
    return entries.join(QLatin1Char('|'));
}
