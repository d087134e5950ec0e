#pragma once

#include <QColor>
#include <QWidget>

#include <array>

class QLabel;

// The grey left panel of the wizard with the five indicator squares P1 to P5, square Pn standing for
// page n-1. Lime marks the current page, green a page the user may go back to by clicking its square,
// red a page that cannot be revisited.
class TIndicatorPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int SquareCount = 5;
    static inline const QColor Lime{0, 255, 0};
    static inline const QColor Green{0, 128, 0};
    static inline const QColor Red{255, 0, 0};

    explicit TIndicatorPanel(QWidget* parent = nullptr);

    QColor SquareColor(int square) const { return colors_[square]; }
    void SetSquareColor(int square, const QColor& color);
    // The square's rectangle in panel coordinates.
    static QRect SquareRect(int square);
    QLabel* SquareLabel(int square) const { return labels_[square]; }
    // The page of the square under a pressed mouse button, -1 when none.
    int PressedSquare() const { return pressed_; }

signals:
    // A press and release on a green square: the user wants to go back to that page.
    void GreenSquareClicked(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::array<QColor, SquareCount> colors_;
    std::array<QLabel*, SquareCount> labels_{};
    int pressed_ = -1;
};
