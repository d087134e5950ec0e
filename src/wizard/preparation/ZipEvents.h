#pragma once

#include <QString>

class Prompt;
class TDMKombrix;

// How the zip work reports its items, shared by unpacking and packing archives: the first progress
// report after FirstItemProgress is set shows the working window's progress bar, the next ones move
// it; a failed item is shown to the user and remembered in ZipFailed.
class TZipEvents {
public:
    enum class TProcessType { Extract, Add };

    TZipEvents(TDMKombrix& dm, Prompt& prompt) : dm_(dm), prompt_(prompt) {}

    bool FirstItemProgress = false;
    bool ZipFailed = false;

    void ItemProgress(int percent);
    // `fileName` is the item's file on disk; `errorCode` the zip library's code.
    void ItemFailure(const QString& fileName, TProcessType processType, int errorCode);

private:
    TDMKombrix& dm_;
    Prompt& prompt_;
};
