#include "TFrmKombrixMain.h"

#include "PageWidgets.h"

#include <QCheckBox>
#include <QLabel>

namespace {

constexpr int kDescriptionIndent = 20;

// A group check box with its description in small grey text below; returns the top of what follows.
int addGroup(QWidget* page, QCheckBox*& box, const char* name, const QString& caption,
             const QString& description, int left, int top) {
    box = new QCheckBox(caption, page);
    box->setObjectName(name);
    box->setGeometry(left, top, kPageWidth - left - kPageMargin, 18);
    top += 18;
    if (description.isEmpty())
        return top + 4;
    const QRect area(left + kDescriptionIndent, top, kPageWidth - left - kDescriptionIndent - kPageMargin, 0);
    QLabel* label = MakeText(page, description, area);
    QFont font = label->font();
    font.setPointSize(7);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(64, 64, 64));
    label->setPalette(palette);
    const int height = label->heightForWidth(area.width());
    label->setGeometry(area.left(), area.top(), area.width(), height);
    return top + height + 6;
}

} // namespace

QWidget* TFrmKombrixMain::BuildGroupsPage() {
    auto* page = new QWidget;
    MakeHeading(page, "Sehrát tyto tabulky", 8);
    int top = 36;
    top = addGroup(page, CB_Zaklad, "CB_Zaklad", "&Základ",
                   "Partner, pacient, psč, farma, katastr, pohlaví, typ ustájení, druh, plemeno, vakcinace, "
                   "vyšetření trusu, odčervení, případ, denní záznam, diagnóza, hodnocení",
                   kPageMargin, top);
    top =
        addGroup(page, CB_ExPartner, "CB_ExPartner", "Doplněk p&artnera", "Banka, kontakt", kPageMargin, top);
    top = addGroup(page, CB_ExPacient, "CB_ExPacient", "D&oplněk pacienta",
                   "Trias, recepty, vyšetření - vzteklina, novotvary mléčné žlázy, histologické vyšetření, "
                   "revers, přiložené dokumenty, laboratorní výsledky",
                   kPageMargin, top);
    top = addGroup(page, CB_Karty, "CB_Karty", "Karty / &Skladové karty",
                   "Karta, měrná jednotka, ceník, sklad", kPageMargin, top);
    top = addGroup(page, CB_Doklady, "CB_Doklady", "Do&klady",
                   "Doklad, položka dokladu, pohledávka, kniha jízd", kPageMargin, top);
    top =
        addGroup(page, CB_Uzaverky, "CB_Uzaverky", "Uzavřít skladové výdejky dle poslední skladové uzávěrky",
                 {}, kPageMargin + kDescriptionIndent, top - 2);
    addGroup(page, CB_Ciselniky, "CB_Ciselniky", "Čís&elníky", "Fráze, receptář, šablony výkonů, text",
             kPageMargin, top);
    for (QCheckBox* box :
         {CB_Zaklad, CB_ExPartner, CB_ExPacient, CB_Karty, CB_Doklady, CB_Uzaverky, CB_Ciselniky})
        box->setChecked(true);

    connect(CB_Zaklad, &QCheckBox::clicked, this, &TFrmKombrixMain::ZakladRules);
    connect(CB_Karty, &QCheckBox::clicked, this, &TFrmKombrixMain::KartyRules);
    connect(CB_Doklady, &QCheckBox::clicked, this, &TFrmKombrixMain::DokladyRules);
    return page;
}

void TFrmKombrixMain::ZakladRules() {
    const bool zaklad = CB_Zaklad->isChecked();
    if (!zaklad) {
        for (QCheckBox* box : {CB_ExPartner, CB_ExPacient, CB_Karty, CB_Doklady, CB_Uzaverky})
            box->setChecked(false);
    }
    CB_ExPartner->setEnabled(zaklad);
    CB_ExPacient->setEnabled(zaklad);
    CB_Karty->setEnabled(zaklad);
    CB_Doklady->setEnabled(zaklad && CB_Karty->isChecked());
    CB_Uzaverky->setEnabled(CB_Doklady->isChecked() && CB_Doklady->isEnabled());
}

void TFrmKombrixMain::KartyRules() {
    if (!CB_Karty->isChecked())
        CB_Doklady->setChecked(false);
    CB_Doklady->setEnabled(CB_Karty->isChecked());
    CB_Uzaverky->setEnabled(CB_Doklady->isChecked() && CB_Doklady->isEnabled());
}

void TFrmKombrixMain::DokladyRules() {
    CB_Uzaverky->setEnabled(CB_Doklady->isChecked());
}

int TFrmKombrixMain::ComputeStepTotal() const {
    // The steps the engine reports for each group, plus those that belong to no group.
    const std::pair<const QCheckBox*, int> weights[] = {
        {CB_Zaklad, 21},  {CB_ExPartner, 3}, {CB_ExPacient, 17}, {CB_Karty, 6},
        {CB_Doklady, 11}, {CB_Uzaverky, 0},  {CB_Ciselniky, 12}};
    int total = 7;
    for (const auto& [box, weight] : weights) {
        if (box->isChecked())
            total += weight;
    }
    return total;
}

bool TFrmKombrixMain::GroupsValid() const {
    for (const QCheckBox* box : {CB_Zaklad, CB_ExPartner, CB_ExPacient, CB_Karty, CB_Doklady, CB_Ciselniky}) {
        if (box->isChecked())
            return true;
    }
    return false;
}
