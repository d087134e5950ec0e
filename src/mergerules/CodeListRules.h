#pragma once

#include "ExistingRow.h"
#include "KeyTexts.h"

#include "mergefw/ValueText.h"

// A code list is recognised in the main database by its natural key alone: its code or name, or a few
// columns of its own. A row the main database already knows is dropped, as a rule with a log line, and its
// source row keeps no link to the main row; any other row is inserted under a new main key.
struct TKombrix::TCodeList {
    QString caption;
    QString table;
    QString sourceSql;
    QString keyField{}; // none: no key is issued and every column is copied
    bool journalMap = false;
    // The column the natural keys are looked up in; by default also the one key column.
    QString code;
    // The row is looked up when its code is filled instead of its key (a table without a key has no other
    // choice).
    bool recogniseOnCode = false;
    // The columns whose texts make the natural key (naturalKeyOf), the same on both sides; by default the
    // code.
    QStringList keyColumns{};
    // The main database's natural keys (naturalKeySql), in the column `code`, with the row's key in column 1;
    // by default those of keyColumns over the table itself.
    QString mainKeysSql{};
    // What becomes of a row the main database knows: compared with its main row (comparisonOf the table), or
    // else given to onKnown; by default it is dropped with a log line.
    bool compared = false;
    std::function<void(fb::Query& source)> onKnown{};
};
