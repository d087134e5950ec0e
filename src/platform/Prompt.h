#pragma once

#include <QString>

// What the program's core asks of the user. The windows implement it with modal message boxes and
// dialogs; tests implement it with scripted answers, so the core never touches a widget.
class Prompt {
public:
    virtual ~Prompt() = default;

    // A confirmation with the buttons Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // An information message with OK.
    virtual void inform(const QString& text) = 0;
    // A warning with OK.
    virtual void warn(const QString& text) { inform(text); }
    // An error in the application's default error box.
    virtual void showError(const QString& text) = 0;
    // An open-file dialog; an empty result means the user cancelled.
    virtual QString chooseFile(const QString& title, const QString& filter, const QString& initialPath) = 0;
    // A save-file dialog: the file need not exist, its folder must. An empty result means the user
    // cancelled. Without a dialog of its own, a prompt answers it as an open-file dialog.
    virtual QString chooseSaveFile(const QString& title, const QString& filter, const QString& initialPath) {
        return chooseFile(title, filter, initialPath);
    }
};
