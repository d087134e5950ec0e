#pragma once

#include "fb/Table.h"

// One field of the record being appended to the target table, as a field hook sees it: its name and
// type, its value so far, and assignment with the field's conversion (fb::ConversionError when the
// value does not fit).
class TargetField {
public:
    TargetField(fb::Table& table, int index) : table_(&table), index_(index) {}

    const QString& name() const { return info().name; }
    const fb::FieldInfo& info() const { return table_->fields().at(index_); }
    int index() const { return index_; }
    QVariant value() const { return table_->field(index_); }
    bool isNull() const { return fb::isNull(value()); }
    void setValue(const QVariant& value) { table_->setField(index_, value); }
    fb::Table& table() const { return *table_; }

private:
    fb::Table* table_;
    int index_;
};
