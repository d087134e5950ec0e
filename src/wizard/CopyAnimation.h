#pragma once

#include <QTimer>
#include <QWidget>

// The moving picture shown while files are copied: a sheet of paper flies from one folder to the other.
class TCopyAnimation : public QWidget {
public:
    explicit TCopyAnimation(QWidget* parent = nullptr);

    void Start();
    void Stop();
    bool Running() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int frame_ = 0;
};
