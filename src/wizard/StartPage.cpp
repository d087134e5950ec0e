#include "TFrmKombrixMain.h"

#include "CopyAnimation.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

QWidget* TFrmKombrixMain::BuildStartPage() {
    auto* page = new QWidget;
    L_StartHeading = MakeHeading(page, "Start sehrávání dat pro ''", 8);
    MakeText(page,
             "Nyní by měl být program připraven pro sehrání dat. Pokud jste si jisti, že všechna nastavení "
             "jsou v pořádku stiskněte tlačítko \"Start\". V opačném případě ještě nastavení překontrolujte.",
             QRect(kPageMargin, 34, kTextWidth, 60));

    AnimateStart = new TCopyAnimation(page);
    AnimateStart->setGeometry((kPageWidth - 272) / 2, 100, 272, 60);

    L_Step = new QLabel(page);
    L_Step->setObjectName("L_Step");
    L_Step->setGeometry(kPageMargin, 176, kTextWidth, 18);
    PB_Steps = new QProgressBar(page);
    PB_Steps->setObjectName("PB_Steps");
    PB_Steps->setGeometry(kPageMargin, 196, kTextWidth, 18);
    PB_Steps->setTextVisible(false);
    PB_Rows = new QProgressBar(page);
    PB_Rows->setObjectName("PB_Rows");
    PB_Rows->setGeometry(kPageMargin, 222, kTextWidth, 18);
    PB_Rows->setTextVisible(false);
    PB_Rows->setValue(0);
    L_Rows = new QLabel("0 z 0", page);
    L_Rows->setObjectName("L_Rows");
    L_Rows->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Rows->setGeometry(kPageMargin, 242, kTextWidth, 18);

    CB_AutoChange = new QCheckBox("&Změny provádět automaticky", page);
    CB_AutoChange->setObjectName("CB_AutoChange");
    CB_AutoChange->setGeometry(kPageMargin, 300, kTextWidth, 20);
    CB_AutoChange->setChecked(true);
    CB_Automat = new QCheckBox("Automatiky pokračovat s daty dalších počítačů", page);
    CB_Automat->setObjectName("CB_Automat");
    CB_Automat->setGeometry(kPageMargin, 324, kTextWidth, 20);
    return page;
}

void TFrmKombrixMain::EnterStartPage() {
    StepTotal = ComputeStepTotal();
    PB_Steps->setMaximum(StepTotal);
    PB_Steps->setValue(0);
    CB_AutoChange->setEnabled(true);
    const QString station = StationIds.value(CurrentSource);
    L_StartHeading->setText(QString("Start sehrávání dat pro '%1'").arg(station));
    L_ResultHeading->setText(QString("Výsledek sehrání dat pro '%1'").arg(station));
}

void TFrmKombrixMain::StepHandler(int, int, const QString& caption) {
    L_Step->setText(caption);
    L_Step->repaint();
    PB_Steps->setValue(PB_Steps->value() + 1);
}

void TFrmKombrixMain::RowHandler(int current, int total, const QString&) {
    L_Rows->setText(QString("%1 z %2").arg(current).arg(total));
    L_Rows->repaint();
    if (PB_Rows->maximum() != total)
        PB_Rows->setMaximum(total);
    PB_Rows->setValue(current);
}
