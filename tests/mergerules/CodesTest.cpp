#include "EngineFixture.h"

#include <QDate>

namespace {

// Rows known by a code. The main database holds "A " (a blank after it, as a branch once typed it), an empty
// code and no code; the branch changed "A", made one row with an empty code and one with none, and changed
// the row without a code that both databases have under one key since the last completion. A row under a
// partner finds its partner by the code, blanks aside.
class Codes : public EngineFixture {
protected:
    Codes() {
        for (const QString table : {"ZARIZENI", "ODDELENI", "PRACOVISTE"})
            engine.AddNewIdColumns(table, "ID_" + table + "_NEW");
        // The owner of the rows that hang under a partner, with a blank after its code in the main database.
        const QString owner = "insert into PARTNER (ID_PARTNER, PARTNER) values (100, '%1');";
        dstScript(owner.arg("OWN "));
        srcScript(owner.arg("OWN"));
        engine.AutoChange = true;
        engine.Unattended = true;
    }
};

struct Case {
    void (TKombrix::*step)();
    const char* table;
    const char* key;
    const char* code;
    const char* name;     // a column the comparison writes
    const char* extra;    // further columns with their values, "" or ", A, B|, 1, 2"
    bool compared = true; // a known row is compared, not dropped
    bool codeless = true; // rows without a code are part of the case
};

QString insertRow(const Case& c, int key, const char* code, const char* name, const char* mark) {
    const QString extra = c.extra;
    return QString("insert into %1 (%2, %3, %4, ST%5) values (%6, %7, '%8', %9%10);")
        .arg(c.table, c.key, c.code, c.name, extra.section('|', 0, 0))
        .arg(key)
        .arg(code ? QString("'%1'").arg(code) : QString("null"), name, mark, extra.section('|', 1, 1));
}

TEST_F(Codes, CodesAreComparedTrimmedAndAnEmptyCodeIsNoOtherRowsCode) {
    const Case cases[] = {
        {&TKombrix::MergePartner, "PARTNER", "ID_PARTNER", "PARTNER", "PARTNER_NAZEV", ""},
        {&TKombrix::MergePartnerBanka, "PARTNER_BANKA", "ID_PARTNER_BANKA", "PARTNER_BANKA", "BANKA",
         ", ID_PARTNER|, 100", false},
        {&TKombrix::MergeFarma, "FARMA", "ID_FARMA", "FARMA", "FARMA_NAZEV", ", ID_PARTNER|, 100", false},
        {&TKombrix::MergeKatastr, "KATASTR", "ID_KATASTR", "KATASTR", "KATASTR_NAZEV", "", false},
        {&TKombrix::MergeDiagnoza, "DIAGNOZA", "ID_DIAGNOZA", "DIAGNOZA", "DIAGNOZA_NAZEV", ""},
        {&TKombrix::MergePacient, "PACIENT", "ID_PACIENT", "PACIENT", "PACIENT_NAZEV",
         ", ID_PARTNER, ID_ZALOZIL|, 100, 1"},
        {&TKombrix::MergeUzivatel, "UZIVATEL_NEW", "ID_UZIVATEL", "ZKRATKA", "UZIVATEL_NAZEV", ""},
        {&TKombrix::MergePristupovaPrava, "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", "NAZEV", "POZNAMKA", "",
         false, false},
    };
    for (const Case& c : cases) {
        dstScript(insertRow(c, 1, "A ", "hlavní", "null") + insertRow(c, 2, "", "hlavní", "null") +
                  insertRow(c, 3, nullptr, "hlavní", "null") +
                  QString("set generator %1 to 10;")
                      .arg(c.table == QString("UZIVATEL_NEW") ? "GEN_UZIVATEL" : QString("GEN_") + c.table));
        srcScript(insertRow(c, 1, "A", "hlavní", "'U'") + insertRow(c, 2, "", "hlavní", "null") +
                  insertRow(c, 3, nullptr, "změněno", "'U'") + insertRow(c, 5, "", "nový", "'I'") +
                  insertRow(c, 6, nullptr, "bez kódu", "'I'"));

        (engine.*c.step)();

        const auto count = [&](const QString& condition) {
            return dst(QString("select count(*) from %1 where %2").arg(c.table, condition)).toInt();
        };
        const QString code = c.code;
        EXPECT_EQ(engine.ConversionErrorCount(), 0) << c.table;
        EXPECT_EQ(count("trim(" + code + ") = 'A'"), 1) << c.table;
        if (!c.codeless)
            continue;
        EXPECT_EQ(count(code + " = ''"), 2) << c.table;
        EXPECT_EQ(count(code + " is null"), 2) << c.table;
        if (c.compared) {
            EXPECT_EQ(dstRows(QString("select %1, %2 from %3 where %1 in (2, 3) order by 1")
                                  .arg(c.key, c.name, c.table)),
                      (QStringList{"2;hlavní", "3;změněno"}))
                << c.table;
        }
    }
}

} // namespace

