#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// The size of a notebook page: the window's client area without the left panel and the bottom bar.
inline constexpr int kPageWidth = 410;
inline constexpr int kPageHeight = 382;
// Left margin and usable width of page contents.
inline constexpr int kPageMargin = 14;
inline constexpr int kTextWidth = kPageWidth - 2 * kPageMargin;

// A bold 13 px page heading.
QLabel* MakeHeading(QWidget* page, const QString& text, int top, const QColor& color = Qt::black);
// A word-wrapped text in the given rectangle of the page.
QLabel* MakeText(QWidget* page, const QString& text, const QRect& at);
