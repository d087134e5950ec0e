#include "Identities.h"
#include "KeyTexts.h"
#include "TKombrix.h"

#include "dbaccess/DMKombrix.h"

#include <algorithm>

// The references of a source record that updates a main row, written as the main database knows what they
// name. The source's keys are its own: written as they are, they would point the main row at whatever row
// has that key there.

namespace {

// Keys 0 and below are the database's placeholders and -1 means "none": they name no row to look for.
bool namesARow(const QVariant& key) {
    return !fb::isNull(key) && key.toLongLong() > 0;
}

} // namespace

bool TKombrix::hasSourceColumn(const QString& Table, const QString& Column) {
    const QString entry = Table + QLatin1Char('.') + Column;
    const auto known = sourceColumns_.constFind(entry);
    if (known != sourceColumns_.constEnd())
        return known.value();
    fb::Query& query = preparedQuery(dm_.Src, dm_.IBTransactionSrc,
                                     QStringLiteral("select count(*) from RDB$RELATION_FIELDS where "
                                                    "RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"));
    query.setParam(QStringLiteral("T"), Table);
    query.setParam(QStringLiteral("C"), Column);
    query.open();
    const bool exists = query.field(0).toInt() > 0;
    query.close();
    // A column the merge adds later is noted by AddNewIdColumns.
    sourceColumns_.insert(entry, exists);
    return exists;
}

QList<qint64> TKombrix::MainRowsOf(const QString& Table, const QVariant& SourceKey) {
    const TTableDeclaration* declaration = IdentityOf(Table);
    if (!declaration || !namesARow(SourceKey))
        return {};
    const TIdentity& identity = declaration->identity;
    // The main key the merge noted for the source row, where its table has the column for it.
    const QString& key = identity.key;
    if (hasSourceColumn(Table, key + QStringLiteral("_NEW")))
        if (const auto merged = LookupNewId(Table, key, SourceKey.toLongLong()))
            return {*merged};
    const QList<qint64> same =
        identity.columns.isEmpty() ? QList<qint64>() : sameRowsOf(*declaration, SourceKey);
    if (same.isEmpty() && identity.sameKeys && sourceHasRow(*declaration, SourceKey))
        return {SourceKey.toLongLong()};
    return same;
}

fb::Query& TKombrix::preparedQuery(fb::Database& Database, fb::Transaction& Transaction, const QString& Sql) {
    const QString entry = QString::number(reinterpret_cast<quintptr>(&Database)) + QLatin1Char('\n') + Sql;
    std::unique_ptr<fb::Query>& query = preparedQueries_[entry];
    if (!query) {
        query = std::make_unique<fb::Query>(Database, Transaction);
        query->setSql(Sql);
    }
    if (!Transaction.active())
        Transaction.start();
    if (!query->prepared()) // also after its connection was closed and opened again
        query->prepare();
    return *query;
}

fb::Query& TKombrix::openMainSearch(const QString& Sql, const TKeyValues& Values) {
    fb::Query& search = preparedQuery(dm_.Dst, dm_.IBTransactionDst, Sql);
    for (const auto& [name, value] : Values)
        search.setParam(name, value);
    search.open();
    return search;
}

// Sorted here, not by the engine: asked to order the rows by the key, it walks the whole primary-key index
// of the table for every search instead of the few rows an index of the search's columns finds.
QList<qint64> TKombrix::mainKeys(const QString& Sql, const TKeyValues& Values) {
    fb::Query& search = openMainSearch(Sql, Values);
    QList<qint64> keys;
    for (; !search.eof(); search.next())
        keys << search.field(0).toLongLong();
    search.close();
    std::sort(keys.begin(), keys.end());
    return keys;
}

QVariant TKombrix::lowestMainKey(const QString& Sql, const TKeyValues& Values) {
    const QList<qint64> keys = mainKeys(Sql, Values);
    return keys.isEmpty() ? QVariant() : QVariant(keys.first());
}

bool TKombrix::sourceHasRow(const TTableDeclaration& Table, const QVariant& SourceKey) {
    fb::Query& source = preparedQuery(
        dm_.Src, dm_.IBTransactionSrc,
        QStringLiteral("select count(*) from %1 where %2 = :KEY").arg(Table.table, Table.identity.key));
    source.setParam(QStringLiteral("KEY"), SourceKey);
    source.open();
    return source.field(0).toInt() > 0;
}

