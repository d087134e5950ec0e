#include "ExistingRow.h"

#include "fb/DataSet.h"
#include "mergefw/ValueText.h"

#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>

// A record the main database has: however a step found its main row, it is compared and written here.

QString sameValue(const QString& expr, const QString& param, const QVariant& value,
                  TKombrix::TKeyValues& params) {
    if (fb::isNull(value))
        return expr + QStringLiteral(" is null");
    params.append({param, value});
    return expr + QStringLiteral(" = :") + param;
}

const TTableDeclaration& TKombrix::comparisonOf(const QString& Table) {
    const TTableDeclaration* declaration = DeclarationOf(Table);
    if (!declaration || declaration->comparison.caption.isEmpty())
        throw std::logic_error("no comparison for " + Table.toStdString());
    return *declaration;
}

QVariant TKombrix::findMainRow(const TMainRowSearch& Search, const fb::Query& Source) {
    TKeyValues values;
    for (const QString& name : Search.texts)
        values.append({name, valueText(Source.field(name))});
    for (const QString& name : Search.values)
        values.append({name, Source.field(name)});
    if (!Search.amongKeyRows)
        return lowestMainKey(Search.sql, values);
    // The rows the search finds have the record's natural key: those the key list found for it.
    return firstFoundAmong(KeyList.RowsOfKey(), Search.sql, values);
}

// For a table with no index that serves a search: of the candidate rows (their main keys in column 1), the
// lowest key that the search finds, each candidate tried by its key.
QVariant TKombrix::firstFoundAmong(const QVector<fb::Row>& Candidates, const QString& Sql,
                                   const TKeyValues& Values) {
    QList<qint64> keys;
    for (const fb::Row& row : Candidates)
        keys << row.at(1).toLongLong();
    std::sort(keys.begin(), keys.end());
    const QString one =
        QStringLiteral("select * from (%1) FOUND (KEY_) where FOUND.KEY_ = :CANDIDATE_").arg(Sql);
    for (const qint64 key : keys) {
        TKeyValues picked = Values;
        picked.append({QStringLiteral("CANDIDATE_"), key});
        if (!mainKeys(one, picked).isEmpty())
            return key;
    }
    return {};
}

std::optional<TKombrix::TConflictResult> TKombrix::resolveExistingRow(fb::Query& Source,
                                                                      const TTableDeclaration& Row,
                                                                      const TKeyValues& Match,
                                                                      const TKeyValues& MainValues) {
    // The values the step found stand in the source record while it is compared and written; a reference
    // among them is not mapped again.
    QVector<QPair<int, QVariant>> replaced;
    for (const auto& [name, value] : MainValues) {
        const int index = Source.fieldIndex(name);
        if (index < 0)
            continue;
        replaced.append({index, Source.replaceField(index, value)});
        if (name.startsWith(QLatin1String("ID_")))
            presetReferences_ << name;
    }
    const auto restore = qScopeGuard([&] {
        restoreReferences(Source, replaced);
        presetReferences_.clear();
    });
    // A Null picks no row: it stands for a main row that was not found.
    const TComparison& comparison = Row.comparison;
    const bool fails = comparison.miss == TMiss::Fails;
    const bool picked = fails || std::none_of(Match.cbegin(), Match.cend(),
                                              [](const auto& entry) { return fb::isNull(entry.second); });
    if (picked)
        OpenMainRecord(Row.table, Source, Match, comparison.leaveOut, comparison.writeKey);
    if (!picked || (!fails && IBDataSetDSearch.recordCount() == 0)) {
        if (comparison.miss == TMiss::LeftOut)
            TableImport.SkipRecord(true);
        return std::nullopt;
    }
    const TConflictResult result = ResolveConflict(Source, IBDataSetDSearch, comparison.keepText,
                                                   comparison.caption, comparison.captions);
    applyConflictResult(result);
    return result;
}
