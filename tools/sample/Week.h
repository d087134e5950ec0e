#pragma once

#include "Ledger.h"
#include "SampleBuilder.h"

namespace sample {

// A week of the practice after a merge and its completion: what every computer did, the main computer
// first, then the sources in the order of the sample.
struct Week {
    QHash<QString, int> mainRowsBefore; // per merged table, the main database's rows before the week
    QVector<WorkDone> computers;
};

// The practice's next week after a merge and its completion left every computer with the merged data:
// every computer, the main one first, works for seven days (new clients, animals, visits with everything
// they bring, stock receipts and sales, and what a week brings now and then) and changes rows that every
// computer knows, the sources now and then the same rows as the main computer. Computers named in `idle`
// do nothing. Week 1 is the first week after the sample was made. Sources are read from, and written back
// to, the files of the sample.
Week playWeek(const Options& options, const Sample& sample, int week, const QStringList& idle = {});

// What every computer's database holds of the computer's own rows, the main computer first: after a
// completion, each source's from its merged result.
QVector<Facts> localFactsOfEveryComputer(const Options& options, const Sample& sample);

} // namespace sample
