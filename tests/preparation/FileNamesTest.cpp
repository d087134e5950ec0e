#include "JobTestSupport.h"
#include "SourcePreparation.h"
#include "UniqueFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(UniqueFileName, CountsUpTheNumberAfterTheLastUnderscoreAndKeepsTheLastExtension) {
    TestDir dir;
    const auto taken = [&](const QString& name) {
        const QString path = dir.file(name);
        writeFile(path, "x");
        return path;
    };
    EXPECT_EQ(UniqueFileName(dir.file("volny.fbk")), dir.file("volny.fbk"));
    EXPECT_EQ(UniqueFileName(taken("zal.fbk")), dir.file("zal_1.fbk"));
    taken("zal_1.fbk");
    EXPECT_EQ(UniqueFileName(dir.file("zal.fbk")), dir.file("zal_2.fbk"));
    EXPECT_EQ(UniqueFileName(taken("moje_data.fbk")), dir.file("moje_data_1.fbk"));
    taken("moje_data_1.fbk");
    EXPECT_EQ(UniqueFileName(dir.file("moje_data.fbk")), dir.file("moje_data_2.fbk"));
    EXPECT_EQ(UniqueFileName(taken("a.tar.gz")), dir.file("a_1.gz"));
    EXPECT_EQ(UniqueFileName(taken("bez_pripony")), dir.file("bez_pripony_1"));
}

TEST(WorkingName, ComesFromTheLowerCasedFileNameOfABackup) {
    const struct {
        const char* source;
        const char* workingName;
    } cases[] = {
        {"/zaloha/Pocitac2.FBK", "pocitac2.fdb"},
        {"/zaloha/Pocitac2.gbk", "pocitac2.gdb"},
        {"/MAINDATA/x_1.fbk", "x_1.fdb"},
        // The path contains ".gbk", but the file name does not: nothing is replaced.
        {"/d/zal.gbk/pc.fbk", "pc.fbk"},
        {"/data/kalmor.fdb", ""},
        {"/data/pocitac", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSourcePreparation::WorkingName(c.source), c.workingName) << c.source;
}

} // namespace
