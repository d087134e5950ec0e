#include "ExceptionText.h"

#include <new>

QString ExceptionText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Programu došla operační paměť.");
    const QString text = QString::fromUtf8(error.what()).trimmed();
    if (text.isEmpty())
        return QStringLiteral("Nastala chyba, která neuvádí svou příčinu.");
    return text;
}
