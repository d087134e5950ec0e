#include "NaturalKeyTable.h"

#include "Identities.h"

// The one pattern of the tables whose rows the main database knows by a natural key: the code lists, the
// partners and patients with what hangs under them, and the rows recognised by the codes of the patient,
// partner, stock card or document they belong to. A reference found by a code is written with the main
// database's own key, or the row is left out with a log line; it never keeps a source key that the main
// database may use for something else.

TTableRules keyedRules(const QString& caption, const QString& table, const QString& keyField,
                       const QString& generator, bool journalMap) {
    TTableRules rules;
    rules.caption = caption;
    rules.table = table;
    rules.keyField = keyField;
    rules.generator = generator;
    rules.journalMap = journalMap;
    return rules;
}

TTableRules TKombrix::naturalKeyRules(const TNaturalKeyTable& table) {
    const QString generator = table.keyField.isEmpty()    ? QString()
                              : table.generator.isEmpty() ? QStringLiteral("GEN_") + table.table
                                                          : table.generator;
    TTableRules rules = keyedRules(table.caption, table.table, table.keyField, generator, table.journalMap);
    rules.sourceSql = table.sourceSql;
    const QStringList keyColumns = table.keyColumns.isEmpty() ? QStringList{table.code} : table.keyColumns;
    const QString keyColumn = table.keyField.isEmpty() ? QString() : QStringLiteral(", ") + table.keyField;
    rules.lookups = {{&KeyList, table.code,
                      table.keysSql.isEmpty()
                          ? QStringLiteral("select %1 as %2%3 from %4")
                                .arg(naturalKeySql(keyColumns), table.code, keyColumn, table.table)
                          : table.keysSql,
                      table.follows}};
    for (const TCodeRef& ref : table.references)
        for (const TNamedRows* rows : {ref.merged, ref.rows})
            if (rows)
                rules.lookups.append({lookups()[rows->list], QLatin1String(rows->keyColumn), rows->sql});
    rules.lookups += table.lookups;
    rules.onField = [this, table, keyColumns](TargetField& field, fb::Query& source, bool& handled) {
        naturalKeyField(table, keyColumns, field, source, handled);
    };
    return rules;
}

const TCodeRef* TKombrix::TNaturalKeyTable::parent() const {
    for (const TCodeRef& ref : references)
        if (ref.parent)
            return &ref;
    return nullptr;
}

void TKombrix::naturalKeyField(const TNaturalKeyTable& table, const QStringList& keyColumns,
                               TargetField& field, fb::Query& source, bool& handled) {
    const QString& name = field.name();
    handled = true;
    if (table.field && table.field(field, source))
        return;
    handled = name == table.keyField; // left empty for a new main key
    // A row is recognised before its key is issued; one keyed by its parent alone on the parent's field,
    // which a new row then takes like any reference.
    const TCodeRef* parent = table.parent();
    const bool onParent = parent && table.keyField.isEmpty();
    const QString recognisedOn = onParent                ? QString::fromLatin1(parent->field)
                                 : table.recogniseOnCode ? table.code
                                                         : table.keyField;
    if (name == recognisedOn && (!recognisedAsNew(table, keyColumns, source) || !onParent))
        return;
    for (const TCodeRef& ref : table.references)
        if (name == QLatin1String(ref.field)) {
            handled = true;
            repoint(field, source, ref);
            return;
        }
    handled = handled || (table.orgUnits && repointOrgUnit(field, source)) ||
              (table.mapsIdentities && RepointToMainRow(*this, field, source));
}

// False when the main database knows the row, or the row is left out: a row under a parent is known by its
// parent's main key with its own key, and has nothing to hang under without that parent.
bool TKombrix::recognisedAsNew(const TNaturalKeyTable& table, const QStringList& keyColumns,
                               fb::Query& source) {
    const QString own = table.sourceKey ? table.sourceKey(source) : naturalKeyOf(source, keyColumns);
    const TCodeRef* parent = table.parent();
    if (!parent) {
        if (!KeyList.Find(own))
            return true;
        naturalKeyKnown(table, source);
        return false;
    }
    TLookupList* found = findReferenced(source, *parent);
    if (!found) {
        TableImport.SkipRecord(true);
        return false;
    }
    const QVariant parentKey = found->GetValue(1);
    if (KeyList.Find(naturalKey({valueText(parentKey), own}))) {
        naturalKeyKnown(table, source, {{QString::fromLatin1(parent->field), parentKey}});
        return false;
    }
    if (parent->parentsAfter) {
        const QVariant day = found->GetValue(2);
        if (fb::isNull(day) || day.toDate() <= parent->parentsAfter()) {
            TableImport.SkipRecord(true);
            return false;
        }
    }
    return true;
}

void TKombrix::naturalKeyKnown(const TNaturalKeyTable& table, fb::Query& source, const TKeyValues& parent) {
    if (table.compared) {
        // Under a parent the main row is picked by its parent's main key too.
        TKeyValues match = parent;
        const QString& by = table.compareBy.isEmpty() ? table.keyField : table.compareBy;
        QVariant id;
        if (!by.isEmpty()) {
            id = !table.search.sql.isEmpty() ? findMainRow(table.search, source)
                 : table.compareBy.isEmpty() ? KeyList.GetValue(1)
                                             : source.field(table.compareBy);
            match.append({by, id});
        }
        const auto result = resolveExistingRow(source, comparisonOf(table.table), match);
        if (result == TConflictResult::Changed && table.changed)
            table.changed(source, id);
    } else if (table.onKnown) {
        table.onKnown(source);
    } else {
        TableImport.SkipRecord(true);
    }
}

// The list positioned on the main row the reference names; none when the main database lacks it.
TLookupList* TKombrix::findReferenced(const fb::Query& source, const TCodeRef& ref) {
    if (ref.merged) {
        TLookupList& merged = *lookups()[ref.merged->list];
        if (merged.Find(valueText(source.field(QLatin1String(ref.field)))))
            return &merged;
    }
    TLookupList& rows = *lookups()[ref.rows->list];
    const QString key = ref.key ? ref.key(source)
                                : naturalKeyOf(source, QString::fromLatin1(ref.name).split(QLatin1Char(',')));
    return rows.Find(key) ? &rows : nullptr;
}

// Points the field at the main row its reference names; the reference says what it gets when the main
// database lacks that row.
void TKombrix::repoint(TargetField& field, const fb::Query& source, const TCodeRef& ref) {
    if (ref.keepsNone) {
        const QVariant own = source.field(field.name());
        if (!fb::isNull(own) && own.toLongLong() == -1) {
            field.setValue(-1);
            return;
        }
    }
    if (TLookupList* found = findReferenced(source, ref)) {
        field.setValue(found->GetValue(1));
        return;
    }
    switch (ref.missing) {
    case TMissing::DropRow:
        TableImport.SkipRecord(true);
        break;
    case TMissing::Null:
        break;
    case TMissing::None:
        field.setValue(-1);
        break;
    }
}

TLookupQuery patientsByCode(TKombrix& merge) {
    return {&merge.Lookup1, QStringLiteral("PACIENT"),
            QStringLiteral("select PACIENT, ID_PACIENT from PACIENT")};
}

bool TKombrix::patientField(TargetField& target, const fb::Query& source) {
    if (target.name() != QLatin1String("ID_PACIENT"))
        return false;
    takeOrSkip(Lookup1, field(source, "PACIENT"), target.table(), {{"ID_PACIENT", 1}});
    return true;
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
