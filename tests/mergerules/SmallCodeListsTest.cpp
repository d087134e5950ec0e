#include "EngineFixture.h"

namespace {

using SmallCodeLists = EngineFixture;

// Inserts into Table keyed by "ID_" + Table, the first row under key FirstKey.
QString inserts(const QString& table, const QString& columns, int firstKey, const QStringList& rows) {
    QString script;
    for (const QString& values : rows)
        script += QString("insert into %1 (ID_%1, %2) values (%3, %4);")
                      .arg(table, columns)
                      .arg(firstKey++)
                      .arg(values);
    return script;
}

// The lists recognised by a natural key and dropped when known. Each is merged twice, as the tables read in
// full are at every merge: the second merge must add nothing.
TEST_F(SmallCodeLists, AKnownRowIsDroppedAndANewOneInsertedOnce) {
    struct Case {
        void (TKombrix::*step)();
        const char* table;
        const char* columns;
        QStringList main;     // values of the main rows
        QStringList source;   // values of the source rows, the change mark last
        QStringList expected; // the main rows afterwards, each with whether the merge added it
        int logged;           // known rows dropped with a log line in the first merge
    };
    // clang-format off
    const Case cases[] = {
        // A practice activity without a name is not read at all.
        {&TKombrix::MergeOrdCinnost, "ORD_CINNOST", "ORD_CINNOST_NAZEV",
         {"'Očkování'"}, {"'Očkování', null", "'Kastrace', 'I'", "null, 'I'"},
         {"Kastrace;nový", "Očkování;původní"}, 0},
        // A destination is its name with its distance; one without a distance is known as well.
        {&TKombrix::MergeCilCesty, "CIL_CESTY", "CIL_CESTY, VZDALENOST",
         {"'Brno', 20", "'Jihlava', null"},
         {"'Brno', 20, null", "'Brno', 35, 'I'", "'Jihlava', null, null", "'Praha', null, 'I'"},
         {"Brno;20;původní", "Brno;35;nový", "Jihlava;-;původní", "Praha;-;nový"}, 0},
        // Addenda the main database has are logged as skipped. The parts of a key never run into each other.
        {&TKombrix::MergeDodatek, "DODATEK", "DODATEK, TABLE_NAME",
         {"'Alergie', 'PACIENT'"},
         {"'Alergie', 'PACIENT', null", "'Alergie', 'PARTNER', 'I'", "'AlergieP', 'ACIENT', 'I'"},
         {"Alergie;PACIENT;původní", "Alergie;PARTNER;nový", "AlergieP;ACIENT;nový"}, 1},
        // A payment method is its code with its name, whatever characters they hold.
        {&TKombrix::MergeFormaUhrady, "FORMA_UHRADY", "FORMA_UHRADY, FORMA_UHRADY_NAZEV",
         {"'H', 'Hotově'", "'H', 'X/Y'"}, {"'H', 'Hotově', null", "'H', 'Hotovost', 'I'", "'H/X', 'Y', 'I'"},
         {"H;Hotovost;nový", "H;Hotově;původní", "H;X/Y;původní", "H/X;Y;nový"}, 0},
        // X-ray projections and regions are read only when marked as changed.
        {&TKombrix::MergeRtgProjekce, "RTG_PROJEKCE", "PROJEKCE",
         {"'AP'"}, {"'AP', 'U'", "'LAT', 'I'", "'Šikmá', null"},
         {"AP;původní", "LAT;nový"}, 0},
        {&TKombrix::MergeRtgOblast, "RTG_OBLAST", "OBLAST",
         {"'Hrudník'"}, {"'Hrudník', 'U'", "'Břicho', 'I'", "'Lebka', null"},
         {"Břicho;nový", "Hrudník;původní"}, 0},
        // A manufacturer without a name is known by the empty name.
        {&TKombrix::MergeVyrobce, "VYROBCE", "VYROBCE",
         {"'Bioveta'", "null"}, {"'Bioveta', null", "null, null", "'Zoetis', 'I'"},
         {"-;původní", "Bioveta;původní", "Zoetis;nový"}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const QString key = QString("ID_%1").arg(c.table);
        dstScript(inserts(c.table, c.columns, 1, c.main) +
                  QString("set generator GEN_%1 to 10;").arg(c.table));
        srcScript(inserts(c.table, QString("%1, ST").arg(c.columns), 5, c.source));
        const int skipped = engine.SkippedCount();
        const QString mainRows =
            QString("select %1, trim(iif(%2 > 10, 'nový', 'původní')) from %3 order by %1")
                .arg(c.columns, key, c.table);

        (engine.*c.step)();
        EXPECT_EQ(engine.SkippedCount() - skipped, c.logged) << c.table;
        (engine.*c.step)();

        EXPECT_EQ(dstRows(mainRows), c.expected) << c.table;
    }
    EXPECT_EQ(steps, (QStringList{"Ordinační činnost", "Ordinační činnost", "Cíl cesty", "Cíl cesty",
                                  "Dodatek", "Dodatek", "Forma úhrady", "Forma úhrady", "RTG projekce",
                                  "RTG projekce", "RTG oblast", "RTG oblast", "Výrobce", "Výrobce"}));
    EXPECT_EQ(engine.ChangedCount(), 0);
}

TEST_F(SmallCodeLists, ALocationHasNoKeyAndANewOneKeepsAllItsSourceValues) {
    dstScript("insert into UMISTENI (UMISTENI) values ('Sklad A');");
    srcScript("insert into UMISTENI (UMISTENI, ST) values ('Sklad A', 'U');"
              "insert into UMISTENI (UMISTENI, ST) values ('Lednice', 'I');");
    engine.MergeUmisteni();
    EXPECT_EQ(dstRows("select UMISTENI, ST from UMISTENI order by UMISTENI"),
              (QStringList{"Lednice;I", "Sklad A;-"}));
    EXPECT_EQ(engine.SkippedCount(), 0);
    EXPECT_EQ(steps, QStringList{"Umístění"});
}

// A laboratory evaluation the main database lacks is added like any code-list row, so that the
// evaluations of a source computer are not lost without a word; a known one is compared.
TEST_F(SmallCodeLists, ANewLaboratoryEvaluationIsInsertedAndAKnownOneCompared) {
    dstScript("insert into LABHODN (ID_LABHODN, ZKRATKA, HODNOCENI) values (1, 'K', 'pozitivní');"
              "set generator GEN_LABHODN to 10;");
    srcScript("insert into LABHODN (ID_LABHODN, ZKRATKA, HODNOCENI, ST) values (1, 'K', 'pozitivní', 'U');"
              "insert into LABHODN (ID_LABHODN, ZKRATKA, HODNOCENI, ST) values (2, 'K', 'negativní', 'I');"
              "insert into LABHODN (ID_LABHODN, ZKRATKA, HODNOCENI, ST) values (3, null, 'bez zkratky', 'I');");

    engine.MergeLabHodn();

    EXPECT_EQ(dstRows("select ID_LABHODN, ZKRATKA, HODNOCENI from LABHODN order by ID_LABHODN"),
              (QStringList{"1;K;pozitivní", "11;K;negativní", "12;-;bez zkratky"}));
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.ChangedCount() + engine.SkippedCount(), 0);
    EXPECT_EQ(steps, QStringList{"LabHodn"});
}

// A link whose three ids the main database has is compared and written with the main key of its stock
// card's code; a link the main database lacks is never inserted.
TEST_F(SmallCodeLists, ALaboratoryLinkIsOnlyUpdatedAndFollowsItsCardByCode) {
    dstScript(
        "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (100, 'HEMA');"
        "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (101, 'BIO');"
        "insert into LAB_VAZBY (ID_TYP_ZADANKY, ID_POLOZKA_ZADANKY, ID_TYP_VZORKU, ID_VARIANTA, PARAMETR, "
        "ID_METODA) values (1, 2, 3, 100, 'HGB', 7);");
    srcScript(
        "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (5, 'HEMA');"
        "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (6, 'BIO');"
        "insert into LAB_VAZBY (ID_TYP_ZADANKY, ID_POLOZKA_ZADANKY, ID_TYP_VZORKU, ID_VARIANTA, PARAMETR, "
        "ID_METODA, ST) values (1, 2, 3, 6, 'Hb', 8, 'U');"
        "insert into LAB_VAZBY (ID_TYP_ZADANKY, ID_POLOZKA_ZADANKY, ID_TYP_VZORKU, ID_VARIANTA, PARAMETR, "
        "ST) "
        "values (1, 2, 4, 5, 'PLT', 'I');"
        "insert into LAB_VAZBY (ID_TYP_ZADANKY, ID_POLOZKA_ZADANKY, ID_TYP_VZORKU, PARAMETR) values (9, 9, "
        "9, "
        "'bez změny');");
    engine.AutoChange = true;

    engine.MergeLabVazby();

    EXPECT_EQ(
        dstRows("select ID_TYP_ZADANKY, ID_POLOZKA_ZADANKY, ID_TYP_VZORKU, ID_VARIANTA, PARAMETR, ID_METODA "
                "from LAB_VAZBY"),
        QStringList{"1;2;3;101;Hb;8"});
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 1);
    EXPECT_EQ(importLogLines().last(), kSkippedLine + "LAB_VAZBY, HEMA | 1 | 2 | 4 | 5 | PLT |  | I | ");
}

