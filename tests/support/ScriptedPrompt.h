#pragma once

#include "platform/Prompt.h"

#include <QQueue>
#include <QStringList>

// Answers the program's questions from a script and records everything it was told.
class ScriptedPrompt : public Prompt {
public:
    QQueue<bool> answers;       // Yes/No answers in order; a question beyond them is answered No
    QQueue<QString> files;      // file choices in order; beyond them the dialog is cancelled
    QStringList questions, messages, errors, fileDialogs;

    bool askYesNo(const QString& text) override {
        questions << text;
        return answers.isEmpty() ? false : answers.dequeue();
    }
    void inform(const QString& text) override { messages << text; }
    void showError(const QString& text) override { errors << text; }
    QString chooseFile(const QString& title, const QString&, const QString&) override {
        fileDialogs << title;
        return files.isEmpty() ? QString() : files.dequeue();
    }
};
