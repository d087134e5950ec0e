#pragma once

#include "Query.h"

namespace fb {

// A query whose current row can be edited: the select statement reads the rows (with bound values),
// the modify statement ("update ... set F = :F ... where ID = :ID") writes one back. Its parameters take
// the row's values by field name; ":OLD_F" takes the value F had before the edit.
class DataSet : public Query {
public:
    DataSet(Database& database, Transaction& transaction);

    // A statement given the text it already has keeps its preparation: a data set reads and writes rows of
    // one table with the same statements record after record, in tables whose columns do not change
    // meanwhile.
    void setSelectSql(const QString& text);
    void setModifySql(const QString& text);
    // The column the modify statement picks its row by ("where C = :OLD_C"); empty when it picks by
    // more. Writes are then noted as writes of that row only. A new modify statement forgets it.
    void setRowKey(const QString& column) { rowKey_ = column; }

    void edit();
    bool editing() const { return editing_; }
    void setField(const QString& name, const QVariant& value);
    // Runs the modify statement with the edited row and keeps the row as written.
    void post();
    // Forgets the edits.
    void cancel();

private:
    Query modify_;
    QString rowKey_;
    Row original_;
    bool editing_ = false;
};

} // namespace fb
