#pragma once

#include "JobWindowBase.h"
#include "dbaccess/WorkingWindows.h"

class QFrame;
class QProgressBar;

// The working window: "Moment prosím, pracuji..." over a picture, the caption of the running step, and
// at the bottom a status bar and a progress bar, both hidden until a step asks for them.
class TfrmPracuji : public TJobWindowBase, public WorkingWindow {
public:
    explicit TfrmPracuji(QWidget* parent = nullptr);

    void setCaption(const QString& caption) override;
    void showWindow() override;
    void hideWindow() override;
    void setStatusVisible(bool visible) override;
    void setStatusText(const QString& text) override;
    void repaintWindow() override;
    void beginProgress(int max) override;
    void setProgress(int position) override;
    void stepProgress() override;
    void endProgress() override;

    QLabel* LabelPracuji = nullptr;
    QFrame* PanelStatus = nullptr;
    QLabel* StatusBarPracuji = nullptr;
    QProgressBar* ProgressBarPracuji = nullptr;

private:
    void placePanel(int panelHeight, int barHeight, int infoTop);

    int step_ = 1;
};
