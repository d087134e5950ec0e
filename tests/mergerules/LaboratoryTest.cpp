#include "HistoryFixture.h"

namespace {

// The main database has P1's morning blood test (header 70) with its haemoglobin. The source has the same
// test with another abbreviation and a corrected value, and an afternoon test of the same name and day with a
// haemoglobin of its own; and a test of a patient the main database does not know.
class Laboratory : public HistoryFixture {
protected:
    void SetUp() override {
        dstScript("set generator GEN_LABVH to 100;"
                  "set generator GEN_LABVD to 200;"
                  "insert into LABVH (ID_LABVH, ID_PACIENT, NAZEV, ZKR, DATUM, CAS) values (70, 1, 'Krev', "
                  "'KR', '01.03.2024', '08:00');"
                  "insert into LABVD (ID_LABVD, ID_LABVH, KOD, VYSL) values (700, 70, 'HB', '120');");
        srcScript(
            "insert into LABVH (ID_LABVH, ID_PACIENT, NAZEV, ZKR, DATUM, CAS, ST) values (5, 9, 'Krev', "
            "'KRV', '01.03.2024', '08:00', 'I');"
            "insert into LABVH (ID_LABVH, ID_PACIENT, NAZEV, ZKR, DATUM, CAS, ST) values (6, 9, 'Krev', "
            "'KR', '01.03.2024', '14:00', 'I');"
            "insert into LABVH (ID_LABVH, ID_PACIENT, NAZEV, DATUM, ST) values (7, 8, 'Moč', "
            "'01.03.2024', 'I');"
            "insert into LABVD (ID_LABVD, ID_LABVH, KOD, VYSL, ST) values (50, 5, 'HB', '125', 'I');"
            "insert into LABVD (ID_LABVD, ID_LABVH, KOD, VYSL, ST) values (60, 6, 'HB', '130', 'I');"
            "insert into LABVD (ID_LABVD, ID_LABVH, KOD, VYSL, ST) values (61, 6, 'LEU', '9', 'I');"
            "insert into LABVD (ID_LABVD, ID_LABVH, KOD, VYSL, ST) values (70, 7, 'PH', '6', 'I');");
    }
};

TEST_F(Laboratory, EachResultLineStaysWithItsOwnExaminationOfTheDay) {
    engine.MergeLabvh();

    // The morning test takes the source's abbreviation and stays the main patient's.
    EXPECT_EQ(dstRows("select ID_LABVH, ID_PACIENT, NAZEV, ZKR, CAS from LABVH order by ID_LABVH"),
              (QStringList{"70;1;Krev;KRV;08:00:00", "101;1;Krev;KR;14:00:00"}));
    // The morning value is corrected in place; the afternoon values go to the afternoon test although
    // the morning one has a haemoglobin too.
    EXPECT_EQ(dstRows("select ID_LABVD, ID_LABVH, KOD, VYSL from LABVD order by ID_LABVD"),
              (QStringList{"201;101;HB;130", "202;101;LEU;9", "700;70;HB;125"}));
    // The unknown patient's test and its line, which has no header in the main database, are left out.
    EXPECT_EQ(engine.SkippedCount(), 2);
    EXPECT_EQ(loggedSkips(), 2);
    EXPECT_EQ(engine.ConversionErrorCount(), 0);
    EXPECT_EQ(engine.ChangedCount(), 2);
}

} // namespace
