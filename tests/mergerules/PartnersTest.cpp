#include "EngineFixture.h"
#include "platform/CodePage.h"

#include <QFile>

namespace {

// A main database and a source computer that both know partner P1, under different keys; the source also
// has partner Q, which the main database lacks. The source's device 5 came into the main database as
// device 31.
class Clients : public EngineFixture {
protected:
    Clients() {
        for (const QString table : {"ZARIZENI", "ODDELENI", "PRACOVISTE"}) {
            srcScript(QString("insert into %1 (ID_%1) values (5);").arg(table));
            engine.AddNewIdColumns(table, "ID_" + table + "_NEW");
        }
        engine.WriteNewId("ZARIZENI", "ID_ZARIZENI", {31}, 5, "ID_ZARIZENI_NEW");
        dstScript("insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV) values (1, 'P1', 'Novák');");
        srcScript("insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV) values (4, 'P1', 'Novák');"
                  "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV) values (5, 'Q', 'Neznámý');");
    }
};

TEST_F(Clients, PartnersAreKnownByTheirCodeAndNewOnesNoteTheirSourceKey) {
    dstScript(
        "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV) values (-1, 'X', 'Hotovost');"
        "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ID_ZARIZENI) values (2, 'P2', 'Dvořák', "
        "1);"
        "set generator GEN_PARTNER to 10;");
    srcScript(
        "update PARTNER set ST = 'U' where ID_PARTNER = 4;"
        "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ID_ZARIZENI, ST) values (6, 'P2', "
        "'Dvořáková', 5, 'U');"
        "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ID_ZARIZENI, ST) values (7, 'P3', "
        "'Svoboda', 5, 'I');"
        // The main row of this code is a placeholder, no partner to compare with.
        "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ST) values (8, 'X', 'Xaver', 'I');"
        "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ST) values (0, 'Z', 'Zástupný', 'I');");
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergePartner();

    EXPECT_EQ(steps, QStringList{"Partner"});
    // P1 differs only in its key, which is never written: it is the same record.
    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Partner"});
    EXPECT_EQ(dstRows("select ID_PARTNER, PARTNER, PARTNER_NAZEV, ID_ZARIZENI, ID from PARTNER order by 1"),
              (QStringList{"-1;X;Hotovost;-;-", "1;P1;Novák;-;-", "2;P2;Dvořáková;31;-", "11;P3;Svoboda;31;7",
                           "12;X;Xaver;-;8"}));
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 0);
    EXPECT_EQ(journal(), (QStringList{"PARTNER|7|11", "PARTNER|8|12"}));
}

// The rows a partner has, and the cadastral areas: a known one is dropped with a log line, a new one
// belongs to the main partner of its partner's code, and one whose partner the main database lacks is
// dropped with a log line.
TEST_F(Clients, PartnersRowsAndAreasAreInsertedOnceUnderTheirMainPartner) {
    struct Case {
        void (TKombrix::*step)();
        const char* table;
        bool ofPartner;
        QStringList rows; // code and partner of the rows the main database then has
        int skipped;
    };
    const Case cases[] = {
        {&TKombrix::MergePartnerKontakt, "PARTNER_KONTAKT", true, {"K;1", "N;1"}, 2},
        {&TKombrix::MergePartnerBanka, "PARTNER_BANKA", true, {"K;1", "N;1"}, 2},
        {&TKombrix::MergeFarma, "FARMA", true, {"K;1", "N;1"}, 2},
        {&TKombrix::MergeKatastr, "KATASTR", false, {"K", "N", "Q"}, 1},
    };
    for (const Case& c : cases) {
        const QString table = c.table;
        auto row = [&](int key, int partner, const char* code, const char* st) {
            return c.ofPartner
                       ? QString("insert into %1 (ID_%1, ID_PARTNER, %1, ST) values (%2, %3, '%4', %5);")
                             .arg(table)
                             .arg(key)
                             .arg(partner)
                             .arg(code, st)
                       : QString("insert into %1 (ID_%1, %1, ST) values (%2, '%3', %4);")
                             .arg(table)
                             .arg(key)
                             .arg(code, st);
        };
        dstScript(row(1, 1, "K", "null") + QString("set generator GEN_%1 to 10;").arg(table));
        srcScript(row(5, 4, "K", "'U'") + row(6, 4, "N", "'I'") + row(7, 5, "Q", "'I'") +
                  row(8, 4, "X", "null"));
        const int skipped = engine.SkippedCount();

        (engine.*c.step)();

        const QString columns = c.ofPartner ? table + ", ID_PARTNER" : table;
        EXPECT_EQ(dstRows(QString("select %1 from %2 order by 1").arg(columns, table)), c.rows) << c.table;
        EXPECT_GT(dst(QString("select min(ID_%1) from %1 where %1 <> 'K'").arg(table)).toInt(), 10)
            << c.table;
        EXPECT_EQ(engine.SkippedCount() - skipped, c.skipped) << c.table;
    }
    EXPECT_EQ(steps, (QStringList{"Kontakt na partnera", "Účet partnera", "Farma", "Katastr"}));
    EXPECT_EQ(importLogLines().first(), kSkippedLine + "PARTNER_KONTAKT, P1 | 5 | 4 | K |  | U | ");
}

