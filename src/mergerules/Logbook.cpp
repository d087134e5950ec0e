#include "NaturalKeyTable.h"

// The vehicle logbook: trips with the stock card of their vehicle and the owner's-account item that
// billed them.

namespace {

// A trip is its day, departure and arrival and vehicle, as C of a trip with vehicle VA. Whether and by what
// it was billed is not part of it: a trip billed after it was merged is the same trip.
const QString kTripKey = naturalKeySql(
    {dayTextSql(QStringLiteral("C.DATUM")), QStringLiteral("cast(C.HODINA_ODJEZDU as char(13))"),
     QStringLiteral("cast(C.HODINA_PRIJEZDU as char(13))"), QStringLiteral("VA.VARIANTA")});

const QString kTrips = QStringLiteral("from CESTA C left join VARIANTA VA on C.ID_VARIANTA=VA.ID_VARIANTA ");

} // namespace

// A trip of a vehicle the main database lacks is written without one, and known as such when it comes again.
QString TKombrix::tripKey(const fb::Query& source) {
    const QString vehicle = valueText(field(source, "VARIANTA"));
    return naturalKey({dayText(field(source, "DATUM")), timeText(field(source, "HODINA_ODJEZDU")),
                       timeText(field(source, "HODINA_PRIJEZDU")),
                       !vehicle.isEmpty() && Lookup1.Find(vehicle) ? vehicle : QString()});
}

TMergeStep CestaStep() {
    return {.number = 58,
            .caption = "Kniha jízd",
            .pass = TPass::Last,
            .groups = gDoklady,
            .tables = {{.table = "CESTA",
                        .references = {{"ID_DOKLAD_POLOZKA", "DOKLAD_POLOZKA_UM"}},
                        .comparison = {.leaveOut = "ID_CESTA,VARIANTA",
                                       .keepText = "ID_CESTA",
                                       .caption = "Kniha jízd",
                                       .captions =
                                           "Datum;DATUM|Hodina odjezdu;HODINA_ODJEZDU|Hodina "
                                           "příjezdu;HODINA_PRIJEZDU|Cíl;CIL|Účel;UCEL|Stav;STAV|Ujeto;UJETO",
                                       .miss = TMiss::New}}},
            .run = &TKombrix::MergeCesta};
}

void TKombrix::MergeCesta() {
    MergeTable(naturalKeyRules(
        {.caption = CestaStep().caption,
         .table = "CESTA",
         // Trips whose vehicle has no stock card row are not read.
         .sourceSql = "select C.*, VA.VARIANTA from CESTA C, VARIANTA VA where VA.ID_VARIANTA=C.ID_VARIANTA" +
                      SourceRowsSql("CESTA", TJoin::And, "C"),
         .keyField = "ID_CESTA",
         .journalMap = true,
         .code = "CESTA",
         .keysSql = "select " + kTripKey + " as CESTA, C.ID_CESTA " + kTrips + "order by C.ID_CESTA",
         .sourceKey = [this](const fb::Query& source) { return tripKey(source); },
         .field = [this](TargetField& target, fb::Query& source) { return tripField(target, source); },
         .lookups = {{&Lookup1, "VARIANTA",
                      "select VARIANTA, ID_VARIANTA from VARIANTA where ID_VARIANTA>0"}},
         .orgUnits = true,
         // Its vehicle and billing item are written as the main database knows them.
         .compared = true}));
}

bool TKombrix::tripField(TargetField& target, const fb::Query& source) {
    const QString& name = target.name();
    if (name == QLatin1String("ID_VARIANTA")) {
        // No vehicle is -1; a vehicle the main database does not know stays empty.
        const QString card = valueText(field(source, "VARIANTA"));
        if (card.isEmpty())
            target.setValue(-1);
        else if (Lookup1.Find(card))
            target.setValue(Lookup1.GetValue(1));
        return true;
    }
    if (name == QLatin1String("ID_DOKLAD_POLOZKA")) {
        // The owner's-account item that billed the trip; none (-1) when the main database lacks it.
        const QList<qint64> items =
            MainRowsOf(QStringLiteral("DOKLAD_POLOZKA_UM"), field(source, "ID_DOKLAD_POLOZKA"));
        target.setValue(items.isEmpty() ? QVariant(-1) : QVariant(items.first()));
        return true;
    }
    return false;
}
