#include "TfrmPracuji.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace {

const QSize kClientSize(199, 163);
constexpr int kStatusHeight = 19;
constexpr int kProgressPanelHeight = 30;
constexpr int kProgressHeight = 10;
constexpr int kInfoTop = 125;
constexpr int kInfoTopWithProgress = 115;

} // namespace

TfrmPracuji::TfrmPracuji(QWidget* parent)
    : TJobWindowBase(kClientSize, kClientSize.height(), kInfoTop, parent) {
    LabelPracuji = new QLabel(QStringLiteral("Moment prosím, pracuji..."), this);
    QFont font = LabelPracuji->font();
    font.setBold(true);
    font.setPixelSize(13);
    LabelPracuji->setFont(font);
    LabelPracuji->setAttribute(Qt::WA_TranslucentBackground);
    LabelPracuji->move(16, 96);
    LabelPracuji->adjustSize();

    PanelStatus = new QFrame(this);
    PanelStatus->setAutoFillBackground(true);
    QPalette teal = PanelStatus->palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    PanelStatus->setPalette(teal);

    StatusBarPracuji = new QLabel(PanelStatus);
    StatusBarPracuji->setAutoFillBackground(true);
    QPalette status = StatusBarPracuji->palette();
    status.setColor(QPalette::Window, QColor(160, 184, 168));
    status.setColor(QPalette::WindowText, Qt::white);
    StatusBarPracuji->setPalette(status);
    StatusBarPracuji->setFont(QFont(QStringLiteral("Tahoma"), 8));
    StatusBarPracuji->setContentsMargins(3, 0, 3, 0);
    StatusBarPracuji->hide();

    ProgressBarPracuji = new QProgressBar(PanelStatus);
    ProgressBarPracuji->setTextVisible(false);
    ProgressBarPracuji->hide();
    placePanel(kStatusHeight, 0, kInfoTop);
}

// The panel sits on the window's bottom edge; the progress bar runs along its top and the status bar
// fills the rest.
void TfrmPracuji::placePanel(int panelHeight, int barHeight, int infoTop) {
    PanelStatus->setGeometry(0, height() - panelHeight, width(), panelHeight);
    ProgressBarPracuji->setGeometry(0, 0, width(), barHeight);
    StatusBarPracuji->setGeometry(0, panelHeight - kStatusHeight, width(), kStatusHeight);
    LabelInfo->move(LabelInfo->x(), infoTop);
}

void TfrmPracuji::setCaption(const QString& caption) {
    LabelInfo->setText(caption);
}

void TfrmPracuji::showWindow() {
    showCentred();
}

void TfrmPracuji::hideWindow() {
    hideAndRestoreCursor();
}

void TfrmPracuji::setStatusVisible(bool visible) {
    StatusBarPracuji->setEnabled(visible);
    StatusBarPracuji->setVisible(visible);
}

void TfrmPracuji::setStatusText(const QString& text) {
    StatusBarPracuji->setText(text);
}

void TfrmPracuji::repaintWindow() {
    repaint();
}

void TfrmPracuji::beginProgress(int max) {
    placePanel(kProgressPanelHeight, kProgressHeight, kInfoTopWithProgress);
    step_ = static_cast<int>(std::lround(max / 100.0));
    ProgressBarPracuji->setRange(0, max);
    ProgressBarPracuji->setValue(0);
    ProgressBarPracuji->show();
    repaint();
}

void TfrmPracuji::setProgress(int position) {
    ProgressBarPracuji->setValue(position);
    ProgressBarPracuji->repaint();
}

void TfrmPracuji::stepProgress() {
    setProgress(ProgressBarPracuji->value() + step_);
}

void TfrmPracuji::endProgress() {
    ProgressBarPracuji->hide();
    placePanel(kStatusHeight, 0, kInfoTop);
    ProgressBarPracuji->setValue(0);
    repaint();
}
