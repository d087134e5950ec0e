#pragma once

#include "fb/Query.h"

#include <QHash>
#include <QString>
#include <QVariant>

// Finds the row of a database select whose natural-key column equals a given text, and gives its column
// values. The select is read once per opening and stays open until the list is closed or its transaction
// ends; a lookup then costs a hash probe however many rows the select returned. Of several rows with the
// same key, the first in the select's order wins.
class TLookupList {
public:
    // A list on the connection of `Transaction`, whose queries run in that transaction.
    explicit TLookupList(fb::Transaction& Transaction);
    ~TLookupList();
    TLookupList(const TLookupList&) = delete;
    TLookupList& operator=(const TLookupList&) = delete;

    // Remembers the key column (named exactly as the select names it) and appends Sql to the query's
    // text as a new line, then prepares it. The list must be closed before it gets its next select.
    void SetQuery(const QString& KeyField, const QString& Sql);
    // True when a row's key column reads exactly Key; that row becomes the current entry.
    bool Find(const QString& Key);
    // The current entry's value of the column at Index (0-based, select-list order). Raises when the
    // last Find found nothing.
    QVariant GetValue(int Index) const;
    // Drops the entries, closes the query, ends its transaction with a commit when it is active and
    // clears the query's text.
    void Close();
    // Commits the query's transaction when it is active, which also closes the query.
    void CommitTransaction();

private:
    bool isOpen() const;
    void open();
    int locate(const QString& key);

    fb::Transaction& transaction_;
    fb::Query query_;
    QString keyField_;
    int keyColumn_ = -1;
    quint64 openedIn_ = 0; // the transaction start the rows were read in
    bool open_ = false;
    QHash<QString, int> index_; // key text -> first row with it, over the rows indexed so far
    int indexed_ = 0;
    fb::Row current_;
    bool hasCurrent_ = false;
};
