#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace fb {

// What one connection has written, so that rows read earlier can be told still current without reading
// them again: a stamp that grows with every write, and the stamp of the last write into each table.
class WriteLog {
public:
    // The table a data-changing statement writes into (upper case); empty when its text does not say
    // plainly (a procedure, a block, a definition), which counts as a write anywhere.
    static QString targetOf(const QString& sql);
    // Every name a statement text mentions outside literals and comments, upper case.
    static QSet<QString> namesIn(const QString& sql);

    quint64 stamp() const { return stamp_; }
    // A write into Table; empty for anywhere.
    void note(const QString& table);
    // A write of only the rows of Table whose Column holds one of Values (a row inserted or updated by
    // its key): readers that follow Table by Column can read just those rows again.
    void noteRows(const QString& table, const QString& column, const QVector<QVariant>& values);
    // Rows may have changed anywhere: a rollback, a new connection.
    void noteAnywhere() { note(QString()); }
    // True when a table among Names has been written after Stamp.
    bool writtenSince(quint64 stamp, const QSet<QString>& names, const QString& except = {}) const;
    // The values of Column naming every row written into Table after Stamp; none when Table has been
    // written otherwise since (as a whole, by another column, or anywhere).
    std::optional<QVector<QVariant>> rowsWrittenSince(quint64 stamp, const QString& table,
                                                      const QString& column) const;

private:
    quint64 stamp_ = 0;
    quint64 anywhere_ = 0;
    QHash<QString, quint64> tables_; // the last write of any kind
    QHash<QString, quint64> whole_;  // the last write not noted by rows
    struct RowWrite {
        quint64 stamp;
        QString column;
        QVector<QVariant> values;
    };
    QHash<QString, QVector<RowWrite>> rows_; // the row writes since the last whole write
};

} // namespace fb