// A link whose computer only moved it to another card follows that card too, though nothing it is compared
// by differs.
TEST_F(SmallCodeLists, ALaboratoryLinkMovedToAnotherCardAloneFollowsIt) {
    const QString link =
        "insert into LAB_VAZBY (ID_TYP_ZADANKY, ID_POLOZKA_ZADANKY, ID_TYP_VZORKU, ID_VARIANTA, "
        "PARAMETR, ST) values (1, 2, 3, %1, 'Hb', %2);";
    dstScript("insert into VARIANTA (ID_VARIANTA, VARIANTA) values (100, 'HEMA');"
              "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (101, 'BIO');" +
              link.arg(100).arg("null"));
    srcScript("insert into VARIANTA (ID_VARIANTA, VARIANTA) values (5, 'HEMA');"
              "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (6, 'BIO');" +
              link.arg(6).arg("'U'"));

    engine.MergeLabVazby();

    EXPECT_EQ(dstRows("select ID_VARIANTA, PARAMETR from LAB_VAZBY"), QStringList{"101;Hb"});
}

TEST_F(SmallCodeLists, AKnownRecordMarkingIsComparedAndANewOneInserted) {
    dstScript(
        "insert into OZNACENI_ZAZNAMU (ID_OZNACENI_ZAZNAMU, OZNACENI_ZAZNAMU_NAZEV, BARVA_POZADI, TUCNE) "
        "values (1, 'Urgentní', 255, 'A');"
        "set generator GEN_OZNACENI_ZAZNAMU to 10;");
    srcScript(
        "insert into OZNACENI_ZAZNAMU (ID_OZNACENI_ZAZNAMU, OZNACENI_ZAZNAMU_NAZEV, BARVA_POZADI, TUCNE, ST) "
        "values (1, 'Urgentní', 65280, 'A', 'U');"
        "insert into OZNACENI_ZAZNAMU (ID_OZNACENI_ZAZNAMU, OZNACENI_ZAZNAMU_NAZEV, BARVA_POZADI, TUCNE, ST) "
        "values (2, 'Kontrola', 16711680, 'N', 'I');");
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergeOznaceniZaznamu();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - OznaceniZaznamu"});
    EXPECT_EQ(dstRows("select ID_OZNACENI_ZAZNAMU, OZNACENI_ZAZNAMU_NAZEV, BARVA_POZADI, TUCNE from "
                      "OZNACENI_ZAZNAMU order by 1"),
              (QStringList{"1;Urgentní;65280;A", "11;Kontrola;16711680;N"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 1);
}

// The last of two passes with only the code lists ticked runs these steps in order. Every step clears the
// marks of its table, and the pass ends with nothing marked in the main database, also in tables of groups
// left out: the next merge starts clean.
TEST_F(SmallCodeLists, TheLastPassEndsWithTheCodeListsAndNothingMarkedInTheMainDatabase) {
    const QString marked = "insert into RTG_OBLAST (ID_RTG_OBLAST, OBLAST, ST) values (1, 'Hrudník', 'I');"
                           "insert into VYROBCE (ID_VYROBCE, VYROBCE, ST) values (1, 'Bioveta', 'I');";
    srcScript(marked);
    dstScript(marked + "insert into PARTNER (ID_PARTNER, PARTNER, ST) values (1, 'P1', 'U');");
    engine.Groups.Ciselniky = true;
    dm.CycleIndex = 1;
    dm.LastCycle = true;

    EXPECT_TRUE(engine.Run());

    EXPECT_EQ(steps, (QStringList{"Ordinační činnost", "Cíl cesty", "Forma úhrady", "LabHodn", "LabVazby",
                                  "RTG projekce", "RTG oblast", "Výrobce", "Umístění", "Označení záznamu"}));
    for (const char* table : {"RTG_OBLAST", "VYROBCE"})
        EXPECT_TRUE(src(QString("select ST from %1").arg(table)).isNull()) << table;
    for (const char* table : {"RTG_OBLAST", "VYROBCE", "PARTNER"})
        EXPECT_TRUE(dst(QString("select ST from %1").arg(table)).isNull()) << table;
}

// A patient known to both databases under different keys, with a report in the main database.
class Reports : public SmallCodeLists {
protected:
    void SetUp() override {
        dstScript(
            "insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'P1');"
            "insert into ZPRAVA (ID_ZPRAVA, ID_PACIENT, DATUM, HLAVICKA, TEXT) values (1, 1, '2024-03-01', "
            "'Kontrola', 'Bez nálezu.');"
            "set generator GEN_ZPRAVA to 10;");
        srcScript(
            "insert into PACIENT (ID_PACIENT, PACIENT) values (7, 'P1');"
            "insert into PACIENT (ID_PACIENT, PACIENT) values (8, 'P9');"
            "insert into ZPRAVA (ID_ZPRAVA, ID_PACIENT, DATUM, HLAVICKA, TEXT, ST) values (4, 7, "
            "'2024-03-01', 'Kontrola', 'Zarudnutí ustoupilo.', 'U');"
            "insert into ZPRAVA (ID_ZPRAVA, ID_PACIENT, DATUM, HLAVICKA, TEXT, ST) values (5, 7, "
            "'2024-03-02', null, '  Odstavec odsazený.  ', 'I');"
            "insert into ZPRAVA (ID_ZPRAVA, ID_PACIENT, DATUM, HLAVICKA, TEXT, ST) values (6, 8, "
            "'2024-03-02', 'Kontrola', 'Jiný pacient.', 'I');");
    }

    QStringList mainReports() {
        return dstRows(
            "select ID_ZPRAVA, ID_PACIENT, DATUM, HLAVICKA, '[' || TEXT || ']' from ZPRAVA order by 1");
    }
};

// The report that exists keeps pointing at its own patient when it is written with the source's values.
TEST_F(Reports, AKnownReportIsComparedAndANewOneHangsUnderTheMainPatient) {
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergeZprava();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Zpráva"});
    EXPECT_EQ(mainReports(), (QStringList{"1;1;01.03.2024;Kontrola;[Zarudnutí ustoupilo.]",
                                          "11;1;02.03.2024;-;[  Odstavec odsazený.  ]"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(
        importLogLines(),
        (QStringList{
            "Změněno           : ZPRAVA, P1 | 4 | 7 | 01.03.2024 | Kontrola | Zarudnutí ustoupilo. | U | ",
            kSkippedLine + "ZPRAVA, P9 | 6 | 8 | 02.03.2024 | Kontrola | Jiný pacient. | I | "}));
}

TEST_F(Reports, AReportIsComparedAgainAtEveryMerge) {
    engine.AutoChange = true;
    engine.MergeZprava();
    engine.MergeZprava();
    EXPECT_EQ(mainReports().size(), 2);
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 2);
}

} // namespace
