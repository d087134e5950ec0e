#include "DMKombrix.h"

#include "fb/Value.h"

#include <exception>

// Stored stock levels of VARIANTA_SKLAD are recomputed from the stock movement items. Every statement
// runs in IBTransactionUpdStavSkl, apart from the merge's own transactions. A failing statement is
// undone by the engine on its own (each statement is atomic), so a pair whose statements fail keeps
// its earlier levels while the updates of the other pairs stay in the transaction until the commit at
// the end of the list.

namespace {

// The statements of one stored level: the sum of its items, its update, and the remainder step.
struct StockLevel {
    QString sumSql;
    QString updateSql;
    QString readSql;
    QString clearSql;
};

const StockLevel kTotal{
    // Reservations, items of kind 'K' and closed items do not count towards the total.
    QStringLiteral("select cast(sum(ZNAMENKO*MNOZSTVI) as double precision) from DOKLAD_POLOZKA_SK "
                   "where (ID_VARIANTA=:ID_VARIANTA) and (ID_SKLAD=:ID_SKLAD) "
                   "and (((TYP_POHYBU<>'R') and (TYP_POHYBU<>'K')) or (TYP_POHYBU is NULL)) "
                   "and ((UZAVERKA<>'U') or (UZAVERKA is NULL))"),
    QStringLiteral(
        "update VARIANTA_SKLAD set STAV_CELKEM=:STAV where ID_VARIANTA=:ID_VARIANTA and ID_SKLAD=:ID_SKLAD"),
    QStringLiteral(
        "select STAV_CELKEM from VARIANTA_SKLAD where ID_VARIANTA=:ID_VARIANTA and ID_SKLAD=:ID_SKLAD"),
    QStringLiteral(
        "update VARIANTA_SKLAD set STAV_CELKEM=0 where ID_VARIANTA=:ID_VARIANTA and ID_SKLAD=:ID_SKLAD"),
};

const StockLevel kAvailable{
    // The available stock is the total plus the signed sum of the reservations.
    QStringLiteral("select cast(sum(ZNAMENKO*MNOZSTVI) as double precision) from DOKLAD_POLOZKA_SK "
                   "where ID_VARIANTA=:ID_VARIANTA and ID_SKLAD=:ID_SKLAD and TYP_POHYBU='R'"),
    QStringLiteral("update VARIANTA_SKLAD set DOSTUPNE=STAV_CELKEM+:STAV where ID_VARIANTA=:ID_VARIANTA and "
                   "ID_SKLAD=:ID_SKLAD"),
    QStringLiteral(
        "select DOSTUPNE from VARIANTA_SKLAD where ID_VARIANTA=:ID_VARIANTA and ID_SKLAD=:ID_SKLAD"),
    QStringLiteral(
        "update VARIANTA_SKLAD set DOSTUPNE=0 where ID_VARIANTA=:ID_VARIANTA and ID_SKLAD=:ID_SKLAD"),
};

const QString kFactorSql =
    QStringLiteral("select PREVOD_JEDNOTEK from VARIANTA where ID_VARIANTA=:ID_VARIANTA");

void startIfInactive(fb::Transaction& transaction) {
    if (!transaction.active())
        transaction.start();
}

// A number read from the database; Null counts as 0.
double number(const QVariant& value) {
    return fb::coerce(fb::FieldInfo{QString(), fb::FieldType::Float}, value).toDouble();
}

// A level with at most four decimals, no grouping and "." as the separator whatever the locale, so the
// stored value is the same on every computer. No items at all give 0.
QString levelText(double value) {
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void preparePair(fb::Query& query, const QString& sql, const QString& idVarianta, const QString& idSklad) {
    query.close();
    query.setSql(sql);
    query.setParam(QStringLiteral("ID_VARIANTA"), idVarianta);
    if (query.hasParam(QStringLiteral("ID_SKLAD")))
        query.setParam(QStringLiteral("ID_SKLAD"), idSklad);
}

// Reads the first column of the pair's row; Null when there is none.
QVariant readValue(fb::Query& query, const QString& sql, const QString& idVarianta, const QString& idSklad) {
    preparePair(query, sql, idVarianta, idSklad);
    query.open();
    const QVariant value = query.field(0);
    query.close();
    return value;
}

// Writes the recomputed level of one pair. An error abandons the pair's update; it is not passed on.
void recalcLevel(fb::Query& sumQuery, fb::Query& updateQuery, const StockLevel& level,
                 const QString& idVarianta, const QString& idSklad) {
    if (idVarianta.isEmpty() || idSklad.isEmpty())
        return;
    startIfInactive(sumQuery.transaction());
    QString text;
    try {
        text = levelText(number(readValue(sumQuery, level.sumSql, idVarianta, idSklad)));
    } catch (const std::exception&) {
        sumQuery.close();
        return;
    }
    try {
        preparePair(updateQuery, level.updateSql, idVarianta, idSklad);
        updateQuery.setParam(QStringLiteral("STAV"), text);
        updateQuery.execute();
    } catch (const std::exception&) {
        // The pair keeps its stored level.
    }
    updateQuery.close();
}

// Clears a level below 1 / (F × F), the remainder that the unit conversion leaves behind. A factor of
// 0 or none leaves no threshold, so the step is abandoned for that pair, as on any error.
void clearRemainder(fb::Query& query, const StockLevel& level, const QString& idVarianta,
                    const QString& idSklad) {
    startIfInactive(query.transaction());
    try {
        const QVariant factorValue = readValue(query, kFactorSql, idVarianta, idSklad);
        const double factor = number(factorValue);
        if (fb::isNull(factorValue) || factor == 0)
            return;
        const double threshold = 1.0 / (factor * factor);
        if (number(readValue(query, level.readSql, idVarianta, idSklad)) < threshold) {
            preparePair(query, level.clearSql, idVarianta, idSklad);
            query.execute();
        }
    } catch (const std::exception&) {
        // The pair keeps its level as recomputed.
    }
    query.close();
}

using RecalcPair = void (TDMKombrix::*)(const QString&, const QString&);

void recalcPairs(TDMKombrix& module, const QStringList& pairs, RecalcPair recalc, fb::Query& remainderQuery,
                 const StockLevel& level) {
    for (const QString& line : pairs) {
        QString idSklad = line;
        QString idVarianta;
        TDMKombrix::CutToken(idSklad, QLatin1Char('|'), idVarianta);
        (module.*recalc)(idVarianta, idSklad);
        clearRemainder(remainderQuery, level, idVarianta, idSklad);
    }
    if (module.IBTransactionUpdStavSkl.active())
        module.IBTransactionUpdStavSkl.commitRetaining();
}

} // namespace

void TDMKombrix::RecalcStockTotal(const QString& IdVarianta, const QString& IdSklad) {
    recalcLevel(IBQuerySkladStav, IBQueryUpdStavSkl, kTotal, IdVarianta, IdSklad);
}

void TDMKombrix::RecalcStockAvailable(const QString& IdVarianta, const QString& IdSklad) {
    recalcLevel(IBQueryStavSkladR, IBQueryUpdStavSklR, kAvailable, IdVarianta, IdSklad);
}

void TDMKombrix::RecalcStockTotals(const QStringList& Pairs) {
    recalcPairs(*this, Pairs, &TDMKombrix::RecalcStockTotal, IBQueryUpdStavSkl, kTotal);
}

void TDMKombrix::RecalcStockAvailables(const QStringList& Pairs) {
    recalcPairs(*this, Pairs, &TDMKombrix::RecalcStockAvailable, IBQueryUpdStavSklR, kAvailable);
}
