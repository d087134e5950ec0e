#include "EngineFixture.h"
#include "platform/CodePage.h"

#include <QDate>
#include <QFile>
#include <algorithm>

namespace {

// A day this many days back, as an SQL date literal.
QString daysAgo(int days) {
    return "'" + QDate::currentDate().addDays(-days).toString("dd.MM.yyyy") + "'";
}

const QString kRecent = daysAgo(10);

// The main database and a source computer that share patient P1 (9 in the source, 1 in the main
// database) and P2 (7 and 2); P9 is the source's alone. The source knows the main keys of its device 1
// (now 4) and of nothing else of the organisation.
class DailyRecords : public EngineFixture {
protected:
    void SetUp() override {
        engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
        engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
        engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
        dstScript("insert into PACIENT (ID_PACIENT, PACIENT, ID_TABLE_STATUS) values (1, 'P1', 101);"
                  "insert into PACIENT (ID_PACIENT, PACIENT, ID_TABLE_STATUS) values (2, 'P2', null);"
                  "set generator GEN_DENNI_ZAZNAM to 50;"
                  "set generator GEN_DENNI_ZAZNAM_HODNOTA to 50;"
                  "set generator GEN_DENNI_ZAZNAM_RECEPT to 50;");
        srcScript("insert into PACIENT (ID_PACIENT, PACIENT) values (9, 'P1');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (7, 'P2');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (8, 'P9');"
                  "insert into ZARIZENI (ID_ZARIZENI, NAZEV, ID_ZARIZENI_NEW) values (1, 'Klinika', 4);");
    }
};

TEST_F(DailyRecords, ANewRecordTakesItsPatientDocumentCaseAndUnitAsTheMainDatabaseKnowsThem) {
    dstScript(
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (500, 'FA1');"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (300, 2, "
        "'Kulhání', '01.03.2024 08:00', 1);");
    srcScript(
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (50, 'FA1');"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (30, 7, "
        "'Kulhání', '01.03.2024 10:00', 1);"
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, ID_PRIPAD, PRIPAD, "
        "DEKURS, DIAGNOZA, ID_ZARIZENI, ID_ODDELENI, ST) values (5, 7, " +
        kRecent +
        ", '10:30:15.250', 50, 30, 'Kulhání', '  Pes kulhá. ', ' M25 ', 1, 2, 'I');"
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, ID_DOKLAD, ID_PRIPAD, ST) values "
        "(6, 7, " +
        kRecent + ", 50, 30, null);");

    engine.MergeDenniZaznam();

    EXPECT_EQ(steps, QStringList{"Denní záznam"});
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_PACIENT, CAS, ID_DOKLAD, ID_PRIPAD, '[' || DEKURS || ']', "
                      "DIAGNOZA, ID_ZARIZENI, ID_ODDELENI, ID from DENNI_ZAZNAM"),
              QStringList{"51;2;10:30:15;500;300;[  Pes kulhá. ];M25;4;2;5"});
    EXPECT_EQ(journal(), QStringList{"DENNI_ZAZNAM|5|51"});
    EXPECT_EQ(dm.BatchRecordCount, 0); // the batch state is reset after the step
}

// Two visits of one animal on one day written without a time are two records: the second is not taken
// for the first that the merge has just inserted.
TEST_F(DailyRecords, TwoRecordsOfOneDayWithoutATimeAreBothInserted) {
    srcScript("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, DEKURS, ST) values (5, 7, " +
              kRecent +
              ", 'Ráno', 'I');"
              "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, DEKURS, ST) values (6, 7, " +
              kRecent + ", 'Večer', 'I');");
    engine.AutoChange = true;

    engine.MergeDenniZaznam();

    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(dstRows("select ID_PACIENT, DEKURS from DENNI_ZAZNAM order by DEKURS"),
              (QStringList{"2;Ráno", "2;Večer"}));
}

