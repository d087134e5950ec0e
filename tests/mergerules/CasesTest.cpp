#include "EngineFixture.h"

namespace {

// Patient P1 is known to both databases under different keys; the main database's patient with P1's
// source key is another animal. P1 has an active, an inactive and an open case in the main database.
class Cases : public EngineFixture {
protected:
    void SetUp() override {
        dstScript("insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'P1');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (7, 'P7');" +
                  mainCase(1, 1, "Kulhání", "A") + mainCase(2, 1, "Alergie", "N") +
                  mainCase(3, 1, "Nezařazené návštěvy", "O") + mainCase(4, 7, "Průjem", "A") +
                  "set generator GEN_PRIPAD to 10;");
        srcScript("insert into PACIENT (ID_PACIENT, PACIENT) values (7, 'P1');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (8, 'P9');"
                  "insert into ZARIZENI (ID_ZARIZENI) values (5);");
        engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
        engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
        engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
        engine.WriteNewId("ZARIZENI", "ID_ZARIZENI", {31}, 5, "ID_ZARIZENI_NEW");
    }

    static QString mainCase(int key, int patient, const char* name, const char* active) {
        return QString(
                   "insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, AKTIVNI, ID_ZALOZIL) values (%1, %2, "
                   "'%3', '%4', 1);")
            .arg(key)
            .arg(patient)
            .arg(name, active);
    }
    void sourceCase(int key, int patient, const char* name, const char* active, const char* note) {
        srcScript(QString("insert into PRIPAD (ID_PRIPAD, ID_PACIENT, PRIPAD, AKTIVNI, POZNAMKA, ID_ZALOZIL, "
                          "ID_ZARIZENI, ST) values (%1, %2, '%3', '%4', '%5', 1, 5, 'I');")
                      .arg(key)
                      .arg(patient)
                      .arg(name, active, note));
    }

    QStringList mainCases() {
        return dstRows("select ID_PRIPAD, ID_PACIENT, PRIPAD, AKTIVNI, POZNAMKA, ID_ZARIZENI, ID from PRIPAD "
                       "order by 1");
    }
};

// An active case makes its patient's other cases inactive but the open one; an open case of the source
// and a case of a patient the main database lacks are not merged.
TEST_F(Cases, ANewActiveCaseDeactivatesThePatientsOtherCases) {
    sourceCase(30, 7, "Zlomenina", "A", "RTG");
    sourceCase(31, 7, "Nezařazené návštěvy", "O", "");
    sourceCase(32, 8, "Kašel", "A", "");

    engine.MergePripad();

    EXPECT_EQ(mainCases(),
              (QStringList{"1;1;Kulhání;N;-;-;-", "2;1;Alergie;N;-;-;-", "3;1;Nezařazené návštěvy;O;-;-;-",
                           "4;7;Průjem;A;-;-;-", "11;1;Zlomenina;A;RTG;31;30"}));
    EXPECT_EQ(engine.SavedCount(), 1);
    EXPECT_EQ(
        importLogLines(),
        QStringList{kSkippedLine +
                    "PRIPAD, P9 | 32 | 8 | Kašel | A |  |  |  |  |  |  | 1 |  |  |  | 5 |  |  | I |  | "});
}

// The changed case keeps its main patient, and the activity rule works on that patient's cases, not on
// those of the patient with the source's key.
TEST_F(Cases, AKnownCaseIsComparedAndAChangedActiveOneDeactivatesTheOthers) {
    sourceCase(33, 7, "Alergie", "A", "nová léčba");
    resolver.changeAnswers.enqueue({true, {}});

    engine.MergePripad();

    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Případ"});
    EXPECT_EQ(mainCases(), (QStringList{"1;1;Kulhání;N;-;-;-", "2;1;Alergie;A;nová léčba;31;-",
                                        "3;1;Nezařazené návštěvy;O;-;-;-", "4;7;Průjem;A;-;-;-"}));
    EXPECT_EQ(engine.ChangedCount(), 1);
}

} // namespace
