#include "EngineFixture.h"

#include <QDate>

// Rows the main database already has, updated from a source whose keys of the same entities differ: every
// reference is written as the main database knows what it names, or left as the main row has it.

namespace {

// A source computer whose organisation units the main database knows under the same keys (with the new-id
// columns the first steps of a merge add) and whose user JN it knows under another key.
class MainKeys : public EngineFixture {
protected:
    MainKeys() {
        engine.AutoChange = true;
        const QString units =
            "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
            "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI) values (1, 1);"
            "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI) values (1, 1, 1);";
        dstScript(units + "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA) values (1, 'JN');");
        srcScript(units + "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA) values (5, 'JN');");
        for (const QString table : {"ZARIZENI", "ODDELENI", "PRACOVISTE"})
            engine.AddNewIdColumns(table, "ID_" + table + "_NEW");
    }

    static QString ago(int days) {
        return "'" + QDate::currentDate().addDays(-days).toString("dd.MM.yyyy") + "'";
    }
};

// A trainee's right that the source created under a key the main database gives to its administrators: the
// known workplace user gets the right as it was inserted, never the administrators' right.
TEST_F(MainKeys, AKnownWorkplaceUserTakesItsNewRightNotTheRightWithTheSourcesKey) {
    dstScript(
        "insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR) values (1, 'Sestra', 'N');"
        "insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR) values (7, 'Správce', 'A');"
        "insert into PRACUZIV (ID_PRACUZIV, ID_ZARIZENI, ID_PRACOVISTE, ID_UZIVATEL, ID_PRISTPRAV, UROVEN) "
        "values (3, 1, 1, 1, 1, 1);"
        "set generator GEN_PRISTUPOVA_PRAVA to 20;");
    srcScript("insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR, ST) values (7, "
              "'Praktikant', "
              "'N', 'I');"
              "insert into PRACUZIV (ID_PRACUZIV, ID_ZARIZENI, ID_PRACOVISTE, ID_UZIVATEL, ID_PRISTPRAV, "
              "UROVEN, ST) "
              "values (3, 1, 1, 5, 7, 1, 'U');");

    for (auto step : {&TKombrix::MergePristupovaPrava, &TKombrix::MergeUzivatel, &TKombrix::MergePracUziv})
        (engine.*step)();

    EXPECT_EQ(dstRows("select ID_PRISTUPOVA_PRAVA, NAZEV from PRISTUPOVA_PRAVA order by 1"),
              (QStringList{"1;Sestra", "7;Správce", "21;Praktikant"}));
    EXPECT_EQ(dstRows("select ID_PRACUZIV, ID_UZIVATEL, ID_PRISTPRAV from PRACUZIV"), QStringList{"3;1;21"});
    // The user recognised by its shortcut is the main user for whatever refers to it.
    EXPECT_EQ(src("select ID_UZIVATEL_NEW from UZIVATEL_NEW").toInt(), 1);
}

// A patient the main database knows, moved on the source to a client created there and to a species and
// creator known by name: it takes them under their main keys. What the source names but the main database
// lacks leaves the main patient's own.
TEST_F(MainKeys, AKnownPatientTakesItsOwnerSpeciesAndCreatorAsTheMainDatabaseKnowsThem) {
    dstScript(
        "insert into PARTNER (ID_PARTNER, PARTNER) values (1, 'P1');"
        "insert into PARTNER (ID_PARTNER, PARTNER) values (2, 'P2');"
        "insert into KATEGORIE_PACIENTA (ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA, ID_PREDEK) values (20, "
        "'Pes', -1);"
        "insert into KATEGORIE_PACIENTA (ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA, ID_PREDEK) values (21, "
        "'Kočka', -1);"
        "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, ID_DRUH, ID_ZALOZIL) values (10, 'A', 1, 20, "
        "1);"
        "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, ID_DRUH, ID_ZALOZIL) values (11, 'B', 1, 20, "
        "1);");
    srcScript(
        "insert into PARTNER (ID_PARTNER, PARTNER) values (1, 'P2');"
        "insert into PARTNER (ID_PARTNER, PARTNER) values (2, 'P1');"
        "insert into PARTNER (ID_PARTNER, PARTNER) values (3, 'Q');"
        "insert into KATEGORIE_PACIENTA (ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA, ID_PREDEK) values (20, "
        "'Kočka', -1);"
        "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, ID_DRUH, ID_ZALOZIL, ST) values (10, 'A', 1, "
        "20, 5, 'U');"
        "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, ID_DRUH, ID_ZALOZIL, ST) values (11, 'B', 3, "
        "99, 77, 'U');");
    engine.AddNewIdColumns("UZIVATEL_NEW", "ID_UZIVATEL_NEW");
    engine.WriteNewId("UZIVATEL_NEW", "ID_UZIVATEL", {1}, 5, "ID_UZIVATEL_NEW");

    engine.MergePacient();

    EXPECT_EQ(dstRows("select PACIENT, ID_PARTNER, ID_DRUH, ID_ZALOZIL from PACIENT order by 1"),
              (QStringList{"A;2;21;1", "B;1;20;1"}));
}

// A known document and a known item: a predecessor older than any window does not take the main row's link
// away, and the target store is the main one of its name.
TEST_F(MainKeys, KnownRowsKeepTheLinksTheSourceCannotName) {
    dstScript(
        "insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Lékárna');"
        "insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'A');" +
        QString("insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU) values "
                "(40, 'UM', 'U1', %1, 1110);"
                "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU, "
                "ID_SKLAD_CIL) values (41, 'FV', 'F1', %2, 220, 3);"
                "insert into DOKLAD_POLOZKA_FA (ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, VARIANTA, "
                "ZALOZENI_ZAZNAMU, CAS, MNOZSTVI) values (50, 41, 40, 'Ručně', %2, '10:00:00', 1);")
            .arg(ago(800), ago(5)));
    srcScript(
        "insert into SKLAD (ID_SKLAD, SKLAD) values (8, 'Lékárna');"
        "insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'A');" +
        QString("insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU) values "
                "(39, 'UM', 'U1', %1, 1110);"
                "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU, "
                "ID_SKLAD_CIL, ST) values (41, 'FV', 'F1', %2, 220, 8, 'U');"
                "insert into DOKLAD_POLOZKA_FA (ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, VARIANTA, "
                "ZALOZENI_ZAZNAMU, CAS, MNOZSTVI, ST) values (50, 41, 39, null, %2, '10:00:00', 2, 'U');")
            .arg(ago(800), ago(5)));

    engine.MergeDoklad();
    engine.MergeDokladPolozky();

    EXPECT_EQ(dstRows("select ID_DOKLAD, ID_SKLAD_CIL from DOKLAD order by 1"),
              (QStringList{"40;-", "41;3"}));
    EXPECT_EQ(dstRows("select ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, VARIANTA, MNOZSTVI from "
                      "DOKLAD_POLOZKA_FA"),
              QStringList{"50;41;40;Ručně;2.0000"});
}

// What a computer took a link away from names nothing in the main database either: an invoice changed to no
// client, a daily record taken off its invoice (-1 both), a workplace user left without a right (Null).
TEST_F(MainKeys, ALinkTheSourceTookAwayIsWrittenAsNone) {
    const QString invoice =
        "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU, "
        "ID_PARTNER, PARTNER, PARTNER_NAZEV, ST) values (41, 'FV', 'F1', " +
        ago(5) + ", 220, %1, %2, 'Novák', %3);";
    const QString record = "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, "
                           "DIAGNOZA, ST) values (60, 1, " +
                           ago(5) + ", '09:00:00', %1, 'X', %2);";
    const QString workplaceUser =
        "insert into PRACUZIV (ID_PRACUZIV, ID_ZARIZENI, ID_PRACOVISTE, ID_UZIVATEL, "
        "ID_PRISTPRAV, UROVEN, ST) values (3, 1, 1, %1, %2, 1, %3);";
    const QString common = "insert into PARTNER (ID_PARTNER, PARTNER) values (7, 'P001');"
                           "insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'A');"
                           "insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV) values (1, 'Sestra');";
    dstScript(common + invoice.arg("7", "'P001'", "null") + record.arg("41", "null") +
              workplaceUser.arg("1", "1", "null"));
    srcScript(common + invoice.arg("-1", "null", "'U'") + record.arg("-1", "'U'") +
              workplaceUser.arg("5", "null", "'U'"));

    for (auto step : {&TKombrix::MergeDoklad, &TKombrix::MergeDenniZaznam, &TKombrix::MergePristupovaPrava,
                      &TKombrix::MergeUzivatel, &TKombrix::MergePracUziv})
        (engine.*step)();

    EXPECT_EQ(dstRows("select ID_DOKLAD, ID_PARTNER, PARTNER, PARTNER_NAZEV from DOKLAD"),
              QStringList{"41;-1;-;Novák"});
    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_DOKLAD from DENNI_ZAZNAM"), QStringList{"60;-1"});
    EXPECT_EQ(dstRows("select ID_PRACUZIV, ID_UZIVATEL, ID_PRISTPRAV from PRACUZIV"), QStringList{"3;1;-"});
}

// A document is its series and number in its own year: last year's document of the number is another one, and
// a changed document older than any window is the main one, not a second copy; its items hang under it.
TEST_F(MainKeys, DocumentsAreTheirSeriesAndNumberInTheirYearHoweverOld) {
    const int lastYear = QDate::currentDate().year() - 1;
    const QString old = QString("'15.06.%1'").arg(lastYear - 1);
    const QString recent = QString("'15.06.%1'").arg(lastYear);
    dstScript(
        QString(
            "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU, DODATEK) "
            "values (40, 'FV', '1', %1, 220, 'starý');"
            "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU, DODATEK) "
            "values (41, 'FV', '1', %2, 220, 'nový');"
            "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU) "
            "values (42, 'FX', '1', %2, 220);"
            "set generator GEN_DOKLAD_POLOZKA to 100;")
            .arg(old, recent));
    srcScript(
        QString(
            "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU, DODATEK, "
            "ST) values (7, 'FV', '1', %1, 220, 'opravený', 'U');"
            "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU) "
            "values (8, 'FX', '1', %2, 220);"
            "insert into DOKLAD_POLOZKA_FA (ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, VARIANTA, "
            "ZALOZENI_ZAZNAMU, CAS, MNOZSTVI, ST) values (70, 7, -1, null, %1, '10:00:00', 1, 'I');"
            "insert into DOKLAD_POLOZKA_FA (ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, VARIANTA, "
            "ZALOZENI_ZAZNAMU, CAS, MNOZSTVI, ST) values (71, 8, -1, null, %2, '10:00:00', 1, 'I');")
            .arg(old, recent));

    engine.MergeDoklad();
    engine.MergeDokladPolozky();

    EXPECT_EQ(dstRows("select ID_DOKLAD, DODATEK from DOKLAD order by 1"),
              (QStringList{"40;opravený", "41;nový", "42;-"}));
    EXPECT_EQ(dstRows("select ID_DOKLAD from DOKLAD_POLOZKA_FA order by 1"), (QStringList{"40", "42"}));
}

// Merging the same source again adds nothing: an item of a card the main database lacks was kept as written
// by hand and is known as such.
TEST_F(MainKeys, AnItemWrittenByHandIsKnownWhenItsSourceIsMergedAgain) {
    const QString document = QString("insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, "
                                     "ID_DRUH_DOKLADU) values (41, 'FV', 'F1', %1, 220);")
                                 .arg(ago(5));
    dstScript(document);
    srcScript(document +
              QString("insert into DOKLAD_POLOZKA_FA (ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, "
                      "VARIANTA, VARIANTA_NAZEV, ZALOZENI_ZAZNAMU, CAS, MNOZSTVI, ST) values (50, 41, -1, "
                      "'NEZNAMA', 'Obvaz', %1, '10:00:00', 1, 'I');")
                  .arg(ago(5)));

    engine.MergeDokladPolozky();
    TKombrix again(dm, resolver, resolver);
    again.TableImport.ProcessMessages = [] {};
    again.MergeDokladPolozky();

    EXPECT_EQ(dstRows("select VARIANTA, VARIANTA_NAZEV, ID_VARIANTA from DOKLAD_POLOZKA_FA"),
              QStringList{"Ručně;Obvaz;-1"});
    EXPECT_EQ(again.SavedCount(), 0);
    EXPECT_EQ(again.ChangedCount(), 0);
}

// Merging a source again, with the stock cards merged or not, adds nothing: a vaccination of a card and a
// trip of a vehicle the main database lacks were written by hand and without a vehicle, and are known as
// such.
TEST_F(MainKeys, AVaccinationOrTripOfACardTheMainDatabaseLacksIsKnownWhenItsSourceIsMergedAgain) {
    struct Case {
        void (TKombrix::*step)();
        QString table, row, written;
    };
    const QString day = ago(5);
    const Case cases[] = {
        {&TKombrix::MergeVakcinaceOdcerveni, "VAKCINACE_ODCERVENI",
         "insert into VAKCINACE_ODCERVENI (ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, VARIANTA_NAZEV, "
         "ID_VARIANTA, DATUM, ID_DOKLAD_POLOZKA, ST) values (1, 1, 'VAK9', 'Nobivac', 9, " +
             day + ", -1, 'I');",
         "select VARIANTA, VARIANTA_NAZEV, ID_VARIANTA from VAKCINACE_ODCERVENI"},
        {&TKombrix::MergeCesta, "CESTA",
         "insert into CESTA (ID_CESTA, DATUM, HODINA_ODJEZDU, HODINA_PRIJEZDU, ID_VARIANTA, "
         "ID_DOKLAD_POLOZKA, CIL, ST) values (1, " +
             day + ", '08:00', '09:00', 9, -1, 'Statek', 'I');",
         "select ID_VARIANTA, CIL from CESTA"},
    };
    const QStringList written[] = {{"Ručně;Nobivac;-1"}, {"-;Statek"}};
    srcScript("insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'A');"
              "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (9, 'VAK9');");
    dstScript("insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'A');");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.table.toStdString());
        srcScript(c.row);

