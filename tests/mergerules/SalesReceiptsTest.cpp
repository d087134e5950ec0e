#include "HistoryFixture.h"

namespace {

// The main database knows partner ABC (20), store Hlavní (3) and price list MO (4), a recent receipt PR1
// of partner ABC (500) and a receipt PR0 of 500 days ago (501).
class SalesReceipts : public HistoryFixture {
protected:
    void SetUp() override {
        dstScript(
            "set generator GEN_PRODEJKA to 100;"
            "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC) values (20, 'ABC', "
            "'Firma ABC', 'Hlavní 1', '11000', 'Praha');"
            "insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Hlavní');"
            "insert into CENIK (ID_CENIK, CENIK) values (4, 'MO');"
            "insert into PRODEJKA (ID_PRODEJKA, PRODEJKA, ZALOZENI_ZAZNAMU, VLASTNI_ZASTUPCE, ID_PARTNER, "
            "PARTNER, CENA) values (500, 'PR1', " +
            daysAgo(10) +
            ", 'Novák', 20, 'ABC', 100);"
            "insert into PRODEJKA (ID_PRODEJKA, PRODEJKA, ZALOZENI_ZAZNAMU, VLASTNI_ZASTUPCE, CENA) values "
            "(501, 'PR0', " +
            daysAgo(500) + ", 'Novák', 10);");
    }

    void addReceipt(int key, const QString& number, int daysBack, const QString& partner,
                    const QString& store, const QString& priceList, int price) {
        srcScript(
            QString("insert into PRODEJKA (ID_PRODEJKA, PRODEJKA, ZALOZENI_ZAZNAMU, VLASTNI_ZASTUPCE, "
                    "ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, ID_SKLAD, SKLAD, ID_CENIK, CENIK, CENA, "
                    "ID_ZALOZIL, ID_VLASTNI_ZASTUPCE, ST) values (%1, '%2', %3, 'Novák', 77, '%4', 'Jméno "
                    "%4', 'Ulice', 33, '%5', 44, '%6', %7, 5, 5, 'I');")
                .arg(key)
                .arg(number, daysAgo(daysBack), partner, store, priceList)
                .arg(price));
    }
};

TEST_F(SalesReceipts, AReceiptTakesPartnerStoreAndPriceListAsTheMainDatabaseKnowsThem) {
    addReceipt(1, "PR1", 10, "ABC", "Hlavní", "MO", 120); // the main database's, with another price
    addReceipt(2, "PR2", 5, "ABC", "Hlavní", "XX", 30);   // a price list the main database lacks
    addReceipt(3, "PR3", 5, "NEZ", "Vedlejší", "MO", 40); // a partner and store the main lacks
    addReceipt(4, "PR0", 500, "ABC", "Hlavní", "MO", 10); // old, and known all the same

    engine.MergeProdejka();

    EXPECT_EQ(dstRows("select ID_PRODEJKA, PRODEJKA, ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC, "
                      "ID_SKLAD, SKLAD, ID_CENIK, CENIK, CENA, ID_ZALOZIL, ID_VLASTNI_ZASTUPCE from PRODEJKA "
                      "order by 1"),
              (QStringList{"101;PR2;20;ABC;Firma ABC;Hlavní 1;11000;Praha;3;Hlavní;44;XX;30.00;50;50",
                           "102;PR3;-1;…;…;-;-;-;33;Vedlejší;4;MO;40.00;50;50",
                           "500;PR1;20;ABC;Firma ABC;Hlavní 1;11000;Praha;3;Hlavní;4;MO;120.00;50;50",
                           "501;PR0;20;ABC;Firma ABC;Hlavní 1;11000;Praha;3;Hlavní;4;MO;10.00;50;50"}));
    EXPECT_EQ(engine.ChangedCount(), 2);
}

// A known receipt its computer moved to another partner, store or price list takes them as the main
// database knows them, or names no partner when the main database lacks it, as a new receipt would.
TEST_F(SalesReceipts, AKnownReceiptMovedElsewhereTakesWhereItWentAsTheMainDatabaseKnowsIt) {
    dstScript("insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV) values (21, 'DEF', 'Firma DEF');"
              "insert into SKLAD (ID_SKLAD, SKLAD) values (5, 'Vedlejší');"
              "insert into CENIK (ID_CENIK, CENIK) values (6, 'VO');"
              "insert into PRODEJKA (ID_PRODEJKA, PRODEJKA, ZALOZENI_ZAZNAMU, ID_PARTNER, PARTNER, ID_SKLAD, "
              "SKLAD, ID_CENIK, CENIK, CENA) values (502, 'PR2', " +
              daysAgo(3) + ", 20, 'ABC', 3, 'Hlavní', 4, 'MO', 30);");
    addReceipt(1, "PR1", 10, "DEF", "Vedlejší", "VO", 100);
    addReceipt(2, "PR2", 3, "NEZ", "Hlavní", "MO", 30);

    engine.MergeProdejka();

    EXPECT_EQ(
        dstRows("select ID_PRODEJKA, ID_PARTNER, PARTNER, PARTNER_NAZEV, ID_SKLAD, SKLAD, ID_CENIK, CENIK "
                "from PRODEJKA where ID_PRODEJKA in (500, 502) order by 1"),
        (QStringList{"500;21;DEF;Firma DEF;5;Vedlejší;6;VO", "502;-1;…;…;3;Hlavní;4;MO"}));
    EXPECT_EQ(engine.ChangedCount(), 2);
}

// A known receipt is its number's receipt of the same day, also where that one is older than the recent
// receipts the step recognises numbers by: it is compared and updated, not left out or written again.
TEST_F(SalesReceipts, AKnownReceiptIsTheOneOfItsNumberAndDayHoweverOldItIs) {
    dstScript("insert into PRODEJKA (ID_PRODEJKA, PRODEJKA, ZALOZENI_ZAZNAMU, VLASTNI_ZASTUPCE, CENA) values "
              "(510, 'PR5', " +
              daysAgo(600) +
              ", 'Novák', 10);"
              "insert into PRODEJKA (ID_PRODEJKA, PRODEJKA, ZALOZENI_ZAZNAMU, VLASTNI_ZASTUPCE, CENA) values "
              "(511, 'PR5', " +
              daysAgo(3) + ", 'Novák', 20);");
    addReceipt(1, "PR5", 600, "ABC", "Hlavní", "MO", 15);
    addReceipt(2, "PR5", 3, "ABC", "Hlavní", "MO", 25);

    engine.MergeProdejka();

    EXPECT_EQ(dstRows("select ID_PRODEJKA, PRODEJKA, CENA from PRODEJKA where PRODEJKA = 'PR5' order by 1"),
              (QStringList{"510;PR5;15.00", "511;PR5;25.00"}));
    EXPECT_EQ(engine.ChangedCount(), 2);
    EXPECT_EQ(engine.SavedCount(), 0);
}

} // namespace
