#include "WriteLog.h"

#include "SqlText.h"

#include <QRegularExpression>

namespace fb {

QString WriteLog::targetOf(const QString& sql) {
    static const QRegularExpression target(
        QStringLiteral(
            R"re(^\s*(?:insert\s+into|update\s+or\s+insert\s+into|update|delete\s+from|merge\s+into)\s+)re"
            R"re((?:"([^"]+)"|([A-Za-z][A-Za-z0-9_$]*)))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = target.match(sql);
    if (!match.hasMatch())
        return {};
    // A quoted name is taken as written; an unquoted one is upper case to the engine.
    return match.captured(1).isEmpty() ? match.captured(2).toUpper() : match.captured(1);
}

QSet<QString> WriteLog::namesIn(const QString& sql) {
    QSet<QString> names;
    qsizetype i = 0;
    while (i < sql.size()) {
        if (sql[i] == QLatin1Char('"')) {
            const qsizetype end = skipQuoted(sql, i);
            names.insert(sql.mid(i + 1, end - i - 2));
            i = end;
            continue;
        }
        const qsizetype skipped = skipQuoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (!isNameChar(sql[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < sql.size() && isNameChar(sql[i]))
            ++i;
        names.insert(sql.mid(start, i - start).toUpper());
    }
    return names;
}

void WriteLog::note(const QString& table) {
    ++stamp_;
    if (table.isEmpty()) {
        anywhere_ = stamp_;
        rows_.clear(); // no reader can catch up over this write any more
        return;
    }
    tables_.insert(table, stamp_);
    whole_.insert(table, stamp_);
    rows_.remove(table);
}

void WriteLog::noteRows(const QString& table, const QString& column, const QVector<QVariant>& values) {
    if (table.isEmpty())
        return note(table);
    ++stamp_;
    tables_.insert(table, stamp_);
    rows_[table].append({stamp_, column, values});
}

bool WriteLog::writtenSince(quint64 stamp, const QSet<QString>& names, const QString& except) const {
    if (anywhere_ > stamp)
        return true;
    for (auto table = tables_.constBegin(); table != tables_.constEnd(); ++table)
        if (table.value() > stamp && table.key() != except && names.contains(table.key()))
            return true;
    return false;
}

std::optional<QVector<QVariant>> WriteLog::rowsWrittenSince(quint64 stamp, const QString& table,
                                                            const QString& column) const {
    if (anywhere_ > stamp || whole_.value(table) > stamp)
        return std::nullopt;
    QVector<QVariant> values;
    const QVector<RowWrite> writes = rows_.value(table);
    for (auto write = writes.crbegin(); write != writes.crend() && write->stamp > stamp; ++write) {
        if (write->column != column)
            return std::nullopt;
        values += write->values;
    }
    return values;
}

} // namespace fb
