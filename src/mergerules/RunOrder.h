#pragma once

#include "TableDeclaration.h"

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

// A step of the merge, declared once where the step is made: its place in the run order, the groups and
// database version it needs, and its tables, each cleared of its change marks after the step, in this order.
struct TMergeStep {
    int number;
    const char* caption; // the progress step that the step's function begins under it
    TPass pass;
    unsigned groups = 0; // TGroupBit values; 0: always
    int minVersion = 0;  // the lowest database version the step needs; 0: any
    QVector<TTableDeclaration> tables;
    void (TKombrix::*run)();
};

// Every merge step in the order they run.
const QVector<TMergeStep>& MergeSteps();

// The steps of one pass: pass CycleIndex (0-based), LastCycle telling whether it is the last.
QVector<const TMergeStep*> StepsOfPass(const TMergeGroups& Groups, int MinVersion, int CycleIndex,
                                       bool LastCycle);

// The condition that narrows clearing the source's change marks of a table; empty for the whole table.
QString StCondition(TStRange Range, bool CyclesPlanned, bool LastCycle, int LowerId, int UpperId);
