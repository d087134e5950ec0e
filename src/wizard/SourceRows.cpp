#include "SourceRows.h"

#include <QStringList>

QString DefaultStationId(int dataRowIndex) {
    return QString("Počítač %1").arg(dataRowIndex + 2);
}

QString EncodeSourceRows(const QList<SourceRow>& rows) {
    QStringList parts;
    for (const SourceRow& row : rows) {
        if (!row.Id.isEmpty() && !row.Path.isEmpty())
            parts << row.Id + '|' + row.Path;
    }
    return parts.join(';');
}

QList<SourceRow> DecodeSourceRows(const QString& text) {
    if (!text.contains('|'))
        return {{DefaultStationId(0), text}};
    QList<SourceRow> rows;
    for (const QString& part : text.split(';')) {
        if (part.isEmpty())
            break;
        const qsizetype bar = part.indexOf('|');
        rows << (bar < 0 ? SourceRow{part, {}} : SourceRow{part.left(bar), part.mid(bar + 1)});
    }
    return rows;
}