// The main database has the species Pes with a category "Ostatní" below it. The source brings that
// category again, the species Ostatní and Kočka with categories, and a category of a species nobody has.
TEST_F(Clients, CategoriesHangBelowTheirSpeciesAsTheMainDatabaseKnowsIt) {
    dstScript(
        "insert into KATEGORIE_PACIENTA (ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA, ID_PREDEK) values (1, "
        "'Pes', -1);"
        "insert into KATEGORIE_PACIENTA (ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA, ID_PREDEK, PREDEK) "
        "values (2, 'Ostatní', 1, 'Pes');"
        "set generator GEN_KATEGORIE_PACIENTA to 10;");
    auto category = [](int key, const char* name, int parent, const char* parentName) {
        return QString(
                   "insert into KATEGORIE_PACIENTA (ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA, ID_PREDEK, "
                   "PREDEK, ST) values (%1, '%2', %3, %4, 'I');")
            .arg(key)
            .arg(name)
            .arg(parent)
            .arg(parentName ? QString("'%1'").arg(parentName) : QString("null"));
    };
    srcScript(category(1, "Pes", -1, nullptr) + category(2, "Ostatní", 1, "Pes") +
              category(3, "Ostatní", -1, nullptr) + category(4, "Kočka", -1, nullptr) +
              category(5, "Exoti", 3, "Ostatní") + category(6, "Perská", 4, "Kočka") +
              category(7, "Křepelka", 8, "Ptáci"));

    engine.MergeKategoriePacienta();

    EXPECT_EQ(steps, QStringList{"Kategorie pacienta"});
    EXPECT_EQ(
        dstRows("select c.KATEGORIE_PACIENTA, c.ID_PREDEK, c.PREDEK, p.ID_PREDEK from KATEGORIE_PACIENTA c "
                "left join KATEGORIE_PACIENTA p on p.ID_KATEGORIE_PACIENTA = c.ID_PREDEK where "
                "c.ID_KATEGORIE_PACIENTA > 10 order by c.ID_KATEGORIE_PACIENTA"),
        (QStringList{"Ostatní;-1;-;-", "Kočka;-1;-;-", "Exoti;11;Ostatní;-1", "Perská;12;Kočka;-1"}));
    EXPECT_EQ(importLogLines(), (QStringList{kSkippedLine + "KATEGORIE_PACIENTA, Pes | I | ",
                                             kSkippedLine + "KATEGORIE_PACIENTA, Ostatní | Pes | I | ",
                                             kSkippedLine + "KATEGORIE_PACIENTA, Křepelka | Ptáci | I | "}));
}

// Patients of the main database's species Pes (key 3) and patient A1 (key 1).
class Patients : public Clients {
protected:
    Patients() {
        dstScript(
            "insert into KATEGORIE_PACIENTA (ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA, ID_PREDEK) values "
            "(3, 'Pes', -1);"
            "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, PACIENT_NAZEV) values (1, 'A1', 1, "
            "'Rex');"
            "set generator GEN_PACIENT to 10; set generator GEN_PRIPAD to 20;");
    }

