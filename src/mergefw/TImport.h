#pragma once

#include "TImportTable.h"
#include "TLookupList.h"

#include <functional>

class TDMKombrix;

// The base of a database-to-database import: owns the one table import that copies table after table
// from the source into the main database, turns its work into a step caption and a record progress for
// the user interface, and gives the six result counters. A descendant supplies the run itself.
class TImport {
public:
    using StepEvent = std::function<void(int StepNumber, int StepCount, const QString& Caption)>;
    using ProgressEvent = TImportTable::ProgressEvent;

    // Source and main are the default transactions of the two connections.
    TImport(TDMKombrix& DM, fb::Transaction& Source, fb::Transaction& Main);
    virtual ~TImport() = default;
    TImport(const TImport&) = delete;
    TImport& operator=(const TImport&) = delete;

    // The descendant's import; true when every step completed.
    virtual bool Run() = 0;
    // Called by the descendant as it begins a table; Size plays no part.
    virtual void BeginStep(const QString& Caption, int Size);
    // Called by the table import for every record it takes up, and with (0, 0, "") after a table.
    virtual void Progress(int Current, int Total, const QString& Message);

    int SavedCount() const { return TableImport.SavedCount(); }
    int ChangedCount() const { return TableImport.ChangedCount(); }
    int SkippedCount() const { return TableImport.SkippedCount(); }
    int ConversionErrorCount() const { return TableImport.ConversionErrorCount(); }
    int SaveErrorCount() const { return TableImport.SaveErrorCount(); }
    int InitErrorCount() const { return TableImport.InitErrorCount(); }

    // (step number, 0, caption) when a step begins.
    StepEvent OnStep;
    ProgressEvent OnProgress;
    int StepNumber = 0;

    TImportTable TableImport;
    // The rows the lookup lists have read, shared between their openings for the time of the run.
    TLookupRowsCache LookupRows;
    // A lookup list on the main database for the descendant's use.
    TLookupList MainLookup;
};
