#pragma once

#include "SourceRows.h"

#include <QTableWidget>

// The sources grid of the first page (SG_DataPaths): one row per source computer with its station
// identification and the path of its data file. Cell edits reach the grid with every keystroke, so
// the page check and the key rules always see what the user has typed.
class TSourcesGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int IdColumn = 0;
    static constexpr int PathColumn = 1;

    explicit TSourcesGrid(QWidget* parent = nullptr);

    QList<SourceRow> Rows() const;
    // Makes `rows` the grid's rows: rows the grid had beyond them are gone.
    void SetRows(const QList<SourceRow>& rows);
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    // Closes an open cell editor, keeping what was typed, so that a value set from outside stays.
    void EndEditing();

signals:
    // Shift + Down asks for the file picker, as the folder button does.
    void FilePickerRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool LastRowComplete() const;
    void AppendRow();
};
