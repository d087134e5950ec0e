#include "KeyTexts.h"
#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

// Coprology examinations, attached documents and vaccinations are the patients' history. A row belongs to
// the patient of its patient's code in the main database, or is left out with a log line.

namespace {

// The rows of a patient table that its step reads, with their patient's code.
QString markedOfPatient(const QString& table, const QString& alias) {
    return QStringLiteral("select PAC.PACIENT, %2.* from %1 %2 left join PACIENT PAC on "
                          "%2.ID_PACIENT=PAC.ID_PACIENT")
               .arg(table, alias) +
           SourceRowsSql(table, TJoin::Where, alias);
}

// The patients (Lookup1) and the owner's-account items this run merged, by the source's key (Lookup2), that
// may have billed a record.
QVector<TLookupQuery> patientLookups(TKombrix& merge, bool billed) {
    QVector<TLookupQuery> lookups{patientsByCode(merge)};
    if (billed)
        lookups +=
            {{&merge.Lookup2, QStringLiteral("ID"),
              mergedRowsSql(QStringLiteral("DOKLAD_POLOZKA_UM"), QStringLiteral("ID_DOKLAD_POLOZKA"))}};
    return lookups;
}

} // namespace

// The billing item of a changed examination or vaccination is written by its step.
TMergeStep KoprologieStep() {
    return {.number = 50,
            .caption = "Vyšetření trusu",
            .pass = TPass::Last,
            .groups = gZaklad,
            .tables = {{.table = "KOPROLOGIE",
                        .references = {{"ID_DOKLAD_POLOZKA", "DOKLAD_POLOZKA_UM"}},
                        .comparison = {.leaveOut = "ID_KOPROLOGIE,PACIENT,ID_PACIENT,ID_DOKLAD_POLOZKA",
                                       .keepText = "",
                                       .caption = "Vyšetření trusu",
                                       .captions = "Datum;DATUM|Výsledek;VYSLEDEK",
                                       .miss = TMiss::New}}},
            .run = &TKombrix::MergeKoprologie};
}

void TKombrix::MergeKoprologie() {
    const QString table = QStringLiteral("KOPROLOGIE");
    MergeTable(naturalKeyRules(
        {.caption = KoprologieStep().caption,
         .table = table,
         .sourceSql = markedOfPatient(table, QStringLiteral("K")),
         .keyField = QStringLiteral("ID_") + table,
         .journalMap = true,
         .code = table,
         .keyColumns = {QStringLiteral("PACIENT"), QStringLiteral("ZALOZENI_ZAZNAMU")},
         .keysSql = "select " + naturalKeySql({"PAC.PACIENT", dayTextSql("K.ZALOZENI_ZAZNAMU")}) +
                    " as KOPROLOGIE, K.ID_KOPROLOGIE from KOPROLOGIE K, PACIENT PAC where "
                    "K.ID_PACIENT=PAC.ID_PACIENT",
         .field =
             [this](TargetField& target, fb::Query& source) {
                 return patientField(target, source) || billingItemField(target, source);
             },
         .lookups = patientLookups(*this, true),
         .orgUnits = true,
         .compared = true,
         // The key gives only the day: the examination is the one created at the very same time.
         .search = {.sql =
                        QStringLiteral("select K.ID_KOPROLOGIE from KOPROLOGIE K join PACIENT PAC on "
                                       "K.ID_PACIENT = PAC.ID_PACIENT where "
                                       "PAC.PACIENT = :PACIENT and K.ZALOZENI_ZAZNAMU is not distinct from "
                                       ":ZALOZENI_ZAZNAMU"),
                    .texts = {QStringLiteral("PACIENT")},
                    .values = {QStringLiteral("ZALOZENI_ZAZNAMU")},
                    .amongKeyRows = true},
         // The billing item is not compared: a record its computer only billed since takes it as well.
         .changed = billedBy(table),
         .same = billedBy(table)}));
}

TMergeStep SouborStep() {
    return {.number = 51,
            .caption = "Přiložené dokumenty",
            .pass = TPass::Last,
            .groups = gExPacient,
            .tables = {{.table = "SOUBOR",
                        .comparison = {.leaveOut = "ID_SOUBOR,PACIENT,ID_PACIENT",
                                       .keepText = "ID_PACIENT",
                                       .caption = "Přiložené dokumenty",
                                       .captions = "Datum;DATUM|Popis;POPIS|DODATEK;Dodatek",
                                       .miss = TMiss::New}}},
            .run = &TKombrix::MergeSoubor};
}

