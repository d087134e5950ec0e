#include "JobWindowBase.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

// The window's artwork: a teal gradient with a database drum.
QPixmap splashPicture(const QSize& size) {
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(0, 128, 128));
    background.setColorAt(1, QColor(224, 240, 236));
    p.fillRect(picture.rect(), background);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 64, 64), 2));
    p.setBrush(QColor(250, 250, 240));
    const int w = 44, x = (size.width() - w) / 2, top = 14;
    for (int disc = 2; disc >= 0; --disc) {
        const int y = top + disc * 16;
        p.drawRect(x, y + 8, w, 16);
        p.drawEllipse(x, y + 16, w, 16);
        p.drawEllipse(x, y, w, 16);
    }
    return picture;
}

} // namespace

TJobWindowBase::TJobWindowBase(const QSize& clientSize, int pictureHeight, int infoTop, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(clientSize);
    ImageSplash = new QLabel(this);
    ImageSplash->setGeometry(0, 0, clientSize.width(), pictureHeight);
    ImageSplash->setPixmap(splashPicture(ImageSplash->size()));
    LabelInfo = new QLabel(QStringLiteral("Fáze"), this);
    QFont bold = LabelInfo->font();
    bold.setBold(true);
    LabelInfo->setFont(bold);
    LabelInfo->setAttribute(Qt::WA_TranslucentBackground);
    LabelInfo->setGeometry(5, infoTop, clientSize.width() - 10, 16);
}

TJobWindowBase::~TJobWindowBase() {
    hideAndRestoreCursor();
}

void TJobWindowBase::showCentred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    if (!cursorSet_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
    }
    repaint();
}

void TJobWindowBase::hideAndRestoreCursor() {
    hide();
    if (cursorSet_) {
        QGuiApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}
