#include "TLookupList.h"

#include "ValueText.h"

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
    open_ = false;
    if (!transaction_.active())
        transaction_.start();
    query_.prepare();
}

bool TLookupList::isOpen() const {
    return open_ && transaction_.active() && transaction_.starts() == openedIn_;
}

void TLookupList::open() {
    if (!transaction_.active())
        transaction_.start();
    query_.open();
    openedIn_ = transaction_.starts();
    open_ = true;
    index_.clear();
    indexed_ = 0;
    keyColumn_ = -1;
    // The key column is told apart from the others by its exact name, as the select spells it.
    for (int i = 0; i < query_.fieldCount(); ++i)
        if (query_.fieldName(i) == keyField_)
            keyColumn_ = i;
}

int TLookupList::locate(const QString& key) {
    const auto known = index_.constFind(key);
    if (known != index_.constEnd())
        return known.value();
    // Index further rows only as far as this key needs; a row never displaces an earlier one.
    while (indexed_ < query_.recordCount()) {
        const int row = indexed_++;
        query_.seek(row);
        const QVariant value = query_.field(keyColumn_);
        if (fb::isNull(value))
            continue;
        const QString text = valueText(value);
        if (!index_.contains(text))
            index_.insert(text, row);
        if (text == key)
            return row;
    }
    return -1;
}

bool TLookupList::Find(const QString& Key) {
    hasCurrent_ = false;
    current_.clear();
    if (!isOpen())
        open();
    if (keyColumn_ < 0)
        throw fb::Error(QStringLiteral("Pole %1 nebylo nalezeno.").arg(keyField_));
    const int row = locate(Key);
    if (row < 0)
        return false;
    query_.seek(row);
    current_.resize(query_.fieldCount());
    for (int i = 0; i < current_.size(); ++i)
        current_[i] = query_.field(i);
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
    index_.clear();
    open_ = false;
    query_.close();
    if (transaction_.active())
        transaction_.commit();
    query_.setSql(QString());
}

void TLookupList::CommitTransaction() {
    if (!transaction_.active())
        return;
    transaction_.commit();
    open_ = false;
    query_.close();
}
