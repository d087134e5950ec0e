#pragma once

#include <QEvent>

// The continue message the wizard posts to itself to take the next step of an unattended merge:
// code 2 presses Další, 3 Start and 4 Dokončit. Posting lets the handler that posts it finish and the
// window repaint before the next step starts.
class TWizardStepEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 1000);
    static constexpr int PressNext = 2;
    static constexpr int PressStart = 3;
    static constexpr int PressFinally = 4;

    explicit TWizardStepEvent(int code) : QEvent(EventType), Code(code) {}

    const int Code;
};
