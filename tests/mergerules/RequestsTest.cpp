#include "HistoryFixture.h"

namespace {

// The main database has P1's case Kulhání (300), the daily record 800 merged from the source's 5, and a
// record of P2 under the key 6 that the source uses for a record of P1 it has not merged. It knows P1's
// request Sono (600).
class Requests : public HistoryFixture {
protected:
    void SetUp() override {
        dstScript(
            "set generator GEN_ZADANKA to 100;"
            "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ID_ZALOZIL) values (300, 1, 'Kulhání', 1);"
            "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, ID) values (800, 1, 5);"
            "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT) values (6, 2);"
            "insert into ZADANKA (ID_ZADANKA, ID_PACIENT, ZADANKA, ID_PRIPAD, PRIPAD, ODESILATEL) values "
            "(600, 1, 'Sono', 300, 'Kulhání', 'MVDr. A');");
    }

    void addRequest(int key, const QString& name, const QString& dailyRecord, int caseKey,
                    const QString& caseName, const QString& sender) {
        srcScript(
            QString("insert into ZADANKA (ID_ZADANKA, ID_PACIENT, ZADANKA, ID_DENNI_ZAZNAM, ID_PRIPAD, "
                    "PRIPAD, ODESILATEL, ID_ZALOZIL, ID_MODIFIKOVAL, ST) values (%1, 9, '%2', %3, %4, '%5', "
                    "'%6', 5, 6, 'I');")
                .arg(key)
                .arg(name, dailyRecord)
                .arg(caseKey)
                .arg(caseName, sender));
    }
};

TEST_F(Requests, ARequestBelongsOnlyToItsPatientsCaseAndDailyRecord) {
    addRequest(1, "Krev", "5", 30, "Kulhání", "MVDr. B");    // merged record and known case
    addRequest(2, "Moč", "6", 31, "Očkování", "MVDr. B");    // P2 has the key 6; no such case of P1
    addRequest(3, "RTG", "null", 31, "Očkování", "MVDr. B"); // no daily record
    addRequest(4, "Sono", "5", 31, "Očkování", "MVDr. C");   // the main database's request

    engine.MergeZadanka();

    EXPECT_EQ(
        dstRows("select ID_ZADANKA, ID_PACIENT, ZADANKA, ID_DENNI_ZAZNAM, ID_PRIPAD, PRIPAD, ODESILATEL, "
                "ID_ZALOZIL, ID_MODIFIKOVAL from ZADANKA order by 1"),
        (QStringList{"101;1;Krev;800;300;Kulhání;MVDr. B;50;6", "102;1;Moč;-;-;Očkování;MVDr. B;50;6",
                     "103;1;RTG;-;-;Očkování;MVDr. B;50;6", "600;1;Sono;-;300;Kulhání;MVDr. C;50;6"}));
    // Only the daily record of a saved request points to it; P2's record is not touched.
    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_ZADANKA from DENNI_ZAZNAM order by 1"),
              (QStringList{"6;-", "800;101"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
}

} // namespace
