#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QProgressBar;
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
// The heading of a page with the explaining text below it; returns the heading.
QLabel* MakeIntro(QWidget* page, const QString& heading, const QString& text, int textHeight);
// A named one-line label across the page.
QLabel* MakeLine(QWidget* page, const char* name, const QString& text, int top);
// A named progress bar across the page, without a percentage, at 0.
QProgressBar* MakeBar(QWidget* page, const char* name, int top);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, const QRect& at,
                        bool checked);