void TKombrix::MergeSoubor() {
    MergeTable(naturalKeyRules(
        {.caption = SouborStep().caption,
         .table = QStringLiteral("SOUBOR"),
         .sourceSql = markedOfPatient(QStringLiteral("SOUBOR"), QStringLiteral("S")),
         .keyField = QStringLiteral("ID_SOUBOR"),
         .code = QStringLiteral("SOUBOR"),
         .keyColumns = {QStringLiteral("PACIENT"), QStringLiteral("POPIS"), QStringLiteral("DATUM")},
         .keysSql = "select " + naturalKeySql({"PAC.PACIENT", "S.POPIS", dayTextSql("S.DATUM")}) +
                    " as SOUBOR, S.ID_SOUBOR from SOUBOR S, PACIENT PAC where S.ID_PACIENT=PAC.ID_PACIENT",
         .field =
             [this](TargetField& target, fb::Query& source) {
                 // The stored files go over as they are, to the last byte.
                 if (target.name() == QLatin1String("GRAPHIC") || target.name() == QLatin1String("SOUBOR")) {
                     target.setValue(source.field(target.name()));
                     return true;
                 }
                 return patientField(target, source);
             },
         .lookups = patientLookups(*this, false),
         .orgUnits = true,
         .compared = true,
         .search = {
             .sql = QStringLiteral(
                 "select S.ID_SOUBOR from SOUBOR S join PACIENT PAC on S.ID_PACIENT = PAC.ID_PACIENT where "
                 "PAC.PACIENT = :PACIENT and coalesce(S.POPIS, '') = :POPIS and S.DATUM is not distinct "
                 "from "
                 ":DATUM"),
             .texts = {QStringLiteral("PACIENT"), QStringLiteral("POPIS")},
             .values = {QStringLiteral("DATUM")},
             .amongKeyRows = true}}));
}

TMergeStep VakcinaceOdcerveniStep() {
    return {
        .number = 52,
        .caption = "Vakcinace a odčervení",
        .pass = TPass::Last,
        .groups = gZaklad,
        .tables = {{.table = "VAKCINACE_ODCERVENI",
                    .references = {{"ID_DOKLAD_POLOZKA", "DOKLAD_POLOZKA_UM"}},
                    .comparison = {.leaveOut = "PACIENT,ID_VAKCINACE_ODCERVENI,ID_PACIENT,ID_DOKLAD_POLOZKA",
                                   .keepText = "ID_VAKCINACE_ODCERVENI,PACIENT",
                                   .caption = "Vakcinace a odčervení",
                                   .captions =
                                       "Datum;DATUM|Vancína/Lék;VARIANTA_NAZEV|Množství;MNOZSTVI|Měrná "
                                       "jednotka;MERNA_JEDNOTKA",
                                   .miss = TMiss::New}}},
        .run = &TKombrix::MergeVakcinaceOdcerveni};
}

