#pragma once

#include <QHash>
#include <QSet>
#include <QString>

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
    // Rows may have changed anywhere: a rollback, a new connection.
    void noteAnywhere() { note(QString()); }
    // True when a table among Names has been written after Stamp.
    bool writtenSince(quint64 stamp, const QSet<QString>& names) const;

private:
    quint64 stamp_ = 0;
    quint64 anywhere_ = 0;
    QHash<QString, quint64> tables_;
};

} // namespace fb
