#include "TFrmKombrixMain.h"

#include "SourcesGrid.h"
#include "dbaccess/DMKombrix.h"

#include <QCheckBox>

#include <QScopeGuard>

void TFrmKombrixMain::SetDataModule(TDMKombrix& dm) {
    DataModule = &dm;
    Preparation = std::make_unique<TSourcePreparation>(dm, UserPrompt, WorkDir);
    Preparation->SetBusy = [this](bool busy) { Busy = busy; };
    Preparation->WriteLevel = [this](int level) { WriteLevel(level); };
    Preparation->CheckRunFiles = [this] { CheckRunFiles(); };
    // The run's files name the main database before the preparation too.
    Preparation->Settings = {Settings.Path, Settings.DBFileName, Settings.BkpFileName, Settings.ShareDataDir};
    // The data module asks the window which source is being merged and how much journal to keep.
    dm.CurrentSource = [this] { return CurrentSource; };
    dm.KeepRecentJournalOnly = [this] { return CB_VerifyZaloha->isChecked(); };
}

bool TFrmKombrixMain::PrepareSources() {
    TSourcePreparation& preparation = *Preparation;
    preparation.Settings = {Settings.Path, Settings.DBFileName, Settings.BkpFileName, Settings.ShareDataDir};
    CurrentSource = 0;
    // The lists and a main database found by searching hold also when the preparation fails midway.
    const auto takeResults = qScopeGuard([&] {
        SourceFiles = preparation.SourceFiles;
        OriginalPaths = preparation.OriginalPaths;
        StationIds = preparation.StationIds;
        JournalMarks = preparation.JournalMarks;
        CurrentStationId = preparation.CurrentStationId;
        Settings.Path = preparation.Settings.Path;
        Settings.DBFileName = preparation.Settings.DBFileName;
    });
    TSourcePreparation::TSourceRows rows;
    for (const SourceRow& row : SG_DataPaths->Rows())
        rows << qMakePair(row.Id, row.Path);
    return preparation.PrepareSources(rows);
}

bool TFrmKombrixMain::RestoreSource(int i, QString& workingDatabase) {
    return Preparation->RestoreSource(i, workingDatabase);
}