// Rows find the partner or patient they name as its own step knew it: by its code without the blanks at its
// ends on either side, and one without a code by the key the merge gave it; the empty code of such a client
// never makes a row under it another client's. The branch brought a client
// without a code with a contact and an animal whose code has blanks around it, a daily record of that
// animal and an animal of the known client; it changed a known invoice of the client the main database holds
// with a blank after its code.
TEST_F(Codes, ARowFindsItsPartnerOrPatientAsTheirOwnStepKnewThem) {
    const QString day = "'" + QDate::currentDate().addDays(-3).toString("dd.MM.yyyy") + "'";
    const QString invoice = "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, ID_DRUH_DOKLADU, "
                            "DATUM_DOKLADU, ID_PARTNER, PARTNER, CENA, ST) values (%1, 'FV', 'FV1', 220, " +
                            day + ", 100, '%2', %3, %4);";
    // A client without a code that every computer has had since the last completion, with a contact.
    const QString earlier = "insert into PARTNER (ID_PARTNER, PARTNER_NAZEV) values (400, 'Dřívější');"
                            "insert into PARTNER_KONTAKT (ID_PARTNER_KONTAKT, ID_PARTNER, PARTNER_KONTAKT) "
                            "values (41, 400, 'Telefon');";
    dstScript(earlier + invoice.arg(10).arg("OWN ").arg(100).arg("null") +
              "set generator GEN_PARTNER to 500; set generator GEN_PACIENT to 600;"
              "set generator GEN_DENNI_ZAZNAM to 700; set generator GEN_DOKLAD to 800;");
    srcScript(
        earlier +
        "insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ST) values (200, null, 'Bez kódu', "
        "'I');"
        "insert into PARTNER_KONTAKT (ID_PARTNER_KONTAKT, ID_PARTNER, PARTNER_KONTAKT, ST) values (20, "
        "200, 'Telefon', 'I');"
        "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, ID_ZALOZIL, ST) values (300, ' Z1 ', 200, "
        "1, 'I');"
        "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER, ID_ZALOZIL, ST) values (301, 'Z2', 100, "
        "1, 'I');"
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, DEKURS, ST) values (40, 300, " +
        day + ", 'Prohlídka', 'I');" + invoice.arg(10).arg("OWN").arg(150).arg("'U'"));
    engine.AutoChange = true;

    engine.MergePartner();
    engine.MergePartnerKontakt();
    engine.MergePacient();
    engine.MergeDenniZaznam();
    engine.MergeDoklad();

    EXPECT_EQ(engine.ConversionErrorCount(), 0);
    EXPECT_EQ(dstRows("select PARTNER_NAZEV, coalesce(PARTNER, '-') from PARTNER where ID_PARTNER > 500"),
              QStringList{"Bez kódu;-"});
    EXPECT_EQ(dstRows("select K.PARTNER_KONTAKT, PA.PARTNER_NAZEV from PARTNER_KONTAKT K join PARTNER PA on "
                      "PA.ID_PARTNER = K.ID_PARTNER order by 2"),
              (QStringList{"Telefon;Bez kódu", "Telefon;Dřívější"}));
    EXPECT_EQ(
        dstRows("select trim(PAC.PACIENT), coalesce(trim(PA.PARTNER), PA.PARTNER_NAZEV) from PACIENT PAC "
                "join PARTNER PA on PA.ID_PARTNER = PAC.ID_PARTNER order by 1"),
        (QStringList{"Z1;Bez kódu", "Z2;OWN"}));
    EXPECT_EQ(dstRows("select trim(PAC.PACIENT), DZ.DEKURS from DENNI_ZAZNAM DZ join PACIENT PAC on "
                      "PAC.ID_PACIENT = DZ.ID_PACIENT"),
              QStringList{"Z1;Prohlídka"});
    EXPECT_EQ(dstRows("select D.CENA, trim(PA.PARTNER) from DOKLAD D join PARTNER PA on PA.ID_PARTNER = "
                      "D.ID_PARTNER"),
              QStringList{"150.00;OWN"});
}

