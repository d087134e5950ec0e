#include "TLookupList.h"

#include "ValueText.h"

#include "fb/Table.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Rows written since the rows were read are read again one by one while that is clearly less work than
// reading the whole select: a row by its key costs about as much as this many rows of a whole read.
constexpr int kRowsPerSingleRead = 16;

// The engine takes at most this many values in one list of "in".
constexpr qsizetype kValuesPerList = 1500;
// Parents' keys bound in one read of the rows under them; each read passes over the whole table once.
constexpr qsizetype kParentsPerRead = 3 * kValuesPerList;

} // namespace

TLookupList::TLookupList(fb::Transaction& Transaction)
    : transaction_(Transaction), query_(Transaction.database(), Transaction),
      followed_(Transaction.database(), Transaction), searching_(Transaction.database(), Transaction) {}

TLookupList::~TLookupList() {
    try {
        Close();
    } catch (const std::exception&) {
        // The connection is going away with its owner; the engine ends the transaction with it.
    }
}

void TLookupList::SetQuery(const QString& KeyField, const QString& Sql, const TFollowedTable& Follows,
                           const TKeySearch& Search, const TUnderParents& Under) {
    keyField_ = KeyField;
    under_ = Under;
    follows_ = Follows;
    followed_.setSql(QString());
    search_ = Search;
    searching_.setSql(QString());
    forgetSearches();
    const QString text = query_.sql().isEmpty() ? Sql : query_.sql() + QLatin1Char('\n') + Sql;
    query_.setSql(text);
    rows_.reset();
    if (!transaction_.active())
        transaction_.start();
    query_.prepare();
}

bool TLookupList::isOpen() const {
    return rows_ && transaction_.active() && transaction_.starts() == openedIn_;
}

void TLookupList::open() {
    if (!transaction_.active())
        transaction_.start();
    const fb::Database& database = transaction_.database();
    // Rows under some parents are not the select's rows for any other opening.
    TLookupRowsCache* const cache = under_.keys ? nullptr : cache_;
    rows_ = cache ? cache->kept(database, query_.sql(), keyField_) : nullptr;
    if (rows_ && !catchUp(*rows_))
        rows_.reset();
    if (!rows_) {
        rows_ = read();
        if (cache)
            cache->keep(database, query_.sql(), keyField_, rows_);
    }
    openedIn_ = transaction_.starts();
}

std::shared_ptr<TLookupRows> TLookupList::read() {
    const quint64 stamp = transaction_.database().writes().stamp();
    std::shared_ptr<TLookupRows> rows;
    if (under_.keys) {
        rows = take(query_); // the prepared select names the columns
        rows->rows = readUnderParents();
    } else {
        query_.open();
        rows = take(query_);
    }
    rows->readAt = stamp;
    rows->reads = fb::WriteLog::namesIn(query_.sql());
    return rows;
}

std::shared_ptr<TLookupRows> TLookupList::take(fb::Query& query) const {
    auto rows = std::make_shared<TLookupRows>();
    // The key column is told apart from the others by its exact name, as the select spells it.
    for (int i = 0; i < query.fieldCount(); ++i)
        if (query.fieldName(i) == keyField_)
            rows->keyColumn = i;
    rows->rows = query.takeRows();
    return rows;
}

// The select's rows under the parents of the keys given and those Also picks, each parent in one part of
// bound keys. The parents are picked by their table's indexes; the rows are joined to them by expressions,
// which no index serves, so that the engine reads the table once per part and matches each row against the
// parents it holds, not each row against every key.
QVector<fb::Row> TLookupList::readUnderParents() {
    QVector<QVariant> keys;
    QSet<QString> named;
    const auto add = [&](const QVariant& key) {
        if (!fb::isNull(key) && !named.contains(valueText(key))) {
            named.insert(valueText(key));
            keys << key;
        }
    };
    for (const QVariant& key : under_.keys())
        add(key);
    fb::Query part(transaction_.database(), transaction_);
    if (!under_.also.isEmpty()) {
        part.setSql(QStringLiteral("select %1 from %2 where %3")
                        .arg(fb::identifier(under_.key), fb::identifier(under_.table), under_.also));
        part.open();
        for (const fb::Row& row : part.takeRows())
            add(row.at(0));
    }
    QVector<fb::Row> rows;
    for (qsizetype from = 0; from < keys.size(); from += kParentsPerRead) {
        const QVector<QVariant> chunk = keys.mid(from, kParentsPerRead);
        QStringList lists;
        for (qsizetype at = 0; at < chunk.size(); at += kValuesPerList)
            lists << QStringLiteral("%1 in (%2)")
                         .arg(fb::identifier(under_.key),
                              QStringList(std::min(kValuesPerList, chunk.size() - at), QStringLiteral("?"))
                                  .join(QLatin1Char(',')));
        part.setSql(
            QStringLiteral("select S.* from (\n%1\n) S join (select %2 from %3 where %4) P (PARENT_KEY_) "
                           "on P.PARENT_KEY_ + 0 = S.%5 + 0")
                .arg(query_.sql(), fb::identifier(under_.key), fb::identifier(under_.table),
                     lists.join(QStringLiteral(" or ")), fb::identifier(under_.column)));
        for (int position = 0; position < chunk.size(); ++position)
            part.setParam(position, chunk.at(position));
        part.open();
        rows += part.takeRows();
    }
    return rows;
}

