#include "FrmKalmorDataViewer.h"
#include "platform/ExceptionText.h"

#include "DenniZaznamDocument.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Title = QStringLiteral("Prohlížeč dat Kalmor 2006");
constexpr int RowPitch = 21; // a grid row of 20 pixels and its grid line

class MessageBoxDialogs : public TViewerDialogs {
public:
    explicit MessageBoxDialogs(QWidget* window) : window_(window) {}
    void ShowError(const QString& text) override { QMessageBox::critical(window_, Title, text); }
    QString InputBox(const QString& caption, const QString& prompt, const QString& value) override {
        bool ok = false;
        const QString answer = QInputDialog::getText(window_, caption, prompt, QLineEdit::Normal, value, &ok);
        return ok ? answer : value;
    }

private:
    QWidget* window_;
};

// The error box ends a message with a full stop unless it ends in punctuation already.
QString ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QIcon NodeIcon(const QColor& colour, QChar letter) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
    return QIcon(pixmap);
}

int Position(const QTreeWidgetItem* node) { return node->data(0, TFrmKalmorDataViewer::PositionRole).toInt(); }

} // namespace

TFrmKalmorDataViewer::TFrmKalmorDataViewer(const QString& programFolder, const QString& startArgument,
                                           QWidget* parent)
    : QMainWindow(parent), data_(std::make_unique<TKalmorViewPacientData>()), programFolder_(programFolder),
      startArgument_(startArgument), ownDialogs_(std::make_unique<MessageBoxDialogs>(this)),
      dialogs_(ownDialogs_.get()) {
    setWindowTitle(Title);
    resize(620, 477);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ImageList = {NodeIcon(QColor(0x2e, 0x5c, 0x8a), u'M'), NodeIcon(QColor(0x4e, 0x9a, 0x06), u'P'),
                 NodeIcon(QColor(0xc4, 0xa0, 0x00), u'D'), NodeIcon(QColor(0xce, 0x5c, 0x00), u'H'),
                 NodeIcon(QColor(0x75, 0x50, 0x7b), u'V'), NodeIcon(QColor(0x8f, 0x59, 0x02), u'K'),
                 NodeIcon(QColor(0xa4, 0x00, 0x00), u'L')};
    data_->OnInputBox = [this](const QString& caption, const QString& prompt, const QString& value) {
        return dialogs_->InputBox(caption, prompt, value);
    };

    CreateMenu();
    CreateTree();
    Splitter = new QSplitter(Qt::Horizontal);
    Splitter->setChildrenCollapsible(false);
    Splitter->addWidget(TreeView);
    Splitter->addWidget(CreateRightPanel());
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({250, width() - 250});
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { FitColumnWidth(); });

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CreateTopBar());
    layout->addWidget(Splitter, 1);
    setCentralWidget(central);

    statusLabel_ = new QLabel;
    statusBar()->addWidget(statusLabel_, 1);
    statusBar()->setSizeGripEnabled(true);
}

TFrmKalmorDataViewer::~TFrmKalmorDataViewer() = default;

void TFrmKalmorDataViewer::SetDialogs(TViewerDialogs* dialogs) { dialogs_ = dialogs ? dialogs : ownDialogs_.get(); }

QString TFrmKalmorDataViewer::StatusText() const { return statusLabel_->text(); }

void TFrmKalmorDataViewer::SetStatus(const QString& text) { statusLabel_->setText(text); }

void TFrmKalmorDataViewer::CreateMenu() {
    QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
    ActNacistData = program->addAction(QStringLiteral("Načíst &data"));
    ActNacistData->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(ActNacistData, &QAction::triggered, this, [this] { LoadData(programFolder_); });
    program->addSeparator();
    ActNastaveni = program->addAction(QStringLiteral("&Nastavení..."));
    ActNastaveni->setEnabled(false);
    program->addSeparator();
    ActKonec = program->addAction(QStringLiteral("&Konec"));
    ActKonec->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    connect(ActKonec, &QAction::triggered, this, &QWidget::close);
}