void TKombrix::MergeVakcinaceOdcerveni() {
    const QString table = QStringLiteral("VAKCINACE_ODCERVENI");
    QVector<TLookupQuery> lookups = patientLookups(*this, true);
    lookups.append({&Lookup4, QStringLiteral("VARIANTA"),
                    QStringLiteral("select VARIANTA, VARIANTA_NAZEV, ID_VARIANTA from VARIANTA")});
    MergeTable(naturalKeyRules(
        {.caption = VakcinaceOdcerveniStep().caption,
         .table = table,
         .sourceSql = markedOfPatient(table, QStringLiteral("VO")),
         .keyField = QStringLiteral("ID_") + table,
         .journalMap = true,
         .code = table,
         // A vaccine the main database lacks is written by hand, and known as such when it comes again, also
         // once the main database has the card.
         .keysSql = "select " +
                    naturalKeySql({"PAC.PACIENT", mainCardSql("VO.VARIANTA"), dayTextSql("VO.DATUM")}) +
                    " as VAKCINACE_ODCERVENI, VO.ID_VAKCINACE_ODCERVENI from VAKCINACE_ODCERVENI VO, "
                    "PACIENT PAC where VO.ID_PACIENT=PAC.ID_PACIENT",
         .sourceKey =
             [this, table](const fb::Query& source) {
                 const auto keyWith = [&](const QString& card) {
                     return naturalKey(
                         {valueText(field(source, "PACIENT")), card, dayText(field(source, "DATUM"))});
                 };
                 return keyWith(keyedCard(source, table, QStringLiteral("ID_") + table, keyWith));
             },
         .field =
             [this](TargetField& target, fb::Query& source) {
                 return patientField(target, source) || billingItemField(target, source);
             },
         // The vaccine by its code; one the main database does not know is written as given by hand.
         .resolved = {{"VARIANTA",
                       {"VARIANTA_NAZEV", "ID_VARIANTA"},
                       [this](const fb::Query& source) { return mainCard(source); }}},
         .lookups = lookups,
         .orgUnits = true,
         .compared = true,
         .search = {.sql = QStringLiteral("select VO.ID_VAKCINACE_ODCERVENI from VAKCINACE_ODCERVENI VO join "
                                          "PACIENT PAC on VO.ID_PACIENT = PAC.ID_PACIENT where PAC.PACIENT = "
                                          ":PACIENT and ") +
                           "(" + mainCardSql("VO.VARIANTA") + " = " + mainCardSql(":VARIANTA") + " or " +
                           byHandUnderNameSql("VO") + ") and VO.DATUM is not distinct from :DATUM",
                    .texts = {QStringLiteral("PACIENT"), QStringLiteral("VARIANTA"),
                              QStringLiteral("VARIANTA_NAZEV")},
                    .values = {QStringLiteral("DATUM")},
                    .amongKeyRows = true},
         // The billing item is not compared: a record its computer only billed since takes it as well.
         .changed = billedBy(table),
         .same = billedBy(table)}));
}

// The item that billed the record: the one this run merged for the source's item, else the item of the
// same key in the main database. Empty when the main database has neither or the record is not billed.
std::optional<QVariant> TKombrix::billingItem(const fb::Query& source) {
    const QString own = valueText(field(source, "ID_DOKLAD_POLOZKA"));
    if (Lookup2.Find(own))
        return Lookup2.GetValue(1);
    // The same item the main database has; a key of the source's alone names some other item there.
    const QList<qint64> same =
        MainRowsOf(QStringLiteral("DOKLAD_POLOZKA_UM"), field(source, "ID_DOKLAD_POLOZKA"));
    if (!same.isEmpty())
        return same.first();
    return std::nullopt;
}

bool TKombrix::billingItemField(TargetField& target, const fb::Query& source) {
    if (target.name() != QLatin1String("ID_DOKLAD_POLOZKA"))
        return false;
    // Without a known item the record is still taken, as not billed.
    target.setValue(billingItem(source).value_or(QVariant(-1)));
    return true;
}

std::function<void(fb::Query&, const QVariant&)> TKombrix::billedBy(const QString& table) {
    return [this, table](fb::Query& source, const QVariant& id) { writeBillingItem(table, source, id); };
}

// A changed record takes the source's billing item where the main database knows it, and none (-1) where
// its computer took the billing away; it keeps its own otherwise: an item the main database lacks is no
// reason to forget the one it has. A record the main database bills by none already stays as it is.
void TKombrix::writeBillingItem(const QString& table, const fb::Query& source, const QVariant& id) {
    const QVariant own = field(source, "ID_DOKLAD_POLOZKA");
    const bool none = fb::isNull(own) || own.toLongLong() <= 0;
    const std::optional<QVariant> item = none ? QVariant(-1) : billingItem(source);
    if (!item)
        return;
    fb::Query& update = dm_.IBQueryDSearch;
    update.setSql(QStringLiteral("update %1 set ID_DOKLAD_POLOZKA = :ITEM where ID_%1 = :ID%2")
                      .arg(table, none ? QStringLiteral(" and ID_DOKLAD_POLOZKA > 0") : QString()));
    update.prepare();
    update.setParam(QStringLiteral("ITEM"), *item);
    update.setParam(QStringLiteral("ID"), id);
    update.execute();
}