// Whatever the main database lacks of a record's document or case, the record is merged; only a patient
// it cannot name keeps a record out, with a log line.
TEST_F(DailyRecords, AnUnknownDocumentOrCaseDoesNotKeepARecordOut) {
    dstScript(
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (500, 'FA1');"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (301, 1, "
        "'Nezařazené návštěvy', '02.03.2024 07:00', 1);");
    srcScript(
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (50, 'FA1');"
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (51, 'FA9');"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (31, 9, "
        "'Nezařazené návštěvy', '02.03.2024 18:00', 1);"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (32, 9, "
        "'Očkování', '03.03.2024', 1);");
    struct Case {
        const char* label; // in DIAGNOZA_NAZEV
        int patient, document, caseId;
        const char* caseName;
        const char* merged; // ID_DOKLAD;ID_PRIPAD in the main database; null: left out
    };
    const Case cases[] = {
        {"billed", 9, 50, 32, "'Očkování'", "500;101"},
        {"not billed", 9, -1, 32, "'Očkování'", "-1;101"}, // the source has no document -1
        {"unknown document", 9, 51, 32, "'Očkování'", "-;101"},
        {"missing document", 9, 77, 32, "'Očkování'", "-;101"},
        {"unfiled", 9, 50, 31, "null", "500;301"},
        {"missing case", 9, 50, 88, "'Očkování'", "500;101"},
        {"no current case", 7, 50, 32, "'Očkování'", "500;-1"},
        {"unknown patient", 8, 50, 32, "'Očkování'", nullptr},
        {"missing patient", 99, 50, 32, "'Očkování'", nullptr},
    };
    int key = 0;
    QStringList merged;
    for (const Case& c : cases) {
        ++key;
        srcScript(
            QString("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, "
                    "ID_PRIPAD, PRIPAD, DIAGNOZA_NAZEV, ST) values (%1, %2, %3, '08:0%1', %4, %5, %6, '%7', "
                    "'I');")
                .arg(key)
                .arg(c.patient)
                .arg(kRecent)
                .arg(c.document)
                .arg(c.caseId)
                .arg(c.caseName, c.label));
        if (c.merged)
            merged << QString(c.label) + ";" + c.merged;
    }

    engine.MergeDenniZaznam();

    merged.sort();
    EXPECT_EQ(dstRows("select DIAGNOZA_NAZEV, ID_DOKLAD, ID_PRIPAD from DENNI_ZAZNAM order by 1"), merged);
    EXPECT_EQ(engine.SkippedCount(), 2);
    EXPECT_EQ(importLogLines().size(), 2);
}

// A record of both databases that the source has since billed on a new document, filed under a new case
// and given another diagnosis.
TEST_F(DailyRecords, AKnownRecordIsComparedAndKeepsItsReferencesAsTheMainDatabaseKnowsThem) {
    dstScript(
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (600, 'FA2');"
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (60, 'FA0');"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (301, 1, "
        "'Zuby', '02.03.2024', 1);"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (31, 2, "
        "'Cizí', '02.03.2024', 1);"
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, ID_PRIPAD, DIAGNOZA, "
        "ID_ZARIZENI) values (20, 1, " +
        kRecent + ", '09:00', -1, -1, 'A', 1);");
    srcScript(
        "insert into DOKLAD (ID_DOKLAD, DOKLAD) values (60, 'FA2');"
        "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, ZALOZENI_ZAZNAMU, ID_ZALOZIL) values (31, 9, "
        "'Zuby', '02.03.2024', 1);"
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, ID_PRIPAD, PRIPAD, "
        "DIAGNOZA, ID_ZARIZENI, ST) values (20, 9, " +
        kRecent + ", '09:00', 60, 31, 'Zuby', 'B', 1, 'U');");
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergeDenniZaznam();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Denní záznam"});
    QStringList captions;
    for (const ChangeRow& row : resolver.shownRows.value(0))
        captions << row.caption;
    EXPECT_EQ(captions,
              (QStringList{"Datum", "Případ", "Diagnóza", "Název diagnózy", "Popis diagnózy", "Hodnocení"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SavedCount(), 0);
    // Not the main database's document 60 and case 31, which are other ones.
    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_PACIENT, ID_DOKLAD, ID_PRIPAD, PRIPAD, DIAGNOZA, "
                      "ID_ZARIZENI from DENNI_ZAZNAM"),
              QStringList{"20;1;600;301;Zuby;B;4"});
}

TEST_F(DailyRecords, TheUserCanKeepAKnownRecordAsTheMainDatabaseHasIt) {
    dstScript(
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, DIAGNOZA) values "
        "(20, 1, " +
        kRecent + ", '09:00', -1, 'A');");
    srcScript("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, DIAGNOZA, ST) "
              "values (20, 9, " +
              kRecent + ", '09:00', -1, 'B', 'U');");
    resolver.changeAnswers.enqueue({false, {}});

    engine.MergeDenniZaznam();

    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_DOKLAD, DIAGNOZA from DENNI_ZAZNAM"),
              QStringList{"20;-1;A"});
    EXPECT_EQ(engine.SkippedCount(), 1);
}

