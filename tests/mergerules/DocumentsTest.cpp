#include "EngineFixture.h"
#include "platform/CodePage.h"

#include <QDate>
#include <QFile>

namespace {

const QString kSkipped = "Přeskočeno        : ";
const QStringList kItemSteps{"Položka bankovního výpisu", "Položka faktury", "Položka pokladního dokladu",
                             "Položka účtu majitele", "Položka skladového dokladu"};

// The documents and their items of a source computer whose organisation units the merge has already
// taken over (the source's units have their new-id columns).
class Documents : public EngineFixture {
protected:
    Documents() {
        for (const QString& unit : {QString("ZARIZENI"), QString("ODDELENI"), QString("PRACOVISTE")})
            engine.AddNewIdColumns(unit, "ID_" + unit + "_NEW");
        engine.OnStep = [this](int, int, const QString& caption) { steps << caption; };
    }

    // The day so many days before today, as a literal.
    static QString ago(int days) {
        return "'" + QDate::currentDate().addDays(-days).toString("dd.MM.yyyy") + "'";
    }
    // A document of a series, number and kind, dated so many days ago; further columns and their values
    // as "A, B" and "1, 2".
    static QString document(int key, const QString& series, const QString& number, int kind, int days,
                            const QString& st = "'I'", const QString& columns = {},
                            const QString& values = {}) {
        return QString("insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, DOKLAD, ID_DRUH_DOKLADU, DATUM_DOKLADU, "
                       "ST%1) values (%2, '%3', '%4', %5, %6, %7%8);")
            .arg(columns.isEmpty() ? "" : ", " + columns)
            .arg(key)
            .arg(series, number)
            .arg(kind)
            .arg(ago(days), st, values.isEmpty() ? "" : ", " + values);
    }
    // An item of a table under a document and a predecessor, made at a time so many days ago; further
    // columns as above.
    static QString item(const QString& table, int key, int documentKey, const QString& predecessor, int days,
                        const QString& time, const QString& st, const QString& columns = {},
                        const QString& values = {}) {
        return QString(
                   "insert into %1 (ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, ZALOZENI_ZAZNAMU, CAS, "
                   "ST%2) values (%3, %4, %5, %6, %7, %8%9);")
            .arg(table, columns.isEmpty() ? "" : ", " + columns)
            .arg(key)
            .arg(documentKey)
            .arg(predecessor, ago(days), time, st, values.isEmpty() ? "" : ", " + values);
    }

    QStringList logLines() { return importLogLines(dir.file("Import.txt")); }

    // The items of all five tables, each as its table and the given columns, by table and first column.
    QStringList mainItems(const QString& columns) {
        QStringList selects;
        for (const char* table : {"BV", "FA", "PD", "UM", "SK"})
            selects << QString("select '%1', %2 from DOKLAD_POLOZKA_%1").arg(table, columns);
        return dstRows(selects.join(" union all ") + " order by 1, 2");
    }

    // Runs the document steps of a pass and clears the change marks after them as the run order says.
    void runDocumentSteps(TKombrix& pass) {
        for (const TMergeStep& step : MergeSteps()) {
            if (step.number != 39 && step.number != 42)
                continue;
            (pass.*step.run)();
            for (const TTableDeclaration& clearing : step.tables)
                pass.ClearSt(clearing.table, StCondition(clearing.range, dm.CyclesPlanned, dm.LastCycle,
                                                         dm.CycleLowerId(), dm.CycleUpperId()));
        }
    }

