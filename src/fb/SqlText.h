#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// A statement text with its named parameters (":NAME") turned into the engine's positional markers.
// String literals, quoted identifiers and comments are left alone; a name may occur more than once.
struct SqlText {
    QString sql;       // the text as the engine gets it
    QStringList names; // one upper-case name per marker, in order; empty for a plain '?' marker
};

SqlText parseSql(const QString& text);

// A character of an unquoted name (or of a parameter's name).
bool isNameChar(QChar c);

// Index just past a string literal, quoted identifier or comment that starts at `i`; `i` when none does.
qsizetype skipQuoted(const QString& text, qsizetype i);

} // namespace fb
