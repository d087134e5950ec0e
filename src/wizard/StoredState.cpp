#include "TFrmKombrixMain.h"

#include "SourcesGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>

namespace {

const QString kChoices = "LastValues";

// The check boxes remembered between runs, with the section of each. "&Změny provádět automaticky"
// lives beside the group boxes, so it is read back from where it is written.
struct StoredBox {
    QCheckBox* TFrmKombrixMain::*box;
    const char* section;
    const char* name;
};

const StoredBox kStoredBoxes[] = {
    {&TFrmKombrixMain::CB_Zaklad, "LastValues", "CB_Zaklad.Checked"},
    {&TFrmKombrixMain::CB_ExPartner, "LastValues", "CB_ExPartner.Checked"},
    {&TFrmKombrixMain::CB_ExPacient, "LastValues", "CB_ExPacient.Checked"},
    {&TFrmKombrixMain::CB_Karty, "LastValues", "CB_Karty.Checked"},
    {&TFrmKombrixMain::CB_Doklady, "LastValues", "CB_Doklady.Checked"},
    {&TFrmKombrixMain::CB_Uzaverky, "LastValues", "CB_Uzaverky.Checked"},
    {&TFrmKombrixMain::CB_Ciselniky, "LastValues", "CB_Ciselniky.Checked"},
    {&TFrmKombrixMain::CB_AutoChange, "LastValues", "CB_AutoChange.Checked"},
    {&TFrmKombrixMain::CB_VerifyZaloha, "VerifyZaloha", "CB_VerifyZaloha.Checked"},
    {&TFrmKombrixMain::CB_PonechatData, "PonechatData", "CB_PonechatData.Checked"},
    {&TFrmKombrixMain::CB_KopieZurnal, "KopieZurnal", "CB_KopieZurnal.Checked"},
};

// The day field of the journal, beside "Pouze změny za posledních"; an unattended run takes it as stored.
const char* const kJournalDaysSection = "VerifyZaloha";
const char* const kJournalDaysName = "ME_DnyZurnal.Text";

} // namespace

void TFrmKombrixMain::FormManagerRestorePlacement() {
    SG_DataPaths->SetRows(DecodeSourceRows(WizardKey.ReadString(kChoices, "Path")));
    for (const StoredBox& stored : kStoredBoxes)
        (this->*stored.box)->setChecked(WizardKey.ReadInteger(stored.section, stored.name, 1) != 0);
    ME_DnyZurnal->setText(WizardKey.ReadString(kJournalDaysSection, kJournalDaysName, ME_DnyZurnal->text()));
    ZakladRules();
    KartyRules();
    Notebook->setCurrentIndex(PageSources);
    PB_Rows->setValue(0);
}

void TFrmKombrixMain::FormManagerSavePlacement() {
    if (ModalResult != TModalResult::Ok)
        return;
    WizardKey.WriteString(kChoices, "Path", EncodeSourceRows(SG_DataPaths->Rows()));
    for (const StoredBox& stored : kStoredBoxes)
        WizardKey.WriteInteger(stored.section, stored.name, (this->*stored.box)->isChecked() ? 1 : 0);
    WizardKey.WriteString(kJournalDaysSection, kJournalDaysName, ME_DnyZurnal->text());
}

void TFrmKombrixMain::WriteLevel(int level) const {
    WizardKey.WriteInteger("Wizard", "Level", level);
}

void TFrmKombrixMain::WriteLastHarmonised(const QDateTime& started) const {
    WizardKey.WriteString("Wizard", "LastHarmonised",
                          started.isNull() ? QString() : started.toString("dd.MM.yyyy HH:mm:ss"));
}

void TFrmKombrixMain::WriteLastOK(const QDate& day) const {
    WizardKey.WriteString("Wizard", "LastOK", day.toString("dd.MM.yyyy"));
}
