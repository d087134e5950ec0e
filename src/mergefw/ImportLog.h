#pragma once

#include <QFile>
#include <QString>
#include <stdexcept>

// A log line could not be written; the import run ends with it.
class ImportLogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text log of an import run: created empty in the current folder when opened, one line per event,
// in Windows-1250 with CR LF line ends. Every line is written through at once, so what the log shows
// survives whatever ends the run.
class ImportLog {
public:
    static constexpr const char* FileName = "Import.txt";

    // Creates (or truncates) the file; raises ImportLogError when it cannot.
    ImportLog();

    // The kinds of line, each beginning with its label.
    void initError(const QString& table);
    void conversionError(const QString& table, const QString& field, const QString& record);
    void saved(const QString& table, const QString& record);
    void changed(const QString& table, const QString& record);
    void skipped(const QString& table, const QString& record);
    void saveError(const QString& table, const QString& record);
    // What the run decided itself where it would otherwise have asked.
    void decided(const QString& table, const QString& record, const QString& decision);

private:
    void write(const QString& line);

    QFile file_;
};
