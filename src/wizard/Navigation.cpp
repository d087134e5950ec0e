#include "TFrmKombrixMain.h"

#include "IndicatorPanel.h"
#include "WizardStepEvent.h"
#include "platform/Prompt.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

const QString TFrmKombrixMain::StornoQuestion =
    "Přerušením sehrávání dat v této fázi, Vám mohou nastat nepředvídatelné těžkosti s dalším chodem "
    "programu.Chcete opravdu nyní sehrávání přerušit?";

namespace {

using Colors = std::array<QColor, TIndicatorPanel::SquareCount - 1>;

// The colours of P1 to P4 on each page; P5 is lime on page 4 and red on page 5, unchanged elsewhere.
Colors indicatorColors(int page) {
    const QColor& L = TIndicatorPanel::Lime;
    const QColor& G = TIndicatorPanel::Green;
    const QColor& R = TIndicatorPanel::Red;
    switch (page) {
    case TFrmKombrixMain::PageSources:
        return {L, R, R, R};
    case TFrmKombrixMain::PageGroups:
        return {G, L, R, R};
    case TFrmKombrixMain::PageStart:
        return {G, G, L, R};
    case TFrmKombrixMain::PageResult:
        return {R, R, R, L};
    default:
        return {R, R, R, R};
    }
}

} // namespace

int TFrmKombrixMain::Page() const {
    return Notebook->currentIndex();
}

void TFrmKombrixMain::Btn_NextClick() {
    if (Page() == PageResult && CurrentSource < StationIds.size() - 1) {
        ++CurrentSource;
        Notebook->setCurrentIndex(PageStart);
        Btn_Next->hide();
        Btn_Start->show();
        Btn_Start->setEnabled(true);
        Btn_Finally->hide();
        if (Unattended)
            PostContinue(TWizardStepEvent::PressStart);
        return;
    }
    if (Page() == PageSources && !PrepareSources())
        return;
    Notebook->setCurrentIndex(Page() + 1);
    ApplyPageButtonRules();
    Btn_Finally->setVisible(Page() == PageFinish);
    if (Unattended && Page() == PageFinish)
        PostContinue(TWizardStepEvent::PressFinally);
}

void TFrmKombrixMain::Btn_PrevClick() {
    Notebook->setCurrentIndex(Page() - 1);
    ApplyPageButtonRules();
}

void TFrmKombrixMain::GoBackTo(int page) {
    Notebook->setCurrentIndex(page);
    ApplyPageButtonRules();
}

void TFrmKombrixMain::ApplyPageButtonRules() {
    const int page = Page();
    Btn_Next->setVisible(page < PageStart);
    Btn_Start->setVisible(page == PageStart);
    Btn_Start->setEnabled(page == PageStart);
    if (page < PageStart)
        Timer->start();
    else
        Timer->stop();
}

bool TFrmKombrixMain::PageValid() const {
    switch (Page()) {
    case PageSources:
        return SourcesValid();
    case PageGroups:
        return GroupsValid();
    default:
        return true;
    }
}

void TFrmKombrixMain::TimerTimer() {
    const bool valid = PageValid();
    Btn_Prev->setEnabled(Page() > PageSources);
    Btn_Next->setEnabled(Page() < PageDone && valid && !Busy);
}

void TFrmKombrixMain::NotebookPageChanged() {
    SetIndicators(Page());
    if (Page() == PageStart)
        EnterStartPage();
}

void TFrmKombrixMain::SetIndicators(int page) {
    const Colors colors = indicatorColors(page);
    for (std::size_t square = 0; square < colors.size(); ++square)
        Indicators->SetSquareColor(int(square), colors[square]);
    if (page == PageFinish)
        Indicators->SetSquareColor(4, TIndicatorPanel::Lime);
    else if (page == PageDone)
        Indicators->SetSquareColor(4, TIndicatorPanel::Red);
}

void TFrmKombrixMain::Btn_StornoClick() {
    if ((Page() == PageResult || Page() == PageFinish) && !UserPrompt.askYesNo(StornoQuestion))
        return;
    ModalResult = TModalResult::Cancel;
    close();
}

void TFrmKombrixMain::Btn_OKClick() {
    ModalResult = TModalResult::Ok;
    close();
}
