#include "Writer.h"

#include "fb/Error.h"

#include <cstring>

namespace sample {

namespace {

constexpr int kCommitInterval = 5000;

QByteArray raw(const char* text) {
    return QByteArray::fromRawData(text, qsizetype(std::strlen(text)));
}

} // namespace

Writer::Writer(const QString& databasePath, const QStringList& params) {
    database_.setDatabaseName(databasePath);
    database_.setParams(params);
    database_.connect();
    transaction_ = std::make_unique<fb::Transaction>(database_);
    transaction_->start();
}

Writer::~Writer() {
    queries_.clear();
    tables_.clear();
    if (database_.connected())
        database_.disconnect();
}

int Writer::key(const char* generator) {
    auto it = keys_.find(raw(generator));
    if (it == keys_.end()) {
        fb::Query& read = query(QStringLiteral("select gen_id(%1, 0) from rdb$database")
                                    .arg(fb::identifier(QString::fromLatin1(generator))));
        read.open();
        it = keys_.insert(QByteArray(generator), read.field(0).toLongLong());
    }
    return int(++it.value());
}

Writer::Slot& Writer::slot(const char* table) {
    auto it = tables_.constFind(raw(table));
    if (it != tables_.cend())
        return *it.value();
    Slot& s = *(tables_[QByteArray(table)] = std::make_shared<Slot>());
    auto opened = std::make_unique<fb::Table>(database_, *transaction_);
    try {
        opened->open(QString::fromLatin1(table));
    } catch (const fb::Error&) {
        missing_.insert(QString::fromLatin1(table));
        return s;
    }
    s.table = std::move(opened);
    const auto& fields = s.table->fields();
    for (int i = 0; i < fields.size(); ++i)
        s.columns.insert(fields[i].name.toLatin1(), i);
    return s;
}

void Writer::insert(const char* table, const Field* begin, const Field* end) {
    Slot& s = slot(table);
    if (!s.table)
        return;
    s.table->append();
    for (const Field* f = begin; f != end; ++f) {
        const auto column = s.columns.constFind(raw(f->name));
        if (column == s.columns.cend()) {
            missing_.insert(QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(f->name)));
            continue;
        }
        s.table->setField(column.value(), f->value);
    }
    s.table->post();
    counted();
}

fb::Query& Writer::query(const QString& sql) {
    auto& q = queries_[sql];
    if (!q) {
        q = std::make_shared<fb::Query>(database_, *transaction_);
        q->setSql(sql);
    }
    return *q;
}

void Writer::eachRow(const char* sql, const std::function<void(const fb::Query&)>& row) {
    fb::Query& q = query(QString::fromUtf8(sql));
    q.open();
    for (; !q.eof(); q.next())
        row(q);
    q.close();
}

void Writer::execute(const QString& sql, std::initializer_list<Field> params) {
    fb::Query& q = query(sql);
    for (const Field& p : params)
        q.setParam(QString::fromLatin1(p.name), p.value);
    q.execute();
    counted();
}

void Writer::counted() {
    if (++pending_ < kCommitInterval)
        return;
    transaction_->commitRetaining();
    pending_ = 0;
}

void Writer::finish() {
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it) {
        const QString name = fb::identifier(QString::fromLatin1(it.key()));
        fb::Query& current = query(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(name));
        current.open();
        const qint64 step = it.value() - current.field(0).toLongLong();
        if (step != 0)
            query(QStringLiteral("select gen_id(%1, %2) from rdb$database").arg(name).arg(step)).open();
    }
    queries_.clear();
    tables_.clear();
    transaction_->commit();
    database_.disconnect();
}

QStringList Writer::missingColumns() const {
    QStringList list(missing_.cbegin(), missing_.cend());
    list.sort();
    return list;
}

} // namespace sample