    // A source patient made by user 2 on 5 March 2024, changed by user 3 a day later.
    static QString patient(int key, const char* code, int owner, const char* name,
                           const char* species = "Pes", const char* createdBy = "2") {
        return QString(
                   "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, PACIENT_NAZEV, DRUH, ID_ZALOZIL, "
                   "ID_MODIFIKOVAL, ZALOZENI_ZAZNAMU, POSLEDNI_MODIFIKACE, ID_ZARIZENI, ST) values (%1, %2, "
                   "%3, '%4', '%5', %6, 3, '2024-03-05 10:00:00', '2024-03-06 11:00:00', 5, 'I');")
            .arg(key)
            .arg(code ? QString("'%1'").arg(code) : QString("null"))
            .arg(owner)
            .arg(name, species, createdBy);
    }

    QStringList mainPatients() {
        return dstRows(
            "select ID_PACIENT, PACIENT, ID_PARTNER, ID_DRUH, ID_ZARIZENI, ID from PACIENT order by 1");
    }
    QStringList cases() {
        return dstRows(
            "select ID_PRIPAD, ID_PACIENT, ID_ZALOZIL, ID_MODIFIKOVAL, PRIPAD, AKTIVNI, HOSPITALIZACE, "
            "ZALOZENI_ZAZNAMU, POSLEDNI_MODIFIKACE, ST from PRIPAD order by 1");
    }
};

TEST_F(Patients, ANewPatientBelongsToTheMainOwnerAndGetsAnOpenCase) {
    // Alík's current case on the source computer has a key the main database gives to Luna's case.
    dstScript("insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ID_ZALOZIL) values (6, 1, 'Luna', 2);");
    srcScript(patient(7, "A2", 4, "Alík") + patient(8, "A3", 5, "Cizí") +
              patient(9, "A4", 4, "Leo", "Leguán") + patient(10, nullptr, 4, "Bez čísla") +
              "update PACIENT set ID_TABLE_STATUS = 6 where ID_PACIENT = 7;");

    engine.MergePacient();

    EXPECT_EQ(steps, QStringList{"Pacient"});
    // The patient without a code is a patient of its own, who has no open case: nothing can name it.
    EXPECT_EQ(mainPatients(),
              (QStringList{"1;A1;1;-;-;-", "11;A2;1;3;31;7", "13;A4;1;-;31;9", "14;-;1;3;31;10"}));
    EXPECT_EQ(engine.SavedCount(), 3);
    EXPECT_EQ(engine.SkippedCount(), 1);
    ASSERT_EQ(importLogLines().size(), 1);
    EXPECT_TRUE(importLogLines().first().startsWith(kSkippedLine + "PACIENT, Q | 8 | A3 | 5 | Cizí"));
    const QString common = ";2;3;Nezařazené návštěvy;O;N;05.03.2024 10:00:00;06.03.2024 11:00:00;I";
    EXPECT_EQ(cases(), (QStringList{"6;1;2;-;Luna;-;-;-;-;-", "21;11" + common, "22;13" + common}));
    EXPECT_EQ(engine.OpenCaseList, (QStringList{"11|21", "13|22"}));
    // Its current case is its open case as soon as it is there, for the daily records that follow.
    EXPECT_EQ(dstRows("select ID_PACIENT, ID_TABLE_STATUS from PACIENT where ID_PACIENT > 1 order by 1"),
              (QStringList{"11;21", "13;22", "14;-"}));
}

TEST_F(Patients, TwoNewPatientsWithOneCodeGetACaseEach) {
    srcScript(patient(7, "B1", 4, "Alík") + patient(8, "B1", 4, "Bobík"));
    engine.MergePacient();
    EXPECT_EQ(engine.OpenCaseList, (QStringList{"11|21", "12|22"}));
    EXPECT_EQ(dstRows("select ID_PACIENT from PRIPAD order by 1"), (QStringList{"11", "12"}));
}

// The case needs its creator; without one the patient stays but counts as not saved.
TEST_F(Patients, APatientWhoseCaseCannotBeMadeIsKeptAsASaveError) {
    srcScript(patient(7, "A2", 4, "Alík", "Pes", "null"));
    engine.MergePacient();
    EXPECT_EQ(engine.SaveErrorCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 0);
    EXPECT_EQ(mainPatients().last(), "11;A2;1;3;31;7");
    EXPECT_TRUE(cases().isEmpty());
    EXPECT_TRUE(engine.OpenCaseList.isEmpty());
    EXPECT_EQ(prompt.messages.size(), 1);
}

