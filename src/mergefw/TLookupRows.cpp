#include "TLookupRows.h"

#include "ValueText.h"

#include <algorithm>

int TLookupRows::locate(const QString& key) {
    const auto known = index.constFind(key);
    if (known != index.constEnd())
        return known.value();
    // Index further rows only as far as this key needs; a row never displaces an earlier one.
    while (indexed < rows.size())
        if (indexNext() == key)
            return indexed - 1;
    return -1;
}

QVector<int> TLookupRows::locateAll(const QString& key) {
    const int first = locate(key);
    if (first < 0)
        return {};
    while (indexed < rows.size())
        indexNext();
    return QVector<int>{first} + further_.value(key);
}

std::optional<QString> TLookupRows::indexNext() {
    const int row = indexed++;
    if (rows.at(row).isEmpty())
        return std::nullopt; // a row gone since it was read
    const QVariant& value = rows.at(row).at(keyColumn);
    if (fb::isNull(value))
        return std::nullopt;
    const QString text = valueText(value);
    if (!index.contains(text))
        index.insert(text, row);
    else
        further_[text].append(row);
    return text;
}

void TLookupRows::replace(int column, const QVariant& value, const QVector<fb::Row>& current) {
    if (byColumnOf_ != column) {
        byColumn_.clear();
        for (int row = 0; row < rows.size(); ++row)
            if (!rows.at(row).isEmpty())
                byColumn_[valueText(rows.at(row).at(column))].append(row);
        byColumnOf_ = column;
    }
    QVector<int>& places = byColumn_[valueText(value)];
    for (int i = 0; i < places.size(); ++i) {
        const int row = places.at(i);
        const bool sameKey = i < current.size() &&
                             valueText(current.at(i).at(keyColumn)) == valueText(rows.at(row).at(keyColumn));
        if (!sameKey)
            forget(row);
        rows[row] = i < current.size() ? current.at(i) : fb::Row{};
    }
    for (auto i = places.size(); i < current.size(); ++i) {
        places.append(rows.size());
        rows.append(current.at(i));
    }
    places.resize(std::min(places.size(), current.size()));
}

void TLookupRows::forget(int row) {
    // The index may name this row for its old key: index again from the start, as the first read did.
    if (row < indexed) {
        index.clear();
        further_.clear();
        indexed = 0;
    }
}

std::shared_ptr<TLookupRows> TLookupRowsCache::kept(const fb::Database& Database, const QString& Sql,
                                                    const QString& KeyField) {
    const auto kept = rows_.find({&Database, Sql, KeyField});
    if (kept == rows_.end())
        return nullptr;
    kept->second.used = ++uses_;
    ++kept->second.opened;
    return kept->second.rows;
}

void TLookupRowsCache::keep(const fb::Database& Database, const QString& Sql, const QString& KeyField,
                            std::shared_ptr<TLookupRows> Rows) {
    const Key key{&Database, Sql, KeyField};
    // Rows beyond the whole budget are not kept: they would let go of every other select's rows. The list
    // that read them keeps them while it works with them.
    if (Rows->rows.size() > budget_) {
        rows_.erase(key);
        return;
    }
    // Rows read again because they went stale are of a select opened once more.
    TKept& kept = rows_[key];
    kept.rows = std::move(Rows);
    kept.used = ++uses_;
    ++kept.opened;
    letGoBeyondBudget();
}

void TLookupRowsCache::letGoBeyondBudget() {
    qsizetype total = 0;
    for (const auto& [key, kept] : rows_)
        total += kept.rows->rows.size();
    while (total > budget_) {
        const auto first = std::min_element(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) {
            return std::pair(a.second.opened, a.second.used) < std::pair(b.second.opened, b.second.used);
        });
        total -= first->second.rows->rows.size();
        rows_.erase(first);
    }
}
