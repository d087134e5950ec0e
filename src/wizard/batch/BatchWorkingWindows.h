#pragma once

#include "BatchLog.h"
#include "dbaccess/WorkingWindows.h"

// The working windows of the run without a window: each long step (backups, restores, archives) is
// told as one line when its window would appear. Counts and service output that the windows would
// scroll through are left out, so the log keeps a line per step.
class TBatchWorkingWindow : public WorkingWindow {
public:
    explicit TBatchWorkingWindow(const TBatchLog& log) : log_(log) {}

    void setCaption(const QString& caption) override { caption_ = caption; }
    void setStatusText(const QString& text) override { status_ = text; }
    void showWindow() override;
    // A status belongs to the step that set it; the next step's window starts without one.
    void hideWindow() override { status_.clear(); }

private:
    const TBatchLog& log_;
    QString caption_;
    QString status_;
};

class TBatchLogWindow : public LogWindow {
public:
    explicit TBatchLogWindow(const TBatchLog& log) : log_(log) {}

    void setCaption(const QString& caption) override { caption_ = caption; }
    void showWindow() override { log_.Line(caption_); }

private:
    const TBatchLog& log_;
    QString caption_;
};
