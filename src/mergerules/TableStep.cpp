#include "TKombrix.h"

#include "fb/Table.h"

void TKombrix::MergeTable(const TTableRules& Rules) {
    if (!Rules.caption.isEmpty())
        BeginStep(Rules.caption, 0);
    TableImport.SetTargetTable(Rules.table);
    TableImport.ResetMapping();
    TableImport.FieldMap = Rules.fieldMap;
    for (const auto& [field, value] : Rules.defaults)
        TableImport.Defaults.Add(field, value);
    for (const TLookupQuery& lookup : Rules.lookups)
        lookup.list->SetQuery(lookup.keyField, lookup.sql, lookup.follows, lookup.search, lookup.under);
    AddNewIdColumns(Rules.table, Rules.newIdColumns);
    TableImport.SetSourceSql(Rules.sourceSql);
    TableImport.OnField = Rules.onField;
    TableImport.ReadOnly = Unmarked;
    TableImport.TargetTable.afterPost = Rules.afterSave;
    TableImport.SetKey(Rules.generator, Rules.keyField, Rules.journalMap);
    TableImport.Run(Rules.excludedFields);
    closeLookups();
    EndTable();
}

std::function<void(fb::Table&)> TKombrix::WriteNewIdAfterSave(const QString& Table, const QString& KeyField,
                                                              const QString& Column) {
    return [this, Table, KeyField, Column](fb::Table& target) {
        WriteNewId(Table, KeyField, {target.field(KeyField).toLongLong()},
                   TableImport.SourceQuery.field(KeyField).toLongLong(), Column);
    };
}
