#include "EngineFixture.h"
#include "platform/CodePage.h"

#include <QFile>

namespace {

// The main database and a source computer that share patients P1 (9 in the source, 1 in the main
// database), P2 (7 and 2) and P12 (6 and 12); P9 is the source's alone. The source knows the main key of
// its device 1 (now 4).
class PatientExtensions : public EngineFixture {
protected:
    void SetUp() override {
        engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
        engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
        engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
        dstScript("insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'P1');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (2, 'P2');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (12, 'P12');"
                  "set generator GEN_KOPROLOGIE to 50;"
                  "set generator GEN_SOUBOR to 50;"
                  "set generator GEN_VAKCINACE_ODCERVENI to 50;");
        srcScript("insert into PACIENT (ID_PACIENT, PACIENT) values (9, 'P1');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (7, 'P2');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (6, 'P12');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (8, 'P9');"
                  "insert into ZARIZENI (ID_ZARIZENI, NAZEV, ID_ZARIZENI_NEW) values (1, 'Klinika', 4);");
    }

    // The owner's-account items of the main database: 300 and 301 its own, 302 merged in this run for the
    // source's item 40. The source has 301 too, under the same key, on the same account.
    void billingItems() {
        const QString account =
            "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD) values (5, 'UM', 'U1');"
            "insert into DOKLAD_POLOZKA_UM (ID_DOKLAD_POLOZKA, ID_DOKLAD, ZALOZENI_ZAZNAMU, CAS) "
            "values (301, 5, '2024-03-05', '10:00:00');";
        dstScript(account + "insert into DOKLAD_POLOZKA_UM (ID_DOKLAD_POLOZKA, ID) values (300, null);"
                            "insert into DOKLAD_POLOZKA_UM (ID_DOKLAD_POLOZKA, ID) values (302, 40);");
        srcScript(account);
    }
};

// A known examination takes every differing value of the source, but keeps its patient; another one of the
// same patient and day is another examination.
TEST_F(PatientExtensions, CoprologyIsKnownByPatientAndCreationTimeAndBilledAsTheMainDatabaseKnowsIt) {
    billingItems();
    dstScript("insert into KOPROLOGIE (ID_KOPROLOGIE, ID_PACIENT, ZALOZENI_ZAZNAMU, VYSLEDEK, "
              "ID_DOKLAD_POLOZKA, ID_ZARIZENI) values (10, 1, '05.03.2024 10:00', 'negativní', 300, 1);"
              "insert into KOPROLOGIE (ID_KOPROLOGIE, ID_PACIENT, ZALOZENI_ZAZNAMU, VYSLEDEK, "
              "ID_DOKLAD_POLOZKA) values (11, 1, '06.03.2024 10:00', 'negativní', 301);");
    const QString row = "insert into KOPROLOGIE (ID_KOPROLOGIE, ID_PACIENT, ZALOZENI_ZAZNAMU, VYSLEDEK, "
                        "ID_DOKLAD_POLOZKA, ID_ZARIZENI, ST) values (%1, %2, '%3', '%4', %5, 1, %6);";
    srcScript(row.arg(10).arg(9).arg("05.03.2024 10:00", "pozitivní").arg(40).arg("'U'") +
              row.arg(11).arg(9).arg("06.03.2024 10:00", "pozitivní").arg(77).arg("'U'") +
              row.arg(12).arg(9).arg("05.03.2024 15:00", "nový").arg(301).arg("'I'") +
              row.arg(13).arg(7).arg("07.03.2024 08:00", "bez dokladu").arg(77).arg("'I'") +
              row.arg(14).arg(8).arg("07.03.2024 08:00", "cizí").arg(-1).arg("'I'") +
              row.arg(15).arg(7).arg("08.03.2024 08:00", "beze změny").arg(-1).arg("null"));
    engine.AutoChange = true;

    engine.MergeKoprologie();

    // An item the main database lacks leaves a known examination's own, and a new one not billed.
    EXPECT_EQ(dstRows("select ID_KOPROLOGIE, ID_PACIENT, VYSLEDEK, ID_DOKLAD_POLOZKA, ID_ZARIZENI from "
                      "KOPROLOGIE order by 1"),
              (QStringList{"10;1;pozitivní;302;4", "11;1;pozitivní;301;4", "51;1;nový;301;4",
                           "52;2;bez dokladu;-1;4"}));
    EXPECT_EQ(engine.ChangedCount(), 2);
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.SkippedCount(), 1);
    EXPECT_EQ(importLogLines().size(), 3); // two changed, one skipped
}

