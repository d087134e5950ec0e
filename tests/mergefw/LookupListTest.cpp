#include "MergeFixture.h"
#include "mergefw/TLookupList.h"
#include "mergefw/TVariants.h"

#include "fb/DataSet.h"
#include "fb/Table.h"

#include <functional>

namespace {

class LookupList : public MergeFixture {
protected:
    void SetUp() override {
        dstScript("insert into CENIK (ID_CENIK, CENIK, NAZEV) values (1, 'MO', 'Maloobchod');"
                  "insert into CENIK (ID_CENIK, CENIK, NAZEV) values (2, 'VO', 'Velkoobchod');"
                  "insert into CENIK (ID_CENIK, CENIK, NAZEV) values (3, 'mo', 'malé písmo');"
                  "insert into CENIK (ID_CENIK, CENIK, NAZEV) values (4, 'VO', 'druhý VO');"
                  "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, NAZEV) values (7, 1, 'Chirurgie');"
                  "insert into ODDELENI (ID_ODDELENI, ID_ZARIZENI, NAZEV) values (8, 2, 'Interna');");
    }

    // A writer on another connection, which the run cannot see: whether a list finds its row shows whether
    // the list read its select again.
    void insertOutside(int key, const QString& code) {
        fb::Database outside;
        outside.setDatabaseName(dm.Dst.databaseName());
        outside.setParams(dm.Dst.params());
        outside.connect();
        fb::Transaction tr(outside);
        tr.start();
        fb::Query insert(outside, tr);
        insert.setSql("insert into CENIK (ID_CENIK, CENIK) values (:K, :C)");
        insert.setParam("K", key);
        insert.setParam("C", code);
        insert.execute();
        tr.commit();
    }

