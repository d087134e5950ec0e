#pragma once

#include "ConflictResolver.h"

#include <QDialog>

class QCheckBox;
class TFormPlacementManager;
class QPushButton;
class QTableWidget;

// The record-change dialog: the compared columns with the main database's value and the source's
// value side by side; the user edits the values to be written and either changes the record or skips
// it. One window is created at program start and reused for every record; it keeps its placement in
// the settings store under "RecordChange".
class TDlgChange : public QDialog, public TRecordChange {
public:
    explicit TDlgChange(QWidget* parent = nullptr);

    // Grid columns: caption, column name (hidden), original value, changed value.
    enum { ColCaption, ColName, ColOriginal, ColChanged };

    QTableWidget* Grid;
    QPushButton* Btn_Storno;
    QPushButton* Btn_Finally;
    QCheckBox* CB_NotShow;
    TFormPlacementManager* FormManager;

    void SetCaption(const QString& Caption) override;
    bool NotShow() const override;
    void SetNotShow(bool Checked) override;
    bool Execute() override;

protected:
    void RowsFilled() override;
    void showEvent(QShowEvent* event) override;
    // A value still being typed when the dialog closes counts as entered.
    void done(int result) override;

private:
    void BuildGrid();
};