// A daily record the main database knows is its patient's record of that day and time: the patient's code
// with a blank after it in the main database finds it, and a new record or case of an animal without a code
// is not taken for the record or case of another animal without one, nor is the record filed under that one's
// case.
TEST_F(Codes, ADailyRecordIsKnownUnderItsOwnPatientOnly) {
    const QString day = "'" + QDate::currentDate().addDays(-3).toString("dd.MM.yyyy") + "'";
    const QString patient =
        "insert into PACIENT (ID_PACIENT, PACIENT, PACIENT_NAZEV, ID_PARTNER, ID_ZALOZIL, "
        "ST) values (%1, %2, '%3', 400, 1, %4);";
    const QString record = "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, DEKURS, ST, "
                           "ID_PRIPAD, PRIPAD) values (%1, %2, " +
                           day + ", '%3', %4, %5, 'Kulhání');";
    const QString lameness = "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, AKTIVNI, ZALOZENI_ZAZNAMU, "
                             "ID_ZALOZIL, ST) values (%1, %2, 'Kulhání', 'N', " +
                             day + ", 1, %3);";
    const QString earlier = "insert into PARTNER (ID_PARTNER, PARTNER_NAZEV) values (400, 'Dřívější');" +
                            patient.arg(402).arg("null", "Cizí pes", "null") +
                            record.arg(61).arg(402).arg("Cizí", "null", "71") +
                            lameness.arg(71).arg(402).arg("null");
    dstScript(earlier + patient.arg(401).arg("'Z3 '", "Rex", "null") +
              record.arg(60).arg(401).arg("Stará", "null", "null") +
              "set generator GEN_PACIENT to 600; set generator GEN_DENNI_ZAZNAM to 700;");
    srcScript(earlier + patient.arg(401).arg("'Z3'", "Rex", "null") +
              record.arg(60).arg(401).arg("Nová", "'U'", "null") + patient.arg(303).arg("null", "Nový pes", "'I'") +
              record.arg(42).arg(303).arg("Vlastní", "'I'", "72") + lameness.arg(72).arg(303).arg("'I'"));
    engine.AutoChange = true;

    engine.MergePartner();
    engine.MergePacient();
    engine.MergePripad();
    engine.MergeDenniZaznam();

    EXPECT_EQ(dstRows("select P.PRIPAD, PAC.PACIENT_NAZEV from PRIPAD P join PACIENT PAC on PAC.ID_PACIENT = "
                      "P.ID_PACIENT where P.AKTIVNI = 'N' order by 2"),
              (QStringList{"Kulhání;Cizí pes", "Kulhání;Nový pes"}));
    EXPECT_EQ(dstRows("select DZ.DEKURS, coalesce(trim(PAC.PACIENT), PAC.PACIENT_NAZEV) from DENNI_ZAZNAM DZ "
                      "join PACIENT PAC on PAC.ID_PACIENT = DZ.ID_PACIENT order by 1"),
              (QStringList{"Cizí;Cizí pes", "Nová;Z3", "Vlastní;Nový pes"}));
    // Each record is filed under its own animal's case of that name and day.
    EXPECT_EQ(dstRows("select DZ.DEKURS, PAC.PACIENT_NAZEV from DENNI_ZAZNAM DZ join PRIPAD P on P.ID_PRIPAD = "
                      "DZ.ID_PRIPAD join PACIENT PAC on PAC.ID_PACIENT = P.ID_PACIENT order by 1"),
              (QStringList{"Cizí;Cizí pes", "Vlastní;Nový pes"}));
}

