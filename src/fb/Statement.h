#pragma once

#include "SqlText.h"
#include "Transaction.h"
#include "Value.h"

#include <QVariant>
#include <QVector>
#include <memory>

namespace fb {

using Row = QVector<QVariant>;

// One prepared statement with its input and output messages: binds values into the input message,
// runs the statement and decodes result rows. Queries, table and editable datasets are built on it.
class Statement : public DatabaseUser {
public:
    Statement(Database& database, Transaction& transaction);
    ~Statement() override;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void prepare(const QString& text);
    void unprepare();
    bool prepared() const { return static_cast<bool>(statement_); }
    bool hasCursor() const { return hasCursor_; }

    // Parameters, by marker position; names as they appeared in the text (upper case).
    const QStringList& paramNames() const { return sql_.names; }
    const QVector<FieldInfo>& paramInfo() const { return params_; }
    // Values of all markers; Null for those not set.
    QVector<QVariant>& paramValues() { return paramValues_; }

    const QVector<FieldInfo>& columns() const { return columns_; }

    // Runs the statement. For a select, every row is fetched into `rows`; for a statement that returns
    // one row (RETURNING, EXECUTE PROCEDURE) that row is added. Returns the number of affected records.
    qint64 run(QVector<Row>* rows);
    // Tells the next run that it writes only the rows whose Column holds one of Values, so that the write
    // is noted by those rows rather than as a write of the whole table.
    void noteRowsWritten(const QString& column, const QVector<QVariant>& values);

    Transaction& transaction() const { return transaction_; }
    void databaseClosing() override { unprepare(); }

private:
    struct Message {
        client::Ref<Firebird::IMessageMetadata> meta;
        QVector<unsigned> offsets, nullOffsets;
        QVector<unsigned> sqlTypes;
        std::unique_ptr<quint64[]> buffer; // 8-byte aligned
        unsigned length = 0;
    };

    void describe(Firebird::IMessageMetadata* meta, Message& message, QVector<FieldInfo>& info, bool input);
    void encode(int index, const QVariant& value);
    QVariant decode(int index) const;
    char* at(const Message& m, unsigned offset) const {
        return reinterpret_cast<char*>(m.buffer.get()) + offset;
    }
    QByteArray readBlob(const ISC_QUAD& id) const;
    ISC_QUAD writeBlob(const QByteArray& bytes) const;

    Database& database_;
    Transaction& transaction_;
    SqlText sql_;
    client::Ref<Firebird::IStatement> statement_;
    bool hasCursor_ = false;
    QString writes_;     // the table a statement without a cursor writes into; empty for anywhere
    QString rowsColumn_; // set for the next run only: the rows it writes, by this column's values
    QVector<QVariant> rowsValues_;
    Message in_;
    Message out_;
    QVector<FieldInfo> params_, columns_;
    QVector<QVariant> paramValues_;
};

} // namespace fb
