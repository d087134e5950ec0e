#pragma once

#include "SampleBuilder.h"

#include <QHash>
#include <QSet>

namespace sample {

// What one computer did in a week, by natural keys, read from its marks right after it worked.
struct WorkDone {
    QString station;                  // "Počítač 1" is the main computer
    QStringList partners, patients;   // codes of new clients and animals
    QStringList documents;            // "TYP_DOKLADU DOKLAD" of new documents
    QHash<QString, int> stockItems;   // new stock items per new document
    QHash<QString, int> dailyRecords; // new daily records per animal's code
    QHash<QString, QString> streets;  // the street of every client it changed, by code
    QSet<QString> stockPairs;         // "card code|store" of every stock item it wrote
    bool idle() const { return partners.isEmpty() && documents.isEmpty() && streets.isEmpty(); }
};

// Every computer's week, the main computer first, then the sources in the order of the sample.
using Ledger = QVector<WorkDone>;

// The practice's next week after a merge and its completion left every computer with the merged data:
// every computer, the main one first, works for seven days (new clients, animals, visits with everything
// they bring, stock receipts and sales) and changes rows that every computer knows, the sources now and
// then the same rows as the main computer. Computers named in `idle` do nothing. Week 1 is the first week
// after the sample was made. Sources are read from, and written back to, the files of the sample.
Ledger playWeek(const Options& options, const Sample& sample, int week, const QStringList& idle = {});

} // namespace sample
