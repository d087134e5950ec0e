#pragma once

#include "Writer.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace sample {

// What the rows of a database hold and name, fact by fact: each row under its natural key (a code, a
// document's number, or for the rows under a new animal or document the code or number of that one),
// with its values and the codes of the rows it names, joined by "|". Several rows under one key are one
// sorted list, so a row that arrived twice shows as such.
using Facts = QHash<QString, QHash<QString, QString>>; // fact → key → rows

// What one computer did since the last completion, read from its marks right after it worked.
struct WorkDone {
    QString station;             // "Počítač 1" is the main computer
    Facts facts;                 // of the rows it marked
    Facts local;                 // of its own rows that are not merged: the queue and the appointments
    QHash<QString, int> newRows; // per merged table, the rows it marked as new
    QSet<QString> stockPairs;    // "card code|store" of every stock item it wrote
    bool idle() const;
};

WorkDone ledgerOf(Writer& db, const QString& station);

// The same facts of every row of a database, as a merge left it.
Facts factsOf(Writer& db);
Facts localFactsOf(Writer& db);

// The rows of every table that carries marks, i.e. of every merged table.
QHash<QString, int> rowsPerTable(Writer& db);

} // namespace sample
