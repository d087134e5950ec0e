#include "PageWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>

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

QLabel* MakeIntro(QWidget* page, const QString& heading, const QString& text, int textHeight) {
    QLabel* label = MakeHeading(page, heading, 8);
    MakeText(page, text, QRect(kPageMargin, 34, kTextWidth, textHeight));
    return label;
}

QLabel* MakeLine(QWidget* page, const char* name, const QString& text, int top) {
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    label->setGeometry(kPageMargin, top, kTextWidth, 18);
    return label;
}

QProgressBar* MakeBar(QWidget* page, const char* name, int top) {
    auto* bar = new QProgressBar(page);
    bar->setObjectName(name);
    bar->setGeometry(kPageMargin, top, kTextWidth, 18);
    bar->setTextVisible(false);
    bar->setValue(0);
    return bar;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, const QRect& at,
                        bool checked) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(at);
    box->setChecked(checked);
    return box;
}
