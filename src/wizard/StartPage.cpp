#include "TFrmKombrixMain.h"

#include "CopyAnimation.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

QWidget* TFrmKombrixMain::BuildStartPage() {
    auto* page = new QWidget;
    L_StartHeading = MakeIntro(
        page, "Start sehrávání dat pro ''",
        "Nyní by měl být program připraven pro sehrání dat. Pokud jste si jisti, že všechna nastavení jsou v "
        "pořádku stiskněte tlačítko \"Start\". V opačném případě ještě nastavení překontrolujte.",
        60);
    AnimateStart = new TCopyAnimation(page);
    AnimateStart->setGeometry((kPageWidth - 272) / 2, 100, 272, 60);
    L_Step = MakeLine(page, "L_Step", {}, 176);
    PB_Steps = MakeBar(page, "PB_Steps", 196);
    PB_Rows = MakeBar(page, "PB_Rows", 222);
    L_Rows = MakeLine(page, "L_Rows", "0 z 0", 242);
    L_Rows->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CB_AutoChange = MakeCheckBox(page, "CB_AutoChange", "&Změny provádět automaticky",
                                 QRect(kPageMargin, 300, kTextWidth, 20), true);
    CB_Automat = MakeCheckBox(page, "CB_Automat", "Automatiky pokračovat s daty dalších počítačů",
                              QRect(kPageMargin, 324, kTextWidth, 20), false);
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
    // Shown a few times a second and at a table's first and last record, and painted with the next events,
    // which the merge lets through every few milliseconds: a progress bar repaints itself at once for a new
    // value, and showing every record cost the merge more than some of its tables.
    constexpr qint64 kShownEveryMs = 50;
    const bool edge = current == 0 || current + 1 >= total;
    if (!edge && rowsShown_.isValid() && rowsShown_.elapsed() < kShownEveryMs)
        return;
    rowsShown_.start();
    L_Rows->setText(QString("%1 z %2").arg(current).arg(total));
    L_Rows->update();
    if (PB_Rows->maximum() != total)
        PB_Rows->setMaximum(total);
    PB_Rows->setValue(current);
}
