#pragma once

#include <QList>
#include <QString>

// One line of the merge log "Import.txt": what happened (the line's label, "Změněno", "Přeskočeno" or
// an error), to which table, and the record as the log names it.
struct TMergeLogEntry {
    QString Outcome;
    QString Table;
    QString Field; // the column a conversion error names, else empty
    QString Record;
    bool operator==(const TMergeLogEntry&) const = default;
};

// Reads the log written in Windows-1250; a line without a label is kept whole as its record. False when
// the file cannot be read.
bool ReadMergeLog(const QString& path, QList<TMergeLogEntry>& entries);
TMergeLogEntry ParseMergeLogLine(const QString& line);
