// What the wizard keeps in the settings store: its root, the user's choices, the window placement and
// the progress marks.
#include "WizardFixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using StoredStateTest = WizardFixture;

TEST_F(StoredStateTest, EverythingGoesUnderOxlundWhenThatRootExists) {
    Open()->WriteLevel(1);
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "Wizard/Level"), "1");

    Store("Oxlund", "Kalmor 2006", "Config/DataPathNew", "/oxlund/Data");
    auto w = Open();
    EXPECT_EQ(w->RegistryRoot, "Oxlund");
    EXPECT_EQ(w->Settings.Path, "/oxlund/Data");
    w->WriteLevel(2);
    w->Btn_OKClick();
    EXPECT_EQ(Stored("Oxlund", "Kalmor", "Wizard/Level"), "2");
    EXPECT_EQ(Stored("Oxlund", "Kalmor", "LastValues/Path"), "");
    EXPECT_FALSE(Stored("Oxlund", "Kalmor", "Wizard/Placement").isEmpty());
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "Wizard/Level"), "1");
}

TEST_F(StoredStateTest, ProgressMarks) {
    auto w = Open();
    w->WriteLevel(4);
    w->WriteLastHarmonised(QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9)));
    w->WriteLastOK(QDate(2026, 3, 8));
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "Wizard/Level"), "4");
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "Wizard/LastHarmonised"), "07.03.2026 08:05:09");
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "Wizard/LastOK"), "08.03.2026");
    w->WriteLastHarmonised({});
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "Wizard/LastHarmonised"), "");
}

TEST_F(StoredStateTest, AThreeRowGridComesBackAfterOk) {
    auto w = Open();
    w->SG_DataPaths->SetRows({{"Ordinace", "/m/ord.zip"}, {"Sklad", "/m/sklad.fbk"}, {"Terén", "/m/t.gbk"}});
    w->Btn_OKClick();
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "LastValues/Path"),
              "Ordinace|/m/ord.zip;Sklad|/m/sklad.fbk;Terén|/m/t.gbk");

    w = Open();
    EXPECT_EQ(
        w->SG_DataPaths->Rows(),
        (QList<SourceRow>{{"Ordinace", "/m/ord.zip"}, {"Sklad", "/m/sklad.fbk"}, {"Terén", "/m/t.gbk"}}));
}

TEST_F(StoredStateTest, ChoicesAreStoredOnlyAfterOkButPlacementOnEveryClose) {
    auto w = Open();
    w->SG_DataPaths->SetRows({{"Ordinace", "/m/ord.zip"}});
    w->move(40, 30);
    w->Btn_StornoClick();
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "LastValues/Path"), "");
    EXPECT_FALSE(Stored("Tesmar", "Kalmor", "Wizard/Placement").isEmpty());

    w = Open();
    EXPECT_EQ(w->SG_DataPaths->Rows(), (QList<SourceRow>{{"Počítač 2", ""}}));
    EXPECT_EQ(w->pos(), QPoint(40, 30));
}

TEST_F(StoredStateTest, CheckBoxesComeBackWithTheirRulesApplied) {
    auto w = Open();
    w->CB_Karty->setChecked(false);
    w->CB_AutoChange->setChecked(false);
    w->CB_PonechatData->setChecked(false);
    w->Btn_OKClick();
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "LastValues/CB_Karty.Checked"), "0");
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "LastValues/CB_Zaklad.Checked"), "1");
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "LastValues/CB_AutoChange.Checked"), "0");
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "VerifyZaloha/CB_VerifyZaloha.Checked"), "1");
    EXPECT_EQ(Stored("Tesmar", "Kalmor", "PonechatData/CB_PonechatData.Checked"), "0");

    w = Open();
    EXPECT_FALSE(w->CB_Karty->isChecked());
    EXPECT_FALSE(w->CB_Doklady->isChecked()); // unchecked with Karty
    EXPECT_FALSE(w->CB_Doklady->isEnabled());
    EXPECT_FALSE(w->CB_Uzaverky->isEnabled());
    EXPECT_FALSE(w->CB_AutoChange->isChecked());
    EXPECT_FALSE(w->CB_PonechatData->isChecked());
    EXPECT_TRUE(w->CB_VerifyZaloha->isChecked());

    Store("Tesmar", "Kalmor", "LastValues/CB_Zaklad.Checked", "0");
    w = Open();
    for (QCheckBox* box : {w->CB_ExPartner, w->CB_ExPacient, w->CB_Karty, w->CB_Doklady, w->CB_Uzaverky})
        EXPECT_FALSE(box->isChecked() || box->isEnabled()) << box->objectName().toStdString();
    EXPECT_TRUE(w->CB_Ciselniky->isChecked());
}

TEST(SourceRowsText, DecodesTheStoredGrid) {
    const struct {
        QString text;
        QList<SourceRow> rows;
    } cases[] = {
        {"", {{"Počítač 2", ""}}},
        {"/m/pc2.fbk", {{"Počítač 2", "/m/pc2.fbk"}}},
        {"A|/a.zip;B|/b.fbk", {{"A", "/a.zip"}, {"B", "/b.fbk"}}},
        {"A|/a.zip;;B|/b.fbk", {{"A", "/a.zip"}}},
        {"A|/a.zip;", {{"A", "/a.zip"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeSourceRows(c.text), c.rows) << c.text.toStdString();
}

TEST(SourceRowsText, EncodesOnlyCompleteRows) {
    EXPECT_EQ(EncodeSourceRows({{"A", "/a.zip"}, {"", "/x.fbk"}, {"C", ""}, {"B", "/b.fbk"}}),
              "A|/a.zip;B|/b.fbk");
    EXPECT_EQ(EncodeSourceRows({{"C", ""}}), "");
}

} // namespace