TEST_F(Patients, AKnownPatientIsComparedAndWrittenWithItsMainUnits) {
    srcScript(patient(7, "A1", 4, "Rexík"));
    resolver.changeAnswers.enqueue({true, {}});
    engine.MergePacient();
    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Pacient"});
    EXPECT_EQ(dstRows("select ID_PACIENT, PACIENT, PACIENT_NAZEV, ID_ZARIZENI from PACIENT"),
              QStringList{"1;A1;Rexík;31"});
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_TRUE(cases().isEmpty());
}

// A document kept for patient A1 on 5 March 2024 in both databases; the source also made one the next day,
// and one for a patient the main database does not have.
TEST_F(Patients, APatientsDocumentsAreKnownByPatientAndDay) {
    struct Case {
        void (TKombrix::*step)();
        const char* caption;
        const char* table;
        bool journal;
    };
    const Case cases[] = {
        {&TKombrix::MergeVysetreniNaVzteklinu, "Vyšetření na vzteklinu", "VYSETRENI_NA_VZTEKLINU", true},
        {&TKombrix::MergeVysetreniNovotvaruMz, "Vyšetření novotvaru mléčné žlázy", "VYSETRENI_NOVOTVARU_MZ",
         true},
        {&TKombrix::MergeVysetreniHistologie, "Vyšetření histologie", "VYSETRENI_HISTOLOGIE", true},
        {&TKombrix::MergeRevers, "Revers", "REVERS", false},
        {&TKombrix::MergeMezinarodniOsvedceni, "Mezinárodní osvědčení", "MEZINARODNI_OSVEDCENI", true},
    };
    srcScript("insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER) values (7, 'A1', 4);"
              "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER) values (8, 'Z9', 4);");
    for (const Case& c : cases) {
        const QString table = c.table;
        auto row = [&](int key, int patient, const char* created, const char* st) {
            return QString("insert into %1 (ID_%1, ID_PACIENT, ZALOZENI_ZAZNAMU, ID_ZARIZENI, ST) values "
                           "(%2, %3, "
                           "'%4', 5, %5);")
                .arg(table)
                .arg(key)
                .arg(patient)
                .arg(created, st);
        };
        dstScript(row(1, 1, "2024-03-05 08:00:00", "null") +
                  QString("set generator GEN_%1 to 10;").arg(table));
        srcScript(row(5, 7, "2024-03-05 15:30:00", "'U'") + row(6, 7, "2024-03-06 09:00:00", "'I'") +
                  row(7, 8, "2024-03-06 09:00:00", "'I'"));
        dm.IdChangeLists.clear();
        steps.clear();
        const int skipped = engine.SkippedCount();

        (engine.*c.step)();

        EXPECT_EQ(steps, QStringList{c.caption});
        EXPECT_EQ(
            dstRows(QString("select ID_%1, ID_PACIENT, ZALOZENI_ZAZNAMU, ID_ZARIZENI from %1 order by 1")
                        .arg(table)),
            (QStringList{"1;1;05.03.2024 08:00:00;5", "11;1;06.03.2024 09:00:00;31"}))
            << c.table;
        EXPECT_EQ(engine.SkippedCount() - skipped, 2) << c.table;
        EXPECT_EQ(journal().value(0), c.journal ? table + "|6|11" : QString()) << c.table;
    }
}

// The partner who sent a tumour sample: the main one of its code, or for a code the main database lacks
// none in the mammary examination and "none" in the histology.
TEST_F(Patients, ATumourExaminationsPartnerIsTheMainOneOfItsCode) {
    srcScript("insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER) values (7, 'A1', 4);");
    const std::pair<void (TKombrix::*)(), const char*> cases[] = {
        {&TKombrix::MergeVysetreniNovotvaruMz, "VYSETRENI_NOVOTVARU_MZ"},
        {&TKombrix::MergeVysetreniHistologie, "VYSETRENI_HISTOLOGIE"},
    };
    for (const auto& [step, table] : cases) {
        const QString row =
            QString("insert into %1 (ID_%1, ID_PACIENT, PARTNER, ID_PARTNER, ZALOZENI_ZAZNAMU, "
                    "ST) values (%2, 7, '%3', 4, '%4', 'I');")
                .arg(table);
        srcScript(row.arg(1).arg("P1", "2024-03-05") + row.arg(2).arg("Q", "2024-03-06"));
        (engine.*step)();
        EXPECT_EQ(
            dstRows(QString("select PARTNER, ID_PARTNER from %1 order by PARTNER").arg(table)),
            (QStringList{"P1;1", QString("Q;") + (QString(table) == "VYSETRENI_HISTOLOGIE" ? "-1" : "-")}));
    }
}

