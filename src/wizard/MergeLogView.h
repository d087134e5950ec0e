#pragma once

#include "MergeLog.h"

#include <QDialog>

class Prompt;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TMergeLogFilter;

// The merge log in the program's own window: a line per logged record with its table, outcome and
// record, narrowed by table, by outcome and by a text the record contains. The file itself opens in the
// desktop's editor from here.
class TMergeLogView : public QDialog {
public:
    TMergeLogView(const QString& logFile, QList<TMergeLogEntry> entries, Prompt& prompt,
                  QWidget* parent = nullptr);

    static const QString AllItems; // "(vše)"

    QComboBox* CB_Table;
    QComboBox* CB_Outcome;
    QLineEdit* E_Search;
    QTableView* Lines;
    QLabel* L_Count;
    QPushButton* BtnEditor;
    QPushButton* BtnClose;

    // The rows shown, in order, as entries.
    QList<TMergeLogEntry> ShownEntries() const;

private:
    void Fill();
    void ApplyFilter();
    void OpenInEditor();

    const QString logFile_;
    Prompt& prompt_;
    QList<TMergeLogEntry> entries_;
    QStandardItemModel* model_;
    TMergeLogFilter* filter_;
};
