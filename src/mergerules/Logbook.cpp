#include "ExistingRow.h"
#include "KeyTexts.h"

#include "mergefw/ValueText.h"

// The vehicle logbook: trips with the stock card of their vehicle and the owner's-account item that
// billed them.

namespace {

// A trip is its day, departure and arrival and vehicle, as C of a trip with vehicle VA. Whether and by what
// it was billed is not part of it: a trip billed after it was merged is the same trip.
const QString kTripKey = naturalKeySql(
    {dayTextSql(QStringLiteral("C.DATUM")), QStringLiteral("cast(C.HODINA_ODJEZDU as char(13))"),
     QStringLiteral("cast(C.HODINA_PRIJEZDU as char(13))"), QStringLiteral("VA.VARIANTA")});

const QString kTrips = QStringLiteral("from CESTA C left join VARIANTA VA on C.ID_VARIANTA=VA.ID_VARIANTA ");

QString tripKey(const fb::Query& source) {
    return naturalKey({dayText(field(source, "DATUM")), timeText(field(source, "HODINA_ODJEZDU")),
                       timeText(field(source, "HODINA_PRIJEZDU")), valueText(field(source, "VARIANTA"))});
}

} // namespace

void TKombrix::MergeCesta() {
    TTableRules rules = ownKeyRules(QStringLiteral("Kniha jízd"), QStringLiteral("CESTA"),
                                    std::bind_front(&TKombrix::tripField, this));
    rules.lookups = {
        {&KeyList, QStringLiteral("CESTA"),
         QStringLiteral("select ") + kTripKey + QStringLiteral(" as CESTA, C.ID_CESTA ") + kTrips +
             QStringLiteral("order by C.ID_CESTA")},
        {&Lookup1, QStringLiteral("VARIANTA"),
         QStringLiteral("select VARIANTA, ID_VARIANTA from VARIANTA where ID_VARIANTA>0")},
    };
    // Trips whose vehicle has no stock card row are not read.
    rules.sourceSql = QStringLiteral("select C.*, VA.VARIANTA from CESTA C, VARIANTA VA where "
                                     "VA.ID_VARIANTA=C.ID_VARIANTA and C.ST is not NULL");
    rules.journalMap = true;
    MergeTable(rules);
}

void TKombrix::tripField(TargetField& target, fb::Query& source, bool& handled) {
    const QString& name = target.name();
    handled = true;
    if (name == QLatin1String("ID_CESTA")) {
        if (!KeyList.Find(tripKey(source)))
            return;
        // Its vehicle and billing item are written as the main database knows them.
        resolveExistingRow(source, comparisonOf("CESTA"), {{"ID_CESTA", KeyList.GetValue(1)}});
    } else if (name == QLatin1String("ID_VARIANTA")) {
        // No vehicle is -1; a vehicle the main database does not know stays empty.
        const QString card = valueText(field(source, "VARIANTA"));
        if (card.isEmpty())
            target.setValue(-1);
        else if (Lookup1.Find(card))
            target.setValue(Lookup1.GetValue(1));
    } else if (name == QLatin1String("ID_DOKLAD_POLOZKA")) {
        // The owner's-account item that billed the trip; none (-1) when the main database lacks it.
        const QList<qint64> items =
            MainRowsOf(QStringLiteral("DOKLAD_POLOZKA_UM"), field(source, "ID_DOKLAD_POLOZKA"));
        target.setValue(items.isEmpty() ? QVariant(-1) : QVariant(items.first()));
    } else {
        handled = repointOrgUnit(target, source);
    }
}