        TKombrix first(dm, resolver, resolver);
        first.TableImport.ProcessMessages = [] {};
        (first.*c.step)();
        TKombrix again(dm, resolver, resolver);
        again.TableImport.ProcessMessages = [] {};
        (again.*c.step)();

        EXPECT_EQ(first.SavedCount(), 1);
        EXPECT_EQ(dstRows(c.written), written[i]);
        EXPECT_EQ(again.SavedCount(), 0);
        EXPECT_EQ(again.ChangedCount(), 0);
        EXPECT_EQ(again.SkippedCount(), 0);
    }
}

// A vaccination or stock item written by hand while the main database lacked its card is the same row when
// its source comes again with the card there: it lands once and takes the card as the main database now knows
// it. A row written by hand there under another name stays a row of its own.
TEST_F(MainKeys, ARowWrittenByHandIsKnownWhenTheMainDatabaseGetsItsCard) {
    struct Case {
        void (TKombrix::*step)();
        QString row, handRow, written;
    };
    const QString day = ago(5);
    const Case cases[] = {
        {&TKombrix::MergeVakcinaceOdcerveni,
         "insert into VAKCINACE_ODCERVENI (ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, VARIANTA_NAZEV, "
         "ID_VARIANTA, DATUM, ID_DOKLAD_POLOZKA, ST) values (1, 1, 'VAK9', 'Nobivac', 9, " +
             day + ", -1, 'I');",
         "insert into VAKCINACE_ODCERVENI (ID_VAKCINACE_ODCERVENI, ID_PACIENT, VARIANTA, VARIANTA_NAZEV, "
         "ID_VARIANTA, DATUM, ID_DOKLAD_POLOZKA) values (70, 1, 'Ručně', 'Drontal', -1, " +
             day + ", -1);",
         "select VARIANTA, VARIANTA_NAZEV, ID_VARIANTA from VAKCINACE_ODCERVENI order by VARIANTA_NAZEV"},
        {&TKombrix::MergeDokladPolozky,
         "insert into DOKLAD_POLOZKA_SK (ID_DOKLAD_POLOZKA, ID_DOKLAD, VARIANTA, VARIANTA_NAZEV, "
         "ID_VARIANTA, ZALOZENI_ZAZNAMU, MNOZSTVI, ST) values (50, 41, 'VAK9', 'Nobivac', 9, " +
             day + ", 2, 'I');",
         "insert into DOKLAD_POLOZKA_SK (ID_DOKLAD_POLOZKA, ID_DOKLAD, VARIANTA, VARIANTA_NAZEV, "
         "ID_VARIANTA, ZALOZENI_ZAZNAMU, MNOZSTVI) values (70, 41, 'Ručně', 'Drontal', -1, " +
             day + ", 1);",
         "select VARIANTA, VARIANTA_NAZEV, ID_VARIANTA from DOKLAD_POLOZKA_SK order by VARIANTA_NAZEV"},
    };
    const QString common =
        "insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'A');"
        "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU, ID_DRUH_DOKLADU) "
        "values (41, 'PR', 'S1', " +
        day + ", 1010);";
    srcScript(common + "insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV) values (9, 'VAK9', "
                       "'Nobivac');");
    dstScript(common);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        srcScript(c.row);
        TKombrix first(dm, resolver, resolver);
        first.TableImport.ProcessMessages = [] {};
        (first.*c.step)();
        ASSERT_EQ(dstRows(c.written), QStringList{"Ručně;Nobivac;-1"});

        // The stock cards are merged this time, after a row of the same key was written by hand there.
        dstScript("insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV) values (30, 'VAK9', "
                  "'Nobivac');" +
                  c.handRow);
        TKombrix again(dm, resolver, resolver);
        again.TableImport.ProcessMessages = [] {};
        again.AutoChange = true;
        (again.*c.step)();

        EXPECT_EQ(dstRows(c.written), (QStringList{"Ručně;Drontal;-1", "VAK9;Nobivac;30"}));
        EXPECT_EQ(again.SavedCount(), 0);
        dstScript("delete from VARIANTA;");
    }
}