// An examination and a vaccination whose computer only billed them since take the item as the main database
// knows it, though nothing they are compared by differs; one it took the billing away from is billed by none.
TEST_F(PatientExtensions, ARecordWhoseOnlyChangeIsItsBillingItemTakesIt) {
    billingItems();
    const QString examination =
        "insert into KOPROLOGIE (ID_KOPROLOGIE, ID_PACIENT, ZALOZENI_ZAZNAMU, VYSLEDEK, "
        "ID_DOKLAD_POLOZKA, ST) values (%4, %1, '0%4.03.2024 10:00', 'negativní', %2, %3);";
    const QString vaccination =
        "insert into VAKCINACE_ODCERVENI (ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, "
        "ID_VARIANTA, DATUM, MNOZSTVI, ID_DOKLAD_POLOZKA, ST) values (30, %1, 'Ručně', -1, "
        "'05.03.2024', 1, %2, %3);";
    dstScript(examination.arg(1).arg(300).arg("null").arg(5) +
              examination.arg(1).arg(301).arg("null").arg(6) + vaccination.arg(1).arg(300).arg("null"));
    srcScript(examination.arg(9).arg(40).arg("'U'").arg(5) + examination.arg(9).arg(-1).arg("'U'").arg(6) +
              vaccination.arg(9).arg(40).arg("'U'"));

    engine.MergeKoprologie();
    engine.MergeVakcinaceOdcerveni();

    EXPECT_EQ(dstRows("select ID_KOPROLOGIE, ID_DOKLAD_POLOZKA from KOPROLOGIE order by 1"),
              (QStringList{"5;302", "6;-1"}));
    EXPECT_EQ(dstRows("select ID_DOKLAD_POLOZKA from VAKCINACE_ODCERVENI"), QStringList{"302"});
}

