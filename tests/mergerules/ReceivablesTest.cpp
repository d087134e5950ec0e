#include "EngineFixture.h"

namespace {

// Partner DOD1 is 2 in the source and 20 in the main database; document FA1 is 50 and 500.
class Receivables : public EngineFixture {
protected:
    void SetUp() override {
        dstScript("insert into PARTNER (ID_PARTNER, PARTNER) values (20, 'DOD1');"
                  "insert into PARTNER (ID_PARTNER, PARTNER) values (2, 'JINY');"
                  "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (500, 'FA1');"
                  "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (50, 'FA0');"
                  "insert into POHLEDAVKA (ID_POHLEDAVKA, ID_PARTNER, ID_DOKLAD, POHLEDAVKA, CENA, VYRIZENO) "
                  "values (1, 20, 500, 'Splátka', 100, 'N');"
                  "set generator GEN_POHLEDAVKA to 50;");
        srcScript("insert into PARTNER (ID_PARTNER, PARTNER) values (2, 'DOD1');"
                  "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (50, 'FA1');"
                  "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (51, 'FA9');");
    }
};

// A receivable belongs to the partner and document of its codes, or is left out with a log line: also
// when the source lacks its document or partner row.
TEST_F(Receivables, AReceivableKeepsItsPartnerAndDocumentAsTheMainDatabaseKnowsThem) {
    const QString row = "insert into POHLEDAVKA (ID_POHLEDAVKA, ID_PARTNER, ID_DOKLAD, POHLEDAVKA, CENA, "
                        "VYRIZENO, ST) values (%1, %2, %3, '%4', 100, 'A', 'U');";
    srcScript(row.arg(1).arg(2).arg(50).arg("Splátka") + row.arg(2).arg(2).arg(50).arg("Záloha") +
              row.arg(3).arg(2).arg(51).arg("Splátka") + row.arg(4).arg(2).arg(99).arg("Splátka") +
              row.arg(5).arg(3).arg(50).arg("Splátka"));
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergePohledavka();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Pohledávka"});
    EXPECT_EQ(dstRows("select ID_POHLEDAVKA, ID_PARTNER, ID_DOKLAD, POHLEDAVKA, VYRIZENO from POHLEDAVKA "
                      "order by 1"),
              (QStringList{"1;20;500;Splátka;A", "51;20;500;Záloha;A"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 3);
}

} // namespace
