#include "NaturalKeyTable.h"

#include "Identities.h"

#include <algorithm>

// The one pattern of the tables whose rows the main database knows by a natural key: the code lists, the
// partners and patients with what hangs under them, the rows recognised by the codes of the patient,
// partner, stock card or document they belong to, the rows under a daily record and the organisation
// structure. A reference found by a code is written with the main database's own key, or the row is left
// out with a log line; it never keeps a source key that the main database may use for something else. The
// organisation rows, which both databases share by their keys, take the key an earlier step noted in the
// new-id column of the row they name, else keep theirs.

namespace {

// The main key a new-id reference names: the one noted for its row, else the source's own.
QVariant notedOrOwn(const fb::Query& source, const TCodeRef& ref) {
    const QVariant noted = source.field(QLatin1String(ref.newIdKey) + QStringLiteral("_NEW"));
    return fb::isNull(noted) ? source.field(QLatin1String(ref.field)) : noted;
}

// The source's rows of Table (aliased t) that its step reads, with the main key each new-id reference names.
QString withNewIds(const QString& table, const QVector<TCodeRef>& references) {
    QStringList columns, joins;
    for (const TCodeRef& ref : references) {
        if (!ref.newIdOf)
            continue;
        const QString alias = QStringLiteral("r") + QString::number(columns.size());
        columns << alias + QLatin1Char('.') + QLatin1String(ref.newIdKey) + QStringLiteral("_NEW");
        joins << QStringLiteral("%1join %2 %3 on t.%4 = %3.%5")
                     .arg(ref.optional ? QStringLiteral("left ") : QString(), QLatin1String(ref.newIdOf),
                          alias, QLatin1String(ref.field), QLatin1String(ref.newIdKey));
    }
    return QStringLiteral("select %1, t.* from %2 t %3")
               .arg(columns.join(QStringLiteral(", ")), table, joins.join(QLatin1Char(' '))) +
           SourceRowsSql(table, TJoin::Where, QStringLiteral("t"));
}

QString keyText(const TKombrix::TKeyValues& values) {
    QStringList parts;
    for (const auto& [column, value] : values)
        parts << keyPartText(value);
    return naturalKey(parts);
}

} // namespace

