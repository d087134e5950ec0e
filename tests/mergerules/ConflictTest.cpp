#include "EngineFixture.h"
#include "mergerules/RecordDiff.h"

#include "fb/Error.h"

namespace {

// One row of a select on the main database, as a record to compare.
class SelectedRow : public fb::Query {
public:
    SelectedRow(TDMKombrix& dm, const QString& columns) : fb::Query(dm.Dst, dm.IBTransactionDst) {
        if (!dm.IBTransactionDst.active())
            dm.IBTransactionDst.start();
        setSql("select " + columns + " from RDB$DATABASE");
        open();
    }
};

using RecordDiff = MergeFixture;

TEST_F(RecordDiff, FieldsAreComparedAsTheUserSeesThem) {
    struct Case {
        const char* source;
        const char* main;
        bool differ;
    };
    const Case cases[] = {
        {"cast(1.001 as double precision)", "cast(1.004 as double precision)", false},
        {"cast(1.004 as double precision)", "cast(1.006 as double precision)", true},
        {"cast(null as double precision)", "cast(0 as double precision)", true},
        {"cast('abc  ' as varchar(10))", "cast(' abc' as varchar(10))", false},
        {"cast('abc' as varchar(10))", "cast('abd' as varchar(10))", true},
        {"cast(null as varchar(10))", "cast('' as varchar(10))", false},
        {"cast(12.50 as numeric(15,2))", "cast(12.5 as numeric(15,2))", false},
        {"cast(12.50 as numeric(15,2))", "cast(12.51 as numeric(15,2))", true},
        {"cast(null as integer)", "cast(null as integer)", false},
        {"cast(null as integer)", "0", true},
        {"cast('2026-01-02' as date)", "cast('2026-01-03' as date)", true},
    };
    for (const Case& c : cases) {
        SelectedRow source(dm, QString(c.source) + " as C, 'I' as ST, 1 as ONLY_IN_SOURCE");
        SelectedRow main(dm, QString(c.main) + " as C, cast(null as char(1)) as ST");
        EXPECT_EQ(DiffFields(source, main), c.differ ? QStringList{"C"} : QStringList{})
            << c.source << " / " << c.main;
    }
}

TEST(OnlyTechnicalDiffs, ReferencesAndTimesOfRecordKeepingAreTechnical) {
    EXPECT_TRUE(OnlyTechnicalDiffs({}));
    EXPECT_TRUE(OnlyTechnicalDiffs({"ID_ODDELENI", "POSLEDNI_MODIFIKACE", "ZALOZENI_ZAZNAMU", "XID_Y"}));
    EXPECT_FALSE(OnlyTechnicalDiffs({"ID_ODDELENI", "NAZEV"}));
    EXPECT_FALSE(OnlyTechnicalDiffs({"POSLEDNI_MODIFIKACE_2"}));
}

// A department that both databases have, with the source's values given per test.
class Conflict : public EngineFixture {
protected:
    void SetUp() override {
        dstScript("insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV) "
                  "values (1, 1, 1, 'CH', 'Chirurgie')");
        srcScript("insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, ID_CENIK, ZKRATKA, NAZEV, ST) "
                  "values (1, 1, 1, 'CH', 'Chirurgie', 'U')");
    }

    void sourceIs(const QString& assignments) { srcScript("update ODDELENI set " + assignments); }

    TKombrix::TConflictResult resolve(const QString& caption = "Oddělení") {
        source.setSql("select * from ODDELENI where ID_ODDELENI = 1");
        source.open();
        fb::DataSet& main = dm.IBDataSetDSearch;
        main.setSelectSql("select * from ODDELENI where ID_ODDELENI = :ID");
        engine.PrepareUpdate("ODDELENI", source, "ID_ODDELENI", "where ID_ODDELENI = :OLD_ID_ODDELENI");
        main.prepare();
        main.setParam("ID", mainKey);
        main.open();
        return engine.ResolveConflict(source, main, "ID_ODDELENI", caption, "Zkratka;ZKRATKA|Název;NAZEV");
    }

