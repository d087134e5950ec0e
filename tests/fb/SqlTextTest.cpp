#include "fb/Script.h"
#include "fb/SqlText.h"
#include "fb/WriteLog.h"

#include <gtest/gtest.h>

TEST(SqlText, NamedParametersBecomeMarkersOutsideLiteralsAndComments) {
    const fb::SqlText t = fb::parseSql(
        "select ':X' , \"A:B\" from T /* :C */ where A = :Id and B = :id -- :D\n and C = ? and D = :Other_1");
    EXPECT_EQ(t.sql.toStdString(),
              "select ':X' , \"A:B\" from T /* :C */ where A = ? and B = ? -- :D\n and C = ? and D = ?");
    EXPECT_EQ(t.names, QStringList({"ID", "ID", "", "OTHER_1"}));
}

TEST(SqlText, ScriptSplitsOnTheCurrentTerminator) {
    const QStringList s = fb::splitScript(
        "-- heading; not a statement\n"
        "create table A (X integer);\n"
        "SET TERM ^ ;\n"
        "create function F(a integer) returns integer as begin return a; end^\n"
        "SET TERM ; ^\n"
        "insert into A values (1); /* done; */ COMMIT;\n"
        "insert into A values (';');");
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], "create table A (X integer)");
    EXPECT_EQ(s[1], "create function F(a integer) returns integer as begin return a; end");
    EXPECT_EQ(s[2], "insert into A values (1)");
    EXPECT_EQ(s[3], "insert into A values (';')");
}

TEST(WriteLog, AStatementWritesTheTableItNamesOrAnywhere) {
    const std::pair<const char*, const char*> cases[] = {
        {"insert into CENIK (A) values (1)", "CENIK"},
        {"  update cenik set A = 1", "CENIK"},
        {"delete from \"Cenik\" where A = 1", "Cenik"},
        {"update or insert into DOKLAD (A) values (1) matching (A)", "DOKLAD"},
        {"merge into PARTNER P using X on 1 = 1 when matched then delete", "PARTNER"},
        {"execute procedure P_X", ""},
        {"alter table CENIK add X integer", ""},
    };
    for (const auto& [sql, table] : cases)
        EXPECT_EQ(fb::WriteLog::targetOf(sql).toStdString(), table) << sql;

    fb::WriteLog log;
    const quint64 before = log.stamp();
    const QSet<QString> reads = fb::WriteLog::namesIn("select 'DOKLAD', \"Cenik\".A from \"Cenik\" -- PARTNER");
    EXPECT_EQ(reads, QSet<QString>({"SELECT", "Cenik", "A", "FROM"}));
    log.note("DOKLAD");
    log.note("PARTNER");
    EXPECT_FALSE(log.writtenSince(before, reads));
    log.note("Cenik");
    EXPECT_TRUE(log.writtenSince(before, reads));
    EXPECT_FALSE(log.writtenSince(log.stamp(), reads));
    const quint64 later = log.stamp();
    log.noteAnywhere();
    EXPECT_TRUE(log.writtenSince(later, {}));
}
