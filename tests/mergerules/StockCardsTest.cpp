#include "EngineFixture.h"

namespace {

// Units known to both databases under different keys, and a source device that the merge gave a new main
// key (a department that kept its key).
class StockCards : public EngineFixture {
protected:
    void SetUp() override {
        dstScript("insert into MERNA_JEDNOTKA (ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA) values (1, 'ks');"
                  "insert into MERNA_JEDNOTKA (ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA) values (2, 'bal');"
                  "set generator GEN_VARIANTA to 10;");
        srcScript("insert into MERNA_JEDNOTKA (ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA) values (7, 'ks');"
                  "insert into MERNA_JEDNOTKA (ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA) values (8, 'bal');"
                  "insert into MERNA_JEDNOTKA (ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA) values (9, 'tbl');"
                  "insert into ZARIZENI (ID_ZARIZENI) values (5);"
                  "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI) values (6, 5);");
        engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
        engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
        engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
        engine.WriteNewId("ZARIZENI", "ID_ZARIZENI", {31}, 5, "ID_ZARIZENI_NEW");
    }

    QStringList mainCards() {
        return dstRows(
            "select ID_VARIANTA, VARIANTA, VARIANTA_NAZEV, MERNA_JEDNOTKA_SK, ID_MERNA_JEDNOTKA_SK, "
            "MERNA_JEDNOTKA_VY, ID_MERNA_JEDNOTKA_VY, ID_ZARIZENI, ID_ODDELENI, ID from VARIANTA order by 1");
    }
};

// A new card points at the main units by name (-1 for a unit the main database lacks) and at the main
// organisation units, and keeps its source key in ID; a card without a change mark is not read.
TEST_F(StockCards, ANewCardPointsAtMainUnitsAndKeepsItsSourceKey) {
    srcScript(
        "insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV, MERNA_JEDNOTKA_SK, MERNA_JEDNOTKA_VY, "
        "ID_MERNA_JEDNOTKA_SK, ID_MERNA_JEDNOTKA_VY, ID_ZARIZENI, ID_ODDELENI, ST) values (50, 'A1', "
        "'Amoxicilin', 'bal', 'tbl', 8, 9, 5, 6, 'I');"
        "insert into VARIANTA (ID_VARIANTA, VARIANTA, ST) values (51, 'B1', null);");

    engine.MergeVarianta();

    EXPECT_EQ(steps, QStringList{"Varianta"});
    EXPECT_EQ(mainCards(), QStringList{"11;A1;Amoxicilin;bal;2;tbl;-1;31;6;50"});
    EXPECT_EQ(dm.IdChangeLists.value(0), QStringList{"VARIANTA|50|11"});
}

// A known card written with the source's values keeps the main database's keys for its units and device:
// the source's own keys mean other rows there.
TEST_F(StockCards, AKnownCardIsComparedAndWrittenWithMainKeys) {
    dstScript(
        "insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV, MERNA_JEDNOTKA_SK, "
        "ID_MERNA_JEDNOTKA_SK, "
        "MERNA_JEDNOTKA_VY, ID_MERNA_JEDNOTKA_VY, ID_ZARIZENI) values (1, 'A1', 'Amoxicilin', 'ks', 1, 'ks', "
        "1, 1);");
    srcScript(
        "insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV, MERNA_JEDNOTKA_SK, MERNA_JEDNOTKA_VY, "
        "ID_MERNA_JEDNOTKA_SK, ID_MERNA_JEDNOTKA_VY, ID_ZARIZENI, ID_ODDELENI, ST) values (50, 'A1', "
        "'Amoxicilin 250', 'bal', 'tbl', 8, 9, 5, 6, 'U');");
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergeVarianta();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Karta"});
    EXPECT_EQ(mainCards(), QStringList{"1;A1;Amoxicilin 250;bal;2;tbl;-1;31;6;-"});
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 0);
}

} // namespace
