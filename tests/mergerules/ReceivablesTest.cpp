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

// A document is its series and number in its own year: a receivable goes to the main document of all three,
// and is another receivable than the main one of a document with the same number in another series or year.
TEST_F(Receivables, AReceivableFindsItsDocumentBySeriesNumberAndYear) {
    const QString document = "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU) values "
                             "(%1, '%2', 'F7', '%3');";
    dstScript(document.arg(600).arg("FV").arg("15.03.2025") + document.arg(601).arg("PV").arg("15.03.2025") +
              document.arg(602).arg("FV").arg("15.03.2024") +
              "insert into POHLEDAVKA (ID_POHLEDAVKA, ID_PARTNER, ID_DOKLAD, POHLEDAVKA, CENA, VYRIZENO) "
              "values (2, 20, 600, 'Splátka', 100, 'N');");
    const QString row = "insert into POHLEDAVKA (ID_POHLEDAVKA, ID_PARTNER, ID_DOKLAD, POHLEDAVKA, CENA, "
                        "VYRIZENO, ST) values (%1, 2, %2, 'Splátka', 100, 'N', 'I');";
    srcScript(document.arg(60).arg("PV").arg("01.05.2025") + document.arg(61).arg("FV").arg("01.05.2024") +
              document.arg(62).arg("FV").arg("20.12.2025") + row.arg(1).arg(60) + row.arg(2).arg(61) +
              row.arg(3).arg(62));

    engine.MergePohledavka();

    EXPECT_EQ(dstRows("select ID_DOKLAD, POHLEDAVKA from POHLEDAVKA where ID_DOKLAD >= 600 order by 1, 2"),
              (QStringList{"600;Splátka", "601;Splátka", "602;Splátka"}));
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.ChangedCount() + engine.SkippedCount(), 0);
}

} // namespace
