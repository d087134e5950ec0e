#include "TLookupList.h"

#include <stdexcept>

TLookupList::TLookupList(fb::Transaction& Transaction)
    : transaction_(Transaction), query_(Transaction.database(), Transaction) {}

TLookupList::~TLookupList() {
    try {
        Close();
    } catch (const std::exception&) {
        // The connection is going away with its owner; the engine ends the transaction with it.
    }
}

void TLookupList::SetQuery(const QString& KeyField, const QString& Sql) {
    keyField_ = KeyField;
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
    rows_ = cache_ ? cache_->current(database, query_.sql(), keyField_) : nullptr;
    if (!rows_) {
        rows_ = read();
        if (cache_)
            cache_->keep(database, query_.sql(), keyField_, rows_);
    }
    openedIn_ = transaction_.starts();
}

std::shared_ptr<TLookupRows> TLookupList::read() {
    auto rows = std::make_shared<TLookupRows>();
    rows->readAt = transaction_.database().writes().stamp();
    rows->reads = fb::WriteLog::namesIn(query_.sql());
    query_.open();
    // The key column is told apart from the others by its exact name, as the select spells it.
    for (int i = 0; i < query_.fieldCount(); ++i)
        if (query_.fieldName(i) == keyField_)
            rows->keyColumn = i;
    rows->rows = query_.takeRows();
    return rows;
}

bool TLookupList::Find(const QString& Key) {
    hasCurrent_ = false;
    current_.clear();
    if (!isOpen())
        open();
    if (rows_->keyColumn < 0)
        throw fb::Error(QStringLiteral("Pole %1 nebylo nalezeno.").arg(keyField_));
    const int row = rows_->locate(Key);
    if (row < 0)
        return false;
    current_ = rows_->rows.at(row);
    hasCurrent_ = true;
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

void TLookupList::Close() {
    hasCurrent_ = false;
    current_.clear();
    rows_.reset();
    query_.close();
    if (transaction_.active())
        transaction_.commit();
    query_.setSql(QString());
}

void TLookupList::CommitTransaction() {
    if (!transaction_.active())
        return;
    transaction_.commit();
    rows_.reset();
    query_.close();
}