// An advance is its client's: the client without a code that the branch added has an advance on the same
// document, amount, sign and day as the one of the client without a code that both databases share, and the
// known client's advance, whose code has a blank after it in the main database, comes again unchanged.
TEST_F(Codes, AnAdvanceIsKnownUnderItsOwnClientOnly) {
    const QString advance = "insert into PARTNER_ZALOHA (ID_PARTNER_ZALOHA, ID_PARTNER, ID_DOKLAD, CASTKA, "
                            "ZNAMENKO, DATUM, ST) values (%1, %2, 10, 500, 1, '2024-05-02', %3);";
    const QString earlier =
        "insert into PARTNER (ID_PARTNER, PARTNER_NAZEV) values (400, 'Dřívější');"
        "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, DATUM_DOKLADU) values (10, 'FV', 'FV1', "
        "'2024-05-02');" +
        advance.arg(1).arg(400).arg("null");
    dstScript(earlier + advance.arg(2).arg(100).arg("null") +
              "set generator GEN_PARTNER to 500; set generator GEN_PARTNER_ZALOHA to 10;");
    srcScript(earlier + advance.arg(2).arg(100).arg("'U'") +
              "insert into PARTNER (ID_PARTNER, PARTNER_NAZEV, ST) values (200, 'Bez kódu', 'I');" +
              advance.arg(3).arg(200).arg("'I'"));

    engine.MergePartner();
    engine.MergePartnerZaloha();

    EXPECT_EQ(engine.ConversionErrorCount(), 0);
    EXPECT_EQ(dstRows("select coalesce(trim(PA.PARTNER), PA.PARTNER_NAZEV), PZ.CASTKA from PARTNER_ZALOHA PZ "
                      "join PARTNER PA on PA.ID_PARTNER = PZ.ID_PARTNER order by 1"),
              (QStringList{"Bez kódu;500.00", "Dřívější;500.00", "OWN;500.00"}));
}

// A row under a daily record that this run did not merge is known under that record's patient as the
// patient's step knew it. Both databases have had the animals 401 (no code), 402 and 403 (an empty code) and
// the record 60 of 401 since the last completion; the main database's record 61 is 403's, the source's 61 is
// 402's. The branch added a row under each: the one under 60 belongs to the main record 60, the one under 61
// to no main record, as the empty code of two animals tells nothing.
TEST_F(Codes, ARowUnderADailyRecordIsKnownUnderTheRecordsOwnPatientOnly) {
    struct Case {
        void (TKombrix::*step)();
        const char* table;
        const char* row; // %1 its own key or number, %2 its record, %3 the record's patient
    };
    const Case cases[] = {
        {&TKombrix::MergeDenniZaznamHodnota, "DENNI_ZAZNAM_HODNOTA",
         "insert into DENNI_ZAZNAM_HODNOTA (ID_DENNI_ZAZNAM_HODNOTA, ID_DENNI_ZAZNAM, CAS, ST) values (%1, "
         "%2, "
         "'08:00', 'I');"},
        {&TKombrix::MergeDenniZaznamRecept, "DENNI_ZAZNAM_RECEPT",
         "insert into DENNI_ZAZNAM_RECEPT (ID_DENNI_ZAZNAM_RECEPT, ID_DENNI_ZAZNAM, PORADOVE_CISLO, ST) "
         "values "
         "(%1, %2, 1, 'I');"},
        {&TKombrix::MergeDzsZub, "DZS_ZUB",
         "insert into DZS_ZUB (ID_DENNI_ZAZNAM, ID_ZUB, HODNOTA, ST) values (%2, %1, 'K', 'I');"},
        {&TKombrix::MergeDenniZaznamOftalmo, "DENNI_ZAZNAM_OFTALMO",
         "insert into DENNI_ZAZNAM_OFTALMO (ID_DENNI_ZAZNAM, ID_PACIENT, NALEZ, ST) values (%2, %3, 'nález "
         "%1', 'I');"},
    };
    const QString day = "'" + QDate::currentDate().addDays(-3).toString("dd.MM.yyyy") + "'";
    const QString patient = "insert into PACIENT (ID_PACIENT, PACIENT, ID_PARTNER) values (%1, %2, 100);";
    const QString record =
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM) values (%1, %2, " + day + ");";
    const QString earlier = patient.arg(401).arg("null") + patient.arg(402).arg("''") +
                            patient.arg(403).arg("''") + record.arg(60).arg(401);
    dstScript(earlier + record.arg(61).arg(403) +
              "set generator GEN_DENNI_ZAZNAM_HODNOTA to 50; set generator GEN_DENNI_ZAZNAM_RECEPT to 50;");
    srcScript(earlier + record.arg(61).arg(402));
    engine.MergePartner();
    engine.MergePacient();
    engine.MergeDenniZaznam();
    for (const Case& c : cases) {
        const QString row = c.row;
        srcScript(row.arg(1).arg(60).arg(401) + row.arg(2).arg(61).arg(402));
        const int skipped = engine.SkippedCount();

        (engine.*c.step)();

        EXPECT_EQ(dstRows(QString("select ID_DENNI_ZAZNAM from %1").arg(c.table)), QStringList{"60"})
            << c.table;
        EXPECT_EQ(engine.SkippedCount() - skipped, 1) << c.table;
    }
}
