#include "Query.h"

namespace fb {

Query::Query(Database& database, Transaction& transaction) : statement_(database, transaction) {}

void Query::setSql(const QString& text) {
    close();
    statement_.unprepare();
    text_ = text;
}

void Query::prepare() {
    if (!prepared())
        statement_.prepare(text_);
}

void Query::unprepare() {
    close();
    statement_.unprepare();
}

bool Query::hasParam(const QString& name) const {
    return statement_.paramNames().contains(name.toUpper());
}

void Query::setParam(const QString& name, const QVariant& value) {
    prepare();
    const QString key = name.toUpper();
    const QStringList& names = statement_.paramNames();
    bool found = false;
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == key) {
            statement_.paramValues()[i] = value;
            found = true;
        }
    if (!found)
        throw Error(QStringLiteral("Parametr %1 nebyl nalezen.").arg(name));
}

void Query::setParam(int position, const QVariant& value) {
    prepare();
    if (position < 0 || position >= paramCount())
        throw Error(QStringLiteral("Parametr číslo %1 neexistuje.").arg(position));
    statement_.paramValues()[position] = value;
}

QVariant Query::param(const QString& name) const {
    const int i = statement_.paramNames().indexOf(name.toUpper());
    return i < 0 ? QVariant() : const_cast<Statement&>(statement_).paramValues().at(i);
}

qint64 Query::execute() {
    prepare();
    close();
    const qint64 affected = statement_.run(&rows_);
    open_ = statement_.hasCursor() || !rows_.isEmpty();
    position_ = 0;
    return affected;
}

void Query::open() {
    prepare();
    if (!statement_.hasCursor() && statement_.columns().isEmpty())
        throw Error(QStringLiteral("Příkaz nevrací žádná data."));
    execute();
}

void Query::close() {
    rows_.clear();
    position_ = 0;
    open_ = false;
}

QVector<Row> Query::takeRows() {
    QVector<Row> rows = std::move(rows_);
    close();
    return rows;
}

int Query::fieldIndex(const QString& name) const {
    const auto& columns = statement_.columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Query::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Pole %1 nebylo nalezeno.").arg(name));
    return i;
}

QVariant Query::field(int index) const {
    if (eof())
        return {};
    return rows_[position_].at(index);
}

QVariant Query::field(const QString& name) const {
    return field(requireField(name));
}

QVariant Query::replaceField(int index, const QVariant& value) {
    QVariant& slot = currentRow()[index];
    QVariant old = slot;
    slot = value;
    return old;
}

Row& Query::currentRow() {
    if (eof())
        throw Error(QStringLiteral("Žádný aktuální záznam."));
    return rows_[position_];
}

} // namespace fb
