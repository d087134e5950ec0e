#include "EngineFixture.h"
#include "platform/CodePage.h"

#include <QFile>

namespace {

using CodeLists = EngineFixture;

TEST_F(CodeLists, AKnownPriceListIsDroppedWithALogLineAndANewOneLinksItsSourceRowToItsMainKey) {
    dstScript("insert into CENIK (ID_CENIK, CENIK, NAZEV) values (1, 'A', 'Základní');"
              "set generator GEN_CENIK to 10;");
    srcScript("insert into CENIK (ID_CENIK, CENIK, NAZEV, ST) values (1, 'A', 'Základní', 'U');"
              "insert into CENIK (ID_CENIK, CENIK, NAZEV, ST) values (7, 'B', 'Akční', 'I');"
              "insert into CENIK (ID_CENIK, CENIK, NAZEV, ST) values (8, 'C', 'Beze změny', null);");

    engine.MergeCenik();

    EXPECT_EQ(steps, QStringList{"Ceník"});
    EXPECT_EQ(dstRows("select ID_CENIK, CENIK, NAZEV from CENIK order by ID_CENIK"),
              (QStringList{"1;A;Základní", "11;B;Akční"}));
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 1);
    EXPECT_EQ(importLogLines(), QStringList{kSkippedLine + "CENIK, 1 | A | Základní | U |  | "});
    EXPECT_EQ(src("select list(coalesce(ID_CENIK_NEW, 0)) from (select ID_CENIK_NEW from CENIK order by "
                  "ID_CENIK)")
                  .toString(),
              "0,11,0");
    EXPECT_EQ(journal(), QStringList{"CENIK|7|11"});
}

