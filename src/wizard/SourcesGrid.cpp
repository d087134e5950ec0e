#include "SourcesGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Hands the editor's text to the grid on every change instead of only when editing ends.
class ImmediateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            connect(line, &QLineEdit::textEdited, this,
                    [this, line] { emit const_cast<ImmediateDelegate*>(this)->commitData(line); });
        }
        return editor;
    }
};

} // namespace

TSourcesGrid::TSourcesGrid(QWidget* parent) : QTableWidget(1, 2, parent) {
    setObjectName("SG_DataPaths");
    setHorizontalHeaderLabels({"Identifikace stanice", "Cesta k datům"});
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(20);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // The identification column is as wide as its header needs, and the path takes the rest of the
    // grid's 368 pixels.
    const int idWidth =
        std::max(100, horizontalHeader()->fontMetrics().horizontalAdvance("Identifikace stanice") + 12);
    setColumnWidth(IdColumn, idWidth);
    setColumnWidth(PathColumn, 368 - idWidth);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabKeyNavigation(true);
    setItemDelegate(new ImmediateDelegate(this));
    SetRows({{DefaultStationId(0), {}}});
}

QString TSourcesGrid::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void TSourcesGrid::SetCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void TSourcesGrid::EndEditing() {
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QList<SourceRow> TSourcesGrid::Rows() const {
    QList<SourceRow> rows;
    for (int row = 0; row < rowCount(); ++row)
        rows << SourceRow{CellText(row, IdColumn), CellText(row, PathColumn)};
    return rows;
}

void TSourcesGrid::SetRows(const QList<SourceRow>& rows) {
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        SetCellText(row, IdColumn, rows[row].Id);
        SetCellText(row, PathColumn, rows[row].Path);
    }
}

bool TSourcesGrid::LastRowComplete() const {
    const int last = rowCount() - 1;
    return last >= 0 && !CellText(last, IdColumn).isEmpty() && !CellText(last, PathColumn).isEmpty();
}

void TSourcesGrid::AppendRow() {
    const int row = rowCount();
    insertRow(row);
    SetCellText(row, IdColumn, DefaultStationId(row));
    SetCellText(row, PathColumn, {});
    setCurrentCell(row, std::max(currentColumn(), 0));
}

void TSourcesGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down) {
        if (currentRow() == rowCount() - 1 && LastRowComplete()) {
            AppendRow();
            return;
        }
        if (event->modifiers() & Qt::ShiftModifier) {
            emit FilePickerRequested();
            return;
        }
    } else if (event->key() == Qt::Key_Up && rowCount() > 0 &&
               CellText(rowCount() - 1, PathColumn).isEmpty()) {
        removeRow(rowCount() - 1);
    }
    QTableWidget::keyPressEvent(event);
}
