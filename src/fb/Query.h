#pragma once

#include "Statement.h"

namespace fb {

// A statement with its result rows: prepare, bind parameters by name (":NAME", case-insensitive) or by
// position, execute or open, then move through the rows, which are all fetched and held in memory.
class Query {
public:
    Query(Database& database, Transaction& transaction);
    virtual ~Query() = default;

    // Replaces the text; closes the query and drops the earlier preparation.
    void setSql(const QString& text);
    const QString& sql() const { return text_; }

    void prepare();
    bool prepared() const { return statement_.prepared(); }
    void unprepare();

    int paramCount() const { return statement_.paramNames().size(); }
    // Sets every marker with this name; raises when the statement has no such parameter.
    void setParam(const QString& name, const QVariant& value);
    void setParam(int position, const QVariant& value);
    QVariant param(const QString& name) const;
    bool hasParam(const QString& name) const;
    QStringList paramNames() const { return statement_.paramNames(); }

    // Runs a statement; a select's rows are fetched as by open(). Returns the number of affected records.
    qint64 execute();
    // Tells the next execution that it writes only the rows whose Column holds one of Values.
    void noteRowsWritten(const QString& column, const QVector<QVariant>& values) {
        statement_.noteRowsWritten(column, values);
    }
    // Runs a select and fetches all its rows; positions on the first.
    void open();
    void close();
    bool isOpen() const { return open_; }
    // Hands over the fetched rows and closes the query.
    QVector<Row> takeRows();

    int recordCount() const { return rows_.size(); }
    void first() { position_ = 0; }
    void last() { position_ = rows_.isEmpty() ? 0 : rows_.size() - 1; }
    void next() {
        if (position_ < rows_.size())
            ++position_;
    }
    bool eof() const { return position_ >= rows_.size(); }
    // Moves to the row at `position` (0-based); a position past the last row is the end.
    void seek(int position) { position_ = qBound(0, position, static_cast<int>(rows_.size())); }
    int position() const { return position_; }

    int fieldCount() const { return statement_.columns().size(); }
    const FieldInfo& fieldInfo(int index) const { return statement_.columns().at(index); }
    QString fieldName(int index) const { return fieldInfo(index).name; }
    // Position of the column with this name in any letter case; -1 when there is none.
    int fieldIndex(const QString& name) const;
    QVariant field(int index) const;
    QVariant field(const QString& name) const;
    // Replaces a value of the current row in memory only, the database untouched; gives the value it had.
    QVariant replaceField(int index, const QVariant& value);

    Transaction& transaction() const { return statement_.transaction(); }

protected:
    int requireField(const QString& name) const;
    Row& currentRow();

private:
    Statement statement_;
    QString text_;
    QVector<Row> rows_;
    int position_ = 0;
    bool open_ = false;
};

} // namespace fb
