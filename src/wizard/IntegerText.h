#pragma once

#include <QString>

#include <optional>

// Decimal integers typed by people (settings, the day field): surrounding blanks are allowed, nothing
// else is.
std::optional<int> ParseInteger(const QString& text);

// The message of a text that should have been an integer.
QString ConversionErrorText(const QString& text);
