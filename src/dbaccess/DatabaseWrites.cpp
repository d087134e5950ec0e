#include "DatabaseWrites.h"

#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Transaction.h"

namespace {

// The rows of one select, read in a transaction of their own: the monitoring tables show the moment
// their transaction first reads them.
QVector<QVariantList> select(fb::Database& db, const QString& sql) {
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql(sql);
    q.open();
    QVector<QVariantList> rows;
    for (; !q.eof(); q.next()) {
        QVariantList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.field(i);
        rows << row;
    }
    q.close();
    tr.commit();
    return rows;
}

QString quotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString textOr(const QVariant& value, const QString& unknown) {
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    return text.isEmpty() ? unknown : text;
}

} // namespace

QMap<QString, TWriteStamp::TTable> TWriteStamp::tablesOf(fb::Database& db) {
    // Tables only: views, the monitoring tables and temporary tables hold nothing of the practice's.
    const auto names = select(db, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                                 "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and "
                                                 "coalesce(RDB$RELATION_TYPE, 0) = 0 order by 1"));
    QMap<QString, TTable> tables;
    for (const QVariantList& name : names) {
        const QString table = name.value(0).toString();
        const auto row =
            select(db,
                   QStringLiteral("select count(*), max(RDB$RECORD_VERSION) from %1").arg(quotedName(table)))
                .value(0);
        tables.insert(table, {row.value(0).toLongLong(), row.value(1).toLongLong()});
    }
    return tables;
}

TWriteStamp TWriteStamp::Take(fb::Database& db) {
    TWriteStamp stamp;
    stamp.tables_ = tablesOf(db);
    return stamp;
}

QStringList TWriteStamp::ChangedTables(fb::Database& db) const {
    const QMap<QString, TTable> now = tablesOf(db);
    QStringList changed;
    for (auto table = now.cbegin(); table != now.cend(); ++table)
        if (tables_.value(table.key(), {-1, -1}) != table.value())
            changed << table.key();
    for (auto table = tables_.cbegin(); table != tables_.cend(); ++table)
        if (!now.contains(table.key()))
            changed << table.key();
    return changed;
}

QStringList OtherConnections(fb::Database& db) {
    const auto rows = select(db, QStringLiteral("select MON$USER, MON$REMOTE_ADDRESS, MON$REMOTE_PROCESS "
                                                "from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                                "current_connection and MON$SYSTEM_FLAG = 0"));
    QStringList connections;
    for (const QVariantList& row : rows)
        connections << QStringLiteral("uživatel %1, adresa %2, program %3")
                           .arg(textOr(row.value(0), QStringLiteral("neuveden")),
                                textOr(row.value(1), QStringLiteral("tento počítač")),
                                textOr(row.value(2), QStringLiteral("neuveden")));
    return connections;
}
