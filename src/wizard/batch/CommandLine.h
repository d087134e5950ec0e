#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program's command line asks for: the wizard (as always), the merge without a window
// (--batch) or the help text. A wrong command line leaves a Czech message in Error.
struct TCommandLine {
    enum class TMode { Wizard, Batch, Help };

    TMode Mode = TMode::Wizard;
    QString ProgramDir;                // empty: the program's own folder (the wizard only)
    std::optional<QString> Sources;    // "id|path;id|path"; none: the stored sources of the last run
    std::optional<QStringList> Groups; // group words (BatchGroups); none: the stored choice
    bool NoFinish = false;
    bool ReplaceDevice = false; // the answer to the organisation step's device question
    QString ReportFile;         // empty: no report
    // What the completion does with the journal (--journal DAYS|none): copied with the rows of the last
    // Days days, or not copied at all; none: the stored choice of the completion page.
    struct TJournal {
        bool Copy = true;
        int Days = 0;
    };
    std::optional<TJournal> Journal;
    QString Error;

    // The arguments without the program's name.
    static TCommandLine Parse(const QStringList& arguments);
    static QString HelpText();
};