// The code lists whose rows are only their code: a known code is dropped with a log line, a new one is
// inserted under the next key of the table's generator, and a row without a change mark is not read.
TEST_F(CodeLists, AKnownCodeIsDroppedWithALogLineAndANewOneGetsAMainKey) {
    struct Case {
        void (TKombrix::*step)();
        const char* table;
        const char* key;
        const char* code;
        const char* loggedRecord; // as the step's source selection gives the known row
        QStringList journal;
    };
    // clang-format off
    const Case cases[] = {
        // The selection carries no source key, so there is no pair for the journal.
        {&TKombrix::MergeBanka, "BANKA", "ID_BANKA", "BANKA", "K |  | U | ", {}},
        {&TKombrix::MergeMernaJednotka, "MERNA_JEDNOTKA", "ID_MERNA_JEDNOTKA", "MERNA_JEDNOTKA", "K |  | U | ", {}},
        {&TKombrix::MergePsc, "PSC", "ID_PSC", "PSC", "K |  | U | ", {}},
        {&TKombrix::MergeSklad, "SKLAD", "ID_SKLAD", "SKLAD", "5 | K | U | ", {"SKLAD|6|11"}},
        {&TKombrix::MergePohlavi, "POHLAVI", "ID_POHLAVI", "POHLAVI", "K | U | ", {}},
        {&TKombrix::MergeTypUstajeni, "TYP_USTAJENI", "ID_TYP_USTAJENI", "TYP_USTAJENI_NAZEV", "5 | K | U | ", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const QString insert =
            QString("insert into %1 (%2, %3, ST) values (%4, '%5', %6);").arg(c.table, c.key, c.code);
        dstScript(insert.arg(1).arg("K").arg("null") + QString("set generator GEN_%1 to 10;").arg(c.table));
        srcScript(insert.arg(5).arg("K").arg("'U'") + insert.arg(6).arg("N").arg("'I'") +
                  insert.arg(7).arg("X").arg("null"));
        dm.IdChangeLists.clear();
        const int saved = engine.SavedCount(), skipped = engine.SkippedCount();

        (engine.*c.step)();

        EXPECT_EQ(
            dstRows(QString("select %2, iif(%1 > 10, 'new key', cast(%1 as varchar(10))) from %3 order by 1")
                        .arg(c.key, c.code, c.table)),
            (QStringList{"K;1", "N;new key"}))
            << c.table;
        EXPECT_EQ(engine.SavedCount() - saved, 1) << c.table;
        EXPECT_EQ(engine.SkippedCount() - skipped, 1) << c.table;
        EXPECT_EQ(importLogLines().last(), kSkippedLine + c.table + ", " + c.loggedRecord);
        EXPECT_EQ(journal(), c.journal) << c.table;
    }
    EXPECT_EQ(steps, (QStringList{"Banka", "Měrná jednotka", "Psč", "Sklad", "Pohlaví", "Typ ustájení"}));
}

TEST_F(CodeLists, ANewSexIsTakenAsMaleAndNotCastrated) {
    srcScript(
        "insert into POHLAVI (ID_POHLAVI, POHLAVI, SAMEC, KASTRAT, ST) values (1, 'Fena', 'N', 'N', 'I')");
    engine.MergePohlavi();
    EXPECT_EQ(dstRows("select POHLAVI, SAMEC, KASTRAT from POHLAVI"), QStringList{"Fena;A;N"});
}

TEST_F(CodeLists, AnAssessmentHasNoKeyAndANewOneIsCopiedWhole) {
    dstScript("insert into HODNOCENI (HODNOCENI) values ('výborné')");
    srcScript("insert into HODNOCENI (HODNOCENI, ST) values ('výborné', 'U');"
              "insert into HODNOCENI (HODNOCENI, ST) values ('dobré', 'I');");
    engine.MergeHodnoceni();
    EXPECT_EQ(dstRows("select HODNOCENI, ST from HODNOCENI order by HODNOCENI"),
              (QStringList{"dobré;I", "výborné;-"}));
    EXPECT_EQ(importLogLines(), QStringList{kSkippedLine + "HODNOCENI, výborné | U | "});
}

// The main database names a text by its type number padded with blanks to ten characters (a type of ten
// digits needs none), followed by the text; the source row must be named the same way to be recognised.
TEST_F(CodeLists, ATextIsRecognisedByItsTypeAndText) {
    struct Case {
        const char* type;
        const char* text;
        bool inMain;
    };
    const Case cases[] = {
        {"5", "'Očkování'", true},    {"6", "'Očkování'", false}, {"5", "'Odčervení'", false},
        {"null", "'Bez typu'", true}, {"7", "null", true},        {"1234567890", "'Deset číslic'", true},
    };
    int key = 0;
    for (const Case& c : cases) {
        const QString row =
            QString("insert into TEXT (ID_TEXT, ID_TYP_TEXTU, TEXT, TEXT_MEMO, ST) values (%1, %2, %3, "
                    "'poznámka', %4);")
                .arg(++key)
                .arg(c.type, c.text);
        if (c.inMain)
            dstScript(row.arg("null"));
        srcScript(row.arg("'U'"));
    }
    dstScript("set generator GEN_TEXT to 10;");

    engine.MergeText();

    EXPECT_EQ(engine.SkippedCount(), 4);
    EXPECT_EQ(
        dstRows("select ID_TYP_TEXTU, TEXT, TEXT_MEMO from TEXT where ID_TEXT > 10 order by ID_TYP_TEXTU"),
        (QStringList{"5;Odčervení;poznámka", "6;Očkování;poznámka"}));
}

// A main database with two diagnoses and a source that brings a new one without a code, one unchanged, one
// renamed and a new one. The known ones have the same keys in both databases, as the code list shipped
// with the program has.
class Diagnoses : public CodeLists {
protected:
    void SetUp() override {
        dstScript("insert into DIAGNOZA (ID_DIAGNOZA, DIAGNOZA, DIAGNOZA_NAZEV, SKUPINA) values (1, 'A01', "
                  "'Cholera', 'Infekce');"
                  "insert into DIAGNOZA (ID_DIAGNOZA, DIAGNOZA, DIAGNOZA_NAZEV, SKUPINA) values (2, 'B02', "
                  "'Vzteklina', 'Infekce');"
                  "set generator GEN_DIAGNOZA to 10;");
        srcScript(
            "insert into DIAGNOZA (ID_DIAGNOZA, DIAGNOZA, DIAGNOZA_NAZEV, ST) values (5, null, 'Bez kódu', "
            "'I');"
            "insert into DIAGNOZA (ID_DIAGNOZA, DIAGNOZA, DIAGNOZA_NAZEV, SKUPINA, ST) values (1, 'A01', "
            "'Cholera ', 'Infekce', 'U');"
            "insert into DIAGNOZA (ID_DIAGNOZA, DIAGNOZA, DIAGNOZA_NAZEV, SKUPINA, ST) values (2, 'B02', "
            "'Vzteklina psů', 'Infekce', 'U');"
            "insert into DIAGNOZA (ID_DIAGNOZA, DIAGNOZA, DIAGNOZA_NAZEV, SKUPINA, ST) values (4, 'C03', "
            "'Psinka', 'Infekce', 'I');");
    }

    QStringList mainRows() {
        return dstRows("select ID_DIAGNOZA, DIAGNOZA, DIAGNOZA_NAZEV from DIAGNOZA order by 1");
    }
};

TEST_F(Diagnoses, OnlyADifferingDiagnosisAsksTheUser) {
    engine.MergeDiagnoza(); // the renamed one is skipped in the dialog

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Diagnóza"});
    // The one without a code is a diagnosis of its own, no other's.
    EXPECT_EQ(mainRows(), (QStringList{"1;A01;Cholera", "2;B02;Vzteklina", "11;-;Bez kódu", "12;C03;Psinka"}));
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.ChangedCount(), 0);
    EXPECT_EQ(importLogLines(),
              QStringList{kSkippedLine + "DIAGNOZA, 2 | B02 | Vzteklina psů | Infekce | U | "});
    EXPECT_EQ(journal(), (QStringList{"DIAGNOZA|5|11", "DIAGNOZA|4|12"}));
}