QWidget* TFrmKalmorDataViewer::CreateTopBar() {
    Panel2 = new QWidget;
    Panel2->setFixedHeight(27);
    auto* layout = new QHBoxLayout(Panel2);
    layout->setContentsMargins(2, 2, 2, 2);
    BtnNacistData = new QToolButton;
    BtnNacistData->setFixedSize(24, 23);
    BtnNacistData->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
    BtnNacistData->setToolTip(QStringLiteral("Načíst data"));
    BtnNacistData->setAutoRaise(true);
    BtnNacistData->setFocusPolicy(Qt::NoFocus);
    connect(BtnNacistData, &QToolButton::clicked, ActNacistData, &QAction::trigger);
    layout->addWidget(BtnNacistData);
    layout->addStretch(1);
    return Panel2;
}

void TFrmKalmorDataViewer::CreateTree() {
    TreeView = new QTreeWidget;
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    TreeView->setIndentation(19);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView->setUniformRowHeights(true);
    // The selection stays as visible when the tree is not focused.
    QPalette palette = TreeView->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    TreeView->setPalette(palette);
    TreeView->resize(250, TreeView->height());
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { ShowNode(node); });
}

QWidget* TFrmKalmorDataViewer::CreateRightPanel() {
    RightPanel = new QWidget;
    auto* layout = new QVBoxLayout(RightPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Grid = new QTableWidget(0, 2);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setDefaultSectionSize(150);
    Grid->verticalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setDefaultSectionSize(RowPitch);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setShowGrid(true);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(Grid, 1);

    Memo = new QPlainTextEdit;
    Memo->setReadOnly(true);
    Memo->hide();
    layout->addWidget(Memo);

    DenniZaznam = new QTextBrowser;
    DenniZaznam->setOpenLinks(false);
    DenniZaznam->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = DenniZaznam->palette();
    palette.setColor(QPalette::Base, QColor(236, 233, 216));
    DenniZaznam->setPalette(palette);
    DenniZaznam->hide();
    layout->addWidget(DenniZaznam);
    return RightPanel;
}

void TFrmKalmorDataViewer::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (started_)
        return;
    started_ = true;
    FitColumnWidth();
    if (startArgument_.isEmpty())
        return;
    // The argument names a file, usually an exchange file: its whole folder is read.
    const QFileInfo argument(startArgument_);
    const QString folder = argument.isDir() ? startArgument_ : argument.path();
    QTimer::singleShot(0, this, [this, folder] { LoadData(folder); });
}

void TFrmKalmorDataViewer::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitColumnWidth();
    FitBelowHeight();
}

void TFrmKalmorDataViewer::LoadData(const QString& folder) {
    SetStatus(QStringLiteral("Načítám data"));
    data_->FilePath = folder;
    try {
        data_->Load();
    } catch (const EKalmorData& error) {
        dialogs_->ShowError(ErrorText(error.Message));
        return;
    } catch (const std::exception& error) {
        dialogs_->ShowError(ErrorText(ExceptionText(error)));
        return;
    }
    BuildTree();
    if (TreeView->topLevelItemCount() > 0)
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

QTreeWidgetItem* TFrmKalmorDataViewer::Node(const QString& text, ImageIndex image, int position) const {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setIcon(0, ImageList[image]);
    node->setData(0, PositionRole, position);
    node->setData(0, ImageIndexRole, image);
    return node;
}

namespace {

// Siblings are listed by their text.
class SortedChildren {
public:
    SortedChildren() : collator_(QLocale(QLocale::Czech, QLocale::CzechRepublic)) {}

    QList<QTreeWidgetItem*> operator()(QList<QTreeWidgetItem*> nodes) const {
        std::stable_sort(nodes.begin(), nodes.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            return collator_.compare(a->text(0), b->text(0)) < 0;
        });
        return nodes;
    }

private:
    QCollator collator_;
};

} // namespace

