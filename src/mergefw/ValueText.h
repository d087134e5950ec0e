#pragma once

#include <QVariant>

// A value as the text a text field would show: numbers as written, dates "dd.mm.yyyy", Null as the
// empty text. Raises fb::ConversionError for a value that has no text.
QString valueText(const QVariant& value);

// The text without the blanks and control characters at its ends; other characters, no-break spaces
// included, are data.
QString trimBlanks(const QString& text);