TTableRules TKombrix::naturalKeyRules(const TNaturalKeyTable& table) {
    TTableRules rules;
    rules.caption = table.caption;
    rules.table = table.table;
    rules.keyField = table.keyField;
    rules.generator = table.keyField.isEmpty()    ? QString()
                      : table.generator.isEmpty() ? QStringLiteral("GEN_") + table.table
                                                  : table.generator;
    rules.journalMap = table.journalMap;
    rules.sourceSql = table.sourceSql.isEmpty() ? withNewIds(table.table, table.references) : table.sourceSql;
    if (table.notesNewIds) {
        rules.newIdColumns = table.keyField + QStringLiteral("_NEW");
        rules.afterSave = WriteNewIdAfterSave(rules.table, rules.keyField, rules.newIdColumns);
    }
    const QStringList keyColumns = table.keyColumns.isEmpty() ? QStringList{table.code} : table.keyColumns;
    const QString keyColumn = table.keyField.isEmpty() ? QString() : QStringLiteral(", ") + table.keyField;
    rules.lookups = {{&KeyList, table.code,
                      table.keysSql.isEmpty()
                          ? QStringLiteral("select %1 as %2%3 from %4")
                                .arg(naturalKeySql(keyColumns), table.code, keyColumn, table.table)
                          : table.keysSql,
                      table.follows, table.keySearch, table.keysUnder}};
    for (const TCodeRef& ref : table.references)
        appendLookupsOf(ref, rules.lookups);
    rules.lookups += table.lookups;
    // A row is recognised before its key is issued; one keyed by its parent alone on the parent's field,
    // which a new row then takes like any reference.
    const TCodeRef* parent = table.parent();
    const bool onParent = parent && table.keyField.isEmpty();
    const TRecognition recognition{onParent                ? QString::fromLatin1(parent->field)
                                   : table.recogniseOnCode ? table.code
                                                           : table.keyField,
                                   onParent};
    rules.onField = [this, table, keyColumns, recognition](TargetField& field, fb::Query& source,
                                                           bool& handled) {
        naturalKeyField(table, keyColumns, recognition, field, source, handled);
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
                               const TRecognition& recognition, TargetField& field, fb::Query& source,
                               bool& handled) {
    const QString& name = field.name();
    handled = true;
    if (resolveReference(table.resolved, field, source) || (table.field && table.field(field, source)))
        return;
    handled = name == table.keyField; // left empty for a new main key
    if (name == recognition.field && (!recognisedAsNew(table, keyColumns, source) || !recognition.onParent))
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
    QString key = table.sourceKey ? table.sourceKey(source) : keyText(keyValues(table, keyColumns, source));
    const TCodeRef* parent = table.parent();
    TKeyValues under; // the parent's field with the parent's main key
    if (parent) {
        const QVariant found = findReferenced(source, *parent);
        if (found.isNull()) {
            TableImport.SkipRecord(true);
            return false;
        }
        under = {{QString::fromLatin1(parent->field), found}};
        key = naturalKey({valueText(found), key});
    }
    // A row without a code is told from no other by it, however empty another row's code is; nor is a row
    // under a partner or patient without a code told by that empty code.
    if (namesNothing(key) || underUncodedRow(table, keyColumns, source) ||
        (table.keyedAtCompletion && CreatedSinceCompletion(source))) {
        const QVariant sameAs = rowKnownOtherwise(table, source);
        // Where only a natural key can say what becomes of a known row, a row without one is a row of its
        // own.
        if (!sameAs.isNull() && (table.compared || !table.onKnown)) {
            naturalKeyKnown(table, keyColumns, source, under, sameAs);
            return false;
        }
    } else if (KeyList.Find(key) && !onlyRowsOfOthers(table, source)) {
        naturalKeyKnown(table, keyColumns, source, under);
        return false;
    }
    if (table.onNew)
        table.onNew(source);
    return true;
}

// Whether the natural key holds the code of a partner or patient (a table whose step notes its main keys)
// that has none: such a key tells the row from no row of another one without a code. A row under a parent is
// told by its parent's main key, and one without a key of its own has nothing else to be known by.
bool TKombrix::underUncodedRow(const TNaturalKeyTable& table, const QStringList& keyColumns,
                               const fb::Query& source) {
    if (table.sourceKey || table.keyField.isEmpty() || table.parent())
        return false;
    return std::any_of(keyColumns.cbegin(), keyColumns.cend(), [&](const QString& column) {
        const TTableDeclaration* named = column == table.table ? nullptr : IdentityOf(column);
        return named && namesNothing(naturalKeyOf(source, {column})) &&
               hasSourceColumn(column, named->identity.key + QStringLiteral("_NEW"));
    });
}

// Whether every main row KeyList found was inserted by this run from another source row, or taken for one,
// which this one only resembles (two payments at one moment, two records of a day without a time): it is none
// of them.
bool TKombrix::onlyRowsOfOthers(const TNaturalKeyTable& table, const fb::Query& source) const {
    const int column = table.keyField.isEmpty() ? -1 : KeyList.ColumnOf(table.keyField);
    const int sourceKey = table.keyField.isEmpty() ? -1 : source.fieldIndex(table.keyField);
    if (column < 0 || sourceKey < 0)
        return false;
    const QString own = valueText(source.field(sourceKey));
    const QVector<fb::Row> rows = KeyList.RowsOfKey();
    return std::all_of(rows.cbegin(), rows.cend(), [&](const fb::Row& row) {
        const QVariant from = TableImport.InsertedFrom(table.table, row.value(column));
        return from.isValid() && valueText(from) != own;
    });
}

// The main row a source row is when its natural key cannot tell: one its computer created since the last
// completion says what its columns createdAs say; any other has the key both databases share since then.
QVariant TKombrix::rowKnownOtherwise(const TNaturalKeyTable& table, const fb::Query& source) {
    if (table.keyField.isEmpty())
        return {};
    if (CreatedSinceCompletion(source))
        return table.createdAs.isEmpty() ? QVariant()
                                         : createdRowFound(table.table, table.keyField,
                                                           keyValues(table, table.createdAs, source), source);
    return lowestMainKey(
        QStringLiteral("select %1 from %2 where %1 = :KEY_").arg(table.keyField, table.table),
        {{QStringLiteral("KEY_"), source.field(table.keyField)}});
}

// The main row of Table that says what Values say, for a source row created since the last completion; Null
// when there is none, or when this run inserted it from another source row, which this one only resembles.
QVariant TKombrix::createdRowFound(const QString& table, const QString& keyField, const TKeyValues& values,
                                   const fb::Query& source) {
    TKeyValues params;
    QStringList conditions;
    for (const auto& [column, value] : values)
        conditions << sameValue(column, column, value, params);
    const QVariant found = lowestMainKey(QStringLiteral("select %1 from %2 where %3")
                                             .arg(keyField, table, conditions.join(QStringLiteral(" and "))),
                                         params);
    const QVariant from = found.isNull() ? QVariant() : TableImport.InsertedFrom(table, found);
    return from.isValid() && valueText(from) != valueText(source.field(keyField)) ? QVariant() : found;
}

// The values of the natural key's columns in the source row, a new-id reference's as the main database
// knows it.
TKombrix::TKeyValues TKombrix::keyValues(const TNaturalKeyTable& table, const QStringList& keyColumns,
                                         const fb::Query& source) {
    TKeyValues values;
    for (const QString& column : keyColumns) {
        const auto ref =
            std::find_if(table.references.cbegin(), table.references.cend(),
                         [&](const TCodeRef& r) { return r.newIdOf && column == QLatin1String(r.field); });
        values.append(
            {column, ref == table.references.cend() ? source.field(column) : notedOrOwn(source, *ref)});
    }
    return values;
}

void TKombrix::naturalKeyKnown(const TNaturalKeyTable& table, const QStringList& keyColumns,
                               fb::Query& source, const TKeyValues& parent, const QVariant& mainKey) {
    if (table.compared) {
        // Under a parent the main row is picked by its parent's main key too.
        TKeyValues match = table.pickedByKey ? keyValues(table, keyColumns, source) : parent;
        const QString& by = table.compareBy.isEmpty() ? table.keyField : table.compareBy;
        QVariant id = mainKey;
        if (id.isValid()) {
            match = {{table.keyField, id}};
        } else if (!table.pickedByKey && !by.isEmpty()) {
            id = !table.search.sql.isEmpty() ? findMainRow(table.search, source)
                 : table.compareBy.isEmpty() ? KeyList.GetValue(1)
                                             : source.field(table.compareBy);
            match.append({by, id});
        }
        const auto result =
            resolveExistingRow(source, comparisonOf(table.table), match, mainValues(table.resolved, source));
        if (result == TConflictResult::Changed && table.changed)
            table.changed(source, id);
        else if (result == TConflictResult::Identical && table.same && !Unmarked(source))
            table.same(source, id);
    } else if (table.onKnown) {
        table.onKnown(source);
    } else {
        TableImport.SkipRecord(true);
    }
    // What refers to this row in later steps refers to the main row.
    if (table.notesNewIds && (mainKey.isValid() || table.mainKeyColumn >= 0))
        noteMainKey(table.table, table.keyField, source,
                    mainKey.isValid() ? mainKey : KeyList.GetValue(table.mainKeyColumn));
}

void TKombrix::appendLookupsOf(const TCodeRef& ref, QVector<TLookupQuery>& queries) {
    for (const TNamedRows* rows : {ref.merged, ref.rows, ref.keyRows})
        // Two references may find in the same rows; a list is read once.
        if (rows && std::none_of(queries.begin(), queries.end(),
                                 [&](const TLookupQuery& q) { return q.list == lookups()[rows->list]; }))
            queries.append(
                {lookups()[rows->list], QLatin1String(rows->keyColumn), rows->sql, {}, rows->search});
}

// The main key of the row the reference names, with List positioned on it where a code found it; Null when
// the main database lacks it.
QVariant TKombrix::findReferenced(const fb::Query& source, const TCodeRef& ref, TLookupList** list) {
    TLookupList* found = nullptr;
    if (ref.merged && lookups()[ref.merged->list]->Find(valueText(source.field(QLatin1String(ref.field)))))
        found = lookups()[ref.merged->list];
    TLookupList& rows = *lookups()[ref.rows->list];
    const QString key = ref.key ? ref.key(*this, ref, source)
                                : naturalKeyOf(source, QString::fromLatin1(ref.name).split(QLatin1Char(',')));
    // A row without a code is told from no other by it: it is the row the merge mapped its key to, never one
    // whose code is empty too.
    if (!found && namesNothing(key))
        return ref.key
                   ? QVariant()
                   : uncodedRow(QLatin1String(ref.rows->keyColumn), source.field(QLatin1String(ref.field)));
    if (!found && rows.Find(key))
        found = &rows;
    if (list)
        *list = found;
    return found ? found->GetValue(1) : QVariant();
}

// Points the field at the main row its reference names; the reference says what it gets when the main
// database lacks that row.
void TKombrix::repoint(TargetField& field, const fb::Query& source, const TCodeRef& ref) {
    if (ref.newIdOf) {
        field.setValue(notedOrOwn(source, ref));
        return;
    }
    if (ref.keepsNone) {
        const QVariant own = source.field(field.name());
        if (!fb::isNull(own) && own.toLongLong() == -1) {
            field.setValue(-1);
            return;
        }
    }
    TLookupList* found = nullptr;
    if (const QVariant key = findReferenced(source, ref, &found); !key.isNull()) {
        field.setValue(key);
        for (const auto& [column, index] : ref.takes)
            if (found)
                field.table().setField(QLatin1String(column), found->GetValue(index));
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

QVariant TKombrix::codedRow(const TNamedRows& byCode, const QString& table, const QVariant& code,
                            const QVariant& sourceKey) {
    return codedRow(*lookups()[byCode.list], table, code, sourceKey);
}

TLookupQuery patientsByCode(TKombrix& merge) {
    return {&merge.Lookup1, QStringLiteral("PACIENT"),
            codesSql(QStringLiteral("PACIENT"), QStringLiteral("ID_PACIENT"))};
}

bool TKombrix::patientField(TargetField& target, const fb::Query& source) {
    if (target.name() != QLatin1String("ID_PACIENT"))
        return false;
    assignPatient(target, source, Lookup1);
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
