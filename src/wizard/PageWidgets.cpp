#include "PageWidgets.h"

#include <QLabel>

QLabel* MakeHeading(QWidget* page, const QString& text, int top, const QColor& color) {
    auto* label = new QLabel(text, page);
    QFont font = label->font();
    font.setPixelSize(13);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setGeometry(kPageMargin, top, kTextWidth, 18);
    return label;
}

QLabel* MakeText(QWidget* page, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(at);
    return label;
}
