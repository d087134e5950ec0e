#pragma once

#include "platform/Prompt.h"

#include <QFileDialog>

class QWidget;

// The prompt of the running program: modal message boxes and the open-file dialog, in Czech, with the
// application's title as their caption.
class MessageBoxPrompt : public Prompt {
public:
    static const QString ApplicationTitle;

    // The window over which the boxes appear; none until the wizard exists.
    void SetParentWindow(QWidget* window) { parent_ = window; }

    bool askYesNo(const QString& text) override;
    void inform(const QString& text) override;
    void showError(const QString& text) override;
    // The filter is in Qt's form ("Name (*.ext);;Name (*.ext)"); a name typed without an extension
    // gets the extension of the first filter.
    QString chooseFile(const QString& title, const QString& filter, const QString& initialPath) override;
    QString chooseSaveFile(const QString& title, const QString& filter, const QString& initialPath) override;

private:
    QString choose(QFileDialog::AcceptMode mode, const QString& title, const QString& filter,
                   const QString& initialPath);
    QWidget* parent_ = nullptr;
};
