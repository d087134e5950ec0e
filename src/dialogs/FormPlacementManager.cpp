#include "FormPlacementManager.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

const char* const kPlacementValue = "Placement";

} // namespace

TFormPlacementManager::TFormPlacementManager(QWidget* form, RegistryStore store, QString section)
    : QObject(form), form_(form), store_(std::move(store)), section_(std::move(section)) {
    form_->installEventFilter(this);
}

bool TFormPlacementManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ && !event->spontaneous()) {
        // The show event comes before the window is mapped, so the window appears at its place.
        if (event->type() == QEvent::Show && !restored_) {
            restored_ = true;
            RestorePlacement();
        } else if (event->type() == QEvent::Hide && restored_) {
            SavePlacement();
        }
    }
    if (watched == form_ && event->type() == QEvent::WindowStateChange)
        ApplyPreventMove();
    return QObject::eventFilter(watched, event);
}

void TFormPlacementManager::RestorePlacement() {
    ApplyDefaultPosition();
    const QByteArray placement = store_.ReadBytes(section_, kPlacementValue);
    if (!placement.isEmpty())
        form_->restoreGeometry(placement);
    if (OnRestorePlacement)
        OnRestorePlacement();
    KeepOnScreen();
    ApplyPreventMove();
}

void TFormPlacementManager::SavePlacement() {
    if (OnSavePlacement)
        OnSavePlacement();
    store_.WriteBytes(section_, kPlacementValue, form_->saveGeometry());
}

void TFormPlacementManager::ApplyDefaultPosition() {
    const QRect screen = form_->screen()->geometry();
    switch (DefaultPosition) {
    case dpCenter: {
        // A window larger than the screen keeps its left and top edges on the screen.
        const int x = std::max(screen.left(), screen.left() + (screen.width() - form_->width()) / 2);
        const int y = std::max(screen.top(), screen.top() + (screen.height() - form_->height()) / 2);
        form_->move(x, y);
        break;
    }
    case dpTopLeft:
        form_->move(screen.topLeft());
        break;
    case dpDefault:
        break;
    }
}

void TFormPlacementManager::KeepOnScreen() {
    const QRect screen = form_->screen()->geometry();
    QPoint at = form_->pos();
    if (at.y() < 0 || at.y() >= screen.height())
        at.setY(0);
    if (at.x() < 0 || at.x() >= screen.width())
        at.setX(0);
    form_->move(at);
}

void TFormPlacementManager::ApplyPreventMove() {
    // A window whose minimum and maximum sizes are equal offers no sizing borders to the user.
    const bool lock = PreventMove == pmYes || (PreventMove == pmIfMaximized && form_->isMaximized());
    if (lock == sizeLocked_)
        return;
    if (lock) {
        freeMinimum_ = form_->minimumSize();
        freeMaximum_ = form_->maximumSize();
        form_->setFixedSize(form_->size());
    } else {
        form_->setMinimumSize(freeMinimum_);
        form_->setMaximumSize(freeMaximum_);
    }
    sizeLocked_ = lock;
}