TEST_F(Diagnoses, AutomaticChangesWriteTheDifferingDiagnosis) {
    engine.AutoChange = true;
    engine.MergeDiagnoza();

    EXPECT_TRUE(resolver.shownCaptions.isEmpty());
    EXPECT_EQ(mainRows(),
              (QStringList{"1;A01;Cholera", "2;B02;Vzteklina psů", "11;-;Bez kódu", "12;C03;Psinka"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 0);
}

// The main database's prescription book, stored in an order where a group comes before its area and a
// recipe before its group.
class Recipes : public CodeLists {
protected:
    void SetUp() override {
        dstScript(rows({{1, "Kočky", "Oči", nullptr, 2, "N"},
                        {2, "Kočky", nullptr, nullptr, -1, "N"},
                        {3, "Psi", nullptr, nullptr, -1, "N"},
                        {4, "Psi", "Kůže", "Mast", 5, "A"},
                        {5, "Psi", "Kůže", nullptr, 3, "N"}},
                       "null") +
                  "set generator GEN_RECEPTAR to 10;");
    }

    struct Row {
        int id;
        const char* oblast;
        const char* skupina;
        const char* receptar;
        int predek;
        const char* isRecept;
    };
    static QString rows(const QVector<Row>& rows, const QString& st) {
        auto text = [](const char* value) { return value ? QString("'%1'").arg(value) : QString("null"); };
        QString script;
        for (const Row& r : rows)
            script +=
                QString(
                    "insert into RECEPTAR (ID_RECEPTAR, OBLAST, SKUPINA, RECEPTAR, ID_PREDEK, IS_RECEPT, ST) "
                    "values (%1, %2, %3, %4, %5, %6, %7);")
                    .arg(r.id)
                    .arg(text(r.oblast), text(r.skupina), text(r.receptar))
                    .arg(r.predek)
                    .arg(text(r.isRecept), st);
        return script;
    }

    // The rows the merge added, each with the names of its parent.
    QStringList newRows() {
        return dstRows(
            "select r.OBLAST, r.SKUPINA, r.RECEPTAR, r.IS_RECEPT, p.OBLAST, p.SKUPINA, p.IS_RECEPT from "
            "RECEPTAR r left join RECEPTAR p on p.ID_RECEPTAR = r.ID_PREDEK "
            "where r.ID_RECEPTAR > 10 order by r.OBLAST, r.SKUPINA nulls first, r.RECEPTAR nulls first");
    }
};

TEST_F(Recipes, AreasGroupsAndRecipesAreMergedLevelByLevelUnderTheirMainParents) {
    srcScript(rows({{1, "Psi", nullptr, nullptr, -1, "N"},
                    {2, "Ovce", nullptr, nullptr, -1, "N"},
                    {3, "Psi", "Kůže", nullptr, 1, "N"},
                    {4, "Ovce", "Kopyta", nullptr, 2, "N"},
                    {5, "Kočky", "Uši", nullptr, 9, "N"},
                    {6, "Psi", "Kůže", "Mast", 3, "A"},
                    {7, "Psi", "Kůže", "Sprej", 3, "A"},
                    {8, "Ovce", "Kopyta", "Dehet", 4, "A"},
                    {9, "Psi", "Srst", "Šampon", 3, "A"}},
                   "'I'"));

    engine.MergeReceptar();

    EXPECT_EQ(steps, QStringList{"Receptář"});
    EXPECT_EQ(newRows(),
              (QStringList{"Kočky;Uši;-;N;Kočky;-;N", "Ovce;-;-;N;-;-;-", "Ovce;Kopyta;-;N;Ovce;-;N",
                           "Ovce;Kopyta;Dehet;A;Ovce;Kopyta;N", "Psi;Kůže;Sprej;A;Psi;Kůže;N"}));
    EXPECT_EQ(
        dst("select list(ID_PREDEK) from RECEPTAR where ID_RECEPTAR > 10 and SKUPINA is null").toString(),
        "-1");
    EXPECT_EQ(engine.SkippedCount(), 4);
    EXPECT_EQ(
        importLogLines(),
        (QStringList{kSkippedLine + "RECEPTAR, Psi | I | ", kSkippedLine + "RECEPTAR, Psi | Kůže | I | ",
                     kSkippedLine + "RECEPTAR, 6 | Psi | Kůže | Mast | 3 | A | I | ",
                     kSkippedLine + "RECEPTAR, 9 | Psi | Srst | Šampon | 3 | A | I | "}));
}

// A phrase from a source whose organisation units and users were partly given new main keys.
class Phrases : public CodeLists {
protected:
    Phrases() {
        for (const char* table : {"ZARIZENI", "ODDELENI", "PRACOVISTE"})
            srcScript(QString("insert into %1 (ID_%1) values (5);").arg(table));
        srcScript("insert into UZIVATEL_NEW (ID_UZIVATEL) values (5);");
        engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
        engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
        engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
        engine.AddNewIdColumns("UZIVATEL_NEW", "ID_UZIVATEL_NEW");
        engine.WriteNewId("ZARIZENI", "ID_ZARIZENI", {31}, 5, "ID_ZARIZENI_NEW");
        engine.WriteNewId("ODDELENI", "ID_ODDELENI", {32}, 5, "ID_ODDELENI_NEW");
        engine.WriteNewId("UZIVATEL_NEW", "ID_UZIVATEL", {34}, 5, "ID_UZIVATEL_NEW");
        srcScript(
            "insert into FRAZE (ID_FRAZE, FRAZE, ID_ZARIZENI, ID_ODDELENI, ID_PRACOVISTE, ID_ZALOZIL, "
            "ID_MODIFIKOVAL, ID_ZARIZENI_PLATI_PRO, ID_ODDELENI_PLATI_PRO, ID_PRACOVISTE_PLATI_PRO, ST) "
            "values (7, 'Klidový režim', 5, 5, 5, 5, 6, 5, null, 5, 'I');"
            "insert into FRAZE (ID_FRAZE, FRAZE, ST) values (8, 'Kontrola za týden', 'U');");
        dstScript("insert into FRAZE (ID_FRAZE, FRAZE) values (1, 'Kontrola za týden');"
                  "set generator GEN_FRAZE to 10;");
    }

    QStringList mergedPhrase() {
        engine.MergeFraze();
        EXPECT_EQ(engine.SkippedCount(), 1);
        EXPECT_EQ(journal(), QStringList{"FRAZE|7|11"});
        return dstRows(
            "select ID_FRAZE, ID_ZARIZENI, ID_ODDELENI, ID_PRACOVISTE, ID_ZALOZIL, ID_MODIFIKOVAL, "
            "ID_ZARIZENI_PLATI_PRO, ID_ODDELENI_PLATI_PRO, ID_PRACOVISTE_PLATI_PRO from FRAZE "
            "where ID_FRAZE > 10");
    }
};

TEST_F(Phrases, ReferencesArePointedAtTheNewMainKeysWhereThereAreAny) {
    dm.MinVersion = 200625;
    EXPECT_EQ(mergedPhrase(), QStringList{"11;31;32;5;34;6;31;-;5"});
}

TEST_F(Phrases, OlderDatabasesCopyTheReferencesAsTheyAre) {
    dm.MinVersion = 200624;
    EXPECT_EQ(mergedPhrase(), QStringList{"11;5;5;5;5;6;5;-;5"});
}

} // namespace
