#pragma once

#include <QList>
#include <QString>

// One row of the sources grid: the station identification and the path of its file.
struct SourceRow {
    QString Id;
    QString Path;
    bool operator==(const SourceRow&) const = default;
};

// The identification offered for a new grid row: "Počítač" and the row's number counted with the
// grid's header row, so the first data row is "Počítač 2".
QString DefaultStationId(int dataRowIndex);

// The stored form of the grid, "id|path;id|path": rows lacking an identification or a path are left
// out. Decoding takes a text without "|" as the path of one row "Počítač 2" and stops at the first
// empty part.
QString EncodeSourceRows(const QList<SourceRow>& rows);
QList<SourceRow> DecodeSourceRows(const QString& text);
