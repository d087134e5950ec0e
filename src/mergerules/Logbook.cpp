#include "KeyTexts.h"
#include "MainRow.h"

#include "mergefw/ValueText.h"

// The vehicle logbook: trips with the stock card of their vehicle and the owner's-account item that
// billed them.

namespace {

QVariant field(const fb::Query& source, const char* name) {
    return source.field(QLatin1String(name));
}

// A trip is its day, departure and arrival, vehicle, and the creation day and time of the item that
// billed it, as DP of a trip C with vehicle VA.
const QString kTripKey = QStringLiteral(
    "snvl(DATETOSTR(C.DATUM, '%d.%m.%Y'), '')||snvl(cast(C.HODINA_ODJEZDU as char(13)), '')||snvl(cast("
    "C.HODINA_PRIJEZDU as char(13)), '')||snvl(VA.VARIANTA, '')||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, "
    "'%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '')");

const QString kTrips = QStringLiteral("from CESTA C left join DOKLAD_POLOZKA_UM DP on "
                                      "(C.ID_DOKLAD_POLOZKA=DP.ID_DOKLAD_POLOZKA)left join VARIANTA VA on "
                                      "C.ID_VARIANTA=VA.ID_VARIANTA ");

// The billing item of the source trip: its creation day and time and the vehicle.
QString itemKey(const fb::Query& source) {
    return dayText(field(source, "ZALOZENI_DP")) + timeText(field(source, "CAS")) +
           valueText(field(source, "VARIANTA"));
}

QString tripKey(const fb::Query& source) {
    return dayText(field(source, "DATUM")) + timeText(field(source, "HODINA_ODJEZDU")) +
           timeText(field(source, "HODINA_PRIJEZDU")) + valueText(field(source, "VARIANTA")) +
           dayText(field(source, "ZALOZENI_DP")) + timeText(field(source, "CAS"));
}

} // namespace

void TKombrix::MergeCesta() {
    TTableRules rules;
    rules.caption = QStringLiteral("Kniha jízd");
    rules.table = QStringLiteral("CESTA");
    rules.lookups = {
        {&KeyList, QStringLiteral("CESTA"),
         QStringLiteral("select ") + kTripKey + QStringLiteral(" as CESTA ") + kTrips +
             afterCutOff(QStringLiteral("C.DATUM"))},
        {&Lookup1, QStringLiteral("VARIANTA"),
         QStringLiteral("select VARIANTA, ID_VARIANTA from VARIANTA where ID_VARIANTA>0")},
        {&Lookup2, QStringLiteral("DOKLAD_POLOZKA"),
         QStringLiteral("select snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as "
                        "char(13)), '')||snvl(DP.VARIANTA, '') as DOKLAD_POLOZKA, DP.ID_DOKLAD_POLOZKA from "
                        "DOKLAD_POLOZKA_UM DP ") +
             afterCutOff(QStringLiteral("DP.ZALOZENI_ZAZNAMU"))},
    };
    // Trips whose vehicle has no stock card row are not read.
    rules.sourceSql = QStringLiteral(
        "select C.*, VA.VARIANTA, DP.ZALOZENI_ZAZNAMU as ZALOZENI_DP, DP.CAS from CESTA C left join "
        "DOKLAD_POLOZKA_UM DP on (C.ID_DOKLAD_POLOZKA=DP.ID_DOKLAD_POLOZKA), VARIANTA VA where "
        "VA.ID_VARIANTA=C.ID_VARIANTA and C.ST is not NULL");
    rules.onField = [this](TargetField& target, fb::Query& source, bool& handled) {
        tripField(target, source, handled);
    };
    rules.generator = QStringLiteral("GEN_CESTA");
    rules.keyField = QStringLiteral("ID_CESTA");
    rules.journalMap = true;
    MergeTable(rules);
}

void TKombrix::tripField(TargetField& target, fb::Query& source, bool& handled) {
    const QString& name = target.name();
    handled = true;
    if (name == QLatin1String("ID_CESTA")) {
        const QString key = tripKey(source);
        if (!KeyList.Find(key))
            return;
        TMainRow row{.table = QStringLiteral("CESTA"), .keyField = QStringLiteral("ID_CESTA")};
        row.findSql = QStringLiteral("select ID_CESTA from (select C.ID_CESTA, %1 as CESTA %2) where CESTA = "
                                     ":CESTA order by ID_CESTA")
                          .arg(kTripKey, kTrips);
        row.params = {{QStringLiteral("CESTA"), key}};
        row.repoint = orgUnitRepoints(source);
        // The main trip was found by its vehicle's code and billing item: it keeps its own keys of them.
        row.leaveOut = QStringLiteral("ID_CESTA,VARIANTA,ZALOZENI_DP,CAS,ID_VARIANTA,ID_DOKLAD_POLOZKA");
        row.keepText = QStringLiteral("ID_CESTA");
        row.caption = QStringLiteral("Kniha jízd");
        row.captions =
            QStringLiteral("Datum;DATUM|Hodina odjezdu;HODINA_ODJEZDU|Hodina příjezdu;HODINA_PRIJEZDU|"
                           "Cíl;CIL|Účel;UCEL|Stav;STAV|Ujeto;UJETO");
        resolveMainRow(source, row);
    } else if (name == QLatin1String("ID_VARIANTA")) {
        // No vehicle is -1; a vehicle the main database does not know stays empty.
        const QString card = valueText(field(source, "VARIANTA"));
        if (card.isEmpty())
            target.setValue(-1);
        else if (Lookup1.Find(card))
            target.setValue(Lookup1.GetValue(1));
    } else if (name == QLatin1String("ID_DOKLAD_POLOZKA")) {
        const QVariant own = field(source, "ID_DOKLAD_POLOZKA");
        if (!fb::isNull(own) && own.toLongLong() != -1 && Lookup2.Find(itemKey(source)))
            target.setValue(Lookup2.GetValue(1));
        else
            target.setValue(-1);
    } else {
        handled = repointOrgUnit(target, source);
    }
}