// A transfer of partner P1 numbered 7 is in both databases with one examination and one animal. The source
// adds transfer 8 of P1, transfer 9 of the unknown partner Q, and examinations and animals of all three.
TEST_F(Clients, TransfersAndTheirExaminationsAndAnimalsFindTheirMainRows) {
    dstScript(
        "insert into PREMISTENI_ZVIRETE (ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO, DATUM) values "
        "(1, 1, 7, '2024-01-10');"
        "insert into PREMISTENI_ZVIRETE_VYS (ID_PREMISTENI_ZVIRETE_VYS, ID_PREMISTENI_ZVIRETE, VYSETRENI, "
        "DATUM) values (1, 1, 'Krev', '2024-01-10');"
        "insert into PREMISTENI_ZVIRETE_ZVI (ID_PREMISTENI_ZVIRETE_ZVI, ID_PREMISTENI_ZVIRETE, "
        "IDENTIFIKACNI_CISLO) values (1, 1, 'CZ1');"
        "set generator GEN_PREMISTENI_ZVIRETE to 10; set generator GEN_PREMISTENI_ZVIRETE_VYS to 10;"
        "set generator GEN_PREMISTENI_ZVIRETE_ZVI to 10;");
    srcScript(
        "insert into PREMISTENI_ZVIRETE (ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO, DATUM, "
        "ID_ZARIZENI, ST) values (5, 4, 7, '2024-01-10', 5, 'U');"
        "insert into PREMISTENI_ZVIRETE (ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO, DATUM, "
        "ID_ZARIZENI, ST) values (6, 4, 8, '2024-02-01', 5, 'I');"
        "insert into PREMISTENI_ZVIRETE (ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO, DATUM, "
        "ID_ZARIZENI, ST) values (7, 5, 9, '2024-02-01', 5, 'I');"
        "insert into PREMISTENI_ZVIRETE_VYS (ID_PREMISTENI_ZVIRETE_VYS, ID_PREMISTENI_ZVIRETE, VYSETRENI, "
        "DATUM, ST) values (5, 5, 'Krev', '2024-01-10', 'U');"
        "insert into PREMISTENI_ZVIRETE_VYS (ID_PREMISTENI_ZVIRETE_VYS, ID_PREMISTENI_ZVIRETE, VYSETRENI, "
        "DATUM, ST) values (6, 5, 'Moč', '2024-01-10', 'I');"
        "insert into PREMISTENI_ZVIRETE_VYS (ID_PREMISTENI_ZVIRETE_VYS, ID_PREMISTENI_ZVIRETE, VYSETRENI, "
        "DATUM, ST) values (7, 6, 'Krev', '2024-02-01', 'I');"
        "insert into PREMISTENI_ZVIRETE_VYS (ID_PREMISTENI_ZVIRETE_VYS, ID_PREMISTENI_ZVIRETE, VYSETRENI, "
        "DATUM, ST) values (8, 7, 'Krev', '2024-02-01', 'I');"
        "insert into PREMISTENI_ZVIRETE_ZVI (ID_PREMISTENI_ZVIRETE_ZVI, ID_PREMISTENI_ZVIRETE, "
        "IDENTIFIKACNI_CISLO, ST) values (5, 5, 'CZ1', 'U');"
        "insert into PREMISTENI_ZVIRETE_ZVI (ID_PREMISTENI_ZVIRETE_ZVI, ID_PREMISTENI_ZVIRETE, "
        "IDENTIFIKACNI_CISLO, ST) values (6, 6, 'CZ2', 'I');"
        "insert into PREMISTENI_ZVIRETE_ZVI (ID_PREMISTENI_ZVIRETE_ZVI, ID_PREMISTENI_ZVIRETE, "
        "IDENTIFIKACNI_CISLO, ST) values (7, 7, 'CZ3', 'I');");

    engine.MergePremisteniZvirete();

    EXPECT_EQ(steps, (QStringList{"Přemístění zvířete", "Přemístění zvířete vyšetření",
                                  "Přemístění zvířete - zvíře"}));
    EXPECT_EQ(dstRows("select ID_PREMISTENI_ZVIRETE, ID_PARTNER, PORADOVE_CISLO, ID_ZARIZENI from "
                      "PREMISTENI_ZVIRETE order by 1"),
              (QStringList{"1;1;7;-", "11;1;8;31"}));
    EXPECT_EQ(dstRows("select ID_PREMISTENI_ZVIRETE, VYSETRENI from PREMISTENI_ZVIRETE_VYS order by 1, 2"),
              (QStringList{"1;Krev", "1;Moč", "11;Krev"}));
    EXPECT_EQ(
        dstRows("select ID_PREMISTENI_ZVIRETE, IDENTIFIKACNI_CISLO from PREMISTENI_ZVIRETE_ZVI order by 1"),
        (QStringList{"1;CZ1", "11;CZ2"}));
    EXPECT_EQ(engine.SkippedCount(), 6);
}

