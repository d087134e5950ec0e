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
    if (target.name() == QStringLiteral("ID_") + table.table) {
        if (KeyList.Find(naturalKeyOf(source, table.keyColumns)))
            keyedTableExisting(table, source);
        return;
    }
    if (table.field && table.field(target, source))
        return;
    handled = table.orgUnits && repointOrgUnit(target, source);
}

void TKombrix::keyedTableExisting(const TKeyedTable& table, fb::Query& source) {
    TKeyValues search;
    for (const QString& name : table.searchTexts)
        search.append({name, valueText(source.field(name))});
    for (const QString& name : table.searchValues)
        search.append({name, source.field(name)});
    const QVariant id = selectMainValue(table.searchSql, search);
    // Some natural keys keep only the day of a time, so one can match a row that is another record: without
    // the row itself the record is a new one.
    const auto result = resolveExistingRow(source,
                                           {.table = table.table,
                                            .leaveOut = table.leaveOut,
                                            .keepText = table.keepText,
                                            .caption = table.caption,
                                            .captions = table.captions,
                                            .miss = TExistingRow::TMiss::New},
                                           {{QStringLiteral("ID_") + table.table, id}});
    if (result == TConflictResult::Changed && table.changed)
        table.changed(source, id);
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
