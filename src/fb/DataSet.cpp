#include "DataSet.h"

namespace fb {

DataSet::DataSet(Database& database, Transaction& transaction)
    : Query(database, transaction), modify_(database, transaction) {}

void DataSet::setSelectSql(const QString& text) {
    if (text == sql())
        close();
    else
        setSql(text);
}

void DataSet::setModifySql(const QString& text) {
    if (text != modify_.sql())
        modify_.setSql(text);
    rowKey_.clear();
}

void DataSet::edit() {
    if (editing_)
        return;
    original_ = currentRow();
    editing_ = true;
}

void DataSet::setField(const QString& name, const QVariant& value) {
    if (!editing_)
        throw Error(QStringLiteral("Záznam není v režimu úprav."));
    const int i = requireField(name);
    currentRow()[i] = coerce(fieldInfo(i), value);
}

void DataSet::post() {
    if (!editing_)
        return;
    modify_.prepare();
    const Row& row = currentRow();
    for (const QString& name : modify_.paramNames()) {
        const bool old = name.startsWith(QLatin1String("OLD_"));
        const int i = requireField(old ? name.mid(4) : name);
        modify_.setParam(name, old ? original_.at(i) : row.at(i));
    }
    if (!rowKey_.isEmpty()) {
        // The row is picked by its old key and may take a new one: both name what was written.
        const int key = requireField(rowKey_);
        QVector<QVariant> values{original_.at(key)};
        if (row.at(key) != original_.at(key))
            values << row.at(key);
        modify_.noteRowsWritten(rowKey_, values);
    }
    modify_.execute();
    editing_ = false;
}

void DataSet::cancel() {
    if (!editing_)
        return;
    currentRow() = original_;
    editing_ = false;
}

} // namespace fb
