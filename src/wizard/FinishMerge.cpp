#include "TFrmKombrixMain.h"

#include "CopyAnimation.h"
#include "IntegerText.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Database.h"
#include "fb/UnforcedWrites.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>

namespace {

const QString kStationLabel = QStringLiteral("Identifikace stanice: ");
const QString kLocalhost = QStringLiteral("localhost");

} // namespace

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
    L_FinishNote->show();
    const auto hideNote = qScopeGuard([this] { L_FinishNote->hide(); });
    if (!FinishMerge())
        return;
    ShowRunSummary();
    Notebook->setCurrentIndex(PageDone);
    for (QPushButton* button : {Btn_Next, Btn_Start, Btn_Finally, Btn_Storno, Btn_Prev})
        button->hide();
    Btn_OK->show();
    WriteLastHarmonised({});
}

void TFrmKombrixMain::ShowStation(const QString& station) {
    L_Station->setText(kStationLabel + station);
    L_Station->repaint();
}

QString TFrmKombrixMain::MainDatabaseText() const {
    const QString path = Settings.Path + QLatin1Char('/') + Settings.DBFileName;
    return DataModule->ServerName == kLocalhost ? path : DataModule->ServerName + QLatin1Char(':') + path;
}

bool TFrmKombrixMain::FinishMerge() {
    if (!DataModule || !Preparation) {
        UserPrompt.inform("Dokončení sehrávání není k dispozici. Hlavní databáze nebyla změněna.");
        return false;
    }
    TDMKombrix& dm = *DataModule;
    // A file may have come since the preparation under a name of the run (a link, a generation).
    CheckRunFiles();
    // The results wait beside the sources' files until the main database has been replaced; a completion
    // that stops earlier leaves every computer's file as it was.
    const auto discardResults = qScopeGuard([this] {
        PendingResult.reset();
        MergedBackup.reset();
        DiscardResults();
    });
    // The next start finishes or undoes a completion that is cut short; one that stops before the main
    // database is replaced has undone itself.
    Journal = std::make_unique<TCompletionJournal>(WorkDir);
    const auto endJournal = qScopeGuard([this] {
        if (Journal && Journal->Phase < TCompletionJournal::TPhase::Replaced)
            Journal->Remove();
    });
    CurrentSource = 0;
    bool result = true;
    while (CurrentSource < SourceFiles.size()) {
        if (!result)
            return false;
        AnimateFinish->Start();
        ShowStation(StationIds.value(CurrentSource));
        // The source's working copy gives its local tables and loses the journal rows its result leaves
        // out; it is no result itself, so those deletions need not reach the disk page by page.
        fb::UnforcedWrites sourceWrites(Preparation->WorkingDatabase(CurrentSource), dm.AdminParams());
        dm.OpenSrcDatabase(Preparation->WorkingDatabase(CurrentSource), QStringLiteral("SYSDBA"),
                           dm.AdminPassword());
        dm.TrimSrcJournal(JournalMarks.value(CurrentSource), JournalDays);
        const bool copied = CopyLocalTablesFromSource();
        dm.Src.disconnect();
        sourceWrites.end();
        // The previous source's backup was made while these local tables were copied.
        const bool staged = StagePendingResult();
        // A source whose local tables are not its own gets no result.
        const bool finished = staged && copied && FinishSource(CurrentSource);
        ++CurrentSource;
        result = result && finished;
    }
    bool replaced = false;
    if (result) {
        JournalPhase(TCompletionJournal::TPhase::CopyMainLocalTables);
        ShowStation(QStringLiteral("Hlavní databáze"));
        dm.OpenKalmorDatabase(MainDatabaseText(), QStringLiteral("SYSDBA"), dm.AdminPassword());
        result = CopyLocalTablesFromMain();
        if (dm.IBTransactionKalmor.active())
            dm.IBTransactionKalmor.commit();
        dm.IBDatabaseKalmor.disconnect();
        // The last source's backup was made while the main database's local tables were copied; the
        // merged backup is made while its result is staged.
        if (result)
            StartMergedBackup();
        result = result && StagePendingResult();
        std::unique_ptr<fb::Database> mainHeld;
        if (result) {
            // The last look before the replacement; held from here to the swap, so that nobody writes into
            // the main database on its way out. A server's restore over it refuses a database in use.
            mainHeld = Preparation->HoldUnchangedMainDatabase();
            if (dm.ServerName != kLocalhost)
                mainHeld.reset();
            SetFinishProgress(0, 1, QStringLiteral("Obnova hlavní databáze"));
            replaced = result = RestoreMainDatabase();
        }
        mainHeld.reset();
        // The marks say that the main database has been taken over, so only a replaced one sets them.
        if (replaced) {
            result = PlaceResults();
            WriteLastOK(QDate::currentDate());
            WriteLevel(10);
        }
    }
    SetFinishProgress(1, 1, QStringLiteral("Přesouvání pracovních souborů"));
    if (replaced) {
        JournalPhase(TCompletionJournal::TPhase::Archive);
        ArchiveWorkFiles();
        JournalPhase(TCompletionJournal::TPhase::Done);
        Journal->Remove();
    }
    WriteLevel(0);
    AnimateFinish->Stop();
    return result;
}