void TFrmKalmorDataViewer::BuildTree() {
    shown_ = data_->PartneriRef();
    const TPartneri& partneri = *shown_;
    const SortedChildren sorted;
    TreeView->clear();
    QList<QTreeWidgetItem*> partnerNodes;
    for (int pa = 0; pa < partneri.Count(); ++pa) {
        QTreeWidgetItem* partnerNode = Node(partneri.GetPACaption(pa), PartnerImage, pa);
        const TPacienti& pacienti = partneri[pa].Pacienti;
        QList<QTreeWidgetItem*> patientNodes;
        for (int pc = 0; pc < pacienti.Count(); ++pc) {
            QTreeWidgetItem* patientNode = Node(partneri.GetPCCaption(pa, pc), PacientImage, pc);
            const TPacient& pacient = pacienti[pc];
            QList<QTreeWidgetItem*> recordNodes;
            for (int dz = 0; dz < pacient.DenniZaznamy.Count(); ++dz) {
                QTreeWidgetItem* recordNode = Node(partneri.GetDZCaption(pa, pc, dz), DenniZaznamImage, dz);
                QList<QTreeWidgetItem*> valueNodes;
                for (int dh = 0; dh < pacient.DenniZaznamy[dz].DenniZaznamHodnoty.Count(); ++dh)
                    valueNodes.append(Node(partneri.GetDHCaption(pa, pc, dz, dh), HodnotaImage, dh));
                recordNode->addChildren(sorted(valueNodes));
                recordNodes.append(recordNode);
            }
            for (int vo = 0; vo < pacient.VakcinaceOdcerveni.Count(); ++vo)
                recordNodes.append(Node(partneri.GetVOCaption(pa, pc, vo), VakcinaceImage, vo));
            for (int ko = 0; ko < pacient.Koprologie.Count(); ++ko)
                recordNodes.append(Node(partneri.GetKOCaption(pa, pc, ko), KoprologieImage, ko));
            for (int lb = 0; lb < pacient.LaboratorniVysledky.Count(); ++lb)
                recordNodes.append(Node(partneri.GetLBCaption(pa, pc, lb), LaboratorImage, lb));
            patientNode->addChildren(sorted(recordNodes));
            patientNodes.append(patientNode);
        }
        partnerNode->addChildren(sorted(patientNodes));
        partnerNodes.append(partnerNode);
    }
    TreeView->addTopLevelItems(sorted(partnerNodes));
}