    QStringList steps;
};

// --- documents ---------------------------------------------------------------------------------------------

// A source computer of a branch (its device has become device 3 of the main database) with an invoice of a
// known client paid to a known store and price list, made from a known owner account; a cash document of a
// walk-in client whose code, store and predecessor the main database does not know; and a counter sale.
TEST_F(Documents, ANewDocumentTakesItsClientStoreAndPriceListFromTheMainDatabase) {
    dstScript("insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC) values (7, 'P001', "
              "'Novák Jan', 'Hlavní 1', '60200', 'Brno');"
              "insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Lékárna');"
              "insert into CENIK (ID_CENIK, CENIK) values (4, 'Základní');" +
              document(20, "UM", "UM0001", 1110, 3, "null") + "set generator GEN_DOKLAD to 100;");
    srcScript(
        "insert into ZARIZENI (ID_ZARIZENI, NAZEV) values (5, 'Pobočka');" +
        document(1, "FV", "FV0001", 220, 2, "'I'",
                 "ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, SKLAD, ID_SKLAD, CENIK, ID_CENIK, ID_PREDEK, "
                 "DOKLAD_PUVODNI, ID_ZARIZENI",
                 "55, 'P001', 'Novák J.', 'Stará 2', 'Lékárna', 9, 'Základní', 8, 12, 'UM0001', 5") +
        document(2, "PD", "PD0001", 610, 1, "'U'",
                 "ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC, SKLAD, ID_SKLAD, ID_PREDEK, "
                 "DOKLAD_PUVODNI, ID_ZARIZENI",
                 "56, 'P999', 'Host', 'Nová 3', '11000', 'Praha', 'Sklad X', 9, 13, 'UM0404', 1") +
        document(3, "PD", "PD0002", 610, 1, "'I'", "PARTNER_NAZEV, ID_PREDEK", "' Pultový prodej ', -1") +
        document(4, "PD", "PD0003", 610, 1, "null"));
    engine.WriteNewId("ZARIZENI", "ID_ZARIZENI", {3}, 5, "ID_ZARIZENI_NEW");

    engine.MergeDoklad();

    EXPECT_EQ(steps, QStringList{"Doklad"});
    EXPECT_EQ(dstRows("select ID_DOKLAD, ID, ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC, ID_SKLAD, "
                      "SKLAD, ID_CENIK, CENIK, ID_PREDEK, DOKLAD_PUVODNI, ID_ZARIZENI from DOKLAD where "
                      "ID_DOKLAD > 100 order by ID"),
              (QStringList{"101;1;7;P001;Novák Jan;Hlavní 1;60200;Brno;3;Lékárna;4;Základní;20;UM0001;3",
                           "102;2;-1;-;Host;Nová 3;11000;Praha;9;Sklad X;-;-;-;UM0404;1",
                           "103;3;-1;-;Pultový prodej;-;-;-;-;-;-;-;-1;-;-"}));
    EXPECT_EQ(engine.SavedCount(), 3);
    EXPECT_EQ(dm.IdChangeLists.value(0), (QStringList{"DOKLAD|1|101", "DOKLAD|2|102", "DOKLAD|3|103"}));
}

// Series start again every year: the invoice FV0001 of last year is another document than this year's, and
// a document of the same series, number and year is the same however old.
TEST_F(Documents, ADocumentIsItsSeriesAndNumberInItsYearAndKeepsItsMainClient) {
    dstScript("insert into PARTNER (ID_PARTNER, PARTNER, PARTNER_NAZEV) values (7, 'P001', 'Novák Jan');" +
              document(10, "FV", "FV0001", 220, 500, "null", "CENA, ID_PARTNER", "100, -1") +
              document(11, "FV", "FV0001", 220, 2, "null", "CENA, ID_PARTNER, PARTNER, PARTNER_NAZEV",
                       "100, 7, 'P001', 'Novák Jan'") +
              document(12, "FV", "FV0002", 220, 400, "null", "CENA", "80") +
              "set generator GEN_DOKLAD to 100;");
    // The client was given another key on the source computer.
    srcScript(document(1, "FV", "FV0001", 220, 2, "'U'", "CENA, ID_PARTNER, PARTNER, PARTNER_NAZEV",
                       "150, 55, 'P001', 'Novák Jan'") +
              document(2, "FV", "FV0002", 220, 400, "'U'", "CENA", "80"));
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergeDoklad();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Doklad"});
    EXPECT_EQ(dstRows("select ID_DOKLAD, DOKLAD, CENA, ID_PARTNER from DOKLAD order by ID_DOKLAD"),
              (QStringList{"10;FV0001;100.00;-1", "11;FV0001;150.00;7", "12;FV0002;80.00;-"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 0);
}

// A document is looked for by its number alone in the main database, whose number may carry blanks at
// its ends, or be empty: each is still the same document, and none is inserted again.
TEST_F(Documents, ADocumentIsRecognisedWhateverBlanksItsNumberCarriesOrWithoutANumber) {
    dstScript(document(10, "FV", " FV0003", 220, 2, "null", "CENA", "100") +
              document(11, "FV", "FV0004   ", 220, 2, "null", "CENA", "100") +
              "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, ID_DRUH_DOKLADU, DATUM_DOKLADU, CENA) values (12, "
              "'FV', 220, " +
              ago(2) + ", 100); set generator GEN_DOKLAD to 100;");
    srcScript(document(1, "FV", "FV0003", 220, 2, "'U'", "CENA", "150") +
              document(2, "FV", "FV0004", 220, 2, "'U'", "CENA", "150") +
              "insert into DOKLAD (ID_DOKLAD, TYP_DOKLADU, ID_DRUH_DOKLADU, DATUM_DOKLADU, CENA, ST) values "
              "(3, 'FV', 220, " +
              ago(2) + ", 150, 'U');");
    engine.AutoChange = true;

    engine.MergeDoklad();

    EXPECT_EQ(dstRows("select ID_DOKLAD, CENA from DOKLAD order by ID_DOKLAD"),
              (QStringList{"10;150.00", "11;150.00", "12;150.00"}));
    EXPECT_EQ(engine.ChangedCount(), 3);
    EXPECT_EQ(engine.SavedCount(), 0);
}

// An invoice made from an owner's account that the same run brings later, in the same pass or in a later
// one, points at that account, not at the main database's older account of the number: a new invoice, and
// one the main database knows, linked there to that older account, that its computer made from the new one
// (unless the user keeps the main invoice as it is).
class Predecessors : public Documents {
protected:
    enum class Invoice { New, Known, KeptAsItIs };

    QStringList mergedIn(int passes, Invoice invoice = Invoice::New) {
        dstScript(document(20, "UM", "UM0001", 1110, 300, "null") + "set generator GEN_DOKLAD to 100;");
        if (invoice != Invoice::New)
            dstScript(document(21, "FV", "FV0001", 220, 2, "null", "ID_PREDEK, DOKLAD_PUVODNI, CENA",
                               "20, 'UM0001', 100"));
        srcScript(document(1, "FV", "FV0001", 220, 2, invoice == Invoice::New ? "'I'" : "'U'",
                           "ID_PREDEK, DOKLAD_PUVODNI, CENA",
                           invoice == Invoice::KeptAsItIs ? "4, 'UM0001', 150" : "4, 'UM0001', 100") +
                  document(4, "UM", "UM0001", 1110, 3));
        if (passes > 1)
            dm.PlanDocumentCycles(passes);
        for (int pass = 0; pass < passes; ++pass) {
            dm.CycleIndex = pass;
            dm.LastCycle = pass == passes - 1;
            TKombrix engine{dm, resolver, resolver};
            engine.TableImport.ProcessMessages = [] {};
            runDocumentSteps(engine);
        }
        // The predecessor by the source key it came with.
        return dstRows("select D.DOKLAD, P.ID from DOKLAD D left join DOKLAD P on P.ID_DOKLAD = D.ID_PREDEK "
                       "where D.TYP_DOKLADU = 'FV'");
    }
};

TEST_F(Predecessors, ANewPredecessorLaterInThePassWinsOverAnOlderDocumentOfItsNumber) {
    EXPECT_EQ(mergedIn(1), QStringList{"FV0001;4"});
}

TEST_F(Predecessors, ANewPredecessorOfALaterPassWinsOverAnOlderDocumentOfItsNumber) {
    EXPECT_EQ(mergedIn(2), QStringList{"FV0001;4"});
}

TEST_F(Predecessors, AKnownDocumentTakesANewPredecessorLaterInThePass) {
    EXPECT_EQ(mergedIn(1, Invoice::Known), QStringList{"FV0001;4"});
}

TEST_F(Predecessors, AKnownDocumentTakesANewPredecessorOfALaterPass) {
    EXPECT_EQ(mergedIn(2, Invoice::Known), QStringList{"FV0001;4"});
}

TEST_F(Predecessors, AKnownDocumentKeptAsItIsKeepsItsPredecessor) {
    mergedIn(2, Invoice::KeptAsItIs);
    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Doklad"});
    EXPECT_EQ(dstRows("select ID_PREDEK, CENA from DOKLAD where ID_DOKLAD = 21"), QStringList{"20;100.00"});
}

// --- items -------------------------------------------------------------------------------------------------

// The main database and the source know the same recent documents under their own keys, a stock card, a
// measure unit and two daily records: one merged in this run from the source's record 77, one the main
// database has had under the key 88 all along.
class DocumentItems : public Documents {
protected:
    DocumentItems() {
        dstScript(
            document(10, "BV", "BV0001", 710, 1, "null") + document(11, "FV", "FV0001", 220, 2, "null") +
            document(12, "PD", "PD0001", 610, 1, "null") + document(13, "UM", "UM0001", 1110, 3, "null") +
            document(14, "PR", "PR0001", 1010, 1, "null") + document(15, "FV", "FV0009", 220, 500, "null") +
            "insert into VARIANTA (ID_VARIANTA, VARIANTA, VARIANTA_NAZEV) values (30, 'L001', "
            "'Amoxicilin');"
            "insert into MERNA_JEDNOTKA (ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA) values (5, 'ks');"
            "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID) values (500, 77);"
            "insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'P1');"
            "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM) values (88, 1, '2026-01-05');"
            "set generator GEN_DOKLAD_POLOZKA to 1000;");
        srcScript(
            "insert into DOKLAD (ID_DOKLAD, ID_PARTNER) values (-1, -1);"
            "insert into PACIENT (ID_PACIENT, PACIENT) values (9, 'P1');"
            "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM) values (88, 9, '2026-01-05');" +
            document(1, "BV", "BV0001", 710, 1, "null") + document(2, "FV", "FV0001", 220, 2, "null") +
            document(3, "PD", "PD0001", 610, 1, "null") + document(4, "UM", "UM0001", 1110, 3, "null") +
            document(5, "PR", "PR0001", 1010, 1, "null") + document(6, "FV", "FV0009", 220, 500, "null"));
    }
};

TEST_F(DocumentItems, ANewItemHangsUnderTheMainDocumentOfItsKindAndPointsAtMainRows) {
    const QString card =
        "VARIANTA, VARIANTA_NAZEV, ID_VARIANTA, MERNA_JEDNOTKA, ID_MERNA_JEDNOTKA, ID_DENNI_ZAZNAM";
    srcScript(
        // A payment of the invoice FV0001.
        item("DOKLAD_POLOZKA_BV", 101, 1, "2", 1, "'09:00:00'", "'I'", "TEXT", "'Platba'") +
        // An invoice of the owner account UM0001: a known card, an unknown one and a service without card.
        item("DOKLAD_POLOZKA_FA", 102, 2, "4", 2, "'10:00:00'", "'I'", card,
             "'L001', 'Amoxi', 31, 'ks', 6, 77") +
        item("DOKLAD_POLOZKA_FA", 103, 2, "null", 2, "'10:01:00'", "'I'", card,
             "'X999', 'Vlastní', 32, 'bal', 7, 88") +
        item("DOKLAD_POLOZKA_FA", 104, 2, "null", 2, "'10:02:00'", "'I'", card,
             "null, ' Služby ', null, null, null, 99") +
        // Under a document of another kind, and under an invoice older than a year, which is found all the
        // same.
        item("DOKLAD_POLOZKA_FA", 105, 4, "null", 2, "'10:03:00'", "'I'") +
        item("DOKLAD_POLOZKA_FA", 106, 6, "null", 500, "'10:04:00'", "'I'") +
        // Items without predecessor, and a stock movement of no document.
        item("DOKLAD_POLOZKA_PD", 107, 3, "null", 1, "'11:00:00'", "'U'") +
        item("DOKLAD_POLOZKA_UM", 108, 4, "null", 3, "'12:00:00'", "'I'") +
        item("DOKLAD_POLOZKA_SK", 109, 5, "null", 1, "'13:00:00'", "'I'", "ID_SKLAD", "3") +
        item("DOKLAD_POLOZKA_SK", 110, -1, "null", 1, "'13:01:00'", "'I'", "ID_SKLAD", "3") +
        // Not changed since the last merge.
        item("DOKLAD_POLOZKA_FA", 111, 2, "null", 2, "'10:05:00'", "null"));

    engine.MergeDokladPolozky();

    EXPECT_EQ(steps, kItemSteps);
    EXPECT_EQ(mainItems("ID, ID_DOKLAD, ID_DOKLAD_PREDEK, " + card),
              (QStringList{"BV;101;10;11;-;-;-;-;-;-", "FA;102;11;13;L001;Amoxicilin;30;ks;5;500",
                           "FA;103;11;-;Ručně;Vlastní;-1;-;-;88", "FA;104;11;-;Ručně;Služby;-1;-;-;-",
                           "FA;106;15;-;Ručně;-;-1;-;-;-", "PD;107;12;-;Ručně;-;-1;-;-;-",
                           "SK;109;14;-;Ručně;-;-1;-;-;-", "SK;110;-1;-;Ručně;-;-1;-;-;-",
                           "UM;108;13;-;Ručně;-;-1;-;-;-"}));
    EXPECT_EQ(engine.SavedCount(), 9);
    EXPECT_EQ(engine.SkippedCount(), 1); // the item under a document of another kind
    const QStringList log = logLines();
    EXPECT_EQ(log.size(), 1);
    for (const QString& line : log)
        EXPECT_TRUE(line.startsWith(kSkipped + "DOKLAD_POLOZKA_FA, ")) << line.toStdString();
    // Bank statement items are not noted for the journal, the others are.
    const QStringList journal = dm.IdChangeLists.value(0);
    EXPECT_TRUE(journal.filter("DOKLAD_POLOZKA_BV").isEmpty());
    EXPECT_TRUE(
        journal.contains("DOKLAD_POLOZKA_UM|108|" +
                         dst("select ID_DOKLAD_POLOZKA from DOKLAD_POLOZKA_UM where ID = 108").toString()));
}

// Items the main database has already: an invoice item whose card and daily record have other keys on the
// source computer, a payment without card and time and a bank fee with a card of its own, and a stock issue
// that earlier merges put into the main database three times.
TEST_F(DocumentItems, AnItemTheMainDatabaseHasIsComparedWithItAndKeepsItsMainReferences) {
    dstScript(
        item("DOKLAD_POLOZKA_FA", 200, 11, "null", 2, "'10:15:30.1230'", "null",
             "VARIANTA, VARIANTA_NAZEV, ID_VARIANTA, MNOZSTVI, ID_DENNI_ZAZNAM",
             "'L001', 'Amoxicilin', 30, 1, 500") +
        item("DOKLAD_POLOZKA_BV", 210, 10, "null", 1, "null", "null", "TEXT, CENA_MJ", "'Platba', 100") +
        item("DOKLAD_POLOZKA_BV", 211, 10, "null", 1, "'09:10:00'", "null", "VARIANTA", "'POPLATEK'"));
    for (int key : {302, 300, 301})
        dstScript(item("DOKLAD_POLOZKA_SK", key, 14, "13", 1, "'08:00:00'", "null",
                       "VARIANTA, MNOZSTVI, ID_SKLAD", "'L001', 5, 3"));
    srcScript(item("DOKLAD_POLOZKA_FA", 102, 2, "null", 2, "'10:15:30.1230'", "'U'",
                   "VARIANTA, VARIANTA_NAZEV, ID_VARIANTA, MNOZSTVI, ID_DENNI_ZAZNAM",
                   "'L001', 'Amoxicilin', 31, 2, 77") +
              item("DOKLAD_POLOZKA_BV", 101, 1, "null", 1, "null", "'U'", "TEXT, CENA_MJ", "'Platba', 100") +
              item("DOKLAD_POLOZKA_BV", 103, 1, "null", 1, "'09:10:00'", "'U'", "VARIANTA", "'POPLATEK'") +
              item("DOKLAD_POLOZKA_SK", 109, 5, "4", 1, "'08:00:00'", "'U'", "VARIANTA, MNOZSTVI, ID_SKLAD",
                   "'L001', 4, 3"));
    engine.AutoChange = true;

    engine.MergeDokladPolozky();

    EXPECT_EQ(engine.SavedCount(), 0);
    EXPECT_EQ(engine.ChangedCount(), 2); // the payment and the fee differ only in their keys
    EXPECT_EQ(mainItems("ID_DOKLAD_POLOZKA, ID_DOKLAD, ID_DOKLAD_PREDEK, VARIANTA, ID_VARIANTA, MNOZSTVI, "
                        "ID_DENNI_ZAZNAM"),
              (QStringList{"BV;210;10;-;-;-;-;-", "BV;211;10;-;POPLATEK;-;-;-",
                           "FA;200;11;-;L001;30;2.0000;500", "SK;300;14;13;L001;30;4.0000;-"}));
}

// An item names its daily record as the main database knows it under the record's own patient, as the
// patient's step knew it. Both databases have had the animals 401 (no code), 402 (PES), 403 and 404 (an
// empty code) since the last completion, and the records 60 of 401 and 62 of 402; the main database's 61 is
// 404's and its 63 is P1's, the source's 61 is 403's and its 63 is 402's. Both computers wrote a record of
// 402 at 09:00 since: the main database's 70 and the source's 75, which the record step takes for 70. A new
// item and a changed known one under 60, 62 or 75 belong to that main record, under 61 or 63 to none: the
// empty code of two animals tells nothing, and a key alone names another animal's record.
TEST_F(DocumentItems, AnItemsDailyRecordIsKnownUnderTheRecordsOwnPatientOnly) {
    engine.AddNewIdColumns("PACIENT", "ID_PACIENT_NEW");
    const QString patients = "insert into PACIENT (ID_PACIENT, PACIENT) values (401, null);"
                             "insert into PACIENT (ID_PACIENT, PACIENT) values (402, 'PES');"
                             "insert into PACIENT (ID_PACIENT, PACIENT) values (403, '');"
                             "insert into PACIENT (ID_PACIENT, PACIENT) values (404, '');";
    const auto record = [](int key, int patient, const char* time, const char* st = "null") {
        return QString(
                   "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ST) values (%1, %2, "
                   "%3, '%4', %5);")
            .arg(key)
            .arg(patient)
            .arg(ago(3), time, st);
    };
    const QString shared = patients + record(60, 401, "08:00") + record(62, 402, "08:20");
    dstScript(shared + record(61, 404, "08:10") + record(63, 1, "08:30") + record(70, 402, "09:00"));
    srcScript(shared + record(61, 403, "08:10") + record(63, 402, "08:30") + record(75, 402, "09:00", "'I'"));
    engine.AutoChange = true;
    engine.MergeDenniZaznam();
    ASSERT_EQ(dstRows("select ID_DENNI_ZAZNAM from DENNI_ZAZNAM where ID_PACIENT = 402"),
              (QStringList{"62", "70"}));
    // Each item table with its documents and, for stock items, the store.
    const struct {
        const char* table;
        int mainDocument;
        int sourceDocument;
        const char* store;
    } tables[] = {{"FA", 11, 2, ""}, {"PD", 12, 3, ""}, {"UM", 13, 4, ""}, {"SK", 14, 5, ", 3"}};
    const int records[] = {60, 61, 62, 63, 75};
    int key = 100;
    for (const auto& t : tables) {
        const QString table = QString("DOKLAD_POLOZKA_") + t.table;
        const QString store = t.store;
        const QString columns = "VARIANTA, ID_DENNI_ZAZNAM" + QString(store.isEmpty() ? "" : ", ID_SKLAD");
        const QString values = "%1, %2" + store;
        // Under each record a new item at 10:1n and a known one at 10:2n, under the main record 88 before.
        for (int n = 0; n < 5; ++n) {
            srcScript(item(table, ++key, t.sourceDocument, "null", 1, QString("'10:1%1:00'").arg(n), "'I'",
                           columns, values.arg("null").arg(records[n])));
            const QString known = QString("'10:2%1:00'").arg(n);
            dstScript(item(table, ++key, t.mainDocument, "null", 1, known, "null", columns,
                           values.arg("'L001'").arg(88)));
            srcScript(item(table, ++key, t.sourceDocument, "null", 1, known, "'U'", columns,
                           values.arg("'L001'").arg(records[n])));
        }
    }

    engine.MergeDokladPolozky();

    // What the source names but the main database does not have keeps the main row's own value.
    QStringList expected;
    for (const auto& t : tables)
        for (const char* row :
             {"10;60", "11;-", "12;62", "13;-", "14;70", "20;60", "21;88", "22;62", "23;88", "24;70"})
            expected << QString(t.table) + ";" + row;
    expected.sort();
    EXPECT_EQ(mainItems("extract(minute from CAS), ID_DENNI_ZAZNAM"), expected);
}

// Of the main movements of a card at one moment in one receipt, only the copies of the one the source's
// movement is are removed: one of another amount is a movement of its own, and so is one the source too has
// twice.
TEST_F(DocumentItems, AStockItemIsRemovedAsADuplicateOnlyWhenItIsACopy) {
    const QString stock = "VARIANTA, MNOZSTVI, ID_SKLAD";
    for (const auto& [key, amount] : {std::pair{300, 5}, {301, 5}, {302, 7}, {310, 2}, {311, 2}})
        dstScript(item("DOKLAD_POLOZKA_SK", key, 14, "13", 1, key < 310 ? "'08:00:00'" : "'09:00:00'", "null",
                       stock, QString("'L001', %1, 3").arg(amount)));
    srcScript(item("DOKLAD_POLOZKA_SK", 109, 5, "4", 1, "'08:00:00'", "'U'", stock, "'L001', 4, 3") +
              item("DOKLAD_POLOZKA_SK", 119, 5, "4", 1, "'09:00:00'", "'U'", stock, "'L001', 3, 3") +
              item("DOKLAD_POLOZKA_SK", 120, 5, "4", 1, "'09:00:00'", "null", stock, "'L001', 2, 3"));
    engine.AutoChange = true;

    engine.MergeDokladPolozky();

    EXPECT_EQ(mainItems("ID_DOKLAD_POLOZKA, MNOZSTVI"),
              (QStringList{"SK;300;4.0000", "SK;302;7.0000", "SK;310;3.0000", "SK;311;2.0000"}));
}

// Rows a computer wrote alike stay apart: two payments of one statement made at the same moment (of two
// invoices), two movements of one card at the same moment in one receipt. Each is inserted once; none is
// taken for the other, compared with it or skipped.
TEST_F(DocumentItems, ItemsAlikeInOneDocumentAreAllInserted) {
    const QString stock = "VARIANTA, MNOZSTVI, ZNAMENKO, ID_SKLAD";
    dstScript(document(16, "FV", "FV0002", 220, 2, "null"));
    srcScript(
        document(7, "FV", "FV0002", 220, 2, "null") +
        item("DOKLAD_POLOZKA_BV", 101, 1, "2", 1, "'09:00:00'", "'I'", "TEXT, CENA_MJ", "'Platba', 100") +
        item("DOKLAD_POLOZKA_BV", 102, 1, "7", 1, "'09:00:00'", "'I'", "TEXT, CENA_MJ", "'Platba', 200") +
        item("DOKLAD_POLOZKA_SK", 109, 5, "null", 1, "'08:00:00'", "'I'", stock, "'L001', 4, 1, 3") +
        item("DOKLAD_POLOZKA_SK", 110, 5, "null", 1, "'08:00:00'", "'I'", stock, "'L001', 6, 1, 3"));
    engine.AutoChange = true;

    engine.MergeDokladPolozky();

    EXPECT_EQ(engine.SavedCount(), 4);
    EXPECT_EQ(engine.ChangedCount(), 0);
    EXPECT_EQ(
        mainItems("ID_DOKLAD, ID_DOKLAD_PREDEK, CENA_MJ, MNOZSTVI"),
        (QStringList{"BV;10;11;100.00;-", "BV;10;16;200.00;-", "SK;14;-;-;4.0000", "SK;14;-;-;6.0000"}));
}

// A store both computers have, under other keys: a new movement names the main database's store.
TEST_F(DocumentItems, ANewStockItemNamesItsStoreAsTheMainDatabaseKnowsIt) {
    dstScript("insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Lékárna');"
              "insert into SKLAD (ID_SKLAD, SKLAD) values (8, 'Sklad pobočky');");
    srcScript("insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Sklad pobočky');"
              "insert into SKLAD (ID_SKLAD, SKLAD) values (8, 'Lékárna');" +
              item("DOKLAD_POLOZKA_SK", 109, 5, "null", 1, "'08:00:00'", "'I'",
                   "VARIANTA, MNOZSTVI, ID_SKLAD", "'L001', 4, 8"));

    engine.MergeDokladPolozky();

    EXPECT_EQ(dstRows("select ID_SKLAD, MNOZSTVI from DOKLAD_POLOZKA_SK"), QStringList{"3;4.0000"});
}

// Whatever the merge does to a card's stock items in a store, the pass ends with that card's level there
// recalculated from its items: an item changed, a new one, a duplicate removed. The stored levels were
// stale before.
TEST_F(DocumentItems, EveryCardAndStoreWhoseItemsTheMergeWritesIsRecalculated) {
    const QString stock = "VARIANTA, MNOZSTVI, ZNAMENKO, ID_SKLAD";
    dstScript("insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Lékárna');"
              "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (31, 'L002');"
              "insert into VARIANTA (ID_VARIANTA, VARIANTA) values (32, 'L003');"
              "insert into VARIANTA_SKLAD (ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, STAV_CELKEM) values (1, "
              "30, 3, 5);"
              "insert into VARIANTA_SKLAD (ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, STAV_CELKEM) values (2, "
              "31, 3, 7);"
              "insert into VARIANTA_SKLAD (ID_VARIANTA_SKLAD, ID_VARIANTA, ID_SKLAD, STAV_CELKEM) values (3, "
              "32, 3, 6);" +
              item("DOKLAD_POLOZKA_SK", 300, 14, "null", 1, "'08:00:00'", "null", stock, "'L001', 5, 1, 3") +
              item("DOKLAD_POLOZKA_SK", 310, 14, "null", 1, "'09:00:00'", "null", stock, "'L003', 3, 1, 3") +
              item("DOKLAD_POLOZKA_SK", 311, 14, "null", 1, "'09:00:00'", "null", stock, "'L003', 3, 1, 3"));
    srcScript(item("DOKLAD_POLOZKA_SK", 109, 5, "null", 1, "'08:00:00'", "'U'", stock, "'L001', 4, 1, 3") +
              item("DOKLAD_POLOZKA_SK", 110, 5, "null", 1, "'14:00:00'", "'I'", stock, "'L002', 2, 1, 3") +
              item("DOKLAD_POLOZKA_SK", 111, 5, "null", 1, "'09:00:00'", "'U'", stock, "'L003', 3, 1, 3"));
    engine.AutoChange = true;
    engine.Groups.Doklady = true;
    dm.CycleIndex = 1; // the items' pass, without the organisation steps of the first
    dm.LastCycle = true;

    EXPECT_TRUE(engine.Run());

    EXPECT_EQ(dstRows("select ID_VARIANTA, STAV_CELKEM from VARIANTA_SKLAD order by 1"),
              (QStringList{"30;4.0000", "31;2.0000", "32;3.0000"}));
}

TEST_F(DocumentItems, AStockClosingClosesTheStoresItemsMadeBeforeItAndItemsOfNoDocumentGo) {
    dstScript("insert into SKLAD (ID_SKLAD, SKLAD) values (3, 'Lékárna');"
              "insert into SKLAD (ID_SKLAD, SKLAD) values (4, 'Sklad');" +
              document(50, "UZ", "UZ0001", 1040, 30, "null", "ID_SKLAD, ID_SKLAD_CIL", "3, 666") +
              document(51, "UZ", "UZ0002", 1040, 10, "null", "ID_SKLAD, ID_SKLAD_CIL", "3, 666") +
              // A transfer between the stores is no closing.
              document(52, "PS", "PS0001", 1040, 5, "null", "ID_SKLAD, ID_SKLAD_CIL", "4, 3") +
              item("DOKLAD_POLOZKA_SK", 400, 14, "null", 11, "null", "null", "ID_SKLAD", "3") +
              item("DOKLAD_POLOZKA_SK", 401, 14, "null", 10, "null", "null", "ID_SKLAD", "3") +
              item("DOKLAD_POLOZKA_SK", 402, 14, "null", 20, "null", "null", "ID_SKLAD", "4"));
    const QString orphan = "insert into DOKLAD_POLOZKA_SK (ID_DOKLAD_POLOZKA, ID_SKLAD) values (%1, 3);";
    const QString closing = "select ID_DOKLAD_POLOZKA, UZAVERKA from DOKLAD_POLOZKA_SK order by 1";

    dstScript(orphan.arg(403));
    engine.MergeDokladPolozky();
    EXPECT_EQ(dstRows(closing), (QStringList{"400;-", "401;-", "402;-"}));

    dstScript(orphan.arg(404));
    engine.Uzaverky = true;
    engine.MergeDokladPolozky();
    EXPECT_EQ(dstRows(closing), (QStringList{"400;U", "401;-", "402;-"}));
}

// --- batches and passes ------------------------------------------------------------------------------------

// A commit interval of 0 commits only after each table, and reads each table in one run.
TEST_F(Documents, ASinglePassReadsTheMarkedRowsInBatchesOfTheCommitInterval) {
    QString rows;
    for (int key = 1; key <= 5; ++key)
        rows += document(key, "FV", QString("FV000%1").arg(key), 220, 1) +
                item("DOKLAD_POLOZKA_FA", 100 + key, key, "null", 1, "'10:00:00'", "'I'");
    srcScript(rows + document(6, "FV", "FV0006", 220, 1, "null"));

    for (const int interval : {2, 0}) {
        dstScript("delete from DOKLAD_POLOZKA_FA; delete from DOKLAD;");
        steps.clear();
        dm.BatchSize = interval;

        engine.MergeDoklad();
        engine.MergeDokladPolozky();

        EXPECT_EQ(steps, QStringList{"Doklad"} + kItemSteps) << interval;
        EXPECT_EQ(dst("select list(ID, ',') from (select ID from DOKLAD order by ID)").toString(),
                  "1,2,3,4,5")
            << interval;
        EXPECT_EQ(dst("select list(ID, ',') from (select ID from DOKLAD_POLOZKA_FA order by ID)").toString(),
                  "101,102,103,104,105")
            << interval;
        EXPECT_EQ(dm.BatchRecordCount, 0);
        EXPECT_EQ(dm.BatchNo, 1);
    }
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// Two passes over four marked documents: the first takes documents 1 to 3, the second document 4. A bank
// statement of the second pass waits for it, and a stock movement of no document is taken in the last.
TEST_F(Documents, SeveralPassesTakeEachItemWithItsDocumentAndTheRestInTheLast) {
    srcScript("insert into DOKLAD (ID_DOKLAD, ID_PARTNER) values (-1, -1);" +
              document(1, "BV", "BV0001", 710, 1) + document(2, "FV", "FV0001", 220, 2) +
              document(3, "PD", "PD0001", 610, 1) + document(4, "BV", "BV0002", 710, 1) +
              item("DOKLAD_POLOZKA_BV", 101, 1, "2", 1, "'09:00:00'", "'I'") +
              item("DOKLAD_POLOZKA_BV", 102, 4, "2", 1, "'09:30:00'", "'I'") +
              item("DOKLAD_POLOZKA_FA", 103, 2, "null", 2, "'10:00:00'", "'I'") +
              item("DOKLAD_POLOZKA_SK", 104, -1, "null", 1, "'13:00:00'", "'I'", "ID_SKLAD", "3"));
    dm.PlanDocumentCycles(2);
    ASSERT_EQ(dm.CycleLowerIds, (QVector<int>{1, 4}));
    const QString items = "ID, ID_DOKLAD, ID_DOKLAD_PREDEK";

    dm.CycleIndex = 0;
    dm.LastCycle = false;
    runDocumentSteps(engine);
    EXPECT_EQ(dstRows("select DOKLAD from DOKLAD order by 1"), (QStringList{"BV0001", "FV0001", "PD0001"}));
    const QString bv1 = dst("select ID_DOKLAD from DOKLAD where DOKLAD = 'BV0001'").toString();
    const QString fv1 = dst("select ID_DOKLAD from DOKLAD where DOKLAD = 'FV0001'").toString();
    EXPECT_EQ(mainItems(items), (QStringList{"BV;101;" + bv1 + ";" + fv1, "FA;103;" + fv1 + ";-"}));

    TKombrix last{dm, resolver, resolver};
    last.TableImport.ProcessMessages = [] {};
    dm.CycleIndex = 1;
    dm.LastCycle = true;
    runDocumentSteps(last);
    const QString bv2 = dst("select ID_DOKLAD from DOKLAD where DOKLAD = 'BV0002'").toString();
    EXPECT_EQ(mainItems(items), (QStringList{"BV;101;" + bv1 + ";" + fv1, "BV;102;" + bv2 + ";" + fv1,
                                             "FA;103;" + fv1 + ";-", "SK;104;-1;-"}));
    EXPECT_EQ(engine.SkippedCount() + last.SkippedCount(), 0);
}

} // namespace
