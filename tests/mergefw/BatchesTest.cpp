#include "MergeFixture.h"

namespace {

class Batches : public MergeFixture {
protected:
    // Documents with keys 3, 6, 9, ...; every tenth one unmarked.
    void addDocuments(int count) {
        srcScript(
            QStringLiteral(
                "set term ^;\n"
                "execute block as declare i integer = 1; begin\n"
                "  while (i <= %1) do begin\n"
                "    insert into DOKLAD (ID_DOKLAD, ST) values (:i * 3, iif(mod(:i, 10) = 0, null, 'U'));\n"
                "    i = i + 1;\n"
                "  end\n"
                "end^\n"
                "set term ;^\n")
                .arg(count));
    }
    int marked(int lower, int upper) {
        return src(QStringLiteral(
                       "select count(*) from DOKLAD where ST is not null and ID_DOKLAD between %1 and %2")
                       .arg(lower)
                       .arg(upper))
            .toInt();
    }
};

TEST_F(Batches, MarkedRowsAreReadInPortionsOfBatchSizeWithAnEmptyLastBatch) {
    addDocuments(2000); // 1800 marked
    dm.BatchSize = 900;
    EXPECT_EQ(dm.BeginBatches("DOKLAD", true), 3);
    EXPECT_EQ(dm.BatchRecordCount, 1800);
    int lower = -1, upper = -1;
    dm.NextBatch("ID_DOKLAD", 1, lower, upper);
    EXPECT_EQ(lower, 3);
    EXPECT_EQ(upper, 999 * 3);
    EXPECT_EQ(marked(lower, upper), 900);
    dm.NextBatch("ID_DOKLAD", 2, lower, upper);
    EXPECT_EQ(lower, 1001 * 3);
    EXPECT_EQ(upper, 1999 * 3);
    EXPECT_EQ(marked(lower, upper), 900);
    dm.NextBatch("ID_DOKLAD", 3, lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(dm.BatchNo, 3);

    dm.ResetBatches();
    EXPECT_TRUE(dm.BatchTable.isEmpty());
    EXPECT_EQ(dm.BatchRecordCount, 0);
    EXPECT_EQ(dm.BatchNo, 1);
    EXPECT_EQ(dm.BatchLastId, 0);

    // Without the mark every row counts.
    EXPECT_EQ(dm.BeginBatches("DOKLAD", false), 3);
    dm.NextBatch("ID_DOKLAD", 1, lower, upper);
    EXPECT_EQ(upper, 900 * 3);
    dm.NextBatch("ID_DOKLAD", 2, lower, upper);
    EXPECT_EQ(lower, 901 * 3);
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST_F(Batches, AFailedCountWarnsAndGivesOneBatch) {
    addDocuments(10);
    dm.BatchSize = 0; // "CommitAfter" = 0
    EXPECT_EQ(dm.BeginBatches("DOKLAD", true), 1);
    EXPECT_EQ(prompt.messages, QStringList{"Nepodařilo se zjistit počet zdrojových záznamů!"});
    dm.BatchSize = 900;
    EXPECT_EQ(dm.BeginBatches("NEEXISTUJE", false), 1);
    EXPECT_EQ(prompt.messages.size(), 2);
}

TEST_F(Batches, DocumentCyclesSplitTheMarkedDocumentsIntoKeyRanges) {
    EXPECT_EQ(dm.CycleLowerId(), 0);
    EXPECT_EQ(dm.CycleUpperId(), 0);
    addDocuments(1111); // 1000 marked
    dm.BatchSize = 900;
    dm.PlanDocumentCycles(3);
    EXPECT_TRUE(dm.CyclesPlanned);
    ASSERT_EQ(dm.CycleLowerIds.size(), 3);
    QList<int> sizes;
    for (dm.CycleIndex = 0; dm.CycleIndex < 3; ++dm.CycleIndex)
        sizes << marked(dm.CycleLowerId(), dm.CycleUpperId());
    EXPECT_EQ(sizes, (QList<int>{334, 334, 332}));
    EXPECT_EQ(dm.CycleLowerIds[1], dm.CycleUpperIds[0] + 3);
    // The batch settings are as they were.
    EXPECT_EQ(dm.BatchSize, 900);
    EXPECT_TRUE(dm.BatchTable.isEmpty());
    EXPECT_EQ(dm.BatchNo, 1);
}

} // namespace
