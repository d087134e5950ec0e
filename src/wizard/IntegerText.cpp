#include "IntegerText.h"

std::optional<int> ParseInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString ConversionErrorText(const QString& text) {
    return QString("'%1' není platné celé číslo.").arg(text);
}
