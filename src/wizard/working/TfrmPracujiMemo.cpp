#include "TfrmPracujiMemo.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

const QSize kClientSize(201, 243);
constexpr int kPictureHeight = 145;
constexpr int kMemoHeight = 139;

} // namespace

TfrmPracujiMemo::TfrmPracujiMemo(QWidget* parent) : TJobWindowBase(kClientSize, kPictureHeight, 88, parent) {
    MemoPracuji = new QPlainTextEdit(this);
    MemoPracuji->setGeometry(0, kClientSize.height() - kMemoHeight, kClientSize.width(), kMemoHeight);
    MemoPracuji->setReadOnly(true);
    MemoPracuji->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoPracuji->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette teal = MemoPracuji->palette();
    teal.setColor(QPalette::Base, QColor(0, 128, 128));
    teal.setColor(QPalette::Text, Qt::white);
    MemoPracuji->setPalette(teal);
}

void TfrmPracujiMemo::setCaption(const QString& caption) {
    LabelInfo->setText(caption);
}

void TfrmPracujiMemo::showWindow() {
    showCentred();
}

void TfrmPracujiMemo::hideWindow() {
    hideAndRestoreCursor();
}

void TfrmPracujiMemo::clearLog() {
    MemoPracuji->clear();
}

void TfrmPracujiMemo::appendLine(const QString& line) {
    MemoPracuji->appendPlainText(line);
}

void TfrmPracujiMemo::repaintLog() {
    MemoPracuji->viewport()->repaint();
}
