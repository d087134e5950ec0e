#include "MergeLog.h"

#include "platform/CodePage.h"

#include <QFile>

TMergeLogEntry ParseMergeLogLine(const QString& line) {
    // "Label   : TABLE, record", "Label   : TABLE-FIELD, record" or "Label   : TABLE": the labels are
    // padded to one width and hold no colon.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {{}, {}, {}, line};
    TMergeLogEntry entry;
    entry.Outcome = line.left(colon).trimmed();
    const QString rest = line.mid(colon + 1).trimmed();
    const qsizetype comma = rest.indexOf(QStringLiteral(", "));
    const QString target = comma < 0 ? rest : rest.left(comma);
    entry.Record = comma < 0 ? QString() : rest.mid(comma + 2);
    // Table names join their words with "_", so a "-" parts the table from a column.
    const qsizetype dash = target.indexOf(QLatin1Char('-'));
    entry.Table = dash < 0 ? target : target.left(dash);
    entry.Field = dash < 0 ? QString() : target.mid(dash + 1);
    return entry;
}

bool ReadMergeLog(const QString& path, QList<TMergeLogEntry>& entries) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    entries.clear();
    const QString text = cp1250::decode(file.readAll());
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        entries << ParseMergeLogLine(line);
    return true;
}
