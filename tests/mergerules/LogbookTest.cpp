#include "HistoryFixture.h"

namespace {

// The main database knows vehicles AUTO1 (1) and AUTO2 (2) and a trip of AUTO1 (40) billed on the
// owner's-account item 900. The source has the same vehicles (11, 12), a vehicle without a code (13) and
// one the main database lacks (14), and the item under its key 90.
class Logbook : public HistoryFixture {
protected:
    void SetUp() override {
        const QString day = daysAgo(10);
        dstScript("set generator GEN_CESTA to 100;"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (1, 'AUTO1');"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (2, 'AUTO2');"
                  "insert into DOKLAD_POLOZKA_UM (ID_DOKLAD_POLOZKA, VARIANTA, ZALOZENI_ZAZNAMU, CAS) values "
                  "(900, 'AUTO1', " +
                  day +
                  ", '18:00');"
                  "insert into CESTA (ID_CESTA, DATUM, HODINA_ODJEZDU, HODINA_PRIJEZDU, ID_VARIANTA, "
                  "ID_DOKLAD_POLOZKA, UJETO) values (40, " +
                  day + ", '08:00', '10:00', 1, 900, 50);");
        srcScript("insert into VARIANTA (ID_VARIANTA, VARIANTA) values (11, 'AUTO1');"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (12, 'AUTO2');"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (13, null);"
                  "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (14, 'AUTO9');"
                  "insert into DOKLAD_POLOZKA_UM (ID_DOKLAD_POLOZKA, VARIANTA, ZALOZENI_ZAZNAMU, CAS) values "
                  "(90, 'AUTO1', " +
                  day + ", '18:00');");
        const char* trips[] = {
            "4, '08:00', '10:00', 11, 90, 55", // the billed trip of both databases, with a corrected distance
            "5, '08:00', '10:00', 12, -1, 20", // the same hours in the other car
            "6, '11:00', null, 13, -1, 1",     // a vehicle without a code
            "7, '12:00', null, 14, -1, 2",     // a vehicle the main database lacks
            "8, '13:00', '14:00', 11, 90, 3",  // another trip billed on the same item
        };
        for (const char* trip : trips)
            srcScript(QString("insert into CESTA (ID_CESTA, HODINA_ODJEZDU, HODINA_PRIJEZDU, ID_VARIANTA, "
                              "ID_DOKLAD_POLOZKA, UJETO, DATUM, ST) values (%1, %2, 'I');")
                          .arg(QString(trip), day));
    }
};

TEST_F(Logbook, TripsAreRecognisedByDayHoursVehicleAndBillingItem) {
    engine.MergeCesta();

    EXPECT_EQ(dstRows("select ID_CESTA, ID_VARIANTA, ID_DOKLAD_POLOZKA, UJETO from CESTA order by ID_CESTA"),
              (QStringList{"40;1;900;55.00", "101;2;-1;20.00", "102;-1;-1;1.00", "103;-;-1;2.00",
                           "104;1;900;3.00"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 0);
    EXPECT_EQ(dm.IdChangeLists.value(0).size(), 4); // the inserted trips are noted for the journal
}

} // namespace
