#include "KeyTexts.h"
#include "KeyedTable.h"

#include "mergefw/ValueText.h"

// A row of these tables is recognised by the codes of the patient, partner, stock card or document it
// belongs to. Those are found in the main database by their codes as well, so a row is either written with
// the main database's own keys of them, or left out with a log line; it never keeps a source key that the
// main database may use for something else.

TTableRules TKombrix::ownKeyRules(const QString& Caption, const QString& Table,
                                  TImportTable::FieldHook OnField) {
    TTableRules rules;
    rules.caption = Caption;
    rules.table = Table;
    rules.onField = std::move(OnField);
    rules.generator = QStringLiteral("GEN_") + Table;
    rules.keyField = QStringLiteral("ID_") + Table;
    return rules;
}

TTableRules TKombrix::keyedTableRules(const TKeyedTable& table) {
    TTableRules rules =
        ownKeyRules(table.caption, table.table, std::bind_front(&TKombrix::keyedTableField, this, table));
    rules.lookups = {{&KeyList, table.table, table.keysSql}};
    rules.lookups += table.lookups;
    rules.sourceSql = table.sourceSql;
    rules.journalMap = table.journalMap;
    return rules;
}

void TKombrix::keyedTableField(const TKeyedTable& table, TargetField& target, fb::Query& source,
                               bool& handled) {
    handled = true;
    const QString keyField = QStringLiteral("ID_") + table.table;
    if (target.name() == keyField) {
        if (!KeyList.Find(naturalKeyOf(source, table.keyColumns)))
            return;
        const QVariant id = findMainRow(table.search, source);
        if (resolveExistingRow(source, comparisonOf(table.table), {{keyField, id}}) ==
                TConflictResult::Changed &&
            table.changed)
            table.changed(source, id);
        return;
    }
    if (table.field && table.field(target, source))
        return;
    handled = table.orgUnits && repointOrgUnit(target, source);
}

bool TKombrix::takeOrSkip(TLookupList& list, const QVariant& key, fb::Table& target,
                          std::initializer_list<std::pair<const char*, int>> columns) {
    if (fb::isNull(key) || !list.Find(valueText(key))) {
        TableImport.SkipRecord(true);
        return false;
    }
    for (const auto& [field, column] : columns)
        target.setField(QLatin1String(field), list.GetValue(column));
    return true;
}
