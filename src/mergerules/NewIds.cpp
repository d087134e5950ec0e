#include "TKombrix.h"

#include "dbaccess/DMKombrix.h"

// The new-id columns live in the source database, a working copy that is thrown away after the merge, so
// the main database keeps no trace of them. Every statement here carries only names the program holds and
// integers.

void TKombrix::AddNewIdColumns(const QString& Table, const QString& Columns) {
    for (const QString& column : Columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        dm_.ExecSrcSQL(QStringLiteral("alter table %1 add %2 integer").arg(Table, column.trimmed()));
        sourceColumns_.insert(Table + QLatin1Char('.') + column.trimmed(), true);
    }
}

void TKombrix::WriteNewId(const QString& Table, const QString& KeyField, const QList<qint64>& NewKeys,
                          qint64 SourceKey, const QString& Columns) {
    const QStringList columns = Columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < NewKeys.size() && i < columns.size(); ++i)
        dm_.ExecSrcSQL(QStringLiteral("update %1 set %2 = %3 where %4 = %5 ")
                           .arg(Table, columns.at(i).trimmed())
                           .arg(NewKeys.at(i))
                           .arg(KeyField)
                           .arg(SourceKey));
}

std::optional<qint64> TKombrix::LookupNewId(const QString& Table, const QString& KeyField,
                                            qint64 SourceValue) {
    // Asked for every reference of every record: one prepared statement per table, read in the merge's own
    // transaction, which sees the keys it has noted without a commit.
    fb::Query& query = preparedQuery(dm_.Src, dm_.IBTransactionSrc,
                                     QStringLiteral("select %1_NEW from %2 where %1 = :KEY").arg(KeyField, Table));
    query.setParam(QStringLiteral("KEY"), SourceValue);
    query.open();
    const QVariant value = query.eof() ? QVariant() : query.field(0);
    query.close();
    if (fb::isNull(value))
        return std::nullopt;
    return value.toLongLong();
}

bool TKombrix::AssignIfNotNull(TargetField& Field, const QVariant& Value) {
    if (fb::isNull(Value))
        return false;
    Field.setValue(Value);
    return true;
}
