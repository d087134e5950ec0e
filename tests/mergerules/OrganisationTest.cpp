#include "EngineFixture.h"

namespace {

using Oddeleni = EngineFixture;

// The main database and a source computer that added a department, renamed one and opened a branch
// (a device the merge has just added to the main database under key 3).
TEST_F(Oddeleni, DepartmentsAreRecognisedWithinTheirDeviceAndNewOnesGetMainKeys) {
    dstScript("insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
              "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (3, 'Pobočka');"
              "insert into CENIK (ID_CENIK, CENIK) values (1, 'A');"
              "insert into CENIK (ID_CENIK, CENIK) values (2, 'B');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV) values (1, 1, 1, "
              "'CH', 'Chirurgie');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV) values (2, 1, null, "
              "'IN', 'Interna');"
              "set generator GEN_ODDELENI to 10;");
    srcScript("insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
              "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (5, 'Pobočka');"
              "insert into CENIK (ID_CENIK, CENIK) values (1, 'A');"
              "insert into CENIK (ID_CENIK, CENIK) values (7, 'B');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV) values (1, 1, 1, "
              "'CH', 'Chirurgie');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV, ST) values (2, 1, "
              "null, 'IN', 'Interní', 'U');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV, ST) values (3, 1, "
              "7, 'DE', 'Dermatologie', 'I');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV, ST) values (4, 5, "
              "null, 'OR', 'Ortopedie', 'I');");
    engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
    engine.WriteNewId("ZARIZENI", "ID_ZARIZENI", {3}, 5, "ID_ZARIZENI_NEW");
    resolver.changeAnswers.enqueue({true, {}});
    QStringList steps;
    engine.OnStep = [&](int, int, const QString& caption) { steps << caption; };

    engine.MergeOddeleni();

    EXPECT_EQ(steps, QStringList{"Oddělení"});
    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Oddělení"});
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 0);

    const int dermatology = src("select ID_ODDELENI_NEW from ODDELENI where ID_ODDELENI = 3").toInt();
    const int orthopaedics = src("select ID_ODDELENI_NEW from ODDELENI where ID_ODDELENI = 4").toInt();
    EXPECT_EQ(QSet<int>({dermatology, orthopaedics}), QSet<int>({11, 12}));
    EXPECT_EQ(src("select count(*) from ODDELENI where ID_ODDELENI_NEW is not null").toInt(), 2);
    EXPECT_EQ(
        dstRows("select ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV from ODDELENI order by ZKRATKA"),
        (QStringList{"1;1;1;CH;Chirurgie", QString("%1;1;2;DE;Dermatologie").arg(dermatology),
                     "2;1;-;IN;Interní", QString("%1;3;-;OR;Ortopedie").arg(orthopaedics)}));
}

} // namespace
