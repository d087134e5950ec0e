#include "EngineFixture.h"

namespace {

using ProcedureTemplates = EngineFixture;

// A main database with one template and its item; the source brings that template again, a new one, and
// items of both.
TEST_F(ProcedureTemplates, TemplatesAndItemsAreKnownByNameAndItemsHangUnderMainRows) {
    dstScript(
        "insert into SABLONA_VYKONU (ID_SABLONA_VYKONU, SABLONA_VYKONU_NAZEV) values (1, 'Očkování psa');"
        "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (100, 'VAK');"
        "insert into MERNA_JEDNOTKA (ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA) values (1, 'ks');"
        "insert into SABLONA_VYKONU_POLOZKA (ID_SABLONA_VYKONU_POLOZKA, ID_SABLONA_VYKONU, "
        "SABLONA_VYKONU_NAZEV, VARIANTA, ID_VARIANTA, MERNA_JEDNOTKA, ID_MERNA_JEDNOTKA) values (1, 1, "
        "'Očkování psa', 'VAK', 100, 'ks', 1);"
        "set generator GEN_SABLONA_VYKONU to 10; set generator GEN_SABLONA_VYKONU_POLOZKA to 10;");
    srcScript(
        "insert into ZARIZENI (ID_ZARIZENI) values (5);"
        "insert into SABLONA_VYKONU (ID_SABLONA_VYKONU, SABLONA_VYKONU_NAZEV, ST) values (3, 'Očkování psa', "
        "'U');"
        "insert into SABLONA_VYKONU (ID_SABLONA_VYKONU, SABLONA_VYKONU_NAZEV, ID_ZARIZENI, ST) values (4, "
        "'Kastrace', 5, 'I');");
    const QString item =
        "insert into SABLONA_VYKONU_POLOZKA (ID_SABLONA_VYKONU_POLOZKA, ID_SABLONA_VYKONU, "
        "SABLONA_VYKONU_NAZEV, VARIANTA, MERNA_JEDNOTKA, ST) values (%1, %2, '%3', '%4', '%5', 'I');";
    srcScript(item.arg(20).arg(3).arg("Očkování psa", "VAK", "ks") + // known
              item.arg(21).arg(3).arg("Očkování psa", "ODČ", "ks") + // the main database lacks its card
              item.arg(22).arg(4).arg("Kastrace", "VAK", "ks") +     // under the new template
              item.arg(23).arg(4).arg("Kastrace", "VAK", "g"));      // the main database lacks its unit
    engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
    engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
    engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
    engine.WriteNewId("ZARIZENI", "ID_ZARIZENI", {31}, 5, "ID_ZARIZENI_NEW");

    engine.MergeSablonaVykonu();
    engine.MergeSablonaVykonuPolozka();

    EXPECT_EQ(
        dstRows("select ID_SABLONA_VYKONU, SABLONA_VYKONU_NAZEV, ID_ZARIZENI from SABLONA_VYKONU order by 1"),
        (QStringList{"1;Očkování psa;-", "11;Kastrace;31"}));
    EXPECT_EQ(dstRows("select ID_SABLONA_VYKONU_POLOZKA, ID_SABLONA_VYKONU, SABLONA_VYKONU_NAZEV, VARIANTA, "
                      "ID_VARIANTA, ID_MERNA_JEDNOTKA from SABLONA_VYKONU_POLOZKA order by 1"),
              (QStringList{"1;1;Očkování psa;VAK;100;1", "12;11;Kastrace;VAK;100;1"}));
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.SkippedCount(), 4);
    EXPECT_EQ(importLogLines(),
              (QStringList{
                  kSkippedLine + "SABLONA_VYKONU, 3 | Očkování psa |  |  |  | U | ",
                  kSkippedLine + "SABLONA_VYKONU_POLOZKA, Očkování psa | 20 | 3 | Očkování psa | VAK |  | ks "
                                 "|  |  | I | ",
                  kSkippedLine + "SABLONA_VYKONU_POLOZKA, Očkování psa | 21 | 3 | Očkování psa | ODČ |  | ks "
                                 "|  |  | I | ",
                  kSkippedLine + "SABLONA_VYKONU_POLOZKA, Kastrace | 23 | 4 | Kastrace | VAK |  | g |  |  "
                                 "| I | "}));
}

} // namespace
