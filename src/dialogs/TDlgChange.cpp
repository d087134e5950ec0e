#include "TDlgChange.h"

#include "FormPlacementManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Draws a changed value that differs from the original in red and bold, unless its cell is selected.
class ChangedValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString changed = index.data().toString();
        const bool differs = changed != index.siblingAtColumn(TDlgChange::ColOriginal).data().toString();
        if (!differs || option.state.testFlag(QStyle::State_Selected)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background(option);
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        painter->save();
        QFont font = background.font;
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(Qt::red);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          changed);
        painter->restore();
    }
};

QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TDlgChange::TDlgChange(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DlgChange"));
    setMinimumSize(526, 390);
    resize(526, 390);
    BuildGrid();
    Btn_Storno = new QPushButton(QStringLiteral("&Přeskočit"), this);
    Btn_Finally = new QPushButton(QStringLiteral("&Změnit"), this);
    CB_NotShow = new QCheckBox(QStringLiteral("Pro tuto tabulku již &nezobrazovat"), this);
    for (QPushButton* button : {Btn_Storno, Btn_Finally})
        button->setAutoDefault(false);
    connect(Btn_Storno, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Finally, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CB_NotShow);
    buttons->addStretch();
    buttons->addWidget(Btn_Finally);
    buttons->addWidget(Btn_Storno);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid);
    layout->addLayout(buttons);

    FormManager = new TFormPlacementManager(
        this, RegistryStore(RegistryStore::PracticeRoot(), QStringLiteral("Kalmor")),
        QStringLiteral("RecordChange"));
}

void TDlgChange::BuildGrid() {
    Grid = new QTableWidget(0, 4, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Pole"), QString(), QStringLiteral("Původní hodnota"),
                                     QStringLiteral("Změněná hodnota")});
    Grid->horizontalHeader()->setDefaultSectionSize(150);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(ColCaption, 115);
    Grid->setColumnWidth(ColOriginal, 190);
    Grid->setColumnWidth(ColChanged, 190);
    // The column names are kept in the grid for the rows but never shown.
    Grid->setColumnHidden(ColName, true);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setItemDelegateForColumn(ColChanged, new ChangedValueDelegate(Grid));
}

void TDlgChange::SetCaption(const QString& Caption) {
    setWindowTitle(Caption);
}

bool TDlgChange::NotShow() const {
    return CB_NotShow->isChecked();
}

void TDlgChange::SetNotShow(bool Checked) {
    CB_NotShow->setChecked(Checked);
}

void TDlgChange::RowsFilled() {
    Grid->setRowCount(rows().size());
    for (int i = 0; i < rows().size(); ++i) {
        const ChangeRow& row = rows().at(i);
        QTableWidgetItem* caption = cell(row.caption, false);
        caption->setBackground(palette().button());
        Grid->setItem(i, ColCaption, caption);
        Grid->setItem(i, ColName, cell(row.fieldName, false));
        Grid->setItem(i, ColOriginal, cell(row.original, false));
        Grid->setItem(i, ColChanged, cell(row.changed, true));
    }
}

bool TDlgChange::Execute() {
    const bool change = exec() == QDialog::Accepted;
    // The values to be written are what the grid holds, edited or not.
    for (int i = 0; i < rows().size(); ++i)
        setChangedText(i, Grid->item(i, ColChanged)->text());
    return change;
}

void TDlgChange::done(int result) {
    // The grid would take the editor's text only when the editor loses the focus, which a button
    // pressed through its mnemonic does not take from it; so the text is taken here.
    const QModelIndex current = Grid->currentIndex();
    if (QWidget* editor = current.isValid() ? Grid->indexWidget(current) : nullptr)
        Grid->itemDelegateForIndex(current)->setModelData(editor, Grid->model(), current);
    QDialog::done(result);
}

void TDlgChange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, ColChanged);
    Grid->setFocus();
}
