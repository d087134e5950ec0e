#include "TFrmKombrixMain.h"

#include "CopyAnimation.h"
#include "WizardStepEvent.h"
#include "dbaccess/DMKombrix.h"
#include "fb/UnforcedWrites.h"
#include "mergerules/TKombrix.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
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
    if (DataModule)
        DataModule->BatchSize = Settings.CommitAfter;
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

void TFrmKombrixMain::SetMergeDialogs(TRecordChange& changeDialog, TRightsResolver& rightsDialog) {
    ChangeDialog = &changeDialog;
    RightsDialog = &rightsDialog;
}

bool TFrmKombrixMain::MergeSource(int source) {
    if (!DataModule || !ChangeDialog || !RightsDialog) {
        UserPrompt.inform("Sehrání dat není k dispozici. Data nebyla sehrána.");
        return false;
    }
    TDMKombrix& dm = *DataModule;
    JournalMarks[source] = 0;
    WriteLastHarmonised(QDateTime::currentDateTime());
    WriteLevel(4);
    QString workingDatabase;
    if (!RestoreSource(source, workingDatabase))
        return false;
    // Waiting for the disk on every page written took a fifth of a merge. The source's working copy is made
    // again from its backup after a failure, so it is written without it; the main database's working
    // copy is so from its preparation until completion.
    fb::UnforcedWrites unforcedSource(workingDatabase, dm.AdminParams());
    dm.OpenSrcDatabase(workingDatabase, "SYSDBA", dm.AdminPassword());
    // The source's connection ends with its merge however the merge ends, a refused version included: a
    // connection left open would serve the next merge in place of its own source. The guard also runs
    // while an engine error unwinds: a failing detach must not replace that error (a second exception out
    // of this guard would end the program without a message), so its own error is dropped here.
    auto closeSource = qScopeGuard([&]() noexcept {
        AnimateStart->Stop();
        try {
            dm.Src.disconnect();
        } catch (const std::exception&) {
        }
    });
    if (!dm.CheckVersion("Src", ProgramDbVersion))
        return false;

    // Completion keeps the journal lines the source had before this merge.
    QVariant journalMark;
    dm.SelectSrcValue("select max(ID_ZURNAL) from zurnal", journalMark);
    if (!fb::isNull(journalMark))
        JournalMarks[source] = journalMark.toInt();

    const int cycles = std::max(1, Settings.WorkFlowCycles);
    if (cycles > 1)
        dm.PlanDocumentCycles(cycles);
    bool result = false;
    dm.CycleIndex = 0;
    for (int cycle = 0; cycle < cycles; ++cycle, ++dm.CycleIndex) {
        TKombrix engine(dm, *ChangeDialog, *RightsDialog);
        dm.LastCycle = cycle == cycles - 1;
        engine.OnStep = [this, &engine](int step, int count, const QString& caption) {
            StepHandler(step, count, caption);
            if (OnMergeStep)
                OnMergeStep(caption, engine);
        };
        engine.OnProgress = [this](int current, int total, const QString& message) {
            RowHandler(current, total, message);
        };
        engine.Groups = {CB_Zaklad->isChecked(), CB_ExPartner->isChecked(), CB_ExPacient->isChecked(),
                         CB_Karty->isChecked(),  CB_Doklady->isChecked(),   CB_Ciselniky->isChecked()};
        engine.Uzaverky = CB_Uzaverky->isChecked() && CB_Uzaverky->isEnabled();
        engine.AutoChange = CB_AutoChange->isChecked();
        engine.Unattended = Unattended;
        AnimateStart->Start();
        result = engine.Run();
        ShowResults(engine);
    }
    L_Step->setText(result ? "Hotovo..." : "Chyba...");
    closeSource.dismiss();
    AnimateStart->Stop();
    dm.Src.disconnect();
    unforcedSource.end();
    WriteLevel(5);
    return result;
}

void TFrmKombrixMain::ShowResults(const TKombrix& engine) {
    const TResultNumbers numbers = {
        engine.SavedCount() + engine.ChangedCount() + engine.SkippedCount() + engine.SaveErrorCount(),
        engine.SavedCount(),
        engine.ChangedCount(),
        engine.InitErrorCount(),
        engine.SkippedCount(),
        engine.ConversionErrorCount(),
        engine.SaveErrorCount(),
    };
    for (std::size_t i = 0; i < L_ResultNumbers.size(); ++i)
        L_ResultNumbers[i]->setText(QString::number(numbers[i]));
    MergeCounts[CurrentSource] = numbers;
}
