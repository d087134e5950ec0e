#include "CopyAnimation.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int kFrames = 24;

void drawFolder(QPainter& painter, const QRectF& body) {
    painter.setPen(QPen(QColor(128, 96, 0), 1));
    painter.setBrush(QColor(255, 220, 100));
    painter.drawRect(QRectF(body.left(), body.top() - 5, body.width() * 0.4, 6));
    painter.drawRect(body);
}

} // namespace

TCopyAnimation::TCopyAnimation(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(60);
    connect(&timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kFrames;
        update();
    });
}

void TCopyAnimation::Start() {
    timer_.start();
}

void TCopyAnimation::Stop() {
    timer_.stop();
    frame_ = 0;
    update();
}

void TCopyAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal h = height();
    const QRectF left(8, h * 0.35, 48, h * 0.55);
    const QRectF right(width() - 56, h * 0.35, 48, h * 0.55);
    drawFolder(painter, left);
    drawFolder(painter, right);
    if (!timer_.isActive())
        return;
    // The sheet rises out of the left folder and drops into the right one along an arc.
    const qreal t = qreal(frame_) / (kFrames - 1);
    const qreal x = left.center().x() + t * (right.center().x() - left.center().x()) - 8;
    const qreal y = left.top() - std::sin(t * M_PI) * (h * 0.3) - 4;
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(x, y, 16, 20));
    painter.setPen(QPen(Qt::gray, 1));
    for (int line = 0; line < 3; ++line)
        painter.drawLine(QPointF(x + 3, y + 5 + 4 * line), QPointF(x + 13, y + 5 + 4 * line));
}
