#pragma once

#include "ExistingRow.h"

// What one table recognised by a natural key says; everything else is the same for all of them. The
// table is keyed by ID_ + its name, issued from GEN_ + its name.
struct TKombrix::TKeyedTable {
    QString caption; // of the step and of the comparison
    QString table;
    QString sourceSql;
    // The main database's natural keys (naturalKeySql), in a column named as the table, and the source
    // columns whose texts make the same key (naturalKeyOf).
    QString keysSql;
    QStringList keyColumns;
    QVector<TLookupQuery> lookups{}; // besides the natural keys
    // Decides the table's own fields; false for a field that is copied.
    std::function<bool(TargetField& field, fb::Query& source)> field{};
    bool orgUnits = false;
    // How the main row of a known source row is found; it is compared as comparisonOf the table says.
    TMainRowSearch search;
    // After a main row took the source's values.
    std::function<void(fb::Query& source, const QVariant& id)> changed{};
    bool journalMap = true;
};
