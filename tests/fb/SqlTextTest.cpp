#include "fb/Script.h"
#include "fb/SqlText.h"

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
