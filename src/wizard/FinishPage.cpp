#include "TFrmKombrixMain.h"

#include "CopyAnimation.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextBrowser>

const QString TFrmKombrixMain::kFinishNote =
    "Dokončení probíhá a nelze je přerušit: hlavní databáze musí být nahrazena celá.";

QWidget* TFrmKombrixMain::BuildFinishPage() {
    auto* page = new QWidget;
    MakeIntro(
        page, "Dokončení sehrávání dat",
        "Na závěr program překopíruje do adresáře odkud bylo provedeno sehrání dat všechny potřebné soubory "
        "a připraví data pro další použití.",
        48);
    AnimateFinish = new TCopyAnimation(page);
    AnimateFinish->setGeometry((kPageWidth - 272) / 2, 84, 272, 60);
    L_Station = MakeLine(page, "L_Station", {}, 150);
    QFont bold = L_Station->font();
    bold.setBold(true);
    L_Station->setFont(bold);
    L_FinishProgress = MakeLine(page, "L_FinishProgress", {}, 170);
    PB_Finish = MakeBar(page, "PB_Finish", 190);
    CB_PonechatData = MakeCheckBox(page, "CB_PonechatData", "&Uschovat data ostatních počítačů",
                                   QRect(kPageMargin, 218, kTextWidth, 20), false);

    L_FinishNote = MakeLine(page, "L_FinishNote", kFinishNote, 346);
    L_FinishNote->hide();

    GB_Zurnal = new QGroupBox("Historie změn (Žurnál) do sehrané databáze", page);
    GB_Zurnal->setGeometry(kPageMargin, 248, kTextWidth, 92);
    CB_KopieZurnal = MakeCheckBox(GB_Zurnal, "CB_KopieZurnal", "Kopírovat", QRect(12, 24, 200, 20), true);
    CB_VerifyZaloha =
        MakeCheckBox(GB_Zurnal, "CB_VerifyZaloha", "Pouze změny za posledních", QRect(12, 54, 200, 20), true);
    ME_DnyZurnal = new QLineEdit(GB_Zurnal);
    ME_DnyZurnal->setObjectName("ME_DnyZurnal");
    ME_DnyZurnal->setInputMask("99");
    ME_DnyZurnal->setText("60");
    ME_DnyZurnal->setGeometry(214, 53, 32, 22);
    L_Dni = new QLabel("dní", GB_Zurnal);
    L_Dni->setGeometry(252, 54, 40, 20);

    // Also when the stored choice or an unattended run sets the box.
    connect(CB_KopieZurnal, &QCheckBox::toggled, this, [this](bool copy) {
        CB_VerifyZaloha->setEnabled(copy);
        ME_DnyZurnal->setEnabled(copy);
        L_Dni->setEnabled(copy);
    });
    return page;
}

QWidget* TFrmKombrixMain::BuildDonePage() {
    auto* page = new QWidget;
    MakeHeading(page, "Sehrávání dat bylo úspěšně dokončeno", 8);
    TB_Summary = new QTextBrowser(page);
    TB_Summary->setObjectName("TB_Summary");
    TB_Summary->setGeometry(kPageMargin, 34, kTextWidth, kPageHeight - 34 - 8);
    TB_Summary->setOpenLinks(false);
    return page;
}

void TFrmKombrixMain::SetFinishProgress(int position, int maximum, const QString& text) {
    L_FinishProgress->setText(QString("%1 (%2 z %3)").arg(text).arg(position).arg(maximum));
    L_FinishProgress->repaint();
    if (PB_Finish->maximum() != maximum)
        PB_Finish->setMaximum(maximum);
    PB_Finish->setValue(position);
}
