#pragma once

#include <QWidget>

class QLabel;

// What the working window and the log window share: a borderless window that stays on top, centred on
// the screen, with a picture, a bold caption label and the busy cursor while it is shown.
class TJobWindowBase : public QWidget {
public:
    TJobWindowBase(const QSize& clientSize, int pictureHeight, int infoTop, QWidget* parent = nullptr);
    ~TJobWindowBase() override;

    QLabel* ImageSplash = nullptr;
    QLabel* LabelInfo = nullptr;

protected:
    void showCentred();
    void hideAndRestoreCursor();

private:
    bool cursorSet_ = false;
};