// The rows the search picks for Value, found once for each value while nothing the select reads is written;
// any write drops them all, as it may have made any of them stale.
std::shared_ptr<TLookupRows> TLookupList::searched(const QVariant& value) {
    if (!transaction_.active())
        transaction_.start();
    const fb::WriteLog& writes = transaction_.database().writes();
    if (searching_.sql().isEmpty()) {
        searching_.setSql(
            QStringLiteral("select * from (\n%1\n) S where %2").arg(query_.sql(), search_.condition));
        searchReads_ = fb::WriteLog::namesIn(query_.sql());
    }
    if (writes.writtenSince(foundSince_, searchReads_))
        forgetSearches();
    // A Null value is told from the empty text.
    const QString searchedFor = fb::isNull(value) ? QString() : QStringLiteral("=") + valueText(value);
    std::shared_ptr<TLookupRows>& rows = found_[searchedFor];
    if (!rows) {
        searching_.setParam(QStringLiteral("V"), value);
        searching_.open();
        rows = take(searching_);
    }
    return rows;
}

void TLookupList::forgetSearches() {
    found_.clear();
    foundSince_ = transaction_.database().writes().stamp();
}

// True when Rows are current: nothing they come from has been written since they were read, or only rows
// of the followed table, which are then read again.
bool TLookupList::catchUp(TLookupRows& rows) {
    const fb::WriteLog& writes = transaction_.database().writes();
    if (!writes.writtenSince(rows.readAt, rows.reads))
        return true;
    const int column = query_.fieldIndex(follows_.column);
    if (follows_.table.isEmpty() || column < 0 ||
        writes.writtenSince(rows.readAt, rows.reads, follows_.table))
        return false;
    const auto written = writes.rowsWrittenSince(rows.readAt, follows_.table, follows_.column);
    if (!written || written->size() * kRowsPerSingleRead > rows.rows.size())
        return false;
    const quint64 stamp = writes.stamp();
    if (followed_.sql().isEmpty())
        followed_.setSql(QStringLiteral("select * from (\n%1\n) FOLLOWED where FOLLOWED.%2 = ?")
                             .arg(query_.sql(), fb::identifier(follows_.column)));
    QSet<QString> done;
    for (const QVariant& value : *written) {
        if (fb::isNull(value) || done.contains(valueText(value)))
            continue;
        done.insert(valueText(value));
        followed_.setParam(0, value);
        followed_.open();
        rows.replace(column, value, followed_.takeRows());
    }
    rows.readAt = stamp;
    return true;
}

bool TLookupList::Find(const QString& Key) {
    hasCurrent_ = false;
    current_.clear();
    currentIn_.reset();
    const std::optional<QVariant> searchedFor = search_.value ? search_.value(Key) : std::nullopt;
    if (!searchedFor && !isOpen())
        open();
    std::shared_ptr<TLookupRows> rows = searchedFor ? searched(*searchedFor) : rows_;
    if (rows->keyColumn < 0)
        throw fb::Error(QStringLiteral("Pole %1 nebylo nalezeno.").arg(keyField_));
    const int row = rows->locate(Key);
    if (row < 0)
        return false;
    current_ = rows->rows.at(row);
    hasCurrent_ = true;
    currentIn_ = rows;
    currentKey_ = Key;
    return true;
}

QVariant TLookupList::GetValue(int Index) const {
    if (!hasCurrent_)
        throw std::runtime_error(QStringLiteral("Nebyl nalezen aktuální záznam...").toStdString());
    if (Index < 0 || Index >= current_.size())
        throw std::out_of_range(
            QStringLiteral("Sloupec %1 v nalezeném záznamu neexistuje.").arg(Index).toStdString());
    return current_[Index];
}

QVector<fb::Row> TLookupList::RowsOfKey() const {
    QVector<fb::Row> found;
    if (hasCurrent_)
        for (const int row : currentIn_->locateAll(currentKey_))
            found << currentIn_->rows.at(row);
    return found;
}

void TLookupList::Close() {
    hasCurrent_ = false;
    current_.clear();
    currentIn_.reset();
    rows_.reset();
    forgetSearches();
    query_.close();
    searching_.close();
    if (transaction_.active())
        transaction_.commit();
    query_.setSql(QString());
    followed_.setSql(QString());
    searching_.setSql(QString());
}

void TLookupList::CommitTransaction() {
    if (!transaction_.active())
        return;
    transaction_.commit();
    rows_.reset();
    query_.close();
    searching_.close();
}
