#include "mergerules/RunOrder.h"

#include <gtest/gtest.h>

namespace {

QList<int> numbers(const QVector<const TMergeStep*>& steps) {
    QList<int> result;
    for (const TMergeStep* step : steps)
        result << step->number;
    return result;
}

QList<int> range(int from, int to, QList<int> without = {}) {
    QList<int> result;
    for (int i = from; i <= to; ++i)
        if (!without.contains(i))
            result << i;
    return result;
}

TMergeGroups allGroups() {
    return {true, true, true, true, true, true};
}

TEST(RunOrder, OnlyDocumentsStillMergeTheOrganisationFirst) {
    TMergeGroups documents;
    documents.Doklady = true;
    EXPECT_EQ(numbers(StepsOfPass(documents, 200629, 0, true)),
              (QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 39, 42, 56, 58}));
}

TEST(RunOrder, TwoPassesSplitTheStepsBetweenTheFirstAndTheLast) {
    const QList<int> everyPass{39, 41, 42};
    EXPECT_EQ(numbers(StepsOfPass(allGroups(), 200629, 0, false)), range(1, 38) + everyPass);
    EXPECT_EQ(numbers(StepsOfPass(allGroups(), 200629, 1, true)), range(39, 74));
    EXPECT_EQ(numbers(StepsOfPass(allGroups(), 200629, 0, true)), range(1, 74));
}

TEST(RunOrder, TheOrthopaedicRecordNeedsItsDatabaseVersion) {
    TMergeGroups basic;
    basic.Zaklad = true;
    EXPECT_TRUE(numbers(StepsOfPass(basic, 200625, 0, true)).contains(46));
    EXPECT_FALSE(numbers(StepsOfPass(basic, 200624, 0, true)).contains(46));
}

TEST(RunOrder, ChangeMarksAreClearedOnThePassRangeOnlyWhenPassesWerePlanned) {
    struct Case {
        TStRange range;
        bool planned, last;
        QString condition;
    };
    const Case cases[] = {
        {TStRange::Whole, true, true, ""},
        {TStRange::Documents, false, true, ""},
        {TStRange::Documents, true, false, "id_doklad between 10 and 20"},
        {TStRange::Documents, true, true, "id_doklad between 10 and 20"},
        {TStRange::DocumentsOrNone, true, false, "id_doklad between 10 and 20"},
        {TStRange::DocumentsOrNone, true, true, "(id_doklad between 10 and 20) or (id_doklad = -1)"},
        {TStRange::DocumentsOrNone, false, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StCondition(c.range, c.planned, c.last, 10, 20), c.condition)
            << int(c.range) << " planned " << c.planned << " last " << c.last;
}

} // namespace
