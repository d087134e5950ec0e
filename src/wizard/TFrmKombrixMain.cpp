#include "TFrmKombrixMain.h"
#include "platform/ExceptionText.h"

#include "FormPlacementManager.h"
#include "IndicatorPanel.h"
#include "PageWidgets.h"
#include "WizardStepEvent.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <exception>

const QString TFrmKombrixMain::Caption = "Průvodce sehráváním dat programu Kalmor";

namespace {

constexpr int kLeftPanelWidth = 150;
constexpr int kBottomBarHeight = 38;
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 420;
const QColor kPanelGrey(166, 166, 166);

// The bottom bar: the grey continues the left panel under its 150 px, a line divides it from the pages.
class BottomBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, kLeftPanelWidth, height()), kPanelGrey);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(kLeftPanelWidth, 0, width(), 0);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(kLeftPanelWidth, 1, width(), 1);
    }
};

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 23;
constexpr int kButtonsRight = 552;

QPushButton* makeButton(QWidget* bar, const QString& text) {
    auto* button = new QPushButton(text, bar);
    button->setAutoDefault(false);
    return button;
}

// The room a button's caption takes: its text and the style's margins and frame on both sides.
int captionWidth(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(text) +
           2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
}

// The buttons are 80 px wide unless a caption, "<<Předchozí" the longest, needs more at the program's font;
// then all of them widen alike. Storno, Předchozí and the button of the page stay aligned on the right as
// at 80 px: Předchozí next to the button of the page, Storno 6 px apart.
void placeButtons(QPushButton* storno, QPushButton* prev, const QList<QPushButton*>& pageButtons) {
    int width = kButtonWidth;
    for (QPushButton* button : pageButtons + QList<QPushButton*>{storno, prev})
        width = std::max(width, captionWidth(button));
    const int top = (kBottomBarHeight - kButtonHeight) / 2;
    for (QPushButton* button : pageButtons)
        button->setGeometry(kButtonsRight - width, top, width, kButtonHeight);
    prev->setGeometry(kButtonsRight - 2 * width, top, width, kButtonHeight);
    storno->setGeometry(kButtonsRight - 3 * width - 6, top, width, kButtonHeight);
}

} // namespace

TFrmKombrixMain::TFrmKombrixMain(const QString& programDir, Prompt& prompt, QWidget* parent)
    : QWidget(parent), ProgramDir(programDir), RegistryRoot(RegistryStore::PracticeRoot()),
      WizardKey(RegistryRoot, "Kalmor"),
      Settings(KombrixSettings::Load(programDir, RegistryStore(RegistryRoot, "Kalmor 2006"), prompt)),
      WorkDir(QDir(programDir).filePath("MAINDATA")), UserPrompt(prompt) {
    setObjectName("FrmKombrixMain");
    setWindowTitle(Caption);
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    // A fixed dialog border with the system menu and the close box, nothing to minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    BuildFrame();
    FormManager = new TFormPlacementManager(this, WizardKey, "Wizard");
    FormManager->OnRestorePlacement = [this] { FormManagerRestorePlacement(); };
    FormManager->OnSavePlacement = [this] { FormManagerSavePlacement(); };
    ConnectHandlers();
    MakeWorkDir();
    SetIndicators(PageSources);
    Timer->start();
}

TFrmKombrixMain::~TFrmKombrixMain() {
    // The placement manager must not call into a half-destroyed window.
    delete FormManager;
}

void TFrmKombrixMain::MakeWorkDir() {
    if (!QDir().mkpath(WorkDir))
        UserPrompt.showError(
            QString("Nelze vytvořit pracovní adresář %1.").arg(QDir::toNativeSeparators(WorkDir)));
}

