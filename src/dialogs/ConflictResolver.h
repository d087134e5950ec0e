#pragma once

#include <QString>
#include <QVector>

class TDMKombrix;

namespace fb {
class DataSet;
class Query;
} // namespace fb

// How the merge engine reaches the user when a record or an access right conflicts. The dialogs
// implement these interfaces; tests and runs without a window answer them with
// ScriptedConflictResolver. Nothing here needs a window.

// One compared column of the record-change decision.
struct ChangeRow {
    QString caption;   // shown to the user
    QString fieldName; // the column it stands for
    QString original;  // the main database's current value
    QString changed;   // the value to be written; the source's value until the user edits it
};

// The record-change decision: a source record matches a main-database record whose values differ.
// Fill lists the compared columns, Execute lets the user decide (and edit the values to be written),
// Apply writes them into the main-database record. Fill and Apply are the same for every answerer.
class TRecordChange {
public:
    virtual ~TRecordChange() = default;

    virtual void SetCaption(const QString& Caption) = 0;
    // The box "Pro tuto tabulku již nezobrazovat": while it is checked the engine does not ask.
    virtual bool NotShow() const = 0;
    virtual void SetNotShow(bool Checked) = 0;
    // Asks the user; true when the record is to be changed, false when it is to be skipped.
    virtual bool Execute() = 0;

    // Lists the columns named by Columns ("Caption;COLUMN|Caption;COLUMN…", up to the first empty
    // item) with the Target's and the Source's values; floating-point values show as "0.00".
    void Fill(const fb::Query& Source, const fb::Query& Target, const QString& Columns);
    // Writes the values into Target's current record and posts it when anything changed. Columns whose
    // name occurs in KeyText and ST are never written; listed columns take their changed text (empty
    // means Null), other columns the Source's value. Returns true.
    bool Apply(const fb::Query& Source, fb::DataSet& Target, const QString& KeyText);

    const QVector<ChangeRow>& rows() const { return rows_; }

protected:
    // Called when Fill has listed new rows, so that a window can show them.
    virtual void RowsFilled() {}
    void setChangedText(int row, const QString& text) { rows_[row].changed = text; }

private:
    const ChangeRow* rowOf(const QString& fieldName) const;
    bool applyField(const fb::Query& Source, fb::DataSet& Target, int index, const QString& KeyText) const;

    QVector<ChangeRow> rows_;
};

// One access right as the rights decision shows it.
struct TRightValues {
    QString Name;
    QString Administrator;
    QString Database;
    QString Settings;
    QString Note;
    bool operator==(const TRightValues&) const = default;
};

// The rights decision: a merged access right has the name of a main-database right but other content.
class TRightsResolver {
public:
    virtual ~TRightsResolver() = default;

    // Lets the user choose how to go on and leaves the choice in the module's RightsDecision (0 replace
    // the main right, 1 add under the new name, 2 map onto a chosen main right, 3 keep the main right),
    // RightsChosenId (-1 when none was chosen) and RightsNewName.
    virtual void DecideRights(TDMKombrix& Module, const TRightValues& MainRight,
                              const TRightValues& SourceRight) = 0;
};
