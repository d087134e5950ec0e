#include "MergeFixture.h"

#include <QDateTime>

namespace {

class Journal : public MergeFixture {
protected:
    // Journal rows 1..count of the main database, naming PARTNER rows 1..count.
    void addMainJournal(int count) {
        dstScript(QStringLiteral(
                      "set term ^;\n"
                      "execute block as declare i integer = 1; begin\n"
                      "  while (i <= %1) do begin\n"
                      "    insert into ZURNAL (ID_ZURNAL, TABULKA, ID_ZAZNAM) values (:i, 'PARTNER', :i);\n"
                      "    i = i + 1;\n"
                      "  end\n"
                      "end^\n"
                      "set term ;^\n")
                      .arg(count));
    }
};

TEST_F(Journal, IdentifierChangesGoToTheListOfTheCurrentSource) {
    dm.CreateIdChangeLists(2);
    dm.CurrentSource = [] { return 1; };
    dm.AddIdChange("PARTNER", "12", "4711");
    dm.AddIdChange("PARTNER", "12", "4711");
    EXPECT_TRUE(dm.IdChangeLists[0].isEmpty());
    EXPECT_EQ(dm.IdChangeLists[1], (QStringList{"PARTNER|12|4711", "PARTNER|12|4711"}));
}

TEST_F(Journal, TwoThousandFiveHundredChangesCommitEveryThousandAndApplyEveryLine) {
    addMainJournal(2500);
    dstScript("insert into ZURNAL (ID_ZURNAL, TABULKA, ID_ZAZNAM) values (9999, 'PACIENT', 1);"
              "set term ^;\n"
              "create trigger ZURNAL_TX for ZURNAL before update as begin new.POZNAMKA = "
              "current_transaction; end^\n"
              "set term ;^\n");
    dm.CreateIdChangeLists(2);
    dm.CurrentSource = [] { return 1; };
    for (int i = 1; i <= 2500; ++i)
        dm.AddIdChange("PARTNER", QString::number(i), QString::number(100000 + i));

    dm.ApplyIdChangesToJournal();

    EXPECT_FALSE(dm.IBTransactionDst.active()); // ended with a plain commit
    EXPECT_EQ(dst("select count(*) from ZURNAL where TABULKA = 'PARTNER' and ID_ZAZNAM = ID_ZURNAL + 100000")
                  .toInt(),
              2500);
    EXPECT_EQ(dst("select ID_ZAZNAM from ZURNAL where TABULKA = 'PACIENT'").toInt(), 1);
    EXPECT_EQ(runLengths(dstRows("select POZNAMKA from ZURNAL where TABULKA = 'PARTNER' order by ID_ZURNAL")),
              (QList<int>{1000, 1000, 500}));
}

// The changes of a table are one mapping: the row naming partner 1 moves to 5 and stays there, though
// another row moved from 5 to 9; a key without a change asks the noted keys; a list with a line that is
// not a change moves nothing.
TEST_F(Journal, TheChangesOfATableMoveEachRowOnceByOneMapping) {
    addMainJournal(6);
    dstScript("update ZURNAL set ID_ZAZNAM = 5 where ID_ZURNAL = 5;"
              "update ZURNAL set TABULKA = 'PACIENT' where ID_ZURNAL = 6;");
    dm.CreateIdChangeLists(1);
    for (const char* line : {"PARTNER|1|5", "PARTNER|5|7", "PARTNER|5|9", "PARTNER|3|30", "PACIENT|5|50"}) {
        QString rest = line, table, oldId;
        TDMKombrix::CutToken(rest, '|', table);
        TDMKombrix::CutToken(rest, '|', oldId);
        dm.AddIdChange(table, oldId, rest);
    }
    QStringList asked;
    dm.ApplyIdChangesToJournal([&](const QString& table, qint64 key) -> std::optional<qint64> {
        asked << table + '|' + QString::number(key);
        return key == 4 ? std::optional<qint64>(40) : std::nullopt;
    });
    EXPECT_FALSE(dm.IBTransactionDst.active());
    EXPECT_EQ(dstRows("select ID_ZAZNAM from ZURNAL order by ID_ZURNAL"),
              (QStringList{"5", "2", "30", "40", "9", "6"}));
    EXPECT_EQ(asked, (QStringList{"PARTNER|2", "PARTNER|4", "PACIENT|6"}));

    dm.AddIdChange("PARTNER", "2", "x");
    EXPECT_THROW(dm.ApplyIdChangesToJournal(), fb::Error);
    EXPECT_EQ(dstRows("select ID_ZAZNAM from ZURNAL order by ID_ZURNAL"),
              (QStringList{"5", "2", "30", "40", "9", "6"}));
}

TEST_F(Journal, TrimmingDropsTheMergesRowsAndOptionallyTheOldOnes) {
    const QDateTime now = QDateTime::currentDateTime();
    const auto day = [&](int back, const char* time) {
        return QStringLiteral("'%1 %2'").arg(now.date().addDays(-back).toString("dd.MM.yyyy"), time);
    };
    srcScript(QStringLiteral("insert into ZURNAL (ID_ZURNAL, DATUM) values (1, %1);"
                             "insert into ZURNAL (ID_ZURNAL, DATUM) values (2, %2);"
                             "insert into ZURNAL (ID_ZURNAL, DATUM) values (3, %3);"
                             "insert into ZURNAL (ID_ZURNAL, DATUM) values (4, %4);"
                             "insert into ZURNAL (ID_ZURNAL, DATUM) values (5, %1);")
                  .arg(day(0, "08:00"), day(60, "00:00"), day(61, "23:59"), day(400, "12:00")));
    const auto ids = [&] {
        QStringList list;
        for (int id = 1; id <= 5; ++id)
            if (src(QStringLiteral("select count(*) from ZURNAL where ID_ZURNAL = %1").arg(id)).toInt() == 1)
                list << QString::number(id);
        return list;
    };

    dm.TrimSrcJournal(4, 60);
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3", "4"}));
    dm.KeepRecentJournalOnly = [] { return true; };
    dm.TrimSrcJournal(4, 60);
    EXPECT_EQ(ids(), (QStringList{"1", "2"}));
    dm.KeepRecentJournalOnly = [] { return false; };
    dm.TrimSrcJournal(0, 60);
    EXPECT_TRUE(ids().isEmpty());
}

TEST_F(Journal, PatientStatusesAreWrittenUntilALineFails) {
    dstScript("insert into PACIENT (ID_PACIENT) values (1);"
              "insert into PACIENT (ID_PACIENT) values (2);");
    dm.ApplyPatientStatuses({"1|5", "2| 6"});
    EXPECT_EQ(dstRows("select ID_TABLE_STATUS from PACIENT order by ID_PACIENT"), (QStringList{"5", "6"}));
    EXPECT_THROW(dm.ApplyPatientStatuses({"1|7", "x|8", "2|9"}), fb::Error);
    EXPECT_EQ(dstRows("select ID_TABLE_STATUS from PACIENT order by ID_PACIENT"), (QStringList{"7", "6"}));
}

} // namespace