void TFrmKombrixMain::BuildFrame() {
    Indicators = new TIndicatorPanel(this);
    Indicators->setGeometry(0, 0, kLeftPanelWidth, kClientHeight - kBottomBarHeight);

    Notebook = new QStackedWidget(this);
    Notebook->setObjectName("Notebook");
    Notebook->setGeometry(kLeftPanelWidth, 0, kPageWidth, kPageHeight);
    Notebook->addWidget(BuildSourcesPage());
    Notebook->addWidget(BuildGroupsPage());
    Notebook->addWidget(BuildStartPage());
    Notebook->addWidget(BuildResultPage());
    Notebook->addWidget(BuildFinishPage());
    Notebook->addWidget(BuildDonePage());

    auto* bar = new BottomBar(this);
    bar->setGeometry(0, kClientHeight - kBottomBarHeight, kClientWidth, kBottomBarHeight);
    Btn_Storno = makeButton(bar, "Storno");
    Btn_Prev = makeButton(bar, "<<&Předchozí");
    Btn_Next = makeButton(bar, "&Další>>");
    Btn_Start = makeButton(bar, "&Start");
    Btn_Finally = makeButton(bar, "&Dokončit");
    Btn_OK = makeButton(bar, "OK");
    placeButtons(Btn_Storno, Btn_Prev, {Btn_Next, Btn_Start, Btn_Finally, Btn_OK});
    Btn_Prev->setEnabled(false);
    Btn_Start->hide();
    Btn_Finally->hide();
    Btn_OK->hide();

    Timer = new QTimer(this);
    Timer->setInterval(200);
}

void TFrmKombrixMain::OnClick(QPushButton* button, void (TFrmKombrixMain::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
}

void TFrmKombrixMain::RunHandler(const std::function<void()>& handler) {
    // A handler lets window events through while it works. None of them may start another handler, go to
    // another page or close the window under it: a preparation started under a running merge replaced
    // the merge's working copy, and a completion went on replacing the main database in a closed window.
    if (HandlerRunning)
        return;
    HandlerRunning = true;
    Indicators->setEnabled(false);
    const bool stornoEnabled = Btn_Storno->isEnabled();
    Btn_Storno->setEnabled(false);
    const auto done = qScopeGuard([&] {
        HandlerRunning = false;
        Indicators->setEnabled(true);
        Btn_Storno->setEnabled(stornoEnabled);
    });
    Guarded(handler);
}

void TFrmKombrixMain::ConnectHandlers() {
    OnClick(Btn_Next, &TFrmKombrixMain::Btn_NextClick);
    OnClick(Btn_Prev, &TFrmKombrixMain::Btn_PrevClick);
    OnClick(Btn_Start, &TFrmKombrixMain::Btn_StartClick);
    OnClick(Btn_Finally, &TFrmKombrixMain::Btn_FinallyClick);
    OnClick(Btn_OK, &TFrmKombrixMain::Btn_OKClick);
    OnClick(Btn_Storno, &TFrmKombrixMain::Btn_StornoClick);
    OnClick(BtnDetail, &TFrmKombrixMain::BtnDetailClick);
    connect(Timer, &QTimer::timeout, this, &TFrmKombrixMain::TimerTimer);
    connect(Notebook, &QStackedWidget::currentChanged, this,
            [this] { Guarded([this] { NotebookPageChanged(); }); });
    connect(Indicators, &TIndicatorPanel::GreenSquareClicked, this,
            [this](int page) { RunHandler([this, page] { GoBackTo(page); }); });
    // Esc is Storno's key, with Storno's question, while Storno can be pressed.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (Btn_Storno->isVisible() && Btn_Storno->isEnabled())
            Btn_Storno->click();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void TFrmKombrixMain::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        UserPrompt.showError(ExceptionText(error));
    }
}

bool TFrmKombrixMain::event(QEvent* event) {
    if (event->type() != TWizardStepEvent::EventType)
        return QWidget::event(event);
    // A handler that lets events through must not be entered again: the step waits until it has ended.
    if (HandlerRunning) {
        PostContinue(static_cast<TWizardStepEvent*>(event)->Code);
        return true;
    }
    // Pressing the button runs its handler exactly as the user's click would.
    switch (static_cast<TWizardStepEvent*>(event)->Code) {
    case TWizardStepEvent::PressNext:
        Btn_Next->click();
        break;
    case TWizardStepEvent::PressStart:
        Btn_Start->click();
        break;
    case TWizardStepEvent::PressFinally:
        Btn_Finally->click();
        break;
    default:
        break;
    }
    return true;
}

void TFrmKombrixMain::PostContinue(int code) {
    QCoreApplication::postEvent(this, new TWizardStepEvent(code));
}

void TFrmKombrixMain::closeEvent(QCloseEvent* event) {
    // The close box ends the program as Storno does, without storing the user's choices; not while a
    // handler works, which would go on in a window no longer shown.
    if (ModalResult == TModalResult::None) {
        if (HandlerRunning) {
            event->ignore();
            return;
        }
        ModalResult = TModalResult::Cancel;
    }
    event->accept();
}
