#include "TFrmKombrixMain.h"

#include "CopyAnimation.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

QWidget* TFrmKombrixMain::BuildFinishPage() {
    auto* page = new QWidget;
    MakeHeading(page, "Dokončení sehrávání dat", 8);
    MakeText(page,
             "Na závěr program překopíruje do adresáře odkud bylo provedeno sehrání dat všechny potřebné "
             "soubory a připraví data pro další použití.",
             QRect(kPageMargin, 34, kTextWidth, 48));

    AnimateFinish = new TCopyAnimation(page);
    AnimateFinish->setGeometry((kPageWidth - 272) / 2, 84, 272, 60);

    L_Station = new QLabel(page);
    L_Station->setObjectName("L_Station");
    QFont bold = L_Station->font();
    bold.setBold(true);
    L_Station->setFont(bold);
    L_Station->setGeometry(kPageMargin, 150, kTextWidth, 18);
    L_FinishProgress = new QLabel(page);
    L_FinishProgress->setObjectName("L_FinishProgress");
    L_FinishProgress->setGeometry(kPageMargin, 170, kTextWidth, 18);
    PB_Finish = new QProgressBar(page);
    PB_Finish->setObjectName("PB_Finish");
    PB_Finish->setGeometry(kPageMargin, 190, kTextWidth, 18);
    PB_Finish->setTextVisible(false);
    PB_Finish->setValue(0);

    CB_PonechatData = new QCheckBox("&Uschovat data ostatních počítačů", page);
    CB_PonechatData->setObjectName("CB_PonechatData");
    CB_PonechatData->setGeometry(kPageMargin, 218, kTextWidth, 20);

    GB_Zurnal = new QGroupBox("Historie změn (Žurnál) do sehrané databáze", page);
    GB_Zurnal->setGeometry(kPageMargin, 248, kTextWidth, 92);
    CB_KopieZurnal = new QCheckBox("Kopírovat", GB_Zurnal);
    CB_KopieZurnal->setObjectName("CB_KopieZurnal");
    CB_KopieZurnal->setGeometry(12, 24, 200, 20);
    CB_KopieZurnal->setChecked(true);
    CB_VerifyZaloha = new QCheckBox("Pouze změny za posledních", GB_Zurnal);
    CB_VerifyZaloha->setObjectName("CB_VerifyZaloha");
    CB_VerifyZaloha->setGeometry(12, 54, 200, 20);
    CB_VerifyZaloha->setChecked(true);
    ME_DnyZurnal = new QLineEdit(GB_Zurnal);
    ME_DnyZurnal->setObjectName("ME_DnyZurnal");
    ME_DnyZurnal->setInputMask("99");
    ME_DnyZurnal->setText("60");
    ME_DnyZurnal->setGeometry(214, 53, 32, 22);
    L_Dni = new QLabel("dní", GB_Zurnal);
    L_Dni->setGeometry(252, 54, 40, 20);

    connect(CB_KopieZurnal, &QCheckBox::clicked, this, [this](bool copy) {
        CB_VerifyZaloha->setEnabled(copy);
        ME_DnyZurnal->setEnabled(copy);
        L_Dni->setEnabled(copy);
    });
    return page;
}

QWidget* TFrmKombrixMain::BuildDonePage() {
    auto* page = new QWidget;
    MakeHeading(page, "Sehrávání dat bylo úspěšně dokončeno", 8);
    return page;
}

void TFrmKombrixMain::SetFinishProgress(int position, int maximum, const QString& text) {
    L_FinishProgress->setText(QString("%1 (%2 z %3)").arg(text).arg(position).arg(maximum));
    L_FinishProgress->repaint();
    if (PB_Finish->maximum() != maximum)
        PB_Finish->setMaximum(maximum);
    PB_Finish->setValue(position);
}
