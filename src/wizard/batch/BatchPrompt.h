#pragma once

#include "BatchLog.h"
#include "platform/Prompt.h"

// The prompt of the merge run without a window. Every message and question goes to the run's log in
// Czech, with the answer taken. The organisation step's question about a device whose key the main
// database gives to another device has its answer on the command line; every other question has no
// answer that is safe without the user, so it is answered No and the run ends with a failure. Error
// boxes fail the run as well; the first failure is the run's reason.
class TBatchPrompt : public Prompt {
public:
    TBatchPrompt(const TBatchLog& log, bool replaceDevice) : log_(log), replaceDevice_(replaceDevice) {}

    bool askYesNo(const QString& text) override;
    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void showError(const QString& text) override;
    // Nobody can choose a file: the dialog counts as cancelled, and the caller keeps its default.
    QString chooseFile(const QString& title, const QString& filter, const QString& initialPath) override;

    bool Failed() const { return !failure_.isEmpty(); }
    const QString& Failure() const { return failure_; }

    // The device question: Yes replaces the main database's device, No adds the source's one.
    static bool IsDeviceQuestion(const QString& text);

private:
    void fail(const QString& reason);

    const TBatchLog& log_;
    const bool replaceDevice_;
    QString failure_;
};
