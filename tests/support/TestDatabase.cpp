#include "TestDatabase.h"

#include "fb/Database.h"
#include "fb/Query.h"
#include "fb/Script.h"
#include "fb/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <stdexcept>

TestDir::TestDir() {
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QStringList testParams() {
    return {QStringLiteral("user_name=%1").arg(kTestUser), QStringLiteral("password=%1").arg(kTestPassword),
            QStringLiteral("lc_ctype=WIN1250")};
}

void connectTestDatabase(fb::Database& db, const QString& path) {
    db.setDatabaseName(path);
    db.setParams(testParams());
    db.connect();
}

void createTestDatabase(fb::Database& db, const QString& path) {
    db.setDatabaseName(path);
    db.setParams(testParams());
    db.create();
}

namespace {

QByteArray readSchema() {
    QFile file(QStringLiteral(KALMOR_SCHEMA));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the schema " KALMOR_SCHEMA);
    return file.readAll();
}

void buildDatabase(const QString& path, const QByteArray& schema) {
    fb::Database db;
    createTestDatabase(db, path);
    fb::Transaction tr(db);
    tr.start();
    fb::runScript(tr, QString::fromUtf8(schema));
    tr.commit();
    db.disconnect();
}

// The template database for the current schema text, built once per schema version.
QString templateDatabase() {
    const QByteArray schema = readSchema();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(schema, QCryptographicHash::Sha1).toHex().left(16));
    const QString dir = QDir::temp().filePath(QStringLiteral("kombrix-test-templates"));
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/practice-") + hash + QStringLiteral(".fdb");
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (!QFile::exists(path)) {
        const QString building = path + QStringLiteral(".building");
        QFile::remove(building);
        buildDatabase(building, schema);
        QFile::rename(building, path);
    }
    return path;
}

} // namespace

QString createPracticeDatabase(const QString& path) {
    static const QString source = templateDatabase();
    QFile::remove(path);
    if (!QFile::copy(source, path))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return path;
}

QString createDatabaseWithRows(const QString& path, int rows) {
    createPracticeDatabase(path);
    fb::Database db;
    connectTestDatabase(db, path);
    fb::Transaction tr(db);
    tr.start();
    fb::runScript(tr, "create table T_JOB (ID integer, NAZEV varchar(40))");
    fb::Query q(db, tr);
    q.setSql("insert into T_JOB values (:I, :N)");
    for (int i = 0; i < rows; ++i) {
        q.setParam("I", i);
        q.setParam("N", QStringLiteral("Žluťoučký kůň č. %1").arg(i));
        q.execute();
    }
    tr.commit();
    return path;
}

int rowsIn(const QString& path) {
    fb::Database db;
    connectTestDatabase(db, path);
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'T_JOB'");
    q.open();
    if (q.field(0).toInt() == 0)
        return -1;
    q.close();
    q.setSql("select count(*), count(distinct NAZEV), min(NAZEV) from T_JOB");
    q.open();
    if (q.field(0).toInt() > 0 &&
        (q.field(1) != q.field(0) || q.field(2).toString() != QStringLiteral("Žluťoučký kůň č. 0")))
        throw std::runtime_error("the rows of T_JOB lost their text");
    return q.field(0).toInt();
}

QStringList markedRows(const QString& path) {
    const QStringList tables =
        rowsOf(path, "select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS r on "
                     "r.RDB$RELATION_NAME = f.RDB$RELATION_NAME where f.RDB$FIELD_NAME = 'ST' and "
                     "r.RDB$VIEW_BLR is null order by 1");
    QStringList counts;
    for (const QString& table : tables)
        counts << QStringLiteral("select '%1', count(*) from %1 where ST is not null").arg(table);
    QStringList marked;
    for (const QString& row : rowsOf(path, counts.join(" union all ")))
        if (const int count = row.section('|', 1).toInt(); count > 0)
            marked << QStringLiteral("%1: %2").arg(row.section('|', 0, 0).trimmed()).arg(count);
    return marked;
}

bool forcedWritesOf(const QString& path) {
    fb::Database db;
    connectTestDatabase(db, path);
    return db.forcedWrites();
}

void executeSql(const QString& path, const QString& sql) {
    fb::Database db;
    connectTestDatabase(db, path);
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql(sql);
    q.execute();
    tr.commit();
    db.disconnect();
}

QStringList rowsOf(const QString& path, const QString& sql) {
    fb::Database db;
    connectTestDatabase(db, path);
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql(sql);
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList columns;
        for (int c = 0; c < q.fieldCount(); ++c)
            columns << q.field(c).toString();
        rows << columns.join('|');
    }
    return rows;
}
