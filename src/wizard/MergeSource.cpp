#include "TFrmKombrixMain.h"

#include "WizardStepEvent.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>

void TFrmKombrixMain::Btn_StartClick() {
    Btn_Prev->setEnabled(false);
    Btn_Storno->setEnabled(false);
    Btn_Start->setEnabled(false);
    CB_AutoChange->setEnabled(false);
    // Only the first source's Start can arm the unattended mode.
    if (CurrentSource == 0 && CB_Automat->isChecked())
        Unattended = true;
    CB_Automat->setEnabled(false);
    if (MergeSource(CurrentSource)) {
        Btn_Storno->setEnabled(true);
        Btn_Start->hide();
        Btn_Next->show();
        Btn_Next->setEnabled(true);
        Notebook->setCurrentIndex(Page() + 1);
        if (Unattended)
            PostContinue(TWizardStepEvent::PressNext);
        return;
    }
    Btn_Prev->setEnabled(true);
    Btn_Storno->setEnabled(true);
    Btn_Start->hide();
    Btn_Next->show();
    Btn_Next->setEnabled(false);
    UserPrompt.inform("Při importu nastala závažná chyba.");
}

bool TFrmKombrixMain::MergeSource(int) {
    UserPrompt.inform("Sehrání dat zatím není k dispozici. Data nebyla sehrána.");
    return false;
}
