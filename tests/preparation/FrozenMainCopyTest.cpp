#include "PreparationFixture.h"

#include <QDir>
#include <QFile>

// On this computer the working copy is copied from the main database's file under the engine's backup
// lock; the main database must come out of the lock on every path, also after a run killed under it.
namespace {

class FrozenMainCopy : public PreparationTest {
protected:
    QString main() const { return dataDir + "/Kalmor.gdb"; }
    QString lockNote() const { return work("Main.fdb.zamek"); }

    static int backupState(const QString& database) {
        return rowsOf(database, "select MON$BACKUP_STATE from MON$DATABASE").value(0).toInt();
    }
    // The main database as it must stay: in no backup state, no changes waiting beside it.
    void expectMainUnlocked() {
        EXPECT_EQ(backupState(main()), 0);
        EXPECT_FALSE(QFile::exists(main() + ".delta"));
        EXPECT_FALSE(QFile::exists(lockNote()));
        EXPECT_EQ(rowsIn(main()), 7);
    }
    QString source() { return sourceFile("b/pc3.fbk", backupWithRows(12)); }
};

TEST_F(FrozenMainCopy, TheWorkingCopyIsTheMainDatabaseOnItsOwnWithItsIndexesMeasured) {
    // An index made on an empty table was measured empty: the rows come after it.
    executeSql(main(), "create table T_IDX (ID integer)");
    executeSql(main(), "create index T_IDX_ID on T_IDX (ID)");
    executeSql(main(), "insert into T_IDX select ID from T_JOB");
    ASSERT_TRUE(prep.PrepareSources({{"Počítač 3", source()}}));
    expectMainUnlocked();
    m.dm.Dst.disconnect();
    EXPECT_EQ(backupState(work("Main.fdb")), 0);
    EXPECT_EQ(rowsIn(work("Main.fdb")), 7);
    EXPECT_FALSE(forcedWritesOf(work("Main.fdb")));
    EXPECT_FLOAT_EQ(
        rowsOf(work("Main.fdb"), "select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = 'T_IDX_ID'")
            .value(0)
            .toFloat(),
        1.0f / 7);
    EXPECT_FALSE(QFile::exists(work("Main.fdb.kopie")));
    // The working copy is a database of its own: writing to it leaves the main database alone.
    executeSql(work("Main.fdb"), "delete from T_JOB");
    EXPECT_EQ(rowsIn(main()), 7);
}

TEST_F(FrozenMainCopy, ACopyThatFailsLeavesTheMainDatabaseOutOfTheLock) {
    ASSERT_TRUE(QDir().mkpath(work("Main.fdb.kopie/obsazeno"))); // the copy's name is taken by a folder
    try {
        prep.PrepareSources({{"Počítač 3", source()}});
        ADD_FAILURE() << "the preparation succeeded";
    } catch (const std::exception& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith("Hlavní databázi " + main() + " se nepodařilo zkopírovat"))
            << e.what();
    }
    expectMainUnlocked();
}

// A lock noted in the work folder is one a killed run left: the next preparation ends it. A lock taken by
// anybody else is left as it is, and the working copy is then restored from the backup.
TEST_F(FrozenMainCopy, ALockLeftByAKilledRunIsEndedAndAnotherLockIsLeftAlone) {
    const struct {
        bool noted;
        int stateAfter;
    } cases[] = {{true, 0}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noted);
        executeSql(main(), "alter database begin backup");
        if (c.noted)
            writeFile(lockNote(), main().toUtf8());
        ASSERT_TRUE(prep.PrepareSources({{"Počítač 3", source()}}));
        EXPECT_EQ(backupState(main()), c.stateAfter);
        EXPECT_FALSE(QFile::exists(lockNote()));
        EXPECT_EQ(rowsIn(work("Main.fdb")), 7);
        if (c.stateAfter != 0)
            executeSql(main(), "alter database end backup");
        expectMainUnlocked();
    }
}

} // namespace
