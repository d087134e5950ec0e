#pragma once

#include "JobWindowBase.h"
#include "dbaccess/WorkingWindows.h"

class QPlainTextEdit;

// The log window: a picture with the caption of the running job, and below it a memo listing the job's
// output lines.
class TfrmPracujiMemo : public TJobWindowBase, public LogWindow {
public:
    explicit TfrmPracujiMemo(QWidget* parent = nullptr);

    void setCaption(const QString& caption) override;
    void showWindow() override;
    void hideWindow() override;
    void clearLog() override;
    void appendLine(const QString& line) override;
    void repaintLog() override;

    QPlainTextEdit* MemoPracuji = nullptr;
};
