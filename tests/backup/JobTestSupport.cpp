#include "JobTestSupport.h"

#include "fb/Query.h"
#include "fb/Script.h"

#include <QFile>
#include <stdexcept>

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

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

IniFile settingsFile(const QString& path, const QByteArray& text) {
    writeFile(path, text);
    return IniFile::load(path);
}

DataModuleWithWindows::DataModuleWithWindows(const IniFile& settings) : dm(settings, prompt) {
    dm.SetWorkingWindows(&frmPracuji, &frmPracujiMemo);
}
