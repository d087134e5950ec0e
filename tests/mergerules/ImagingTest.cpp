#include "HistoryFixture.h"

namespace {

// The main database files P1's X-ray (700) under its group RTG (3); the source has the same groups under
// other keys, and a group Sono the main database does not know yet.
class Imaging : public HistoryFixture {
protected:
    void SetUp() override {
        dstScript(
            "set generator GEN_SKUPINA_OBR_DOK to 10;"
            "set generator GEN_OBRAZOVA_DOKUMENTACE to 100;"
            "insert into SKUPINA_OBRAZOVE_DOKUMENTACE (ID_SKUPINA, NAZEV, TYP) values (3, 'RTG', 1);"
            "insert into SKUPINA_OBRAZOVE_DOKUMENTACE (ID_SKUPINA, NAZEV, TYP) values (4, 'Ostatní', "
            "null);"
            "insert into OBRAZOVA_DOKUMENTACE (ID_OBRAZOVA_DOKUMENTACE, ID_PACIENT, ID_SKUPINA, "
            "TYP_ZAZNAMU, NAZEV, TYP_SOUBORU, ZALOZENI_ZAZNAMU, POPIS, ID_ZALOZIL) values (700, 1, 3, 1, "
            "'snimek', 'JPG', '01.03.2024 08:00', 'Hrudník', 50);");
        srcScript(
            "insert into SKUPINA_OBRAZOVE_DOKUMENTACE (ID_SKUPINA, NAZEV, TYP) values (30, 'RTG', 1);"
            "insert into SKUPINA_OBRAZOVE_DOKUMENTACE (ID_SKUPINA, NAZEV, TYP) values (31, 'Ostatní', "
            "null);"
            "insert into SKUPINA_OBRAZOVE_DOKUMENTACE (ID_SKUPINA, NAZEV, TYP, ST) values (32, 'Sono', 2, "
            "'I');");
    }

    void addImage(int key, int patient, int group, const QString& created, const QString& description) {
        srcScript(
            QString("insert into OBRAZOVA_DOKUMENTACE (ID_OBRAZOVA_DOKUMENTACE, ID_PACIENT, ID_SKUPINA, "
                    "NAZEV, TYP_SOUBORU, ZALOZENI_ZAZNAMU, POPIS, ID_ZALOZIL, ST) values (%1, %2, %3, "
                    "'snimek', 'jpg', '%4', '%5', 5, 'I');")
                .arg(key)
                .arg(patient)
                .arg(group)
                .arg(created, description));
    }
};

TEST_F(Imaging, GroupsTheMainDatabaseKnowsAreDroppedQuietlyInEveryMerge) {
    for (int merge = 0; merge < 2; ++merge)
        engine.MergeSkupinaObrazoveDokumentace();

    EXPECT_EQ(dstRows("select ID_SKUPINA, NAZEV from SKUPINA_OBRAZOVE_DOKUMENTACE order by ID_SKUPINA"),
              (QStringList{"3;RTG", "4;Ostatní", "11;Sono"}));
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(loggedSkips(), 0);
}

TEST_F(Imaging, AnImageStaysWithItsPatientAndAnotherImageOfTheDayIsNotLost) {
    addImage(71, 9, 30, "01.03.2024 08:00", "Hrudník, bok"); // the main database's X-ray, described further
    addImage(72, 9, 30, "01.03.2024 15:00", "Břicho");       // same name, type and day, taken later
    addImage(73, 9, 32, "02.03.2024 09:00", "Srdce");        // filed under a group the main lacks
    addImage(74, 8, 30, "02.03.2024 10:00", "Hlava");        // a patient the main database lacks

    engine.MergeObrazovaDokumentace();

    EXPECT_EQ(
        dstRows("select ID_OBRAZOVA_DOKUMENTACE, ID_PACIENT, ID_SKUPINA, TYP_ZAZNAMU, POPIS, ID_ZALOZIL "
                "from OBRAZOVA_DOKUMENTACE order by 1"),
        (QStringList{"101;1;3;1;Břicho;50", "102;1;32;-;Srdce;50", "700;1;3;1;Hrudník, bok;50"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 1);
    EXPECT_EQ(loggedSkips(), 1);
}

} // namespace
