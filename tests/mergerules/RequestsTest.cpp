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

// A request names its daily record as the main database knows it under the request's patient, as the
// patient's step knew it. Both databases have had the animals 401 (no code) and 402 (an empty code) since the
// last completion, and the records 60 of 401 and 62 of 402; the source's 63 is 401's, the main database's 63
// is P1's. A new request under 60 or 62 belongs to that record, one under 63 to none: the empty code tells
// no animal, and a key alone names another animal's record.
TEST_F(Requests, ARequestsDailyRecordIsKnownUnderItsOwnPatientOnly) {
    engine.AddNewIdColumns("PACIENT", "ID_PACIENT_NEW");
    const QString patients = "insert into PACIENT (ID_PACIENT, PACIENT) values (401, null);"
                             "insert into PACIENT (ID_PACIENT, PACIENT) values (402, '');";
    const auto record = [](int key, int patient, const char* time) {
        return QString("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS) values (%1, %2, "
                       "'01.12.2026', '%3');")
            .arg(key)
            .arg(patient)
            .arg(time);
    };
    const QString shared = patients + record(60, 401, "08:00") + record(62, 402, "08:20");
    dstScript(shared + record(63, 1, "08:30"));
    srcScript(shared + record(63, 401, "08:30"));
    const auto request = [](int key, int patient, const char* name, int dailyRecord) {
        return QString(
                   "insert into ZADANKA (ID_ZADANKA, ID_PACIENT, ZADANKA, ID_DENNI_ZAZNAM, ST) values (%1, "
                   "%2, '%3', %4, 'I');")
            .arg(key)
            .arg(patient)
            .arg(name)
            .arg(dailyRecord);
    };
    srcScript(request(1, 401, "Krev", 60) + request(2, 402, "Moč", 62) + request(3, 401, "RTG", 63));

    engine.MergeZadanka();

    EXPECT_EQ(dstRows("select ID_PACIENT, ZADANKA, ID_DENNI_ZAZNAM from ZADANKA order by 2"),
              (QStringList{"401;Krev;60", "402;Moč;62", "401;RTG;-", "1;Sono;-"}));
    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_ZADANKA from DENNI_ZAZNAM where ID_DENNI_ZAZNAM < 100 "
                      "order by 1"),
              (QStringList{"6;-", "60;101", "62;102", "63;-"}));
}

} // namespace