// Of two examinations of the same patient and day, the one created at the source's very time is compared,
// though the day alone makes the key: the later of the two here.
TEST_F(PatientExtensions, OfTwoExaminationsOfADayTheOneOfTheSameTimeIsCompared) {
    const QString row = "insert into KOPROLOGIE (ID_KOPROLOGIE, ID_PACIENT, ZALOZENI_ZAZNAMU, VYSLEDEK, "
                        "ID_DOKLAD_POLOZKA, ST) values (%1, %2, '%3', '%4', -1, %5);";
    dstScript(row.arg(10).arg(1).arg("05.03.2024 10:00", "ranní", "null") +
              row.arg(12).arg(1).arg("05.03.2024 15:00", "odpolední", "null"));
    srcScript(row.arg(30).arg(9).arg("05.03.2024 15:00", "opravený", "'U'"));
    engine.AutoChange = true;

    engine.MergeKoprologie();

    EXPECT_EQ(dstRows("select ID_KOPROLOGIE, VYSLEDEK from KOPROLOGIE order by 1"),
              (QStringList{"10;ranní", "12;opravený"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 0);
}

// Two documents of the same patient and day with different descriptions are two records, each compared
// on its own; the stored files go over byte for byte.
TEST_F(PatientExtensions, AttachedDocumentsAreComparedOneByOneAndKeepTheirFilesExactly) {
    dstScript("insert into SOUBOR (ID_SOUBOR, ID_PACIENT, POPIS, DATUM, DODATEK) values (20, 1, 'RTG', "
              "'05.03.2024', 'staré');"
              "insert into SOUBOR (ID_SOUBOR, ID_PACIENT, POPIS, DATUM, DODATEK) values (21, 1, 'EKG', "
              "'05.03.2024', 'staré');");
    const QString row = "insert into SOUBOR (ID_SOUBOR, ID_PACIENT, POPIS, DATUM, DODATEK, SOUBOR, ST) "
                        "values (%1, 9, %2, '05.03.2024', 'nové', %3, 'U');";
    srcScript(row.arg(20).arg("'RTG'", "null") + row.arg(21).arg("'EKG'", "null") +
              row.arg(22).arg("null", "x'00202000'"));
    resolver.changeAnswers.enqueue({true, {}});
    resolver.changeAnswers.enqueue({false, {}});

    engine.MergeSoubor();

    EXPECT_EQ(resolver.shownCaptions,
              QStringList(2, "Rozdílné hodnoty záznamu. Tabulka - Přiložené dokumenty"));
    EXPECT_EQ(dstRows("select ID_SOUBOR, ID_PACIENT, POPIS, DODATEK, octet_length(SOUBOR), "
                      "SOUBOR = x'00202000' from SOUBOR order by 1"),
              (QStringList{"20;1;RTG;nové;-;-", "21;1;EKG;staré;-;-", "51;1;-;nové;4;true"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 1);
    EXPECT_TRUE(dm.IdChangeLists.value(0).isEmpty()); // attached documents are not journalled
}

TEST_F(PatientExtensions, AVaccinationNamesItsVaccineAsTheMainDatabaseKnowsItOrAsGivenByHand) {
    billingItems();
    dstScript(
        "insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV) values (70, 'VAK1', 'Vakcína');"
        "insert into VAKCINACE_ODCERVENI (ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, VARIANTA_NAZEV, "
        "ID_VARIANTA, DATUM, MNOZSTVI, ID_DOKLAD_POLOZKA) values (30, 1, 'VAK1', 'Vakcína', 70, "
        "'05.03.2024', 1, 300);"
        "insert into VAKCINACE_ODCERVENI (ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, ID_VARIANTA, "
        "DATUM) values (31, 1, '2VAK1', -1, '06.03.2024');");
    srcScript("insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV) values (5, 'VAK1', 'Vakcína');");
    const QString row =
        "insert into VAKCINACE_ODCERVENI (ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, VARIANTA_NAZEV, "
        "ID_VARIANTA, DATUM, MNOZSTVI, ID_DOKLAD_POLOZKA, ID_ZARIZENI, ST) values (%1, %2, '%3', '%4', %5, "
        "'%6', %7, %8, 1, 'I');";
    // 30: the known one, with another amount and billed since, which names its vaccine as a new one does;
    // 33: P12 + "VAK1" gives the key of P1's "2VAK1" of that day, which is another vaccination.
    srcScript(row.arg(30).arg(9).arg("VAK1", "Vakcína zdroje").arg(5).arg("05.03.2024").arg(2).arg(40) +
              row.arg(31).arg(7).arg("VAK1", "Vakcína zdroje").arg(5).arg("07.03.2024").arg(1).arg(-1) +
              row.arg(32).arg(7).arg("ODC9", "Odčervení").arg(9).arg("07.03.2024").arg(1).arg(-1) +
              row.arg(33).arg(6).arg("VAK1", "Vakcína zdroje").arg(5).arg("06.03.2024").arg(1).arg(-1) +
              row.arg(34).arg(8).arg("VAK1", "Vakcína zdroje").arg(5).arg("07.03.2024").arg(1).arg(-1));
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergeVakcinaceOdcerveni();

    EXPECT_EQ(resolver.shownCaptions,
              QStringList{"Rozdílné hodnoty záznamu. Tabulka - Vakcinace a odčervení"});
    EXPECT_EQ(dstRows("select ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, VARIANTA_NAZEV, ID_VARIANTA, "
                      "MNOZSTVI, ID_DOKLAD_POLOZKA, ID_ZARIZENI from VAKCINACE_ODCERVENI order by 1"),
              (QStringList{"30;1;VAK1;Vakcína;70;2.0000;302;4", "31;1;2VAK1;-;-1;-;-;-",
                           "51;2;VAK1;Vakcína;70;1.0000;-1;4", "52;2;Ručně;Odčervení;-1;1.0000;-1;4",
                           "53;12;VAK1;Vakcína;70;1.0000;-1;4"}));
    EXPECT_EQ(engine.SkippedCount(), 1); // P9's
}

} // namespace
