#include "SqlText.h"

namespace fb {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

qsizetype skipQuoted(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < text.size()) {
            if (text[j] == c) {
                if (j + 1 < text.size() && text[j + 1] == c) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return text.size();
    }
    if (text.mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? text.size() : end + 1;
    }
    if (text.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return i;
}

SqlText parseSql(const QString& text) {
    SqlText result;
    result.sql.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype skipped = skipQuoted(text, i);
        if (skipped != i) {
            result.sql += text.mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = text[i];
        if (c == QLatin1Char('?')) {
            result.names.append(QString());
            result.sql += c;
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < text.size() && isNameChar(text[i + 1])) {
            qsizetype j = i + 1;
            while (j < text.size() && isNameChar(text[j]))
                ++j;
            result.names.append(text.mid(i + 1, j - i - 1).toUpper());
            result.sql += QLatin1Char('?');
            i = j;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

} // namespace fb
