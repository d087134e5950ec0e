#include "TFrmVyberId.h"

#include "mergefw/FieldText.h"

#include "fb/Query.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmVyberId::TFrmVyberId(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmVyberId"));
    setWindowTitle(QStringLiteral("Výběr"));
    resize(500, 350);

    auto* info = new QGroupBox(QStringLiteral("Info"), this);
    info->setFixedHeight(41);
    StaticTextInfo = new QLabel(info);
    (new QVBoxLayout(info))->addWidget(StaticTextInfo);

    DBGridLines = new QTableWidget(this);
    DBGridLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLines->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLines->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(DBGridLines, &QTableWidget::cellDoubleClicked, this, &TFrmVyberId::Choose);

    ButtonCancel = new QPushButton(QStringLiteral("Zpět"), this);
    ButtonOK = new QPushButton(QStringLiteral("&OK"), this);
    ButtonOK->setDefault(true);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonOK, &QPushButton::clicked, this, &TFrmVyberId::Choose);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(DBGridLines);
    layout->addLayout(buttons);
}

void TFrmVyberId::SetTitle(const QString& Text) {
    setWindowTitle(Text);
    repaint();
}

void TFrmVyberId::SetInfo(const QString& Text) {
    StaticTextInfo->setText(Text);
    repaint();
}

void TFrmVyberId::SetLines(fb::Query& Query) {
    lines_ = &Query;
    if (!Query.transaction().active())
        Query.transaction().start();
    Query.close();
    Query.open();
    QStringList titles;
    for (int c = 0; c < Query.fieldCount(); ++c)
        titles << Query.fieldName(c);
    DBGridLines->clear();
    DBGridLines->setColumnCount(Query.fieldCount());
    DBGridLines->setHorizontalHeaderLabels(titles);
    DBGridLines->setRowCount(Query.recordCount());
    ids_.clear();
    int row = 0;
    for (Query.first(); !Query.eof(); Query.next(), ++row) {
        for (int c = 0; c < Query.fieldCount(); ++c)
            DBGridLines->setItem(row, c, new QTableWidgetItem(FieldText(Query.fieldInfo(c), Query.field(c))));
        bool ok = false;
        const int id = Query.field(0).toInt(&ok);
        ids_ << (ok ? id : -1);
    }
    if (row > 0)
        DBGridLines->selectRow(0);
}

void TFrmVyberId::Choose() {
    // Without rows or without a number in the chosen row nothing is chosen.
    const int row = DBGridLines->currentRow();
    SelectedId = lines_ && lines_->isOpen() && row >= 0 && row < ids_.size() ? ids_.at(row) : -1;
    if (lines_)
        lines_->close();
    accept();
}