QList<qint64> TKombrix::sameRowsOf(const TTableDeclaration& Declaration, const QVariant& SourceKey) {
    const TIdentity* identity = &Declaration.identity;
    const QString& Table = Declaration.table;
    fb::Query& source =
        preparedQuery(dm_.Src, dm_.IBTransactionSrc,
                      QStringLiteral("select %1 from %2 where %3 = :KEY")
                          .arg(identity->columns.join(QStringLiteral(", ")), Table, identity->key));
    source.setParam(QStringLiteral("KEY"), SourceKey);
    source.open();
    if (source.eof())
        return {};
    // The row is taken whole first: the references below are looked up by the same statements, a table's
    // own among them where it refers to itself.
    fb::Row row;
    for (int i = 0; i < source.fieldCount(); ++i)
        row << source.field(i);
    source.close();
    TKeyValues values;
    QStringList conditions;
    bool told = false; // a row whose identity is empty throughout cannot be told from any other

    for (int i = 0; i < identity->columns.size(); ++i) {
        const QString& column = identity->columns.at(i);
        QVariant value = row.at(i);
        const QString named = ReferencedTable(Table, column);
        if (!named.isEmpty() && namesARow(value)) {
            const QList<qint64> keys = MainRowsOf(named, value);
            if (keys.isEmpty())
                return {};
            value = keys.first();
        }
        told = told || !(fb::isNull(value) ||
                         (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()));
        const QString param = QStringLiteral("P%1").arg(i);
        if (value.typeId() == QMetaType::QString) {
            // A text is the same without the blanks at its ends, as in every key the merge compares.
            value = trimmedAsTheDatabase(value.toString());
            conditions << QStringLiteral("%1 and trim(%2) = :%3")
                              .arg(textCandidatesSql(column, param), column, param);
        } else {
            conditions << column + QStringLiteral(" is not distinct from :") + param;
        }
        values.append({param, value});
    }
    if (!told)
        return {};
    return mainKeys(QStringLiteral("select %1 from %2 where %3")
                        .arg(identity->key, Table, conditions.join(QStringLiteral(" and "))),
                    values);
}

QVector<QPair<int, QVariant>> TKombrix::mapReferences(fb::Query& Source, const fb::Query& Main) {
    QVector<QPair<int, QVariant>> replaced;
    const QString table = TableImport.TableName();
    for (int i = 0; i < Source.fieldCount(); ++i) {
        const QString column = Source.fieldName(i);
        const QString named = ReferencedTable(table, column);
        if (named.isEmpty() || Main.fieldIndex(column) < 0)
            continue;
        const QVariant own = Source.field(i);
        const QVariant current = Main.field(column);
        // A source that names none (Null, -1) names none in the main database too: its computer took the
        // link away. Where the main row names none already, it stays as the main row writes it.
        if (!namesARow(own)) {
            replaced.append({i, Source.replaceField(i, namesARow(current) ? own : current)});
            continue;
        }
        if (presetReferences_.contains(column))
            continue;
        // What the source names but cannot be mapped keeps the main row's own value.
        const QList<qint64> keys = MainRowsOf(named, own);
        QVariant value = current;
        if (!keys.isEmpty())
            value = !fb::isNull(current) && keys.contains(current.toLongLong()) ? current
                                                                                : QVariant(keys.first());
        replaced.append({i, Source.replaceField(i, value)});
    }
    return replaced;
}

void TKombrix::restoreReferences(fb::Query& Source, const QVector<QPair<int, QVariant>>& Replaced) {
    // Backwards: a value replaced twice gets back the first one it had.
    for (auto entry = Replaced.crbegin(); entry != Replaced.crend(); ++entry)
        Source.replaceField(entry->first, entry->second);
}

bool RepointToMainRow(TKombrix& Engine, TargetField& Field, const fb::Query& Source) {
    const QString named = ReferencedTable(Engine.TableImport.TableName(), Field.name());
    if (named.isEmpty() || Source.fieldIndex(Field.name()) < 0)
        return false;
    const QList<qint64> keys = Engine.MainRowsOf(named, Source.field(Field.name()));
    if (keys.isEmpty())
        return false;
    Field.setValue(keys.first());
    return true;
}