// Records of the same patient, day and time are the same; the main database's records from the cut-off
// back are not looked at.
TEST_F(DailyRecords, RecordsAreKnownByPatientDayAndTimeHoweverOld) {
    struct Case {
        QString day, mainTime, sourceTime;
        bool known;
    };
    const Case cases[] = {
        {daysAgo(399), "'09:00'", "'09:00'", true}, {daysAgo(800), "'09:00'", "'09:00'", true},
        {daysAgo(10), "null", "null", true},        {daysAgo(11), "'10:00:00.5'", "'10:00:00.5'", true},
        {daysAgo(12), "'11:00'", "null", false},    {daysAgo(13), "'12:00'", "'12:00:01'", false},
    };
    int key = 0;
    for (const Case& c : cases) {
        ++key;
        const QString row = QString("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, "
                                    "ID_DOKLAD, DIAGNOZA, ST) values (%1, %2, %3, %4, -1, '%1', %5);")
                                .arg(key);
        dstScript(row.arg(1).arg(c.day, c.mainTime, "null"));
        srcScript(row.arg(9).arg(c.day, c.sourceTime, "'U'"));
    }

    engine.MergeDenniZaznam();

    QStringList inserted;
    for (int i = 0; i < int(std::size(cases)); ++i)
        if (!cases[i].known)
            inserted << QString::number(i + 1);
    EXPECT_EQ(dstRows("select DIAGNOZA from DENNI_ZAZNAM where ID_DENNI_ZAZNAM > 50 order by DIAGNOZA"),
              inserted);
    EXPECT_EQ(engine.SavedCount(), inserted.size());
    EXPECT_TRUE(resolver.shownCaptions.isEmpty()); // the known ones are identical
}

TEST_F(DailyRecords, OnePassReadsTheMarkedRecordsInBatchesOfTheCommitInterval) {
    dm.BatchSize = 2;
    for (int key = 1; key <= 6; ++key)
        srcScript(QString("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, ST) "
                          "values (%1, 9, %2, '08:%1', -1, %3);")
                      .arg(key * 3, 2, 10, QLatin1Char('0'))
                      .arg(kRecent, key == 4 ? "null" : "'I'"));
    int lastTotal = 0;
    engine.OnProgress = [&](int, int total, const QString&) { lastTotal = std::max(lastTotal, total); };

    engine.MergeDenniZaznam();

    EXPECT_EQ(dstRows("select list(ID, ',') from (select ID from DENNI_ZAZNAM order by ID)"),
              QStringList{"3,6,9,15,18"});
    EXPECT_EQ(steps, QStringList{"Denní záznam"});
    EXPECT_EQ(lastTotal, 5); // the progress counts over all batches
    EXPECT_EQ(dm.BatchNo, 1);
    EXPECT_EQ(dm.BatchRecordCount, 0);
    EXPECT_TRUE(dm.BatchTable.isEmpty());
}

// Two passes over documents 100-101 and 102-103, each followed by clearing the marks as the run order
// does. The last one also takes the records without a document and those of a document that no pass
// covers (40, unchanged since the last merge).
TEST_F(DailyRecords, EveryMarkedRecordIsMergedOnceOverSeveralPasses) {
    struct Record {
        int key, document;
    };
    const Record records[] = {{1, 100}, {2, 101}, {3, 103}, {4, -1}, {5, 40}};
    for (const Record& r : records)
        srcScript(QString("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ID_DOKLAD, ST) "
                          "values (%1, 9, %2, '08:0%1', %3, 'I');")
                      .arg(r.key)
                      .arg(kRecent)
                      .arg(r.document));
    dm.CyclesPlanned = true;
    dm.CycleLowerIds = {100, 102};
    dm.CycleUpperIds = {101, 103};
    const auto pass = [this](TKombrix& merge, int index) {
        dm.CycleIndex = index;
        dm.LastCycle = index == 1;
        merge.MergeDenniZaznam();
        merge.ClearSt("DENNI_ZAZNAM", StCondition(TStRange::DocumentsOrNone, true, dm.LastCycle,
                                                  dm.CycleLowerId(), dm.CycleUpperId()));
        return dstRows("select list(ID, ',') from (select ID from DENNI_ZAZNAM order by ID)").value(0);
    };

    EXPECT_EQ(pass(engine, 0), "1,2");
    TKombrix last{dm, resolver, resolver};
    last.TableImport.ProcessMessages = [] {};
    EXPECT_EQ(pass(last, 1), "1,2,3,4,5");
}

