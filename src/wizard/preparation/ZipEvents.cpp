#include "ZipEvents.h"

#include "dbaccess/DMKombrix.h"
#include "platform/Prompt.h"

void TZipEvents::ItemProgress(int percent) {
    if (FirstItemProgress) {
        dm_.BeginWorkingProgress(100);
        FirstItemProgress = false;
    } else {
        dm_.SetWorkingProgress(percent);
    }
}

void TZipEvents::ItemFailure(const QString& fileName, TProcessType processType, int errorCode) {
    const QString what = processType == TProcessType::Extract
                             ? QStringLiteral("Při dekomprimování zálohy nastala chyba: ")
                             : QStringLiteral("Při komprimování zálohy nastala chyba: ");
    prompt_.showError(what + QLatin1Char('\n') + fileName + QLatin1Char('\n') + QString::number(errorCode));
    ZipFailed = true;
}
