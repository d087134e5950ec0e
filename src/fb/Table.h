#pragma once

#include "Statement.h"

#include <functional>

namespace fb {

// A table opened by name for appending records. Opening reads only the table's field list, never its
// rows, and prepares one INSERT that every post reuses.
class Table {
public:
    Table(Database& database, Transaction& transaction);

    void open(const QString& tableName);
    void close();
    bool isOpen() const { return insert_.prepared(); }
    const QString& tableName() const { return name_; }

    const QVector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const; // any letter case; -1 when missing

    // Starts a new record with every field Null.
    void append();
    bool inserting() const { return inserting_; }
    // Assigns a field of the new record, converted to the field's type (ConversionError when impossible).
    void setField(int index, const QVariant& value);
    void setField(const QString& name, const QVariant& value);
    QVariant field(int index) const { return record_.at(index); }
    QVariant field(const QString& name) const;
    // Inserts the record, then calls the after-save callback with the posted values. The write is noted
    // as a write of the one row its primary key names, when a single field is the key.
    void post();
    void cancel();

    std::function<void(Table&)> afterPost;

private:
    int requireField(const QString& name) const;
    QString primaryKeyOf(const QString& table);

    Database& database_;
    Transaction& transaction_;
    Statement insert_;
    QString name_;
    int primaryKey_ = -1; // the field that alone is the primary key; -1 when there is none
    QVector<FieldInfo> fields_;
    Row record_;
    bool inserting_ = false;
};

// Checks that a name the program puts into a statement text is a plain identifier.
QString identifier(const QString& name);

} // namespace fb