// Both computers wrote a record of the same patient, day and time since the last completion: the main
// database's 70 of the animal 401 without a code and 72 of P1, the source's 75 of 401 and 77 of P1, which the
// record step takes for 70 and 72. The source's 76 of 401 at that time only resembles 75: it is a record of
// its own. What the source wrote under each goes under its main record, and nothing is left noted after the
// last pass.
TEST_F(DailyRecords, RowsUnderARecordTakenForAMainOneGoUnderThatMainRecord) {
    engine.AddNewIdColumns("PACIENT", "ID_PACIENT_NEW");
    const QString patient = "insert into PACIENT (ID_PACIENT, PACIENT) values (401, null);";
    const QString record =
        "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, CAS, ST) values (%1, "
        "%2, " +
        kRecent + ", '%3', %4);";
    dstScript(patient + record.arg(70).arg(401).arg("09:00", "null") +
              record.arg(72).arg(1).arg("10:00", "null"));
    srcScript(patient + record.arg(75).arg(401).arg("09:00", "'I'") +
              record.arg(76).arg(401).arg("09:00", "'I'") + record.arg(77).arg(9).arg("10:00", "'I'"));
    const QString sign =
        "insert into DENNI_ZAZNAM_HODNOTA (ID_DENNI_ZAZNAM_HODNOTA, ID_DENNI_ZAZNAM, CAS, ST) "
        "values (%1, %2, '08:00', 'I');";
    const QString prescription = "insert into DENNI_ZAZNAM_RECEPT (ID_DENNI_ZAZNAM_RECEPT, ID_DENNI_ZAZNAM, "
                                 "PORADOVE_CISLO, ST) values (%1, %2, 1, 'I');";
    const QString request =
        "insert into ZADANKA (ID_ZADANKA, ID_PACIENT, ZADANKA, ID_DENNI_ZAZNAM, ST) values "
        "(%1, 401, 'Sono %1', %2, 'I');";
    srcScript(sign.arg(1).arg(75) + sign.arg(2).arg(76) + sign.arg(3).arg(77) + prescription.arg(1).arg(75) +
              prescription.arg(2).arg(76) + prescription.arg(3).arg(77) + request.arg(1).arg(75) +
              request.arg(2).arg(76));
    engine.AutoChange = true;

    engine.MergeDenniZaznam();
    engine.MergeDenniZaznamHodnota();
    engine.MergeDenniZaznamRecept();
    engine.MergeZadanka();

    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_PACIENT, ID from DENNI_ZAZNAM order by 1"),
              (QStringList{"51;401;76", "70;401;75", "72;1;77"}));
    for (const char* table : {"DENNI_ZAZNAM_HODNOTA", "DENNI_ZAZNAM_RECEPT"})
        EXPECT_EQ(dstRows(QString("select ID_DENNI_ZAZNAM from %1 order by 1").arg(table)),
                  (QStringList{"51", "70", "72"}))
            << table;
    EXPECT_EQ(dstRows("select ZADANKA, ID_DENNI_ZAZNAM from ZADANKA order by 1"),
              (QStringList{"Sono 1;70", "Sono 2;51"}));
    engine.ClearOriginalIds("DENNI_ZAZNAM");
    EXPECT_EQ(dstRows("select count(*) from DENNI_ZAZNAM where ID is not null"), QStringList{"0"});
}

// The main database's record 31 is its own; the source's record 31 (of P1) was merged in this run as
// record 40. Record 32 is the main database's own too, while the source's 32 (of P1) was not merged;
// record 33 is the source's alone.
class SubRecords : public DailyRecords {
protected:
    void SetUp() override {
        DailyRecords::SetUp();
        const QString record =
            "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, ID) values (%1, "
            "%2, %3, %4);";
        const QString old = daysAgo(401);
        dstScript(record.arg(30).arg(1).arg(kRecent, "null") + record.arg(31).arg(2).arg(kRecent, "null") +
                  record.arg(32).arg(2).arg(kRecent, "null") + record.arg(35).arg(1).arg(old, "null") +
                  record.arg(36).arg(1).arg(old, "null") + record.arg(40).arg(1).arg(kRecent, "31"));
        srcScript(record.arg(30).arg(9).arg(kRecent, "null") + record.arg(31).arg(9).arg(kRecent, "null") +
                  record.arg(32).arg(9).arg(kRecent, "null") + record.arg(33).arg(9).arg(kRecent, "null") +
                  record.arg(35).arg(9).arg(old, "null") + record.arg(36).arg(9).arg(old, "null"));
    }
};

