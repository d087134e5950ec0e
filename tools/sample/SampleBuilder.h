#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace sample {

struct Options {
    QString out; // the folder to write into; it must not hold a sample yet
    int sources = 2;
    double scale = 1;
    // The work done on every computer since the copies, at the rates of a practice of this scale; 0 for the
    // practice's own scale. Lets a large practice be merged with as much new work as a small one.
    double activity = 0;
    quint64 seed = 1;
    int version = 200629; // VERZE of every database
    QDate today;          // the day the sample is made; the practice's dates are counted back from it
    QString user = QStringLiteral("SYSDBA");
    QString password; // the embedded engine does not check it
};

struct Source {
    QString station; // "Počítač 2" …
    QString backup;  // server backup (.fbk)
    QString archive; // transport archive (.zip), empty for every other source
};

struct Sample {
    QString mainDatabase;
    QString settings; // Kombrix.ini
    QString grid;     // the text file with the sources in the wizard's grid format
    QVector<Source> sources;
    QStringList missingColumns; // columns and tables the schema lacks, left out of the sample
};

// Builds a sample practice: a main database that lived for three years, and for each other computer a
// database that started as a copy of it three weeks ago and lived on its own since. The same options give
// the same rows. `progress` hears a line per stage.
Sample buildSample(const Options& options, const std::function<void(const QString&)>& progress = {});

// The names used in the output folder.
inline constexpr const char* kMainFolder = "main";
inline constexpr const char* kMainFile = "Kalmor.gdb";
inline constexpr const char* kBackupFolder = "zalohy";
inline constexpr const char* kSettingsFile = "Kombrix.ini";
inline constexpr const char* kGridFile = "Zdroje.txt";

} // namespace sample
