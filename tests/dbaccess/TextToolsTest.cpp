#include "dbaccess/DMKombrix.h"

#include <gtest/gtest.h>

TEST(TextTools, CutTokenTrimsOnlyATokenFoundBeforeTheSeparator) {
    struct Case {
        QString text, token, rest;
    };
    for (const Case& c : {Case{"PARTNER|12|345", "PARTNER", "12|345"}, Case{" a |b", "a", "b"},
                          Case{" 345 ", " 345 ", ""}, Case{"|x", "", "x"}, Case{"", "", ""}}) {
        QString text = c.text, token;
        TDMKombrix::CutToken(text, '|', token);
        EXPECT_EQ(token, c.token) << c.text.toStdString();
        EXPECT_EQ(text, c.rest) << c.text.toStdString();
    }
}

TEST(TextTools, SplitTextLeavesTheLastTokenUntrimmed) {
    QStringList list{"old"};
    EXPECT_EQ(TDMKombrix::SplitText(&list, "a, b, c", ','), 3);
    EXPECT_EQ(list, QStringList({"a", "b", " c"}));
    EXPECT_EQ(TDMKombrix::SplitText(&list, "", ','), 0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(TDMKombrix::SplitText(nullptr, "a,b", ','), 0);
}

TEST(TextTools, LastCharPosIsOneBased) {
    EXPECT_EQ(TDMKombrix::LastCharPos('\\', "C:\\data\\x.fdb"), 8);
    EXPECT_EQ(TDMKombrix::LastCharPos('\\', ""), 0);
    EXPECT_EQ(TDMKombrix::LastCharPos('/', "abc"), 0);
}