// Vital signs by time and prescriptions by number: a row is known under the main record its daily record
// has, and follows its daily record to that record's main key.
TEST_F(SubRecords, VitalSignsAndPrescriptionsFollowTheirDailyRecord) {
    struct Case {
        void (TKombrix::*step)();
        QString table, column;
        QStringList values; // of the column, by row
        QStringList shown;  // the first three as the main database gives them back
    };
    const Case cases[] = {
        {&TKombrix::MergeDenniZaznamHodnota,
         "DENNI_ZAZNAM_HODNOTA",
         "CAS",
         {"'07:00'", "'09:00'", "'08:00'", "'10:00'", "'11:00'"},
         {"07:00:00", "09:00:00", "08:00:00"}},
        {&TKombrix::MergeDenniZaznamRecept,
         "DENNI_ZAZNAM_RECEPT",
         "PORADOVE_CISLO",
         {"1", "2", "3", "4", "5"},
         {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        const QString row =
            QString("insert into %1 (ID_%1, ID_DENNI_ZAZNAM, %2, ID_ZARIZENI, ST) values (%3, %4, "
                    "%5, %6, 'I');")
                .arg(c.table, c.column);
        // Known: the first row of record 30; the main record 31 has a row like the source's of record 31.
        dstScript(row.arg(1).arg(30).arg(c.values[0], "null") + row.arg(2).arg(31).arg(c.values[2], "null"));
        srcScript(row.arg(1).arg(30).arg(c.values[0], "1") + row.arg(2).arg(30).arg(c.values[1], "1") +
                  row.arg(3).arg(31).arg(c.values[2], "1") + row.arg(4).arg(32).arg(c.values[3], "1") +
                  row.arg(5).arg(33).arg(c.values[4], "1"));
        dm.IdChangeLists.clear();
        const int skipped = engine.SkippedCount();

        (engine.*c.step)();

        EXPECT_EQ(dstRows(QString("select ID_%1, ID_DENNI_ZAZNAM, %2, ID_ZARIZENI from %1 order by 1")
                              .arg(c.table, c.column)),
                  (QStringList{"1;30;" + c.shown[0] + ";-", "2;31;" + c.shown[2] + ";-",
                               "51;30;" + c.shown[1] + ";4", "52;40;" + c.shown[2] + ";4"}))
            << qPrintable(c.table);
        EXPECT_EQ(engine.SkippedCount() - skipped, 3) << qPrintable(c.table);
        EXPECT_EQ(journal(), (QStringList{c.table + "|2|51", c.table + "|3|52"}));
    }
    EXPECT_EQ(steps, (QStringList{"Trias", "Vydané recepty"}));
}

// Each extension in the main database: the main record 31's (P2's), and those of records 30 and 35 that
// both databases share. The source, where P1 is patient 9, changed the latter two and added extensions to
// its records 31, 33 and 36: the one under 36, a record older than a year, is new there all the same; 33
// the main database lacks.
TEST_F(SubRecords, AnExtensionIsComparedUnderItsRecordAndANewOneGoesUnderItsRecordHoweverOld) {
    struct Case {
        void (TKombrix::*step)();
        QString table, stepCaption, comparisonCaption;
    };
    const Case cases[] = {
        {&TKombrix::MergeDenniZaznamOftalmo, "DENNI_ZAZNAM_OFTALMO", "Denní záznam oftalmologický",
         "Denní záznam oftalmologický"},
        {&TKombrix::MergeDenniZaznamOrtoped, "DENNI_ZAZNAM_ORTOPED", "Denní záznam ortopedický",
         "Denní záznam ortopedický"},
        {&TKombrix::MergeDenniZaznamStomato, "DENNI_ZAZNAM_STOMATO", "Denní záznam stomatologický.",
         "Denní záznam stomatologický"},
        {&TKombrix::MergeDenniZaznamMekkeTkane, "DENNI_ZAZNAM_MEKKE_TKANE", "Denní záznam mměkké tkáně",
         "Denní záznam měkké tkáně"},
    };
    for (const Case& c : cases) {
        const QString row =
            QString("insert into %1 (ID_DENNI_ZAZNAM, ID_PACIENT, NALEZ, ST) values (%2, %3, '%4', %5);")
                .arg(c.table);
        dstScript(row.arg(30).arg(1).arg("dříve", "null") + row.arg(31).arg(2).arg("cizí", "null") +
                  row.arg(35).arg(1).arg("dříve", "null"));
        srcScript(row.arg(30).arg(9).arg("nyní", "'U'") + row.arg(31).arg(9).arg("nový", "'I'") +
                  row.arg(33).arg(9).arg("ztracený", "'I'") + row.arg(35).arg(9).arg("nyní", "'U'") +
                  row.arg(36).arg(9).arg("pozdě", "'I'") + row.arg(37).arg(9).arg("beze změny", "null"));
        resolver.changeAnswers.clear();
        resolver.changeAnswers.enqueue({true, {}});
        resolver.changeAnswers.enqueue({true, {}});
        resolver.shownCaptions.clear();
        steps.clear();
        const int skipped = engine.SkippedCount();

        (engine.*c.step)();

        EXPECT_EQ(steps, QStringList{c.stepCaption});
        EXPECT_EQ(resolver.shownCaptions,
                  QStringList(2, "Rozdílné hodnoty záznamu. Tabulka - " + c.comparisonCaption));
        EXPECT_EQ(
            dstRows(QString("select ID_DENNI_ZAZNAM, ID_PACIENT, NALEZ from %1 order by 1").arg(c.table)),
            (QStringList{"30;1;nyní", "31;2;cizí", "35;1;nyní", "36;1;pozdě", "40;1;nový"}))
            << qPrintable(c.table);
        EXPECT_EQ(engine.SkippedCount() - skipped, 1) << qPrintable(c.table);
        const QStringList log = importLogLines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& line) {
            return line.startsWith(kSkippedLine + c.table + ", P1 | 33 | ");
        })) << qPrintable(c.table);
    }
}

