#include "BatchWorkingWindows.h"

void TBatchWorkingWindow::showWindow() {
    // The status shown with the window names what the step works on, an archive for instance.
    log_.Line(status_.isEmpty() ? caption_ : caption_ + QLatin1Char(' ') + status_);
}
