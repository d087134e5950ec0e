#pragma once

#include "fb/Database.h"
#include "fb/Statement.h"

#include <QHash>
#include <QSet>
#include <map>
#include <memory>

// The rows of one lookup select with the index of their key column. A merge opens the same selects again
// for every table and every batch of records; the rows read once serve every later opening for as long as
// nothing the select reads has been written, and so does the index built over them.
struct TLookupRows {
    QVector<fb::Row> rows;
    int keyColumn = -1;
    QHash<QString, int> index; // key text -> first row with it, over the rows indexed so far
    int indexed = 0;
    quint64 readAt = 0;   // the connection's write stamp when the rows were read
    QSet<QString> reads;  // the names the select mentions, tables among them

    // The row whose key column reads exactly Key; -1 when none does. Of several, the first in the select's
    // order.
    int locate(const QString& key);
};

// The lookup rows read on each connection, by select and key column.
class TLookupRowsCache {
public:
    // The rows read for Sql on Database, when nothing they come from has been written since.
    std::shared_ptr<TLookupRows> current(const fb::Database& Database, const QString& Sql,
                                         const QString& KeyField) const;
    void keep(const fb::Database& Database, const QString& Sql, const QString& KeyField,
              std::shared_ptr<TLookupRows> Rows);

private:
    using Key = std::tuple<const fb::Database*, QString, QString>;
    std::map<Key, std::shared_ptr<TLookupRows>> rows_;
};
