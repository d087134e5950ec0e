#include "DMKombrix.h"

#include <QCoreApplication>

void TDMKombrix::SetWorkingWindows(WorkingWindow* frmPracuji, LogWindow* frmPracujiMemo) {
    frmPracuji_ = frmPracuji ? frmPracuji : &hiddenWorking_;
    frmPracujiMemo_ = frmPracujiMemo ? frmPracujiMemo : &hiddenLog_;
}

void TDMKombrix::ShowWorkingStatus(const QString& Caption, const QString& StatusText) {
    try {
        frmPracuji_->setCaption(Caption);
        frmPracuji_->setStatusVisible(true);
        frmPracuji_->setStatusText(StatusText);
        frmPracuji_->showWindow();
        frmPracuji_->repaintWindow();
    } catch (const std::exception&) {
        // A window that cannot be shown never stops the step it would accompany.
    }
}

void TDMKombrix::HideWorkingStatus() {
    frmPracuji_->hideWindow();
    frmPracuji_->setStatusVisible(false);
}

void TDMKombrix::SetWorkingText(const QString& Text) {
    frmPracuji_->setStatusText(Text);
    frmPracuji_->repaintWindow();
}

void TDMKombrix::BeginWorkingProgress(qint32 Max) {
    frmPracuji_->beginProgress(Max);
    QCoreApplication::processEvents();
}

void TDMKombrix::SetWorkingProgress(qint32 Position) {
    frmPracuji_->setProgress(Position);
    QCoreApplication::processEvents();
}

void TDMKombrix::EndWorkingProgress() {
    frmPracuji_->endProgress();
}
