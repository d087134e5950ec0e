#include "EngineFixture.h"

namespace {

// Stock card VAK1 is 7 in the source and 70 in the main database, LEK 8 and 71; the main database's card 8
// is another one (JINA), and NEZNAMA is the source's alone. Store "Hlavní" is 3 in the main database.
class StockAttributes : public EngineFixture {
protected:
    void SetUp() override {
        dstScript("insert into VARIANTA (ID_VARIANTA, VARIANTA) values (70, 'VAK1');"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (71, 'LEK');"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (8, 'JINA');"
                  "insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Hlavní');"
                  "insert into SKLAD (ID_SKLAD, SKLAD) values (6, 'Lékárna');"
                  "set generator GEN_VARIANTA_SKLAD to 50;"
                  "set generator GEN_VARIANTA_CENIK to 50;"
                  "set generator GEN_VARIANTA_PARTNER to 50;");
        srcScript("insert into VARIANTA (ID_VARIANTA, VARIANTA) values (7, 'VAK1');"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (8, 'LEK');"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (9, 'NEZNAMA');");
        engine.AutoChange = true;
    }
};

// The stock levels a known attribute took from the source are recomputed for its card and store as the
// main database knows them, once however often it is accepted.
TEST_F(StockAttributes, StockAttributesFollowCardAndStoreByCodeAndAskForRecalculation) {
    dstScript("insert into VARIANTA_SKLAD (ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, SKLAD, MIN_ZASOBA) "
              "values (100, 70, 3, 'Hlavní', 1);");
    const QString row = "insert into VARIANTA_SKLAD (ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, SKLAD, "
                        "MIN_ZASOBA, ST) values (%1, %2, %3, '%4', 2, 'U');";
    srcScript(row.arg(100).arg(7).arg(1).arg("Hlavní") + row.arg(101).arg(8).arg(5).arg("Lékárna") +
              row.arg(102).arg(9).arg(1).arg("Hlavní") + row.arg(103).arg(7).arg(2).arg("Sklad X"));

    engine.MergeVariantaSklad();
    engine.MergeVariantaSklad(); // the marks are still there

    EXPECT_EQ(
        dstRows("select ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, SKLAD, MIN_ZASOBA from VARIANTA_SKLAD "
                "order by 1"),
        (QStringList{"51;71;6;Lékárna;2.0000", "100;70;3;Hlavní;2.0000"}));
    // 71|6 was new in the first run and the same in the second.
    EXPECT_EQ(engine.StockCardsToRecalc, QStringList{"70|3"});
    EXPECT_EQ(engine.SkippedCount(), 4); // the unknown card and store, in each run
}

// Stores and price lists are matched by their keys: a store of the same name under another key does not
// do.
TEST_F(StockAttributes, PricesTakeStoreAndPriceListByKey) {
    dstScript("insert into CENIK (ID_CENIK, CENIK) values (2, 'MOC');"
              "insert into VARIANTA_CENIK (ID_VARIANTA_CENIK, ID_VARIANTA, ID_SKLAD, SKLAD, ID_CENIK, CENIK, "
              "CENA) values (100, 70, 3, 'Hlavní', 2, 'MOC', 10);");
    const QString row =
        "insert into VARIANTA_CENIK (ID_VARIANTA_CENIK, ID_VARIANTA, ID_SKLAD, SKLAD, ID_CENIK, "
        "CENIK, CENA, ST) values (%1, %2, %3, 'Hlavní', %4, 'MOC', 12, 'U');";
    srcScript(row.arg(100).arg(7).arg(13).arg(12) + row.arg(101).arg(8).arg(3).arg(2) +
              row.arg(102).arg(8).arg(1).arg(2) + row.arg(103).arg(8).arg(3).arg(9));

    engine.MergeVariantaCenik();

    EXPECT_EQ(dstRows("select ID_VARIANTA_CENIK, ID_VARIANTA, ID_SKLAD, SKLAD, ID_CENIK, CENIK, CENA from "
                      "VARIANTA_CENIK order by 1"),
              (QStringList{"51;71;3;Hlavní;2;MOC;12.00", "100;70;3;Hlavní;2;MOC;12.00"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 2);
}

// A card's supplier attribute position is looked up on the card as the main database knows it.
TEST_F(StockAttributes, SupplierAttributesKeepTheirCardPartnerAndPosition) {
    dstScript("insert into PARTNER (ID_PARTNER, PARTNER) values (20, 'DOD1');"
              "insert into PARTNER (ID_PARTNER, PARTNER) values (21, 'DOD2');"
              "insert into VARIANTA_PARTNER (ID_VARIANTA_PARTNER, ID_VARIANTA, ID_PARTNER, PARTNER, "
              "OBJEDNACI_KOD, PORADI, AKTIVNI) values (100, 70, 20, 'DOD1', 'K1', 1, 'A');"
              "insert into VARIANTA_PARTNER (ID_VARIANTA_PARTNER, ID_VARIANTA, ID_PARTNER, PARTNER, "
              "OBJEDNACI_KOD, PORADI, AKTIVNI) values (101, 8, 21, 'DOD2', 'J1', 1, 'A');");
    const QString row =
        "insert into VARIANTA_PARTNER (ID_VARIANTA_PARTNER, ID_VARIANTA, ID_PARTNER, PARTNER, "
        "OBJEDNACI_KOD, PORADI, AKTIVNI, ST) values (%1, %2, %3, '%4', '%5', %6, 'N', 'U');";
    srcScript(row.arg(100).arg(7).arg(2).arg("DOD1", "K1").arg(1) +
              row.arg(101).arg(8).arg(3).arg("DOD2", "K2").arg(1) +
              row.arg(102).arg(7).arg(3).arg("DOD2", "K3").arg(1) +
              row.arg(103).arg(7).arg(4).arg("NEZNAMY", "K4").arg(2));

    engine.MergeVariantaPartner();

    EXPECT_EQ(dstRows("select ID_VARIANTA_PARTNER, ID_VARIANTA, ID_PARTNER, OBJEDNACI_KOD, PORADI, AKTIVNI "
                      "from VARIANTA_PARTNER order by 1"),
              (QStringList{"51;71;21;K2;1;N", "100;70;20;K1;1;N", "101;8;21;J1;1;A"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 2); // the taken position and the unknown partner
}

} // namespace
