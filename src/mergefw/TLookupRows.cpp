#include "TLookupRows.h"

#include "ValueText.h"

int TLookupRows::locate(const QString& key) {
    const auto known = index.constFind(key);
    if (known != index.constEnd())
        return known.value();
    // Index further rows only as far as this key needs; a row never displaces an earlier one.
    while (indexed < rows.size()) {
        const int row = indexed++;
        const QVariant& value = rows.at(row).at(keyColumn);
        if (fb::isNull(value))
            continue;
        const QString text = valueText(value);
        if (!index.contains(text))
            index.insert(text, row);
        if (text == key)
            return row;
    }
    return -1;
}

std::shared_ptr<TLookupRows> TLookupRowsCache::current(const fb::Database& Database, const QString& Sql,
                                                       const QString& KeyField) const {
    const auto kept = rows_.find({&Database, Sql, KeyField});
    if (kept == rows_.end() || Database.writes().writtenSince(kept->second->readAt, kept->second->reads))
        return nullptr;
    return kept->second;
}

void TLookupRowsCache::keep(const fb::Database& Database, const QString& Sql, const QString& KeyField,
                            std::shared_ptr<TLookupRows> Rows) {
    rows_[{&Database, Sql, KeyField}] = std::move(Rows);
}
