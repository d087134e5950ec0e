#include "EngineFixture.h"

namespace {

using Organisation = EngineFixture;

// The organisation both databases had at the last completion, under the same keys.
const QString kCompletedOrganisation =
    "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
    "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ZKRATKA, NAZEV) values (1, 1, 'CH', 'Chirurgie');"
    "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI, ZKRATKA, NAZEV) values (1, 1, 1, "
    "'O1', 'Ordinace 1');"
    "insert into ZARIZENI_BANKA (ID_ZARIZENI_BANKA, ID_ZARIZENI, ZARIZENI_BANKA) values (1, 1, '111/0100');"
    "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV) values (1, 'JN', 'Jan Novák');"
    "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV) values (3, null, 'Recepce');";

void mergeOrganisation(TKombrix& pass) {
    for (auto step : {&TKombrix::MergeZarizeni, &TKombrix::MergeZarizeniBanka, &TKombrix::MergeOddeleni,
                      &TKombrix::MergePracoviste, &TKombrix::MergePristupovaPrava, &TKombrix::MergePristup,
                      &TKombrix::MergeUzivatel, &TKombrix::MergePracUziv, &TKombrix::MergePristupOrgJednotka})
        (pass.*step)();
}

// The new-id columns a merge adds to its working copy of a source: the next source's copy has none.
void dropNewIdColumns(fb::Transaction& tr) {
    QString drops;
    for (const char* table : {"ZARIZENI", "ODDELENI", "PRACOVISTE", "PRISTUPOVA_PRAVA", "PRISTUP",
                              "UZIVATEL_NEW", "PRACUZIV", "PRISTUP_ORG_JEDNOTKA"}) {
        const QString key = QString("ID_%1").arg(table == QString("UZIVATEL_NEW") ? "UZIVATEL" : table);
        drops += QString("alter table %1 drop %2_NEW;").arg(table, key);
    }
    if (!tr.active())
        tr.start();
    fb::runScript(tr, drops);
    tr.commitRetaining();
}

// The main database and a source computer that added a department, renamed one and opened a branch
// (a device the merge has just added to the main database under key 3).
TEST_F(Organisation, DepartmentsAreRecognisedWithinTheirDeviceAndNewOnesGetMainKeys) {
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

// Price lists are merged only with the stock cards or the code lists; without them a known department the
// source changed still takes the source's price list, found by its code, also when that is all it changed.
// One its computer did not change keeps the main price list.
TEST_F(Organisation, AKnownDepartmentTakesItsPriceListByCodeWhetherOrNotPriceListsWereMerged) {
    dstScript(
        "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
        "insert into CENIK (ID_CENIK, CENIK) values (1, 'A');"
        "insert into CENIK (ID_CENIK, CENIK) values (2, 'B');"
        "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV) values (1, 1, 1, 'CH', "
        "'Chirurgie');");
    srcScript(
        "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
        "insert into CENIK (ID_CENIK, CENIK) values (7, 'B');"
        "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV) values (1, 1, 7, 'CH', "
        "'Chirurgie');");
    engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
    struct Case {
        const char* name;
        const char* mark;
        const char* expected;
        const char* priceList = "7";
    };
    // The last: its computer took the price list away.
    for (const Case& c :
         {Case{"Chirurgie malých zvířat", "'U'", "1;2;Chirurgie malých zvířat"},
          Case{"Chirurgie", "'U'", "1;2;Chirurgie"}, Case{"Chirurgie", "null", "1;1;Chirurgie"},
          Case{"Chirurgie", "'U'", "1;-;Chirurgie", "null"}}) {
        dstScript("update ODDELENI set ID_CENIK = 1, NAZEV = 'Chirurgie';");
        srcScript(QString("update ODDELENI set NAZEV = '%1', ST = %2, ID_CENIK = %3;")
                      .arg(c.name, c.mark, c.priceList));
        TKombrix pass(dm, resolver, resolver);
        pass.AutoChange = true;

        pass.MergeOddeleni();

        EXPECT_EQ(pass.ConversionErrorCount(), 0) << c.name << c.mark;
        EXPECT_EQ(dstRows("select ID_ODDELENI, ID_CENIK, NAZEV from ODDELENI"), QStringList{c.expected})
            << c.name << c.mark;
        srcScript("alter table ODDELENI drop ID_ODDELENI_NEW;"); // as in the next source's copy
    }
}

TEST_F(Organisation, DevicesWithTheSameKeyAndNameAreKnownAndTheUserDecidesAboutAnotherName) {
    dstScript("insert into ZARIZENI (ID_ZARIZENI, NAZEV, ICO) values (1, 'Klinika', '111');"
              "insert into ZARIZENI (ID_ZARIZENI, NAZEV, ICO) values (2, 'Pobočka Brno', '222');"
              "set generator GEN_ZARIZENI to 10;");
    srcScript("insert into ZARIZENI (ID_ZARIZENI, NAZEV, ICO) values (1, 'Klinika', '111');"
              "insert into ZARIZENI (ID_ZARIZENI, NAZEV, ICO, ST) values (2, 'Pobočka Jihlava', '333', 'U');"
              "insert into ZARIZENI (ID_ZARIZENI, NAZEV, ST) values (3, 'Ambulance', 'I');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, NAZEV, ST) values (5, 2, 'Interna', 'I');");
    prompt.answers.enqueue(false); // No: a device of its own

    engine.MergeZarizeni();
    engine.MergeOddeleni();

    EXPECT_EQ(
        prompt.questions,
        QStringList{"POZOR! Zařízení \"Pobočka Jihlava  Ičo: 333\" ze sehrávané databáze má stejný kód jako "
                    "zařízení \"Pobočka Brno  Ičo: 222\" z hlavní databáze. Pokud se má záznam v hlavní "
                    "databázi NAHRADIT záznamem ze sehrávané databáze, stikněte tlačítko [Yes]. Pokud se má "
                    "zařízení PŘIDAT do organizační struktury, stikněte tlačítko [No]!"});
    const int jihlava = src("select ID_ZARIZENI_NEW from ZARIZENI where ID_ZARIZENI = 2").toInt();
    const int ambulance = src("select ID_ZARIZENI_NEW from ZARIZENI where ID_ZARIZENI = 3").toInt();
    EXPECT_EQ(QSet<int>({jihlava, ambulance}), QSet<int>({11, 12}));
    EXPECT_TRUE(src("select ID_ZARIZENI_NEW from ZARIZENI where ID_ZARIZENI = 1").isNull());
    EXPECT_EQ(dst("select NAZEV from ZARIZENI where ID_ZARIZENI = " + QString::number(jihlava)).toString(),
              "Pobočka Jihlava");
    EXPECT_EQ(dst("select NAZEV from ZARIZENI where ID_ZARIZENI = 2").toString(), "Pobočka Brno");
    // The department follows its device to the new key.
    EXPECT_EQ(dst("select ID_ZARIZENI from ODDELENI where NAZEV = 'Interna'").toInt(), jihlava);
}

TEST_F(Organisation, ADeviceTheUserDeclaresTheSameIsComparedWithTheMainOne) {
    dstScript("insert into ZARIZENI (ID_ZARIZENI, NAZEV, ICO) values (2, 'Pobočka Brno', '222');");
    srcScript(
        "insert into ZARIZENI (ID_ZARIZENI, NAZEV, ICO, ST) values (2, 'Pobočka Brno-střed', '222', 'U');");
    prompt.answers.enqueue(true);
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergeZarizeni();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Zařízení"});
    EXPECT_EQ(dstRows("select ID_ZARIZENI, NAZEV from ZARIZENI"), QStringList{"2;Pobočka Brno-střed"});
    EXPECT_TRUE(src("select ID_ZARIZENI_NEW from ZARIZENI").isNull());
    EXPECT_EQ(engine.ChangedCount(), 1);
}

// A source right named like a main one, decided in every way the rights dialog offers.
class RightsDecision : public EngineFixture {
protected:
    void SetUp() override {
        dstScript("insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR) values (1, "
                  "'Lékař', 'A');"
                  "insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR) values (2, "
                  "'Sestra', 'N');"
                  "set generator GEN_PRISTUPOVA_PRAVA to 20;");
        srcScript("insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR, POZNAMKA, ST) "
                  "values (1, 'Lékař', 'N', 'z pobočky', 'U');"
                  "insert into PRISTUP (ID_PRISTUP, ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN, ST) values "
                  "(1, 1, 7, 2, 'I');");
    }
    QVariant pointsTo() { return src("select ID_PRISTUPOVA_PRAVA_NEW from PRISTUPOVA_PRAVA"); }
    QStringList mainRights() {
        return dstRows(
            "select ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR, POZNAMKA from PRISTUPOVA_PRAVA order by 1");
    }
};

TEST_F(RightsDecision, ReplaceOverwritesTheMainRightAndCountsItChanged) {
    resolver.rightsAnswers.enqueue({0, -1, "Lékař"});
    resolver.changeAnswers.enqueue({true, {}});
    engine.MergePristupovaPrava();
    EXPECT_EQ(resolver.rightsAsked.size(), 1);
    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Přístupová práva"});
    EXPECT_EQ(resolver.rightsAsked[0].first.Administrator, "A");
    EXPECT_EQ(resolver.rightsAsked[0].second.Administrator, "N");
    EXPECT_EQ(mainRights(), (QStringList{"1;Lékař;N;z pobočky", "2;Sestra;N;-"}));
    EXPECT_EQ(pointsTo().toInt(), 1);
    EXPECT_EQ(engine.ChangedCount(), 1);
}

// A right the same as the main one in every shown field and module level needs no decision; a level that
// differs does.
TEST_F(RightsDecision, TheDialogComesOnlyWhenTheRightOrOneOfItsModuleLevelsDiffers) {
    srcScript("update PRISTUPOVA_PRAVA set ADMINISTRATOR = 'A', POZNAMKA = null;");
    dstScript("insert into PRISTUP (ID_PRISTUP, ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN) values (9, 1, 7, 2);");
    engine.MergePristupovaPrava();
    engine.MergePristup();
    EXPECT_TRUE(resolver.rightsAsked.isEmpty());
    EXPECT_EQ(pointsTo().toInt(), 1);
    EXPECT_EQ(mainRights(), (QStringList{"1;Lékař;A;-", "2;Sestra;N;-"}));
    EXPECT_EQ(dstRows("select ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN from PRISTUP"), QStringList{"1;7;2"});
}

TEST_F(RightsDecision, AModuleLevelThatDiffersBringsTheDialog) {
    srcScript("update PRISTUPOVA_PRAVA set ADMINISTRATOR = 'A', POZNAMKA = null;");
    dstScript("insert into PRISTUP (ID_PRISTUP, ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN) values (9, 1, 7, 3);");
    resolver.rightsAnswers.enqueue({3, -1, "Lékař"});
    engine.MergePristupovaPrava();
    EXPECT_EQ(resolver.rightsAsked.size(), 1);
}

// Nobody to ask: the main right keeps what it grants, the source right maps onto it, and the log says so.
TEST_F(RightsDecision, UnattendedTheMainRightIsKeptAndTheLogSaysSo) {
    engine.Unattended = true;
    engine.AutoChange = true;
    engine.MergePristupovaPrava();
    engine.MergePristup();
    EXPECT_TRUE(resolver.rightsAsked.isEmpty());
    EXPECT_EQ(mainRights(), (QStringList{"1;Lékař;A;-", "2;Sestra;N;-"}));
    EXPECT_EQ(pointsTo().toInt(), 1);
    EXPECT_EQ(dst("select count(*) from PRISTUP").toInt(), 0);
    EXPECT_EQ(engine.SavedCount() + engine.ChangedCount(), 0);
    const QStringList decided = importLogLines().filter("Rozhodnuto        : PRISTUPOVA_PRAVA, ");
    ASSERT_EQ(decided.size(), 1);
    EXPECT_TRUE(decided[0].contains("Lékař")) << decided[0].toStdString();
    EXPECT_TRUE(decided[0].endsWith(
        "právo hlavní databáze ponecháno, změny sehrávaného práva nepřevzaty (bez obsluhy)"))
        << decided[0].toStdString();
}

TEST_F(RightsDecision, AddingUnderANewNameGivesTheRightAndItsModuleLevelsANewKey) {
    resolver.rightsAnswers.enqueue({1, -1, "Lékař pobočky"});
    engine.MergePristupovaPrava();
    engine.MergePristup();
    EXPECT_EQ(mainRights(), (QStringList{"1;Lékař;A;-", "2;Sestra;N;-", "21;Lékař pobočky;N;z pobočky"}));
    EXPECT_EQ(pointsTo().toInt(), 21);
    EXPECT_EQ(dstRows("select ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN from PRISTUP"),
              QStringList{"21;7;2"});
}

TEST_F(RightsDecision, MappingOrKeepingPointsTheSourceRightAtAMainOne) {
    struct Case {
        int decision, chosen;
        QVariant pointsTo;
        int skipped;
    };
    for (const Case& c :
         {Case{2, 2, 2, 0}, Case{3, -1, 1, 0}, Case{2, -1, QVariant(), 1}, Case{7, -1, QVariant(), 1}}) {
        resolver.rightsAnswers.enqueue({c.decision, c.chosen, "Lékař"});
        TKombrix pass(dm, resolver, resolver);
        pass.MergePristupovaPrava();
        EXPECT_EQ(pointsTo(), c.pointsTo) << "decision " << c.decision << " chosen " << c.chosen;
        EXPECT_EQ(pass.SkippedCount(), c.skipped) << "decision " << c.decision;
        EXPECT_EQ(mainRights(), (QStringList{"1;Lékař;A;-", "2;Sestra;N;-"}));
        srcScript(
            "alter table PRISTUPOVA_PRAVA drop ID_PRISTUPOVA_PRAVA_NEW"); // as in the next source's copy
    }
}

// A source right mapped onto a main one, or whose changes are ignored, grants nothing through its module
// levels and their unit rights: a changed level, a module the main right lacks and a unit right stay away.
TEST_F(RightsDecision, MappingOrIgnoringLeavesTheMainRightsModuleLevelsAsTheyAre) {
    const QString units =
        "insert into ZARIZENI (ID_ZARIZENI) values (1);"
        "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI) values (1, 1);"
        "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI) values (1, 1, 1);";
    dstScript(units +
              "insert into PRISTUP (ID_PRISTUP, ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN) values (5, 1, "
              "7, 1);"
              "insert into PRISTUP (ID_PRISTUP, ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN) values (6, 2, "
              "7, 0);");
    srcScript(units +
              "insert into PRISTUP (ID_PRISTUP, ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN) values (2, 1, "
              "8, 3);"
              "insert into PRISTUP_ORG_JEDNOTKA (ID_PRISTUP_ORG_JEDNOTKA, ID_PRISTUP, ID_ZARIZENI, "
              "ID_ODDELENI, ID_PRACOVISTE) values (3, 1, 1, 1, 1);");
    for (const char* unit : {"ZARIZENI", "ODDELENI", "PRACOVISTE"})
        engine.AddNewIdColumns(unit, QString("ID_%1_NEW").arg(unit));
    const QStringList levels =
        dstRows("select ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN from PRISTUP order by 1, 2");
    for (const auto& [decision, chosen] : {std::pair{2, 2}, std::pair{3, -1}}) {
        srcScript("update PRISTUP set ST = 'U'; update PRISTUP_ORG_JEDNOTKA set ST = 'I';");
        resolver.rightsAnswers.enqueue({decision, chosen, "Lékař"});
        resolver.changeAnswers.enqueue({true, {}});
        TKombrix pass(dm, resolver, resolver);
        pass.AutoChange = true;
        pass.MergePristupovaPrava();
        pass.MergePristup();
        pass.MergePristupOrgJednotka();

        EXPECT_EQ(dstRows("select ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV, UROVEN from PRISTUP order by 1, 2"),
                  levels)
            << "decision " << decision;
        EXPECT_EQ(dst("select count(*) from PRISTUP_ORG_JEDNOTKA").toInt(), 0) << "decision " << decision;
        EXPECT_EQ(pass.SavedCount() + pass.ChangedCount(), 0) << "decision " << decision;
        for (const char* column : {"PRISTUPOVA_PRAVA.ID_PRISTUPOVA_PRAVA_NEW", "PRISTUP.ID_PRISTUP_NEW",
                                   "PRISTUP_ORG_JEDNOTKA.ID_PRISTUP_ORG_JEDNOTKA_NEW"}) {
            const QString name(column);
            srcScript(QString("alter table %1 drop %2;").arg(name.section('.', 0, 0), name.section('.', 1)));
        }
    }
}

TEST_F(Organisation, UsersAreKnownByTheirAbbreviationAndWorkplaceUsersFollowThem) {
    dstScript("insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI) values (1, 1);"
              "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI, NAZEV) values (1, 1, 1, "
              "'Ordinace');"
              "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV) values (1, 'JN', 'Jan Novák');"
              "set generator GEN_UZIVATEL to 30;");
    srcScript(
        "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
        "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI) values (1, 1);"
        "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI, NAZEV) values (1, 1, 1, "
        "'Ordinace');"
        "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV) values (5, 'JN', 'Jan Novák');"
        "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV, ST) values (6, 'PK', 'Petra "
        "Kosová', 'I');"
        "insert into PRACUZIV (ID_PRACUZIV, ID_ZARIZENI, ID_PRACOVISTE, ID_UZIVATEL, UROVEN, ST) values (3, "
        "1, 1, 6, 1, 'I');");
    dm.CreateIdChangeLists(1);

    mergeOrganisation(engine);

    EXPECT_EQ(dstRows("select ID_UZIVATEL, ZKRATKA from UZIVATEL_NEW order by 1"),
              (QStringList{"1;JN", "31;PK"}));
    EXPECT_EQ(src("select ID_UZIVATEL_NEW from UZIVATEL_NEW where ID_UZIVATEL = 5").toInt(), 1);
    EXPECT_EQ(dstRows("select ID_ZARIZENI, ID_PRACOVISTE, ID_UZIVATEL, UROVEN from PRACUZIV"),
              QStringList{"1;1;31;1"});
    EXPECT_TRUE(resolver.shownCaptions.isEmpty());
}

TEST_F(Organisation, UnitRightsAskUnderTheirOwnTable) {
    const QString common =
        "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (1, 'Klinika');"
        "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI) values (1, 1);"
        "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI) values (1, 1, 1);"
        "insert into PRISTUP (ID_PRISTUP, ID_PRISTUPOVA_PRAVA, ID_PRISTPRAV) values (4, 1, 7);";
    dstScript(common + "insert into PRISTUP_ORG_JEDNOTKA (ID_PRISTUP_ORG_JEDNOTKA, ID_PRISTUP, ID_ZARIZENI, "
                       "ID_ODDELENI, ID_PRACOVISTE, ORG_JEDNOTKA_NAZEV) values (8, 4, 1, 1, 1, 'Klinika');");
    srcScript(
        common +
        "insert into PRISTUP_ORG_JEDNOTKA (ID_PRISTUP_ORG_JEDNOTKA, ID_PRISTUP, ID_ZARIZENI, "
        "ID_ODDELENI, ID_PRACOVISTE, ORG_JEDNOTKA_NAZEV, ST) values (9, 4, 1, 1, 1, 'Klinika Praha', 'U');");
    engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
    engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
    engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
    engine.AddNewIdColumns("PRISTUP", "ID_PRISTUP_NEW");
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergePristupOrgJednotka();

    EXPECT_EQ(resolver.shownCaptions,
              QStringList{"Rozdílné hodnoty záznamu. Tabulka - Práva k organizačním jednotkám"});
    EXPECT_EQ(dstRows("select ID_PRISTUP_ORG_JEDNOTKA, ORG_JEDNOTKA_NAZEV from PRISTUP_ORG_JEDNOTKA"),
              QStringList{"8;Klinika Praha"});
}

// Since the last completion both databases know its rows by the same keys. A row a computer created since
// then has a key from that computer's own generator, which the main computer, or another branch merged
// before, may have given to a row of its own: a department, a workplace and a device bank account made on
// two computers under one key are two rows, while one the branch only changed is still known by its key.
TEST_F(Organisation, RowsCreatedOnTwoComputersUnderOneKeyStayTwoRows) {
    dstScript(
        kCompletedOrganisation +
        "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ZKRATKA, NAZEV) values (2, 1, 'IN', "
        "'Interna');"
        "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI, ZKRATKA, NAZEV) values (2, 1, "
        "1, 'O2', 'Ordinace 2');"
        "insert into ZARIZENI_BANKA (ID_ZARIZENI_BANKA, ID_ZARIZENI, ZARIZENI_BANKA) values (2, 1, "
        "'222/0300');"
        "set generator GEN_ODDELENI to 2; set generator GEN_PRACOVISTE to 2;"
        "set generator GEN_ZARIZENI_BANKA to 2; set generator GEN_ZARIZENI to 5;");
    srcScript(kCompletedOrganisation +
              "insert into ZARIZENI (ID_ZARIZENI, NAZEV, ST) values (2, 'Pobočka Kolín', 'I');"
              "insert into ZARIZENI_BANKA (ID_ZARIZENI_BANKA, ID_ZARIZENI, ZARIZENI_BANKA, ST) values (3, 2, "
              "'444/0600', 'I');" +
              "update ODDELENI set NAZEV = 'Chirurgie malých zvířat', ST = 'U';"
              "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ZKRATKA, NAZEV, ST) values (2, 1, 'DE', "
              "'Dermatologie', 'I');"
              "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI, ZKRATKA, NAZEV, ST) values "
              "(2, 1, 1, 'O3', 'Ordinace 3', 'I');"
              "insert into PRACOVISTE (ID_PRACOVISTE, ID_ZARIZENI, ID_ODDELENI, ZKRATKA, NAZEV, ST) values "
              "(3, 1, 2, 'D1', 'Dermatologie 1', 'I');"
              "insert into ZARIZENI_BANKA (ID_ZARIZENI_BANKA, ID_ZARIZENI, ZARIZENI_BANKA, ST) values (2, 1, "
              "'333/0800', 'I');");
    const QStringList departments{"CH;Chirurgie malých zvířat", "DE;Dermatologie", "IN;Interna"};
    const QStringList workplaces{"D1;Dermatologie", "O1;Chirurgie malých zvířat",
                                 "O2;Chirurgie malých zvířat", "O3;Chirurgie malých zvířat"};
    const QStringList accounts{"111/0100;Klinika", "222/0300;Klinika", "333/0800;Klinika",
                               "444/0600;Pobočka Kolín"};
    // The same branch merged again, as after a completion that did not reach it, adds nothing; nor does it
    // once its marks are cleared.
    for (const int merge : {1, 2, 3}) {
        TKombrix pass(dm, resolver, resolver);
        pass.AutoChange = true;
        mergeOrganisation(pass);

        EXPECT_EQ(pass.ConversionErrorCount(), 0) << "merge " << merge;
        EXPECT_EQ(dstRows("select ZKRATKA, NAZEV from ODDELENI order by ZKRATKA"), departments)
            << "merge " << merge;
        EXPECT_EQ(dstRows("select P.ZKRATKA, O.NAZEV from PRACOVISTE P join ODDELENI O on O.ID_ODDELENI = "
                          "P.ID_ODDELENI order by P.ZKRATKA"),
                  workplaces)
            << "merge " << merge;
        EXPECT_EQ(dstRows("select B.ZARIZENI_BANKA, Z.NAZEV from ZARIZENI_BANKA B join ZARIZENI Z on "
                          "Z.ID_ZARIZENI = B.ID_ZARIZENI order by 1"),
                  accounts)
            << "merge " << merge;
        dropNewIdColumns(dm.IBTransactionSrc);
        if (merge == 2)
            srcScript("update ODDELENI set ST = null; update PRACOVISTE set ST = null;"
                      "update ZARIZENI_BANKA set ST = null; update ZARIZENI set ST = null;");
    }
}

// A user without a shortcut has nothing but its key to be known by, the key both databases share since the
// last completion: one the branch changed is the main user of that key, merge after merge, and what names it
// names that user; one the branch created since has a key of its own computer's and is new.
TEST_F(Organisation, AUserWithoutAShortcutIsKnownByItsKeyMergeAfterMerge) {
    dstScript(kCompletedOrganisation +
              "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV) values (4, null, 'Účetní');"
              "set generator GEN_UZIVATEL to 4; set generator GEN_PRACUZIV to 10;");
    srcScript(
        kCompletedOrganisation +
        "update UZIVATEL_NEW set UZIVATEL_NAZEV = 'Recepce přízemí', ST = 'U' where ID_UZIVATEL = 3;"
        "insert into UZIVATEL_NEW (ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV, ST) values (4, null, "
        "'Brigádník', 'I');"
        "insert into PRACUZIV (ID_PRACUZIV, ID_ZARIZENI, ID_PRACOVISTE, ID_UZIVATEL, UROVEN, ST) values "
        "(5, 1, 1, 3, 1, 'I');"
        "insert into PRACUZIV (ID_PRACUZIV, ID_ZARIZENI, ID_PRACOVISTE, ID_UZIVATEL, UROVEN, ST) values "
        "(6, 1, 1, 4, 2, 'I');");
    const QString users = "select ID_UZIVATEL, ZKRATKA, UZIVATEL_NAZEV from UZIVATEL_NEW order by 1";
    // Merged twice, as after a completion that did not reach the branch.
    for (const int merge : {1, 2}) {
        TKombrix pass(dm, resolver, resolver);
        pass.AutoChange = true;
        mergeOrganisation(pass);
        EXPECT_EQ(pass.ConversionErrorCount(), 0) << "merge " << merge;
        EXPECT_EQ(dstRows(users),
                  (QStringList{"1;JN;Jan Novák", "3;-;Recepce přízemí", "4;-;Účetní", "5;-;Brigádník"}))
            << "merge " << merge;
        EXPECT_EQ(dstRows("select ID_UZIVATEL, UROVEN from PRACUZIV order by 2"), (QStringList{"3;1", "5;2"}))
            << "merge " << merge;
        dropNewIdColumns(dm.IBTransactionSrc);
    }

    // The next merge: the branch as the completion left it, which renamed the reception again.
    srcScript("update PRACUZIV set ST = null; update UZIVATEL_NEW set ST = null;"
              "update UZIVATEL_NEW set ID_UZIVATEL = 5 where ID_UZIVATEL = 4;"
              "update UZIVATEL_NEW set UZIVATEL_NAZEV = 'Recepce', ST = 'U' where ID_UZIVATEL = 3;");
    TKombrix next(dm, resolver, resolver);
    next.AutoChange = true;
    mergeOrganisation(next);
    EXPECT_EQ(dstRows(users), (QStringList{"1;JN;Jan Novák", "3;-;Recepce", "4;-;Účetní", "5;-;Brigádník"}));
    EXPECT_EQ(dst("select count(*) from PRACUZIV").toInt(), 2);
}

} // namespace
