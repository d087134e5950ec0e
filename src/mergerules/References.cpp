#include "KeyTexts.h"
#include "TKombrix.h"

#include "mergefw/ValueText.h"

// References of a merged row to rows that an earlier step merged: the organisation units through the
// new-id columns of the source, the code-list rows through lookups on the main database.

namespace {

// The tables of the organisation-unit triple; each is referred to by its key column "ID_" + table.
const char* const kOrgUnitTables[] = {"ZARIZENI", "ODDELENI", "PRACOVISTE"};

QString keyColumn(const char* table) {
    return QStringLiteral("ID_") + QLatin1String(table);
}

} // namespace

bool TKombrix::repointThroughNewId(TargetField& field, const fb::Query& source, const QString& table,
                                   const QString& keyField) {
    // A unit or user the main database has under another key is referred to by that key.
    const QVariant value = source.field(field.name());
    if (fb::isNull(value))
        return false;
    const auto newId = LookupNewId(table, keyField, value.toLongLong());
    return newId && AssignIfNotNull(field, *newId);
}

bool TKombrix::repointOrgUnit(TargetField& field, const fb::Query& source) {
    for (const char* table : kOrgUnitTables)
        if (field.name() == keyColumn(table))
            return repointThroughNewId(field, source, QLatin1String(table), field.name());
    return false;
}

void TKombrix::assignFound(TargetField& field, TLookupList& list, const QVariant& key) {
    if (list.Find(valueText(key)))
        field.setValue(list.GetValue(1));
    else
        TableImport.SkipRecord(true);
}
