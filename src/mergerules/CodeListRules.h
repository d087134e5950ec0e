#pragma once

#include "TKombrix.h"

#include "mergefw/ValueText.h"

// A code list is recognised in the main database by its code or name alone. A row the main database
// already knows is dropped, as a rule with a log line, and its source row keeps no link to the main row;
// any other row is inserted under a new main key.
struct TKombrix::TCodeList {
    QString caption;
    QString table;
    QString sourceSql;
    QString keyField{}; // none: no key is issued and every column is copied
    bool journalMap = false;
    // The column that names a row, in the source and in the main database's natural keys.
    QString code;
    // The row is looked up when its code is filled instead of its key (a table without a key has no other
    // choice).
    bool recogniseOnCode = false;
    // The main database's natural keys, in the column `code`; by default the table's code column.
    QString mainKeysSql{};
    // The source row's natural key; by default its code as text.
    QString (*sourceKey)(const fb::Query& source) = nullptr;
    // What becomes of a row the main database knows; by default it is dropped with a log line.
    std::function<void(fb::Query& source)> onKnown{};
};

// The texts of the named source columns joined by Separator, a Null giving the empty text: the source side
// of a natural key that the main database joins from columns wrapped in snvl.
inline QString joinedTexts(const fb::Query& source, const QStringList& columns,
                           const QString& separator = {}) {
    QStringList texts;
    for (const QString& column : columns)
        texts << valueText(source.field(column));
    return texts.join(separator);
}
