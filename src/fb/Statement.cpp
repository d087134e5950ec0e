#include "Statement.h"

#include "platform/CodePage.h"

#include <cstring>
#include <ibase.h>
#include <utility>

namespace fb {
namespace {

using client::guarded;
using client::Status;

FieldType kindOf(unsigned sqlType, int subType, int scale) {
    switch (sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale < 0 ? FieldType::Scaled : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TEXT:
    case SQL_VARYING:
        return FieldType::String;
    case SQL_BLOB:
        return subType == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::Other;
    }
}

template <class T> void put(char* p, T value) {
    std::memcpy(p, &value, sizeof value);
}

template <class T> T get(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

ISC_TIME encodeTime(const QTime& t) {
    return client::util()->encodeTime(t.hour(), t.minute(), t.second(), t.msec() * 10);
}

ISC_DATE encodeDate(const QDate& d) {
    return client::util()->encodeDate(d.year(), d.month(), d.day());
}

QTime decodeTime(ISC_TIME value) {
    unsigned h, m, s, fractions;
    client::util()->decodeTime(value, &h, &m, &s, &fractions);
    return QTime(h, m, s, fractions / 10);
}

QDate decodeDate(ISC_DATE value) {
    unsigned y, m, d;
    client::util()->decodeDate(value, &y, &m, &d);
    return QDate(y, m, d);
}

} // namespace

Statement::Statement(Database& database, Transaction& transaction)
    : database_(database), transaction_(transaction) {
    database_.addUser(this);
}

Statement::~Statement() {
    unprepare();
    database_.removeUser(this);
}

void Statement::unprepare() {
    in_ = Message{};
    out_ = Message{};
    statement_.reset();
    params_.clear();
    columns_.clear();
    paramValues_.clear();
}

void Statement::prepare(const QString& text) {
    unprepare();
    sql_ = parseSql(text);
    const QByteArray bytes = cp1250::encode(sql_.sql);
    Status status;
    guarded([&] {
        statement_.reset(database_.attachment()->prepare(&status, transaction_.handle(), bytes.size(),
                                                         bytes.constData(), 3,
                                                         Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        hasCursor_ = statement_->getFlags(&status) & Firebird::IStatement::FLAG_HAS_CURSOR;
        client::Ref<Firebird::IMessageMetadata> inMeta(statement_->getInputMetadata(&status));
        client::Ref<Firebird::IMessageMetadata> outMeta(statement_->getOutputMetadata(&status));
        describe(inMeta.get(), in_, params_, true);
        describe(outMeta.get(), out_, columns_, false);
    });
    paramValues_.resize(params_.size());
    writes_ = hasCursor_ ? QString() : WriteLog::targetOf(sql_.sql);
}

void Statement::describe(Firebird::IMessageMetadata* meta, Message& message, QVector<FieldInfo>& info,
                         bool input) {
    Status status;
    const unsigned count = meta->getCount(&status);
    // Strings are passed as VARCHAR so that a shorter value needs no padding to the column's width.
    client::Ref<Firebird::IMetadataBuilder> builder(meta->getBuilder(&status));
    for (unsigned i = 0; i < count; ++i)
        if (input && (meta->getType(&status, i) & ~1u) == SQL_TEXT)
            builder->setType(&status, i, SQL_VARYING);
    message.meta.reset(builder->getMetadata(&status));
    Firebird::IMessageMetadata* m = message.meta.get();
    message.length = m->getMessageLength(&status);
    message.buffer.reset(new quint64[(message.length + 7) / 8 + 1]());
    info.clear();
    for (unsigned i = 0; i < count; ++i) {
        const unsigned type = m->getType(&status, i) & ~1u;
        const int scale = m->getScale(&status, i);
        FieldInfo field;
        field.name = QString::fromUtf8(input ? m->getField(&status, i) : m->getAlias(&status, i));
        field.type = kindOf(type, m->getSubType(&status, i), scale);
        field.scale = -scale;
        field.length = static_cast<int>(m->getLength(&status, i));
        info.append(field);
        message.sqlTypes.append(type);
        message.offsets.append(m->getOffset(&status, i));
        message.nullOffsets.append(m->getNullOffset(&status, i));
    }
}

void Statement::encode(int index, const QVariant& raw) {
    const FieldInfo& field = params_[index];
    char* nullFlag = at(in_, in_.nullOffsets[index]);
    if (isNull(raw) || field.type == FieldType::Other) {
        put<short>(nullFlag, isNull(raw) ? -1 : 0);
        return;
    }
    const QVariant value = coerce(field, raw);
    put<short>(nullFlag, 0);
    char* p = at(in_, in_.offsets[index]);
    switch (in_.sqlTypes[index]) {
    case SQL_VARYING: {
        const QByteArray bytes = cp1250::encode(value.toString());
        if (bytes.size() > field.length)
            throw Error(QStringLiteral("Text \"%1\" je delší než %2 znaků, které dovoluje pole %3.")
                            .arg(value.toString())
                            .arg(field.length)
                            .arg(field.name));
        put<quint16>(p, static_cast<quint16>(bytes.size()));
        std::memcpy(p + 2, bytes.constData(), bytes.size());
        break;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 n = field.type == FieldType::Scaled ? value.value<Decimal>().units : value.toLongLong();
        if (in_.sqlTypes[index] == SQL_SHORT)
            put<qint16>(p, static_cast<qint16>(n));
        else if (in_.sqlTypes[index] == SQL_LONG)
            put<qint32>(p, static_cast<qint32>(n));
        else
            put<qint64>(p, n);
        break;
    }
    case SQL_FLOAT:
        put<float>(p, static_cast<float>(value.toDouble()));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        put<double>(p, value.toDouble());
        break;
    case SQL_TYPE_DATE:
        put<ISC_DATE>(p, encodeDate(value.toDate()));
        break;
    case SQL_TYPE_TIME:
        put<ISC_TIME>(p, encodeTime(value.toTime()));
        break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = value.toDateTime();
        put<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{encodeDate(dt.date()), encodeTime(dt.time())});
        break;
    }
    case SQL_BOOLEAN:
        put<FB_BOOLEAN>(p, value.toBool() ? FB_TRUE : FB_FALSE);
        break;
    case SQL_BLOB:
        put<ISC_QUAD>(p, writeBlob(field.type == FieldType::TextBlob ? cp1250::encode(value.toString())
                                                                     : value.toByteArray()));
        break;
    default:
        break;
    }
}

QVariant Statement::decode(int index) const {
    if (get<short>(at(out_, out_.nullOffsets[index])) != 0)
        return {};
    const FieldInfo& field = columns_[index];
    const char* p = at(out_, out_.offsets[index]);
    const auto integer = [&](qint64 n) -> QVariant {
        if (field.type == FieldType::Scaled)
            return QVariant::fromValue(Decimal{n, field.scale});
        return out_.sqlTypes[index] == SQL_INT64 ? QVariant(n) : QVariant(static_cast<int>(n));
    };
    switch (out_.sqlTypes[index]) {
    case SQL_VARYING:
        return cp1250::decode(p + 2, get<quint16>(p));
    case SQL_TEXT:
        return cp1250::decode(p, field.length);
    case SQL_SHORT:
        return integer(get<qint16>(p));
    case SQL_LONG:
        return integer(get<qint32>(p));
    case SQL_INT64:
        return integer(get<qint64>(p));
    case SQL_FLOAT:
        return static_cast<double>(get<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return get<double>(p);
    case SQL_TYPE_DATE:
        return decodeDate(get<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return decodeTime(get<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = get<ISC_TIMESTAMP>(p);
        return timestamp(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return get<FB_BOOLEAN>(p) != FB_FALSE;
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(get<ISC_QUAD>(p));
        return field.type == FieldType::TextBlob ? QVariant(cp1250::decode(bytes)) : QVariant(bytes);
    }
    default:
        return {};
    }
}

QByteArray Statement::readBlob(const ISC_QUAD& id) const {
    Status status;
    ISC_QUAD blobId = id;
    client::Ref<Firebird::IBlob> blob(
        database_.attachment()->openBlob(&status, transaction_.handle(), &blobId, 0, nullptr));
    QByteArray bytes;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int result = blob->getSegment(&status, sizeof chunk, chunk, &got);
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
            break;
        bytes.append(chunk, got);
    }
    blob->close(&status);
    blob.release(); // closed blobs are released by the engine
    return bytes;
}

ISC_QUAD Statement::writeBlob(const QByteArray& bytes) const {
    Status status;
    ISC_QUAD id{};
    return guarded([&] {
        client::Ref<Firebird::IBlob> blob(
            database_.attachment()->createBlob(&status, transaction_.handle(), &id, 0, nullptr));
        constexpr qsizetype chunk = 32768;
        for (qsizetype pos = 0; pos < bytes.size(); pos += chunk)
            blob->putSegment(&status, static_cast<unsigned>(std::min(chunk, bytes.size() - pos)),
                             bytes.constData() + pos);
        blob->close(&status);
        blob.release();
        return id;
    });
}

void Statement::noteRowsWritten(const QString& column, const QVector<QVariant>& values) {
    rowsColumn_ = column;
    rowsValues_ = values;
}

qint64 Statement::run(QVector<Row>* rows) {
    if (!prepared())
        throw Error(QStringLiteral("Příkaz není připraven."));
    const QString rowsColumn = std::exchange(rowsColumn_, QString());
    for (int i = 0; i < paramValues_.size(); ++i)
        encode(i, paramValues_[i]);
    Status status;
    auto* inBuffer = in_.buffer.get();
    return guarded([&]() -> qint64 {
        auto decodeRow = [&] {
            Row row(columns_.size());
            for (int i = 0; i < columns_.size(); ++i)
                row[i] = decode(i);
            return row;
        };
        if (hasCursor_) {
            client::Ref<Firebird::IResultSet> cursor(statement_->openCursor(
                &status, transaction_.handle(), in_.meta.get(), inBuffer, out_.meta.get(), 0));
            qint64 count = 0;
            while (cursor->fetchNext(&status, out_.buffer.get()) == Firebird::IStatus::RESULT_OK) {
                ++count;
                if (rows)
                    rows->append(decodeRow());
            }
            cursor->close(&status);
            cursor.release();
            return count;
        }
        const bool hasOutput = !columns_.isEmpty();
        if (rowsColumn.isEmpty())
            database_.writes().note(writes_);
        else
            database_.writes().noteRows(writes_, rowsColumn, rowsValues_);
        statement_->execute(&status, transaction_.handle(), in_.meta.get(), inBuffer,
                            hasOutput ? out_.meta.get() : nullptr, hasOutput ? out_.buffer.get() : nullptr);
        if (hasOutput && rows)
            rows->append(decodeRow());
        return static_cast<qint64>(statement_->getAffectedRecords(&status));
    });
}

} // namespace fb