// Parts of a natural key never run into each other: partner "1" with transfer 23 is not partner "12" with
// transfer 3, so the second transfer and its examination are new rows under their own partner.
TEST_F(MainKeys, NaturalKeyPartsDoNotRunIntoEachOther) {
    const QString partners = "insert into PARTNER (ID_PARTNER, PARTNER) values (1, '1');"
                             "insert into PARTNER (ID_PARTNER, PARTNER) values (2, '12');";
    dstScript(partners +
              "insert into PREMISTENI_ZVIRETE (ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO) values (5, "
              "1, 23);"
              "set generator GEN_PREMISTENI_ZVIRETE to 10; set generator GEN_PREMISTENI_ZVIRETE_VYS to 10;");
    srcScript(partners + "insert into PREMISTENI_ZVIRETE (ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO, "
                         "ST) values (5, 2, "
                         "3, 'I');"
                         "insert into PREMISTENI_ZVIRETE_VYS (ID_PREMISTENI_ZVIRETE_VYS, "
                         "ID_PREMISTENI_ZVIRETE, VYSETRENI, ST) "
                         "values (6, 5, 'krev', 'I');");

    engine.MergePremisteniZvirete();

    EXPECT_EQ(
        dstRows(
            "select ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO from PREMISTENI_ZVIRETE order by 1"),
        (QStringList{"5;1;23", "11;2;3"}));
    EXPECT_EQ(dstRows("select ID_PREMISTENI_ZVIRETE, VYSETRENI from PREMISTENI_ZVIRETE_VYS"),
              QStringList{"11;krev"});
}

// A row the source did not mark never overwrites what the main database changed since.
TEST_F(MainKeys, AnUnmarkedSourceRowDoesNotOverwriteTheMainRow) {
    const QString common = "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (1, 'K1');"
                           "insert into PARTNER (ID_PARTNER, PARTNER) values (1, 'D');";
    dstScript(common + "insert into VARIANTA_PARTNER (ID_VARIANTA_PARTNER, ID_VARIANTA, ID_PARTNER, PARTNER, "
                       "OBJEDNACI_KOD, PORADI, AKTIVNI) values (1, 1, 1, 'D', 'X1', 1, 'N');");
    srcScript(common + "insert into VARIANTA_PARTNER (ID_VARIANTA_PARTNER, ID_VARIANTA, ID_PARTNER, PARTNER, "
                       "OBJEDNACI_KOD, PORADI, AKTIVNI) values (1, 1, 1, 'D', 'X1', 1, 'A');");

    engine.MergeVariantaPartner();

    EXPECT_EQ(dstRows("select AKTIVNI from VARIANTA_PARTNER"), QStringList{"N"});
    EXPECT_EQ(engine.ChangedCount(), 0);
}

} // namespace
