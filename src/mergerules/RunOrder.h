#pragma once

#include <QString>
#include <QVector>

class TKombrix;

// The table groups of the settings page that decide which merge steps run.
struct TMergeGroups {
    bool Zaklad = false;
    bool ExPartner = false;
    bool ExPacient = false;
    bool Karty = false;
    bool Doklady = false;
    bool Ciselniky = false;
};

// Group bits of a step: the step runs when any of its groups is ticked; a step without groups always runs.
enum TGroupBit : unsigned {
    gZaklad = 1,
    gExPartner = 2,
    gExPacient = 4,
    gKarty = 8,
    gDoklady = 16,
    gCiselniky = 32,
};

// The passes a step runs in: only the first, every one, or only the last.
enum class TPass { First, Every, Last };

// How the change marks of a table are cleared after its step when the documents are merged in several
// passes: on the whole table, on the pass's document range, or on that range and, in the last pass, the
// rows that belong to no document.
enum class TStRange { Whole, Documents, DocumentsOrNone };

struct TStClearing {
    const char* table;
    TStRange range = TStRange::Whole;
};

struct TMergeStep {
    int number;
    const char* caption;
    TPass pass;
    unsigned groups; // TGroupBit values; 0: always
    int minVersion;  // the lowest database version the step needs; 0: any
    QVector<TStClearing> clearSt;
    void (TKombrix::*run)();
};

// Every merge step in the order they run.
const QVector<TMergeStep>& MergeSteps();

// The steps of one pass: pass CycleIndex (0-based), LastCycle telling whether it is the last.
QVector<const TMergeStep*> StepsOfPass(const TMergeGroups& Groups, int MinVersion, int CycleIndex,
                                       bool LastCycle);

// The condition that narrows clearing the source's change marks of a table; empty for the whole table.
QString StCondition(TStRange Range, bool CyclesPlanned, bool LastCycle, int LowerId, int UpperId);
