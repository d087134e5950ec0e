#include "ZipEvents.h"

#include "ZipErrorText.h"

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
    // The code stays in the message for whoever looks into the archive; the reason is for the user.
    prompt_.showError(what + QLatin1Char('\n') + fileName + QLatin1Char('\n') + ZipErrorText(errorCode) +
                      QStringLiteral(" (kód %1)").arg(errorCode));
    ZipFailed = true;
}
