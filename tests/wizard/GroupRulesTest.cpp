// The dependencies between the table-group check boxes of page 1.
#include "WizardFixture.h"

#include <QCheckBox>
#include <QStackedWidget>
#include <QTest>

namespace {

// Each box as 1 (checked) or 0, followed by e (enabled) or d, in the order Základ, Doplněk partnera,
// Doplněk pacienta, Karty, Doklady, Uzávěrky, Číselníky.
std::string Boxes(const TFrmKombrixMain& w) {
    std::string text;
    for (const QCheckBox* box : {w.CB_Zaklad, w.CB_ExPartner, w.CB_ExPacient, w.CB_Karty, w.CB_Doklady,
                                 w.CB_Uzaverky, w.CB_Ciselniky}) {
        if (!text.empty())
            text += ' ';
        text += box->isChecked() ? '1' : '0';
        text += box->isEnabled() ? 'e' : 'd';
    }
    return text;
}

using GroupRulesTest = WizardFixture;

TEST_F(GroupRulesTest, ClickingAGroupAppliesItsRules) {
    auto w = Open();
    w->Notebook->setCurrentIndex(TFrmKombrixMain::PageGroups);
    auto click = [](QCheckBox* box) { ClickBox(box); };
    EXPECT_EQ(Boxes(*w), "1e 1e 1e 1e 1e 1e 1e");

    click(w->CB_Doklady);
    EXPECT_EQ(Boxes(*w), "1e 1e 1e 1e 0e 1d 1e");
    click(w->CB_Doklady);
    EXPECT_EQ(Boxes(*w), "1e 1e 1e 1e 1e 1e 1e");

    click(w->CB_Karty);
    EXPECT_EQ(Boxes(*w), "1e 1e 1e 0e 0d 1d 1e");
    click(w->CB_Karty);
    EXPECT_EQ(Boxes(*w), "1e 1e 1e 1e 0e 1d 1e");

    click(w->CB_Zaklad);
    EXPECT_EQ(Boxes(*w), "0e 0d 0d 0d 0d 0d 1e");
    click(w->CB_Zaklad);
    EXPECT_EQ(Boxes(*w), "1e 0e 0e 0e 0d 0d 1e");

    click(w->CB_Ciselniky);
    EXPECT_EQ(Boxes(*w), "1e 0e 0e 0e 0d 0d 0e");
}

} // namespace
