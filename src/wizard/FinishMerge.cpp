#include "TFrmKombrixMain.h"

#include "IntegerText.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

void TFrmKombrixMain::Btn_FinallyClick() {
    // A day count that is not a number is reported before anything starts, so that the user can
    // correct it and press Dokončit again.
    std::optional<int> days = 999;
    if (CB_VerifyZaloha->isChecked())
        days = ParseInteger(ME_DnyZurnal->text());
    if (!days) {
        UserPrompt.showError(ConversionErrorText(ME_DnyZurnal->text()));
        return;
    }
    Btn_Finally->setEnabled(false);
    CopyJournal = CB_KopieZurnal->isChecked();
    JournalDays = *days;
    if (!FinishMerge())
        return;
    Notebook->setCurrentIndex(PageDone);
    for (QPushButton* button : {Btn_Next, Btn_Start, Btn_Finally, Btn_Storno, Btn_Prev})
        button->hide();
    Btn_OK->show();
    WriteLastHarmonised({});
}

bool TFrmKombrixMain::FinishMerge() {
    UserPrompt.inform("Dokončení sehrávání zatím není k dispozici. Hlavní databáze nebyla změněna.");
    return false;
}