void TFrmKalmorDataViewer::ShowNode(QTreeWidgetItem* node) {
    if (!node) {
        Grid->setRowCount(0);
        ShowBelow(Below::Nothing);
        return;
    }
    const TPartneri& partneri = *shown_;
    const int position = Position(node);
    switch (node->data(0, ImageIndexRole).toInt()) {
    case PartnerImage:
        ShowGrid({QStringLiteral("Majitel"), QStringLiteral("Titul"), QStringLiteral("Ulice"), QStringLiteral("PSČ"),
                  QStringLiteral("Obec"), QStringLiteral("Identifikator"), QStringLiteral("DIČ"),
                  QStringLiteral("Chovná stanice"), QStringLiteral("Plátce DPH"), QStringLiteral("Dodatek"),
                  QStringLiteral("Třída")},
                 partneri.GetPA(position));
        ShowBelow(Below::Nothing);
        SetStatus(QStringLiteral("Majitel"));
        break;
    case PacientImage: {
        const int pa = Position(node->parent());
        ShowGrid({QStringLiteral("Jméno"), QStringLiteral("Pohlaví"), QStringLiteral("Druh"),
                  QStringLiteral("Plemeno"), QStringLiteral("Farma"), QStringLiteral("Katastr"),
                  QStringLiteral("Barva"), QStringLiteral("Datum narození"), QStringLiteral("Rok narození"),
                  QStringLiteral("Lyssetka"), QStringLiteral("Kód tetovací"), QStringLiteral("Kód v PK"),
                  QStringLiteral("Kód RID"), QStringLiteral("Datum registrace"), QStringLiteral("Duležité"),
                  QStringLiteral("Poznámka")},
                 partneri.GetPC(pa, position));
        QString note = partneri.GetPCPoznamka(pa, position);
        note.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        Memo->setPlainText(note);
        ShowBelow(Below::Memo);
        SetStatus(QStringLiteral("Pacient"));
        break;
    }
    case DenniZaznamImage: {
        const int pc = Position(node->parent());
        const int pa = Position(node->parent()->parent());
        ShowGrid({QStringLiteral("Datum"), QStringLiteral("Čas"), QStringLiteral("Diagnóza"),
                  QStringLiteral("Hodnocení")},
                 partneri.GetDZ(pa, pc, position));
        FillDenniZaznam(*DenniZaznam->document(), partneri.GetDZDekurs(pa, pc, position),
                        partneri.GetDZDekursSize(pa, pc, position));
        ShowBelow(Below::DenniZaznam);
        SetStatus(QStringLiteral("Denní záznam"));
        break;
    }
    case HodnotaImage: {
        const QTreeWidgetItem* record = node->parent();
        const int dz = Position(record);
        const int pc = Position(record->parent());
        const int pa = Position(record->parent()->parent());
        ShowGrid({QStringLiteral("Čas"), QStringLiteral("Teplota"), QStringLiteral("Tep"), QStringLiteral("Dech"),
                  QStringLiteral("Hmotnost"), QStringLiteral("Tlak dyastola"), QStringLiteral("Tlak systola")},
                 partneri.GetDH(pa, pc, dz, position));
        ShowBelow(Below::Nothing);
        SetStatus(QStringLiteral("Tělesná hodnota"));
        break;
    }
    case VakcinaceImage:
        ShowGrid({QStringLiteral("Datum"), QStringLiteral("Vakcína"), QStringLiteral("Typ")},
                 partneri.GetVO(Position(node->parent()->parent()), Position(node->parent()), position));
        ShowBelow(Below::Nothing);
        SetStatus(QStringLiteral("Vakcinace a odčervení"));
        break;
    case KoprologieImage:
        ShowGrid({QStringLiteral("Datum"), QStringLiteral("Výsledek")},
                 partneri.GetKO(Position(node->parent()->parent()), Position(node->parent()), position));
        ShowBelow(Below::Nothing);
        SetStatus(QStringLiteral("Koprologie"));
        break;
    case LaboratorImage:
        ShowGrid({QStringLiteral("Datum"), QStringLiteral("Kód"), QStringLiteral("Název"), QStringLiteral("Výsledek")},
                 partneri.GetLB(Position(node->parent()->parent()), Position(node->parent()), position));
        ShowBelow(Below::Nothing);
        SetStatus(QStringLiteral("Laboratorní výsledek"));
        break;
    }
}

// One row per caption; the values are the CR-separated texts, missing ones left empty.
void TFrmKalmorDataViewer::ShowGrid(const QStringList& captions, const QString& values) {
    const QStringList texts = values.split(u'\r');
    Grid->setRowCount(captions.size());
    const QBrush fixedBackground = Grid->palette().brush(QPalette::Button);
    for (int row = 0; row < captions.size(); ++row) {
        auto* caption = new QTableWidgetItem(captions[row]);
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setBackground(fixedBackground);
        Grid->setItem(row, 0, caption);
        Grid->setItem(row, 1, new QTableWidgetItem(row < texts.size() ? texts[row] : QString()));
    }
}

void TFrmKalmorDataViewer::ShowBelow(Below below) {
    Memo->setVisible(below == Below::Memo);
    DenniZaznam->setVisible(below == Below::DenniZaznam);
    FitBelowHeight();
}

// The grid keeps exactly its rows; the note or the text takes the rest of the panel.
void TFrmKalmorDataViewer::FitBelowHeight() {
    const int height = qMax(0, RightPanel->height() - Grid->rowCount() * RowPitch - 4);
    Memo->setFixedHeight(height);
    DenniZaznam->setFixedHeight(height);
}

// Column 1 takes what the window leaves beside column 0, the splitter and the tree.
void TFrmKalmorDataViewer::FitColumnWidth() {
    Grid->setColumnWidth(1, qMax(0, width() - Grid->columnWidth(0) - Splitter->handleWidth() - TreeView->width()));
}
