#pragma once

#include "platform/IniFile.h"

#include <QString>

class Prompt;
class RegistryStore;

// The wizard's configuration: "Kombrix.ini" beside the program (never written) with the practice
// program's data folder as a fallback for the main database folder. Values corrected by the user
// during a run (the main database found by searching) change only this object.
struct KombrixSettings {
    IniFile File;
    QString Path;
    QString BkpPath;
    QString DBFileName;
    QString BkpFileName;
    QString ShareDataDir;
    QString RequestForDestination;
    int CommitAfter = 900;
    int WorkFlowCycles = 1;

    // Reads the settings in their order of resolution. The practice program key is only read; a
    // counter that is not an integer is reported through the prompt and keeps its default.
    static KombrixSettings Load(const QString& programDir, const RegistryStore& practiceProgramKey,
                                Prompt& prompt);

    // What is wrong with the first counter of a settings file that is not an integer; empty when both
    // are. An unattended run checks this before it starts, since nobody could confirm a default.
    static QString WrongCounter(const IniFile& file);

    // One value of "Kombrix.ini", trimmed like the default.
    QString Read(const QString& section, const QString& key, const QString& defaultValue) const;

    // Whether completion asks where each source's result goes.
    bool AsksForDestination() const;
};
