#include "ExistingRow.h"

#include "fb/DataSet.h"
#include "mergefw/ValueText.h"

#include <algorithm>

// A record the main database has: however a step found its main row, it is compared and written here.

QString sameValue(const QString& expr, const QString& param, const QVariant& value,
                  TKombrix::TKeyValues& params) {
    if (fb::isNull(value))
        return expr + QStringLiteral(" is null");
    params.append({param, value});
    return expr + QStringLiteral(" = :") + param;
}

std::optional<TKombrix::TConflictResult>
TKombrix::resolveExistingRow(fb::Query& Source, const TExistingRow& Row, const TKeyValues& Match) {
    // A Null picks no row: it stands for a main row that was not found.
    const bool fails = Row.miss == TExistingRow::TMiss::Fails;
    const bool picked = fails || std::none_of(Match.cbegin(), Match.cend(),
                                              [](const auto& entry) { return fb::isNull(entry.second); });
    if (picked)
        OpenMainRecord(Row.table, Source, Match, Row.leaveOut, Row.writeKey);
    if (!picked || (!fails && IBDataSetDSearch.recordCount() == 0)) {
        if (Row.miss == TExistingRow::TMiss::LeftOut)
            TableImport.SkipRecord(true);
        return std::nullopt;
    }
    const TConflictResult result =
        ResolveConflict(Source, IBDataSetDSearch, Row.keepText, Row.caption, Row.captions);
    applyConflictResult(result);
    return result;
}
