#include "MergeLogView.h"

#include "platform/Prompt.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

const QString TMergeLogView::AllItems = QStringLiteral("(vše)");

namespace {

enum TColumn { ColumnTable, ColumnOutcome, ColumnRecord, ColumnCount };

QComboBox* makeChoice(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// The distinct values in the order they first appear, after the item for all of them.
QStringList choicesOf(const QList<TMergeLogEntry>& entries, QString TMergeLogEntry::*member) {
    QStringList choices{TMergeLogView::AllItems};
    for (const TMergeLogEntry& entry : entries) {
        if (!(entry.*member).isEmpty() && !choices.contains(entry.*member))
            choices << entry.*member;
    }
    return choices;
}

} // namespace

// Lets through the rows of the chosen table and outcome whose record holds the searched text.
class TMergeLogFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QString Table, Outcome, Text;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto cell = [&](int column, int role = Qt::DisplayRole) {
            return sourceModel()->index(row, column, parent).data(role).toString();
        };
        return (Table.isEmpty() || cell(ColumnTable, Qt::UserRole) == Table) &&
               (Outcome.isEmpty() || cell(ColumnOutcome) == Outcome) &&
               (Text.isEmpty() || cell(ColumnRecord).contains(Text, Qt::CaseInsensitive) ||
                cell(ColumnTable).contains(Text, Qt::CaseInsensitive));
    }
};

TMergeLogView::TMergeLogView(const QString& logFile, QList<TMergeLogEntry> entries, Prompt& prompt,
                             QWidget* parent)
    : QDialog(parent), logFile_(logFile), prompt_(prompt), entries_(std::move(entries)) {
    setObjectName(QStringLiteral("MergeLogView"));
    setWindowTitle(QStringLiteral("Protokol sehrání dat - ") + QDir::toNativeSeparators(logFile));
    resize(760, 480);

    CB_Table = makeChoice(this);
    CB_Outcome = makeChoice(this);
    E_Search = new QLineEdit(this);
    E_Search->setPlaceholderText(QStringLiteral("text záznamu"));
    E_Search->setClearButtonEnabled(true);
    auto* choices = new QHBoxLayout;
    const std::pair<const char*, QWidget*> labelled[] = {
        {"&Tabulka:", CB_Table}, {"&Výsledek:", CB_Outcome}, {"&Hledat:", E_Search}};
    for (const auto& [caption, widget] : labelled) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(widget);
        choices->addWidget(label);
        choices->addWidget(widget, widget == E_Search ? 1 : 0);
    }

    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("Tabulka"), QStringLiteral("Výsledek"), QStringLiteral("Záznam")});
    filter_ = new TMergeLogFilter(this);
    filter_->setSourceModel(model_);
    Lines = new QTableView(this);
    Lines->setModel(filter_);
    Lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lines->setWordWrap(false);
    Lines->verticalHeader()->hide();
    Lines->verticalHeader()->setDefaultSectionSize(Lines->fontMetrics().height() + 6);
    Lines->horizontalHeader()->setStretchLastSection(true);

    L_Count = new QLabel(this);
    BtnEditor = new QPushButton(QStringLiteral("Otevřít v &editoru"), this);
    BtnClose = new QPushButton(QStringLiteral("&Zavřít"), this);
    BtnClose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(L_Count, 1);
    buttons->addWidget(BtnEditor);
    buttons->addWidget(BtnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(Lines, 1);
    layout->addLayout(buttons);

    connect(CB_Table, &QComboBox::currentIndexChanged, this, &TMergeLogView::ApplyFilter);
    connect(CB_Outcome, &QComboBox::currentIndexChanged, this, &TMergeLogView::ApplyFilter);
    connect(E_Search, &QLineEdit::textChanged, this, &TMergeLogView::ApplyFilter);
    connect(BtnEditor, &QPushButton::clicked, this, &TMergeLogView::OpenInEditor);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    Fill();
}

void TMergeLogView::Fill() {
    for (const TMergeLogEntry& entry : std::as_const(entries_)) {
        const QString table = entry.Field.isEmpty() ? entry.Table : entry.Table + QLatin1Char('-') + entry.Field;
        QList<QStandardItem*> row{new QStandardItem(table), new QStandardItem(entry.Outcome),
                                  new QStandardItem(entry.Record)};
        row[ColumnTable]->setData(entry.Table, Qt::UserRole);
        row[ColumnRecord]->setToolTip(entry.Record);
        model_->appendRow(row);
    }
    CB_Table->addItems(choicesOf(entries_, &TMergeLogEntry::Table));
    CB_Outcome->addItems(choicesOf(entries_, &TMergeLogEntry::Outcome));
    Lines->resizeColumnToContents(ColumnTable);
    Lines->resizeColumnToContents(ColumnOutcome);
    ApplyFilter();
}

void TMergeLogView::ApplyFilter() {
    const auto chosen = [](const QComboBox* box) {
        return box->currentIndex() > 0 ? box->currentText() : QString();
    };
    filter_->Table = chosen(CB_Table);
    filter_->Outcome = chosen(CB_Outcome);
    filter_->Text = E_Search->text().trimmed();
    filter_->invalidate();
    L_Count->setText(QStringLiteral("Zobrazeno %1 z %2 řádků protokolu").arg(filter_->rowCount()).arg(model_->rowCount()));
}

QList<TMergeLogEntry> TMergeLogView::ShownEntries() const {
    QList<TMergeLogEntry> shown;
    for (int row = 0; row < filter_->rowCount(); ++row)
        shown << entries_[filter_->mapToSource(filter_->index(row, 0)).row()];
    return shown;
}

void TMergeLogView::OpenInEditor() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(logFile_)))
        prompt_.showError(QStringLiteral("Protokol %1 se nepodařilo otevřít v editoru: v systému není nastaven "
                                         "program pro textové soubory.")
                              .arg(QDir::toNativeSeparators(logFile_)));
}
