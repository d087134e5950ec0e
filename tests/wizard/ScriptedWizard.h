#pragma once

#include "SourcesGrid.h"
#include "TFrmKombrixMain.h"

// The real wizard window with the work behind its buttons replaced by scripted results: preparation
// takes the grid rows as they are, merging and completion only report the scripted outcome.
class ScriptedWizard : public TFrmKombrixMain {
public:
    using TFrmKombrixMain::TFrmKombrixMain;

    bool PrepareResult = true;
    bool MergeResult = true;
    bool FinishResult = true;
    int Prepared = 0;
    QList<int> Merged;
    int Finished = 0;

    bool PrepareSources() override {
        ++Prepared;
        SourceFiles.clear();
        OriginalPaths.clear();
        StationIds.clear();
        CurrentSource = 0;
        for (const SourceRow& row : SG_DataPaths->Rows()) {
            SourceFiles << row.Path;
            OriginalPaths << row.Path.toLower();
            StationIds << row.Id;
        }
        return PrepareResult;
    }
    bool MergeSource(int source) override {
        Merged << source;
        return MergeResult;
    }
    bool FinishMerge() override {
        ++Finished;
        return FinishResult;
    }
};