    TLookupList list{dm.IBTransactionDst};
};

TEST_F(LookupList, AMissLeavesNoCurrentEntryAndAHitGivesTheRowsColumns) {
    list.SetQuery("CENIK", "select ID_CENIK, CENIK, NAZEV from CENIK order by ID_CENIK");
    EXPECT_FALSE(list.Find("XX"));
    try {
        list.GetValue(0);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Nebyl nalezen aktuální záznam...");
    }
    // The key is matched exactly, letter case included.
    ASSERT_TRUE(list.Find("mo"));
    EXPECT_EQ(list.GetValue(0).toInt(), 3);
    ASSERT_TRUE(list.Find("MO"));
    EXPECT_EQ(list.GetValue(2).toString(), "Maloobchod");
    EXPECT_FALSE(list.Find("Mo"));
    EXPECT_THROW(list.GetValue(0), std::exception);
}

TEST_F(LookupList, OfRowsWithEqualKeysTheFirstInTheSelectsOrderWins) {
    list.SetQuery("CENIK", "select ID_CENIK, CENIK from CENIK order by ID_CENIK desc");
    ASSERT_TRUE(list.Find("VO"));
    EXPECT_EQ(list.GetValue(0).toInt(), 4);
    list.Close();
    list.SetQuery("CENIK", "select ID_CENIK, CENIK from CENIK order by ID_CENIK");
    EXPECT_FALSE(list.Find("XX")); // a miss has looked at every row, both VO rows included
    ASSERT_TRUE(list.Find("VO"));
    EXPECT_EQ(list.GetValue(0).toInt(), 2);
}

TEST_F(LookupList, AComputedCompositeKeyColumnIsFoundByItsText) {
    list.SetQuery("ODDELENI",
                  "select cast(ID_ODDELENI as varchar(10))||'/'|| cast(ID_ZARIZENI as varchar(10)) as "
                  "ODDELENI, NAZEV from ODDELENI");
    ASSERT_TRUE(list.Find("8/2"));
    EXPECT_EQ(list.GetValue(1).toString(), "Interna");
    EXPECT_FALSE(list.Find("8"));
    EXPECT_FALSE(list.Find("8/1"));
}

TEST_F(LookupList, CloseClearsTheTextSoTheNextSelectRunsAlone) {
    list.SetQuery("CENIK", "select ID_CENIK, CENIK from CENIK");
    ASSERT_TRUE(list.Find("MO"));
    list.Close();
    EXPECT_FALSE(dm.IBTransactionDst.active()); // closing ends the transaction with a commit
    list.SetQuery("ZKRATKA", "select NAZEV, ZKRATKA from ODDELENI where ID_ZARIZENI = 1");
    EXPECT_FALSE(list.Find("MO"));
    dm.ExecDstSQL("update ODDELENI set ZKRATKA = 'CH' where ID_ZARIZENI = 1");
    list.CommitTransaction(); // the rows are read again after the commit
    ASSERT_TRUE(list.Find("CH"));
    EXPECT_EQ(list.GetValue(0).toString(), "Chirurgie");
}

TEST_F(LookupList, TheRowsAreReadOncePerOpeningUntilTheTransactionEnds) {
    list.SetQuery("CENIK", "select ID_CENIK, CENIK from CENIK");
    EXPECT_FALSE(list.Find("NOVY"));
    dm.ExecDstSQL("insert into CENIK (ID_CENIK, CENIK) values (9, 'NOVY')"); // commit retaining
    EXPECT_FALSE(list.Find("NOVY"));
    // A plain commit by anyone ends the transaction the rows were read in.
    dm.IBTransactionDst.commit();
    ASSERT_TRUE(list.Find("NOVY"));
    EXPECT_EQ(list.GetValue(0).toInt(), 9);
}

// The lists of one run share the rows they read: a select opened again is read again only after a write into
// a table it names, whichever way that write went. A writer on another connection, which the run cannot see,
// shows whether the rows were read again.
TEST_F(LookupList, ASelectOpenedAgainIsReadAgainOnlyAfterAWriteIntoWhatItReads) {
    TLookupRowsCache cache;
    const QString sql = "select ID_CENIK, CENIK from CENIK";
    int nextKey = 20;
    const auto insertOutside = [&](const QString& code) { this->insertOutside(nextKey++, code); };
    const auto opensWith = [&](const QString& code) {
        TLookupList again{dm.IBTransactionDst};
        again.ShareRows(cache);
        again.SetQuery("CENIK", sql);
        const bool found = again.Find(code);
        again.Close();
        return found;
    };
    ASSERT_FALSE(opensWith("CIZI"));

    struct Case {
        const char* write;
        bool readAgain;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a select", false, [&] { dst("select count(*) from CENIK"); }},
        {"another table", false, [&] { dm.ExecDstSQL("update ODDELENI set ZKRATKA = 'X'"); }},
        {"an update", true, [&] { dm.ExecDstSQL("update CENIK set NAZEV = 'x' where ID_CENIK = 1"); }},
        {"a quoted name", true, [&] { dm.ExecDstSQL("delete from \"CENIK\" where ID_CENIK = 4"); }},
        {"lower case", true,
         [&] { dm.ExecDstSQL("insert into cenik (ID_CENIK, CENIK) values (30, 'NOVY')"); }},
        {"a block", true, [&] { dm.ExecDstSQL("execute block as begin end"); }},
        {"a rollback", true,
         [&] {
             if (!dm.IBTransactionDst.active())
                 dm.IBTransactionDst.start();
             dm.IBTransactionDst.rollbackRetaining();
         }},
        {"an import", true,
         [&] {
             if (!dm.IBTransactionDst.active())
                 dm.IBTransactionDst.start();
             fb::Table target(dm.Dst, dm.IBTransactionDst);
             target.open("CENIK");
             target.append();
             target.setField("ID_CENIK", 40);
             target.post();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        const QString code = QStringLiteral("C%1").arg(nextKey);
        insertOutside(code);
        c.run();
        EXPECT_EQ(opensWith(code), c.readAgain);
    }
}

// The rows kept between openings stay within the cache's budget: those of the selects opened fewest times
// let go first, of those the rows used longest ago; rows beyond the whole budget are not kept at all.
TEST(LookupRowsCache, KeepsTheRowsUsedLastWithinItsBudget) {
    const fb::Database db;
    TLookupRowsCache cache(3);
    const auto rows = [](int count) {
        auto read = std::make_shared<TLookupRows>();
        read->rows.resize(count);
        return read;
    };
    const auto keptNow = [&] {
        QStringList kept;
        for (const char* sql : {"a", "b", "c", "d", "e"})
            if (cache.kept(db, sql, "K"))
                kept << sql;
        return kept;
    };
    for (const char* sql : {"a", "b", "c"})
        cache.keep(db, sql, "K", rows(1));
    ASSERT_TRUE(cache.kept(db, "a", "K")); // used again: now b was used longest ago
    cache.keep(db, "d", "K", rows(1));
    EXPECT_EQ(keptNow(), QStringList({"a", "c", "d"}));
    // More rows than the whole budget are not kept, and let go of none of the others.
    cache.keep(db, "e", "K", rows(5));
    EXPECT_EQ(keptNow(), QStringList({"a", "c", "d"}));
    // Rows of a select opened once give way to those of selects opened more often, even just read.
    cache.keep(db, "e", "K", rows(2));
    EXPECT_EQ(keptNow(), QStringList({"a", "c", "d"}));
}

// A list that follows its table by the key column reads again only the rows the run inserted or updated
// by that key: a row written outside stays unseen until the table is written otherwise, and a row whose
// key text changed no longer answers to its old key.
TEST_F(LookupList, AFollowedTableIsReadAgainOnlyForTheRowsWrittenByTheirKey) {
    dm.ExecDstSQL("insert into CENIK (ID_CENIK, CENIK) with recursive N (I) as (select 100 from RDB$DATABASE "
                  "union all select I + 1 from N where I < 199) select I, 'K' || I from N");
    TLookupRowsCache cache;
    const QString sql = "select CENIK, ID_CENIK, NAZEV from CENIK";
    const auto opened = [&](const QString& code) -> QVariant {
        TLookupList again{dm.IBTransactionDst};
        again.ShareRows(cache);
        again.SetQuery("CENIK", sql, {"CENIK", "ID_CENIK"});
        const QVariant name = again.Find(code) ? again.GetValue(2) : QVariant(QStringLiteral("-"));
        again.Close();
        return name;
    };
    ASSERT_EQ(opened("MO").toString(), "Maloobchod");
    insertOutside(50, "VENKU");
    dm.IBTransactionDst.start();
    fb::Table target(dm.Dst, dm.IBTransactionDst);
    target.open("CENIK");
    target.append();
    target.setField("ID_CENIK", 40);
    target.setField("CENIK", "NOVY");
    target.setField("NAZEV", "vložený");
    target.post();
    fb::DataSet main(dm.Dst, dm.IBTransactionDst);
    main.setSelectSql("select * from CENIK where ID_CENIK = :ID_CENIK");
    main.setModifySql("update CENIK set CENIK = :CENIK where ID_CENIK = :OLD_ID_CENIK");
    main.setRowKey("ID_CENIK");
    main.prepare();
    main.setParam("ID_CENIK", 2);
    main.open();
    main.edit();
    main.setField("CENIK", "VX");
    main.post();

    EXPECT_EQ(opened("NOVY").toString(), "vložený");
    EXPECT_EQ(opened("VX").toString(), "Velkoobchod");
    EXPECT_EQ(opened("VO").toString(), "druhý VO");
    EXPECT_EQ(opened("VENKU").toString(), "-");
    dm.ExecDstSQL("update CENIK set NAZEV = NAZEV where ID_CENIK = 1");
    EXPECT_EQ(opened("VENKU").toString(), "");
}

// A searched list looks for a key only among the rows its condition picks for it, once per value while the
// run writes nothing the select reads; a key the search cannot serve is looked for in the whole select.
TEST_F(LookupList, ASearchedListLooksForEachKeyAmongTheRowsItsConditionPicks) {
    // The key's first letter picks the rows; keys of other letters are not searched for.
    const TKeySearch byLetter{"S.PISMENO = :V", [](const QString& key) -> std::optional<QVariant> {
                                  if (key.startsWith('V') || key.startsWith('N'))
                                      return QVariant(key.left(1));
                                  return std::nullopt;
                              }};
    list.SetQuery("CENIK",
                  "select CENIK, ID_CENIK, NAZEV, substring(CENIK from 1 for 1) as PISMENO from CENIK", {},
                  byLetter);
    ASSERT_TRUE(list.Find("VO"));
    EXPECT_EQ(list.GetValue(2).toString(), "Velkoobchod"); // the first of the equal keys
    EXPECT_TRUE(list.Find("MO"));                          // from the whole select

    // Rows written outside the run stay unseen while the rows found for "V" serve; a write of the run
    // makes the search run again.
    insertOutside(60, "VENKU");
    insertOutside(61, "NOVY");
    EXPECT_FALSE(list.Find("VENKU"));
    EXPECT_TRUE(list.Find("NOVY"));
    dm.ExecDstSQL("update CENIK set NAZEV = 'přejmenovaný' where ID_CENIK = 2");
    ASSERT_TRUE(list.Find("VENKU"));
    EXPECT_EQ(list.GetValue(1).toInt(), 60);
    ASSERT_TRUE(list.Find("VO"));
    EXPECT_EQ(list.GetValue(2).toString(), "přejmenovaný");
}

TEST_F(LookupList, AKeyColumnNamedInAnotherLetterCaseIsNotAColumn) {
    list.SetQuery("cenik", "select ID_CENIK, CENIK from CENIK");
    EXPECT_THROW(list.Find("MO"), fb::Error);
}

TEST(Variants, NamesMatchInAnyCaseDuplicatesStayAndTheFirstIsFound) {
    TVariants values;
    values.Add("IS_RECEPT", "N");
    values.Add("ID_PREDEK", -1);
    values.Add("is_recept", "A");
    EXPECT_EQ(values.IndexOf("is_recept"), 0);
    EXPECT_EQ(values.IndexOf("ID_Predek"), 1);
    EXPECT_EQ(values.IndexOf("SAMEC"), -1);
    EXPECT_EQ(values.Get(0).toString(), "N");
    EXPECT_EQ(values.Get(2).toString(), "A");
    EXPECT_EQ(values.Get(1).toInt(), -1);
    EXPECT_THROW(values.Get(3), std::out_of_range);
    values.Clear();
    EXPECT_EQ(values.IndexOf("IS_RECEPT"), -1);
}

} // namespace

// A list of the rows under parents reads the rows under the parents whose keys it is given and those the
// parents' condition picks, each once however many parts the keys are bound in, and no row under any other
// parent; a key under a parent not read is not found even though the table holds it.
TEST_F(LookupList, RowsUnderParentsAreReadForTheParentsNamedOnly) {
    dm.ExecDstSQL("insert into DENNI_ZAZNAM (ID_DENNI_ZAZNAM, ID) with recursive N (I) as (select 0 from "
                  "RDB$DATABASE union all select I + 1 from N where I < 99) select A.I * 100 + B.I + 1, "
                  "iif(A.I * 100 + B.I + 1 = 5999, 77, null) from N A, N B where A.I < 60");
    dm.ExecDstSQL("insert into DENNI_ZAZNAM_HODNOTA (ID_DENNI_ZAZNAM_HODNOTA, ID_DENNI_ZAZNAM, PULS) select "
                  "ID_DENNI_ZAZNAM, ID_DENNI_ZAZNAM, ID_DENNI_ZAZNAM from DENNI_ZAZNAM");
    QVector<QVariant> named;
    for (int parent = 2; parent <= 5000; ++parent) // more keys than one read binds
        named << parent;
    const auto readUnderNamed = [&] {
        list.SetQuery(
            "KLIC", "select 'K' || ID_DENNI_ZAZNAM as KLIC, PULS, ID_DENNI_ZAZNAM from DENNI_ZAZNAM_HODNOTA",
            {}, {},
            {.column = "ID_DENNI_ZAZNAM",
             .table = "DENNI_ZAZNAM",
             .key = "ID_DENNI_ZAZNAM",
             .also = "ID >= -2147483648",
             .keys = [&] { return named; }});
    };
    readUnderNamed();
    for (const auto& [key, found] : {std::pair{"K2", true},
                                     {"K4600", true},
                                     {"K5000", true},
                                     {"K5999", true},
                                     {"K1", false},
                                     {"K5001", false},
                                     {"K6000", false}}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(list.Find(key), found);
        if (found) {
            EXPECT_EQ(list.GetValue(1).toString(), QString(key).mid(1));
            EXPECT_EQ(list.RowsOfKey().size(), 1);
        }
    }
    list.Close();
    named.clear(); // no source row names a parent: only those the condition picks
    readUnderNamed();
    EXPECT_TRUE(list.Find("K5999"));
    EXPECT_FALSE(list.Find("K2"));
}