// Advances of P1 received on document F001, which both databases have, and on F002, which only the source
// has; an advance without a document refers to the placeholder document -1.
class Advances : public Clients {
protected:
    Advances() {
        const QString documents = "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (-1, 'BEZ');";
        dstScript(documents + "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (1, 'F001');"
                              "set generator GEN_PARTNER_ZALOHA to 10;");
        srcScript(documents + "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (9, 'F001');"
                              "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (10, 'F002');");
    }

    static QString advance(int key, int partner, int document, const char* amount, int sign, const char* st) {
        return QString(
                   "insert into PARTNER_ZALOHA (ID_PARTNER_ZALOHA, ID_PARTNER, ID_DOKLAD, CASTKA, ZNAMENKO, "
                   "DATUM, ID_ZARIZENI, ST) values (%1, %2, %3, %4, %5, '2024-05-02', 5, %6);")
            .arg(key)
            .arg(partner)
            .arg(document)
            .arg(amount)
            .arg(sign)
            .arg(st);
    }
};

TEST_F(Advances, AnAdvanceIsKnownByPartnerDocumentAmountSignAndDayWhateverItsAmount) {
    dstScript(advance(1, 1, 1, "150000.00", 1, "null") + advance(2, 1, 1, "500.00", 1, "null") +
              advance(3, 1, 1, "-99999.99", 1, "null"));
    srcScript(advance(5, 4, 9, "150000.00", 1, "'U'") + advance(6, 4, 9, "500.00", 1, "'U'") +
              advance(7, 4, 9, "-99999.99", 1, "'U'") + advance(8, 4, 9, "500.00", -1, "'I'") +
              advance(9, 4, 9, "1234567.89", 1, "'I'") + advance(10, 4, 10, "20.00", 1, "'I'") +
              advance(11, 4, -1, "30.00", 1, "'I'") + advance(12, 5, 9, "40.00", 1, "'I'"));

    engine.MergePartnerZaloha();

    EXPECT_EQ(steps, QStringList{"Přijatá záloha"});
    EXPECT_EQ(dstRows("select ID_PARTNER, ID_DOKLAD, CASTKA, ZNAMENKO, ID_ZARIZENI from PARTNER_ZALOHA where "
                      "ID_PARTNER_ZALOHA > 10 order by CASTKA, ZNAMENKO"),
              (QStringList{"1;-1;30.00;1;31", "1;1;500.00;-1;31", "1;1;1234567.89;1;31"}));
    EXPECT_EQ(engine.SavedCount(), 3);
    // The three known advances, the one on a document the main database lacks and the one of partner Q.
    EXPECT_EQ(engine.SkippedCount(), 5);
    EXPECT_EQ(engine.ConversionErrorCount(), 0);
    EXPECT_EQ(
        importLogLines().first(),
        kSkippedLine +
            "PARTNER_ZALOHA, P1 |  | F001 |  | 5 | 4 | 9 | 150000.00 | 1 | 02.05.2024 | 5 |  |  | U | ");
}

} // namespace