    QStringList mainRow() { return dstRows("select ID_CENIK, ZKRATKA, NAZEV, ST from ODDELENI"); }

    fb::Query source{dm.Src, dm.IBTransactionSrc};
    int mainKey = 1;
};

TEST_F(Conflict, EqualValuesNeedNoDecision) {
    sourceIs("NAZEV = 'Chirurgie  '");
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Identical);
    EXPECT_TRUE(resolver.shownCaptions.isEmpty());
}

TEST_F(Conflict, TheUserSkipsOrChangesADifferingRecord) {
    sourceIs("NAZEV = 'Chirurgie malých zvířat'");
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Skip);
    EXPECT_EQ(resolver.shownCaptions, QStringList{"Rozdílné hodnoty záznamu. Tabulka - Oddělení"});
    EXPECT_EQ(mainRow(), QStringList{"1;CH;Chirurgie;-"});

    resolver.changeAnswers.enqueue({true, {{"NAZEV", "Chirurgie a ortopedie"}}});
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Changed);
    EXPECT_EQ(mainRow(), QStringList{"1;CH;Chirurgie a ortopedie;-"}); // ST is never written
}

TEST_F(Conflict, ADifferenceOnlyInReferencesIsWrittenWithoutAsking) {
    srcScript("insert into CENIK (ID_CENIK, CENIK) values (2, 'B')");
    dstScript("insert into CENIK (ID_CENIK, CENIK) values (2, 'B')");
    sourceIs("ID_CENIK = 2");
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Changed);
    EXPECT_TRUE(resolver.shownCaptions.isEmpty());
    EXPECT_EQ(mainRow(), QStringList{"2;CH;Chirurgie;-"});
}

TEST_F(Conflict, AReferenceIsWrittenAsTheNewMainKeyOfItsSourceRow) {
    srcScript("insert into CENIK (ID_CENIK, CENIK) values (2, 'B')");
    engine.AddNewIdColumns("CENIK", "ID_CENIK_NEW");
    engine.WriteNewId("CENIK", "ID_CENIK", {9}, 2, "ID_CENIK_NEW");
    sourceIs("ID_CENIK = 2");
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Changed);
    EXPECT_EQ(mainRow(), QStringList{"9;CH;Chirurgie;-"});
}

TEST_F(Conflict, AutomaticChangesWriteEveryDifferingRecord) {
    engine.AutoChange = true;
    sourceIs("ZKRATKA = 'CHI', NAZEV = 'Chirurgie malých zvířat'");
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Changed);
    EXPECT_TRUE(resolver.shownCaptions.isEmpty());
    EXPECT_EQ(mainRow(), QStringList{"1;CHI;Chirurgie malých zvířat;-"});
}

TEST_F(Conflict, NotShowingAgainHoldsForTheRestOfThatTableOnly) {
    sourceIs("NAZEV = 'Chirurgie 1'");
    resolver.changeAnswers.enqueue({true, {}});
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Changed);
    resolver.notShow = true; // ticked in the dialog

    sourceIs("NAZEV = 'Chirurgie 2'");
    EXPECT_EQ(resolve(), TKombrix::TConflictResult::Changed);
    EXPECT_EQ(resolver.shownCaptions.size(), 1);
    EXPECT_EQ(mainRow(), QStringList{"1;CH;Chirurgie 2;-"});

    sourceIs("NAZEV = 'Chirurgie 3'");
    EXPECT_EQ(resolve("Pracoviště"), TKombrix::TConflictResult::Skip);
    EXPECT_EQ(resolver.shownCaptions.size(), 2);
    EXPECT_FALSE(resolver.notShow);
}

TEST_F(Conflict, AMainRecordThatIsNotThereIsAnErrorOfTheRecord) {
    sourceIs("NAZEV = 'Chirurgie malých zvířat'");
    mainKey = 2;
    EXPECT_THROW(resolve(), fb::Error);
    EXPECT_TRUE(resolver.shownCaptions.isEmpty());
}

} // namespace