// A patient without a code is told from no other: the extension of such a patient's record, merged in this
// run, is not given to a main patient whose code is empty too.
TEST_F(SubRecords, AnExtensionOfAPatientWithoutACodeNamesNoPatient) {
    dstScript("insert into PACIENT (ID_PACIENT, PACIENT) values (3, '');"
              "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM, ID) values (41, 3, " +
              kRecent + ", 34);");
    srcScript("insert into PACIENT (ID_PACIENT) values (6);"
              "insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID_PACIENT, DATUM) values (34, 6, " +
              kRecent +
              ");"
              "insert into DENNI_ZAZNAM_OFTALMO (ID_DENNI_ZAZNAM, ID_PACIENT, NALEZ, ST) values (34, 6, "
              "'bez kódu', 'I');");

    engine.MergeDenniZaznamOftalmo();

    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM from DENNI_ZAZNAM_OFTALMO"), QStringList{});
    EXPECT_EQ(engine.SkippedCount(), 1);
}

TEST_F(SubRecords, OnlyMarkedToothFindingsAreReadAndTheyFollowTheirRecord) {
    const QString row =
        "insert into DZS_ZUB (ID_DENNI_ZAZNAM, ID_ZUB, HODNOTA, HODNOTA1, ST) values (%1, %2, '%3', "
        "null, %4);";
    dstScript(row.arg(30).arg(11).arg("K", "null") + row.arg(31).arg(11).arg("cizí", "null") +
              row.arg(35).arg(12).arg("K", "null"));
    srcScript(row.arg(30).arg(11).arg("P", "null") + row.arg(31).arg(11).arg("nový", "'I'") +
              row.arg(35).arg(12).arg("P", "'U'") + row.arg(36).arg(12).arg("pozdě", "'I'") +
              row.arg(32).arg(11).arg("ztracený", "'I'"));
    engine.AutoChange = true;

    engine.MergeDzsZub();

    EXPECT_EQ(dstRows("select ID_DENNI_ZAZNAM, ID_ZUB, HODNOTA from DZS_ZUB order by 1, 2"),
              (QStringList{"30;11;K", "31;11;cizí", "35;12;P", "36;12;pozdě", "40;11;nový"})); // 30 unmarked
    EXPECT_EQ(engine.SavedCount(), 2);
    EXPECT_EQ(engine.ChangedCount(), 1);
    EXPECT_EQ(engine.SkippedCount(), 1); // 32 is another patient's record in the main database
    EXPECT_EQ(steps, QStringList{"Denní záznam zuby"});
}

} // namespace
