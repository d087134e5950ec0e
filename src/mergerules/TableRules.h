#pragma once

#include "mergefw/TImportTable.h"
#include "mergefw/TLookupList.h"

#include <QString>
#include <QVector>
#include <functional>

// A lookup list a table step opens on the main database for the time of the table.
struct TLookupQuery {
    TLookupList* list;
    QString keyField;
    QString sql;
    // The step's own table, when the select reads it: the rows the step writes are read again alone.
    TFollowedTable follows{};
    // For a select of many rows of which a step looks for few: the rows of each key are searched for.
    TKeySearch search{};
    // For a select of the rows under parents too many to read whole: only those under the source rows'
    // parents are read.
    TUnderParents under{};
};

// What one table step of the merge says about its table; everything else is the same for every table.
struct TTableRules {
    QString caption; // empty: a further run of the step begun by the run before
    QString table;
    QStringList fieldMap;                       // "TARGET=SOURCE" entries
    QVector<QPair<QString, QVariant>> defaults; // values for fields still Null after copying
    QVector<TLookupQuery> lookups;
    QString newIdColumns; // added to the source table before it is read ("A,B")
    QString sourceSql;
    TImportTable::FieldHook onField;
    std::function<void(fb::Table&)> afterSave; // none: the step has no after-save event
    QString generator;
    QString keyField;
    bool journalMap = false;
    QString excludedFields;
};
