#include "IndicatorPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const std::array<const char*, TIndicatorPanel::SquareCount> kCaptions = {
    "Příprava zdrojů", "Nastavení", "Start sehrání", "Přehled výsledku", "Dokončení"};
const QColor kPanelGrey(166, 166, 166);

} // namespace

TIndicatorPanel::TIndicatorPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("PanelLeft");
    colors_.fill(Red);
    colors_[0] = Lime;
    for (int square = 0; square < SquareCount; ++square) {
        auto* label = new QLabel(QString::fromUtf8(kCaptions[square]), this);
        const QRect at = SquareRect(square);
        label->setGeometry(66, at.top(), 150 - 66, at.height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The captions must fit between the squares and the pages.
        QFont font = label->font();
        font.setPixelSize(10);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        label->setFont(font);
        labels_[square] = label;
    }
}

QRect TIndicatorPanel::SquareRect(int square) {
    return {40, 40 + 28 * square, 20, 20};
}

void TIndicatorPanel::SetSquareColor(int square, const QColor& color) {
    colors_[square] = color;
    update(SquareRect(square));
}

void TIndicatorPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kPanelGrey);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(QRect(21, 21, 30, 170));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(12, 12, 19, 19));
    painter.setBrush(QColor(64, 0, 64));
    painter.drawRect(QRect(12, 180, 19, 19));
    for (int square = 0; square < SquareCount; ++square) {
        painter.setBrush(colors_[square]);
        painter.drawRect(SquareRect(square).adjusted(0, 0, -1, -1));
    }
}

void TIndicatorPanel::mousePressEvent(QMouseEvent* event) {
    pressed_ = -1;
    for (int square = 0; square < SquareCount; ++square) {
        if (SquareRect(square).contains(event->position().toPoint()))
            pressed_ = square;
    }
}

void TIndicatorPanel::mouseReleaseEvent(QMouseEvent*) {
    // The panel keeps the mouse from press to release, so the release belongs to the pressed square
    // wherever it happens.
    const int square = pressed_;
    pressed_ = -1;
    if (square >= 0 && colors_[square] == Green)
        emit GreenSquareClicked(square);
}
