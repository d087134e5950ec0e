#pragma once

#include "fb/Database.h"
#include "fb/Statement.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The rows of one lookup select with the index of their key column. A merge opens the same selects again
// for every table and every batch of records; the rows read once serve every later opening for as long as
// nothing the select reads has been written, and so does the index built over them.
struct TLookupRows {
    QVector<fb::Row> rows;
    int keyColumn = -1;
    QHash<QString, int> index; // key text -> first row with it, over the rows indexed so far
    int indexed = 0;
    quint64 readAt = 0;  // the connection's write stamp when the rows were read
    QSet<QString> reads; // the names the select mentions, tables among them

    // The row whose key column reads exactly Key; -1 when none does. Of several, the first in the select's
    // order.
    int locate(const QString& key);
    // Every row whose key column reads exactly Key, in the select's order.
    QVector<int> locateAll(const QString& key);
    // Puts Current, the rows the select gives now whose column Column holds Value, in place of those it
    // gave when read: in their places, and any further ones after the last row.
    void replace(int column, const QVariant& value, const QVector<fb::Row>& current);

private:
    // Indexes the next row; its key text, none for a row with no key.
    std::optional<QString> indexNext();
    void forget(int row);
    QHash<QString, QVector<int>> further_;  // key text -> the rows after the first with it, indexed so far
    QHash<QString, QVector<int>> byColumn_; // the rows by their values of the column replaced by
    int byColumnOf_ = -1;
};

// A table a lookup select reads whose rows can be read again one by one when only some of them were
// written: Column, named as the select names it, gives the table's rows by their values of it.
struct TFollowedTable {
    QString table;
    QString column;
};

// A select too large to read whole for the few keys a step looks for: each key is looked for among the rows
// Condition picks, a condition over the select's columns (aliased S) with the parameter :V, whose value
// Value takes from the key. Condition must pick every row whose key may equal the key given, and should
// pick few others; an index of the table the select reads should serve it. A key Value gives no value for
// is looked for in the whole select.
struct TKeySearch {
    QString condition;
    std::function<std::optional<QVariant>(const QString& key)> value;
};

// A select of the rows under parents whose column in the table has no index, too large to read whole for the
// few parents a step's rows name: it is read only for the rows under the parents of Table, keyed by Key,
// whose key Keys gives (the keys of the step's source rows; Nulls and repeats are ignored), or which the
// condition Also over Table picks. Column, of the select (aliased S), holds the parent's main key.
struct TUnderParents {
    QString column;
    QString table;
    QString key;
    QString also;
    std::function<QVector<QVariant>()> keys;
};

// The lookup rows read on each connection, by select and key column, as many rows as RowBudget, so that what
// a merge keeps does not grow with the main database beyond the selects in use: the rows of the selects
// opened fewest times are let go first, of those the rows used longest ago, so that a select that table
// after table opens (the patients by their code) stays while those that one table opens come and go. Rows
// let go are read again when they are wanted again.
class TLookupRowsCache {
public:
    static constexpr qsizetype kRowBudget = 250'000;
    explicit TLookupRowsCache(qsizetype RowBudget = kRowBudget) : budget_(RowBudget) {}

    // The rows read for Sql on Database, current or not.
    std::shared_ptr<TLookupRows> kept(const fb::Database& Database, const QString& Sql,
                                      const QString& KeyField);
    void keep(const fb::Database& Database, const QString& Sql, const QString& KeyField,
              std::shared_ptr<TLookupRows> Rows);

private:
    using Key = std::tuple<const fb::Database*, QString, QString>;
    struct TKept {
        std::shared_ptr<TLookupRows> rows;
        quint64 used = 0;
        quint64 opened = 0;
    };
    void letGoBeyondBudget();
    std::map<Key, TKept> rows_;
    quint64 uses_ = 0;
    qsizetype budget_;
};
