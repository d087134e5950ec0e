#pragma once

#include "TLookupRows.h"

#include "fb/Query.h"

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
    // Rows of Follows written meanwhile by their column are read again one by one, not the whole select.
    // With Search, the select is never read whole: each key is looked for among the rows Search picks; with
    // Under, only its rows under the parents Under names are read, and they are kept for no other opening.
    void SetQuery(const QString& KeyField, const QString& Sql, const TFollowedTable& Follows = {},
                  const TKeySearch& Search = {}, const TUnderParents& Under = {});
    // True when a row's key column reads exactly Key; that row becomes the current entry.
    bool Find(const QString& Key);
    // The current entry's value of the column at Index (0-based, select-list order). Raises when the
    // last Find found nothing.
    QVariant GetValue(int Index) const;
    // Every row with the current entry's key, the current entry first; none when the last Find found
    // nothing.
    QVector<fb::Row> RowsOfKey() const;
    // The position of the select's column Name in its rows, -1 when it has none.
    int ColumnOf(const QString& Name) const { return query_.fieldIndex(Name); }
    // Drops the entries, closes the query, ends its transaction with a commit when it is active and
    // clears the query's text.
    void Close();
    // Commits the query's transaction when it is active, which also closes the query.
    void CommitTransaction();
    // Lets the list take the rows of an earlier opening of the same select from Cache, and leave its own
    // there, while nothing the select reads has been written. Cache outlives the list's use of it.
    void ShareRows(TLookupRowsCache& Cache) { cache_ = &Cache; }

private:
    bool isOpen() const;
    void open();
    std::shared_ptr<TLookupRows> read();
    QVector<fb::Row> readUnderParents();
    bool catchUp(TLookupRows& rows);
    std::shared_ptr<TLookupRows> take(fb::Query& query) const;
    std::shared_ptr<TLookupRows> searched(const QVariant& value);
    void forgetSearches();

    fb::Transaction& transaction_;
    fb::Query query_;
    QString keyField_;
    TFollowedTable follows_;
    fb::Query followed_; // the select's rows by a value of the followed column
    TLookupRowsCache* cache_ = nullptr;
    std::shared_ptr<TLookupRows> rows_;
    TKeySearch search_;
    TUnderParents under_;
    fb::Query searching_; // the select's rows that Search picks
    // The rows found for each value of the search, while nothing the select reads is written.
    QHash<QString, std::shared_ptr<TLookupRows>> found_;
    quint64 foundSince_ = 0;
    QSet<QString> searchReads_;
    quint64 openedIn_ = 0; // the transaction start the rows were taken up in
    fb::Row current_;
    bool hasCurrent_ = false;
    std::shared_ptr<TLookupRows> currentIn_; // the rows the current entry was found in, under currentKey_
    QString currentKey_;
};
