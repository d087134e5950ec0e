#include "fb/SqlText.h"
#include "fb/Script.h"
#include "fb/WriteLog.h"

#include <functional>
#include <gtest/gtest.h>

TEST(SqlText, NamedParametersBecomeMarkersOutsideLiteralsAndComments) {
    const fb::SqlText t = fb::parseSql(
        "select ':X' , \"A:B\" from T /* :C */ where A = :Id and B = :id -- :D\n and C = ? and D = :Other_1");
    EXPECT_EQ(t.sql.toStdString(),
              "select ':X' , \"A:B\" from T /* :C */ where A = ? and B = ? -- :D\n and C = ? and D = ?");
    EXPECT_EQ(t.names, QStringList({"ID", "ID", "", "OTHER_1"}));
}

TEST(SqlText, ScriptSplitsOnTheCurrentTerminator) {
    const QStringList s =
        fb::splitScript("-- heading; not a statement\n"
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
    const QSet<QString> reads =
        fb::WriteLog::namesIn("select 'DOKLAD', \"Cenik\".A from \"Cenik\" -- PARTNER");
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

// Readers that follow a table by a column can catch up over row writes by that column, and over nothing else.
TEST(WriteLog, RowWritesNameTheirRowsUntilTheTableIsWrittenOtherwise) {
    fb::WriteLog log;
    const quint64 start = log.stamp();
    log.noteRows("DOKLAD", "ID_DOKLAD", {7});
    log.note("PARTNER");
    log.noteRows("DOKLAD", "ID_DOKLAD", {8, 9});
    const quint64 afterRows = log.stamp();
    EXPECT_TRUE(log.writtenSince(start, {"DOKLAD"}));
    EXPECT_FALSE(log.writtenSince(start, {"DOKLAD", "CENIK"}, "DOKLAD"));
    EXPECT_EQ(log.rowsWrittenSince(start, "DOKLAD", "ID_DOKLAD"), QVector<QVariant>({8, 9, 7}));
    EXPECT_EQ(log.rowsWrittenSince(afterRows, "DOKLAD", "ID_DOKLAD"), QVector<QVariant>());
    EXPECT_EQ(log.rowsWrittenSince(start, "DOKLAD", "DOKLAD"), std::nullopt);

    const std::pair<const char*, std::function<void()>> otherwise[] = {
        {"the whole table", [&] { log.note("DOKLAD"); }},
        {"anywhere", [&] { log.noteAnywhere(); }},
    };
    for (const auto& [write, run] : otherwise) {
        const quint64 before = log.stamp();
        log.noteRows("DOKLAD", "ID_DOKLAD", {10});
        run();
        log.noteRows("DOKLAD", "ID_DOKLAD", {11});
        EXPECT_EQ(log.rowsWrittenSince(before, "DOKLAD", "ID_DOKLAD"), std::nullopt) << write;
        EXPECT_EQ(log.rowsWrittenSince(log.stamp() - 1, "DOKLAD", "ID_DOKLAD"), QVector<QVariant>({11}))
            << write;
    }
}
