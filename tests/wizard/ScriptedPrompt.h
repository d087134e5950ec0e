#pragma once

#include "platform/Prompt.h"

#include <QStringList>

#include <deque>

// Answers the wizard's questions from a script and records everything it was told. A question or file
// choice beyond the script is answered No or cancelled.
class ScriptedPrompt : public Prompt {
public:
    std::deque<bool> Answers;
    std::deque<QString> Files;
    QStringList Questions;
    QStringList Messages;
    QStringList Errors;
    struct FileRequest {
        QString Title, Filter, InitialPath;
    };
    std::vector<FileRequest> FileRequests;

    bool askYesNo(const QString& text) override {
        Questions << text;
        if (Answers.empty())
            return false;
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void inform(const QString& text) override { Messages << text; }
    void showError(const QString& text) override { Errors << text; }
    QString chooseFile(const QString& title, const QString& filter, const QString& initialPath) override {
        FileRequests.push_back({title, filter, initialPath});
        if (Files.empty())
            return {};
        QString file = Files.front();
        Files.pop_front();
        return file;
    }
};
