#pragma once

#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Table.h"
#include "fb/Transaction.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <initializer_list>
#include <memory>

namespace sample {

struct Field {
    const char* name;
    QVariant value;
};

// One computer's database while a sample is written into it: rows go in through one prepared insert per
// table and are committed (retaining) every few thousand rows; keys come from counters that start at the
// database's generators and are written back by finish(), so every computer issues its keys on its own.
class Writer {
public:
    Writer(const QString& databasePath, const QStringList& params);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The next key of a generator.
    int key(const char* generator);

    // Appends a row; columns not named stay Null. A column the table lacks is left out and remembered in
    // missingColumns(), so that a schema that lags behind still gets every other value.
    void insert(const char* table, std::initializer_list<Field> fields) {
        insert(table, fields.begin(), fields.end());
    }
    void insert(const char* table, const QVector<Field>& fields) {
        insert(table, fields.constData(), fields.constData() + fields.size());
    }
    void insert(const char* table, const Field* begin, const Field* end);

    // A prepared statement kept for reuse, by its text.
    fb::Query& query(const QString& sql);
    // Runs a select and hands every row to `row`.
    void eachRow(const char* sql, const std::function<void(const fb::Query&)>& row);
    // Runs a statement with named values; counts towards the commit interval.
    void execute(const QString& sql, std::initializer_list<Field> params);

    // Moves the generators to the last keys issued and commits.
    void finish();

    QStringList missingColumns() const;
    fb::Database& database() { return database_; }

private:
    struct Slot {
        std::unique_ptr<fb::Table> table; // none when the schema lacks the table
        QHash<QByteArray, int> columns;
    };
    Slot& slot(const char* table);
    void counted();

    fb::Database database_;
    std::unique_ptr<fb::Transaction> transaction_;
    QHash<QByteArray, std::shared_ptr<Slot>> tables_;
    QHash<QByteArray, qint64> keys_;
    QHash<QString, std::shared_ptr<fb::Query>> queries_;
    QSet<QString> missing_;
    int pending_ = 0;
};

} // namespace sample
