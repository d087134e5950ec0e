#include "TFrmKombrixMain.h"

#include "PageWidgets.h"
#include "SourcesGrid.h"
#include "platform/Prompt.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// The warning as the nine lines in which it was written: a line ending in a blank goes on in the next
// one, any other line ends a paragraph.
const char* const kWarningLines[] = {
    "Před začátkem sehravání dat by jste měli provést zálohu dat na ",
    "jednotlivých počítačích, ze kterých bude sehrávání dat prováděno. ",
    "Zálohování dat je třeba provest, aby byla možnost návratu v ",
    "případě problémů, které by mohli nastat v průběhu sehrávání dat.",
    "Pokud je počítač, ze kterého sehráváme data s daty na tomto ",
    "počítači vzdálen, doporučujeme provest vytvoření jedné kopie dat ",
    "v libovolném adresáři na vašem počítači.",
    "To usnadní opětovné sehrávání dat v případě, že nastane během ",
    "sehrávání nějaký problém (např. výpadek el. proudu).",
};

QString warningText() {
    QString text;
    for (const char* line : kWarningLines) {
        const QString part = QString::fromUtf8(line);
        text += part;
        if (!part.endsWith(' '))
            text += '\n';
    }
    return text.trimmed();
}

const QString kSourceFilter = "Komprimované soubory (*.zip);;Záloha InterBase (*.gbk);;"
                              "Záloha FireBird (*.fbk);;Všechny soubory (*.*)";

constexpr int kGridTop = 262;

} // namespace

QWidget* TFrmKombrixMain::BuildSourcesPage() {
    auto* page = new QWidget;
    MakeHeading(page, "POZOR", 8, Qt::red);

    ME_Warning = new QPlainTextEdit(warningText(), page);
    ME_Warning->setObjectName("ME_Warning");
    ME_Warning->setReadOnly(true);
    ME_Warning->setFrameShape(QFrame::NoFrame);
    ME_Warning->setFocusPolicy(Qt::NoFocus);
    ME_Warning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ME_Warning->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ME_Warning->document()->setDocumentMargin(0);
    QFont memoFont = ME_Warning->font();
    memoFont.setPixelSize(12);
    ME_Warning->setFont(memoFont);
    QPalette memoColors = ME_Warning->palette();
    memoColors.setColor(QPalette::Base, page->palette().color(QPalette::Window));
    memoColors.setColor(QPalette::Text, Qt::red);
    ME_Warning->setPalette(memoColors);
    ME_Warning->setGeometry(kPageMargin, 28, kTextWidth, 150);

    MakeHeading(page, "Cesta k datovým souborům", 182);
    MakeText(page,
             "Zadejte cestu k datům, které budou sehrány s hlavními daty na počítači. Pro sehrání lze použít "
             "jak záložní kopie, tak i datové soubory. Pokud budete sehrávat data z více počítačů, zadejte "
             "cestu pro data ze všech počítačů.",
             QRect(kPageMargin, 201, kTextWidth, 60));

    SG_DataPaths = new TSourcesGrid(page);
    const int gridWidth =
        368 + SG_DataPaths->verticalScrollBar()->sizeHint().width() + 2 * SG_DataPaths->frameWidth();
    SG_DataPaths->setGeometry(kPageMargin - 4, kGridTop, gridWidth, kPageHeight - kGridTop - 6);

    Btn_Folder = new QToolButton(page);
    Btn_Folder->setObjectName("Btn_Folder");
    Btn_Folder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Btn_Folder->setToolTip("Vybrat soubor");
    // The button never takes the focus, so a click leaves it in the grid.
    Btn_Folder->setFocusPolicy(Qt::NoFocus);
    Btn_Folder->hide();
    MoveFolderButton();

    connect(Btn_Folder, &QToolButton::clicked, this, [this] { Guarded([this] { ShowFilePicker(); }); });
    connect(SG_DataPaths, &TSourcesGrid::FilePickerRequested, this,
            [this] { Guarded([this] { ShowFilePicker(); }); });
    connect(SG_DataPaths, &QTableWidget::currentCellChanged, this, &TFrmKombrixMain::MoveFolderButton);
    connect(SG_DataPaths->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TFrmKombrixMain::MoveFolderButton);
    return page;
}

void TFrmKombrixMain::MoveFolderButton() {
    // The button sits at the right end of the selected row's path cell; for a row scrolled out of view
    // it waits beside the first visible row.
    const int viewportTop = SG_DataPaths->y() + SG_DataPaths->viewport()->y();
    int rowTop = 0;
    const int row = SG_DataPaths->currentRow();
    if (row >= 0) {
        const int top = SG_DataPaths->rowViewportPosition(row);
        if (top >= 0 && top + SG_DataPaths->rowHeight(row) <= SG_DataPaths->viewport()->height())
            rowTop = top;
    }
    const int right = SG_DataPaths->x() + SG_DataPaths->viewport()->x() +
                      SG_DataPaths->columnViewportPosition(TSourcesGrid::PathColumn) +
                      SG_DataPaths->columnWidth(TSourcesGrid::PathColumn);
    Btn_Folder->setGeometry(right - 20, viewportTop + rowTop, 20, 20);
}

void TFrmKombrixMain::FocusChanged(QWidget* now) {
    const bool inGrid = now && (now == SG_DataPaths || SG_DataPaths->isAncestorOf(now));
    Btn_Folder->setVisible(inGrid);
    if (inGrid)
        Btn_Folder->raise();
}

void TFrmKombrixMain::ShowFilePicker() {
    SG_DataPaths->EndEditing();
    const int row = SG_DataPaths->currentRow();
    const QString current = row >= 0 ? SG_DataPaths->CellText(row, TSourcesGrid::PathColumn) : QString();
    const QString chosen = UserPrompt.chooseFile("Otevřít", kSourceFilter, current);
    if (!chosen.isEmpty() && row >= 0)
        SG_DataPaths->SetCellText(row, TSourcesGrid::PathColumn, chosen);
    SG_DataPaths->setFocus();
}

bool TFrmKombrixMain::SourcesValid() const {
    for (const SourceRow& row : SG_DataPaths->Rows()) {
        if (row.Id.isEmpty() || row.Path.size() < 3 || !QFileInfo(row.Path).isFile())
            return false;
    }
    return true;
}
