#include "Table.h"

#include "Query.h"

#include <QRegularExpression>

namespace fb {

QString identifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Neplatný název databázového objektu: %1").arg(name));
    return name;
}

Table::Table(Database& database, Transaction& transaction)
    : database_(database), transaction_(transaction), insert_(database, transaction) {}

void Table::open(const QString& tableName) {
    close();
    name_ = identifier(tableName).toUpper();
    Query columns(database_, transaction_);
    columns.setSql(QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf "
                                  "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                  "where rf.rdb$relation_name = :T and f.rdb$computed_source is null "
                                  "order by rf.rdb$field_position"));
    columns.setParam(QStringLiteral("T"), name_);
    columns.open();
    if (columns.recordCount() == 0)
        throw Error(QStringLiteral("Tabulka %1 neexistuje.").arg(name_));
    QStringList names, markers;
    for (; !columns.eof(); columns.next()) {
        names << columns.field(0).toString();
        markers << QStringLiteral("?");
    }
    insert_.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(name_, names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))));
    fields_ = insert_.paramInfo();
    for (int i = 0; i < fields_.size(); ++i)
        fields_[i].name = names[i];
    primaryKey_ = fieldIndex(primaryKeyOf(name_));
}

QString Table::primaryKeyOf(const QString& table) {
    Query key(database_, transaction_);
    key.setSql(QStringLiteral("select trim(s.rdb$field_name) from rdb$relation_constraints c "
                              "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                              "where c.rdb$relation_name = :T and c.rdb$constraint_type = 'PRIMARY KEY'"));
    key.setParam(QStringLiteral("T"), table);
    key.open();
    return key.recordCount() == 1 ? key.field(0).toString() : QString();
}

void Table::close() {
    insert_.unprepare();
    fields_.clear();
    primaryKey_ = -1;
    record_.clear();
    inserting_ = false;
}

int Table::fieldIndex(const QString& name) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Table::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Pole %1 v tabulce %2 nebylo nalezeno.").arg(name, name_));
    return i;
}

void Table::append() {
    if (!isOpen())
        throw Error(QStringLiteral("Tabulka není otevřena."));
    record_ = Row(fields_.size());
    inserting_ = true;
}

void Table::setField(int index, const QVariant& value) {
    if (!inserting_)
        throw Error(QStringLiteral("Tabulka %1 není v režimu vkládání.").arg(name_));
    record_[index] = coerce(fields_.at(index), value);
}

void Table::setField(const QString& name, const QVariant& value) {
    setField(requireField(name), value);
}

QVariant Table::field(const QString& name) const {
    return record_.at(requireField(name));
}

void Table::post() {
    if (!inserting_)
        return;
    insert_.paramValues() = record_;
    if (primaryKey_ >= 0 && !isNull(record_.at(primaryKey_)))
        insert_.noteRowsWritten(fields_.at(primaryKey_).name, {record_.at(primaryKey_)});
    insert_.run(nullptr);
    inserting_ = false;
    if (afterPost)
        afterPost(*this);
}

void Table::cancel() {
    record_ = Row(fields_.size());
    inserting_ = false;
}

} // namespace fb
