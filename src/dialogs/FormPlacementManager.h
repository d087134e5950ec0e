#pragma once

#include "platform/RegistryStore.h"

#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

// Keeps a window's placement in the settings store: the window is placed by DefaultPosition and then
// at its stored placement when it is first shown, and its placement is stored again whenever it is
// closed. The two events let the window restore and store its own values at the same moments.
class TFormPlacementManager : public QObject {
public:
    enum TDefaultPosition { dpCenter, dpDefault, dpTopLeft };
    enum TPreventMove { pmNo, pmIfMaximized, pmYes };

    TFormPlacementManager(QWidget* form, RegistryStore store, QString section);

    TDefaultPosition DefaultPosition = dpCenter;
    TPreventMove PreventMove = pmNo;
    std::function<void()> OnRestorePlacement;
    std::function<void()> OnSavePlacement;

    const RegistryStore& Store() const { return store_; }
    const QString& Section() const { return section_; }

    void RestorePlacement();
    void SavePlacement();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyDefaultPosition();
    void KeepOnScreen();
    void ApplyPreventMove();

    QWidget* form_;
    RegistryStore store_;
    QString section_;
    bool restored_ = false;
    bool sizeLocked_ = false;
    QSize freeMinimum_;
    QSize freeMaximum_;
};
