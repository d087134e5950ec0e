#include "EngineFixture.h"

#include "fb/Error.h"

namespace {

using SupportOperations = EngineFixture;

TEST_F(SupportOperations, NewIdColumnsCarryTheMainKeysOfTheSourceRows) {
    srcScript("insert into CENIK (ID_CENIK, CENIK) values (1, 'A'); insert into CENIK (ID_CENIK, CENIK) "
              "values (2, 'B');");
    engine.AddNewIdColumns("CENIK", "ID_CENIK_NEW,ID_CENIK_NEW2");
    engine.WriteNewId("CENIK", "ID_CENIK", {41, 42}, 1, "ID_CENIK_NEW,ID_CENIK_NEW2");

    EXPECT_EQ(engine.LookupNewId("CENIK", "ID_CENIK", 1), std::optional<qint64>(41));
    EXPECT_EQ(src("select ID_CENIK_NEW2 from CENIK where ID_CENIK = 1").toInt(), 42);
    EXPECT_EQ(engine.LookupNewId("CENIK", "ID_CENIK", 2), std::nullopt);
    EXPECT_EQ(engine.LookupNewId("CENIK", "ID_CENIK", 3), std::nullopt);
    // A column that is already there ends the step.
    EXPECT_THROW(engine.AddNewIdColumns("CENIK", "ID_CENIK_NEW"), fb::Error);
}

TEST_F(SupportOperations, ClearStNarrowsOnlyTheSourceSide) {
    const QString rows = "insert into DOKLAD (ID_DOKLAD, ST) values (1, 'U'); insert into DOKLAD (ID_DOKLAD, "
                         "ST) values (2, 'U');"
                         "insert into DOKLAD (ID_DOKLAD, ST) values (3, 'I'); insert into DOKLAD (ID_DOKLAD, "
                         "ST) values (4, 'U');";
    srcScript(rows);
    dstScript(rows);
    engine.ClearSt("DOKLAD", "id_doklad between 2 and 3");
    EXPECT_EQ(
        src("select list(ID_DOKLAD) from (select ID_DOKLAD from DOKLAD where ST is not null order by 1)")
            .toString(),
        "1,4");
    EXPECT_EQ(dst("select count(*) from DOKLAD where ST is not null").toInt(), 0);
}

TEST_F(SupportOperations, TheLastPassForgetsTheSourceKeysAndEveryPassEndsWithStockAndOpenCases) {
    dstScript("insert into PARTNER (ID_PARTNER, ID) values (1, 10);"
              "insert into DOKLAD_POLOZKA_UM (ID_DOKLAD_POLOZKA, ID) values (1, 11);"
              "insert into PACIENT (ID_PACIENT, ID_TABLE_STATUS) values (5, null);"
              "insert into VARIANTA_SKLAD (ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, STAV_CELKEM) values (1, "
              "3, 1, 7);");
    engine.OpenCaseList << "5|77";
    engine.AddStockCardToRecalc("3|1");
    engine.AddStockCardToRecalc("3|1");
    EXPECT_EQ(engine.StockCardsToRecalc, QStringList{"3|1"});

    // The second of two passes with no group ticked runs no table step, only what ends the pass.
    dm.CycleIndex = 1;
    dm.LastCycle = true;
    EXPECT_TRUE(engine.Run());
    EXPECT_TRUE(dst("select max(ID) from PARTNER").isNull());
    EXPECT_TRUE(dst("select max(ID) from DOKLAD_POLOZKA_UM").isNull());
    EXPECT_EQ(dst("select ID_TABLE_STATUS from PACIENT where ID_PACIENT = 5").toInt(), 77);
    EXPECT_EQ(dst("select STAV_CELKEM from VARIANTA_SKLAD").toDouble(), 0.0); // a card without movements
    EXPECT_TRUE(engine.OpenCaseList.isEmpty());
}

TEST_F(SupportOperations, SourceKeysStayUntilTheLastPass) {
    dstScript("insert into PARTNER (ID_PARTNER, ID) values (1, 10);");
    dm.CycleIndex = 1;
    dm.LastCycle = false;
    EXPECT_TRUE(engine.Run());
    EXPECT_EQ(dst("select ID from PARTNER").toInt(), 10);
}

} // namespace
