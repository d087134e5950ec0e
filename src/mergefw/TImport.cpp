#include "TImport.h"

TImport::TImport(TDMKombrix& DM, fb::Transaction& Source, fb::Transaction& Main)
    : TableImport(DM, Source, Main), MainLookup(Main) {
    TableImport.OnProgress = [this](int current, int total, const QString& message) {
        Progress(current, total, message);
    };
}

void TImport::BeginStep(const QString& Caption, int /*Size*/) {
    ++StepNumber;
    if (OnStep)
        OnStep(StepNumber, 0, Caption);
}

void TImport::Progress(int Current, int Total, const QString& Message) {
    if (OnProgress)
        OnProgress(Current, Total, Message);
}
