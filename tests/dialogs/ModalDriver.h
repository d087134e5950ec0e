#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `action` on the modal dialog of type T once it is shown by a call that does not return until
// the dialog closes.
template <typename T> void whenModal(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}
