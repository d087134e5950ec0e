#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "fb/DataSet.h"

// The patients' cases, recognised by the patient's code and the case's name. A patient has one active case
// at most besides the open case of unassigned visits, which every main database makes for itself.

TMergeStep PripadStep() {
    return {
        .number = 38,
        .caption = "Případ",
        .pass = TPass::First,
        .groups = gZaklad,
        .tables = {{.table = "PRIPAD",
                    .identity = {.key = "ID_PRIPAD",
                                 .columns = {"ID_PACIENT", "PRIPAD", "cast(ZALOZENI_ZAZNAMU as date)"}},
                    .comparison = {.leaveOut = "PACIENT,ID_PRIPAD",
                                   .keepText = "ID_PRIPAD,ID_PACIENT",
                                   .caption = "Případ",
                                   .captions = "Případ;PRIPAD|Datum otevření;DATUM_OTEVRENI|Datum "
                                               "uzavření;DATUM_UZAVRENI|Aktivní;AKTIVNI|Diagnóza;DIAGNOZA|"
                                               "Název diagnózy;DIAGNOZA_NAZEV|Poznámka;POZNAMKA"}}},
        .run = &TKombrix::MergePripad};
}

void TKombrix::MergePripad() {
    TTableRules rules = naturalKeyRules(
        {.caption = PripadStep().caption,
         .table = "PRIPAD",
         // Open cases are never taken from the source.
         .sourceSql =
             "select PAC.PACIENT, P.* from PACIENT PAC, PRIPAD P where P.ID_PACIENT=PAC.ID_PACIENT and "
             "P.AKTIVNI<>'O'" +
             SourceRowsSql("PRIPAD", TJoin::And, "P"),
         .keyField = "ID_PRIPAD",
         .journalMap = true,
         .code = "PRIPAD",
         .keyColumns = {"PACIENT", "PRIPAD"},
         .keysSql = "select " + naturalKeySql({"PAC.PACIENT", "P.PRIPAD"}) +
                    " as PRIPAD, P.ID_PRIPAD, PAC.PACIENT from PACIENT PAC, PRIPAD P where "
                    "P.ID_PACIENT=PAC.ID_PACIENT",
         .keySearch = searchByText("PACIENT", 0),
         .field = [this](TargetField& field, fb::Query& source) { return patientField(field, source); },
         .lookups = {patientsByCode(*this)},
         .orgUnits = true,
         .mapsIdentities = true,
         // The main case keeps its own patient: the source's patient key means another patient, or none, in
         // the main database.
         .compared = true,
         .changed =
             [this](fb::Query&, const QVariant&) {
                 deactivateOtherCases(IBDataSetDSearch.field("AKTIVNI"), IBDataSetDSearch.field("ID_PACIENT"),
                                      IBDataSetDSearch.field("ID_PRIPAD"));
             }});
    rules.fieldMap = {"ID=ID_PRIPAD"};
    rules.afterSave = [this](fb::Table& inserted) {
        deactivateOtherCases(inserted.field("AKTIVNI"), inserted.field("ID_PACIENT"),
                             inserted.field("ID_PRIPAD"));
    };
    rules.excludedFields = "ID_PACIENT";
    MergeTable(rules);
}

// An active case makes the patient's other cases inactive, except the open case. The change goes to the
// main database with the next commit of the table.
void TKombrix::deactivateOtherCases(const QVariant& active, const QVariant& patient,
                                    const QVariant& caseKey) {
    if (valueText(active) != QLatin1String("A") || fb::isNull(patient))
        return;
    dm_.IBQueryDSearch.setSql(
        QStringLiteral("update PRIPAD set AKTIVNI='N' where ID_PACIENT=%1 and ID_PRIPAD<>%2 and AKTIVNI<>'O'")
            .arg(patient.toLongLong())
            .arg(caseKey.toLongLong()));
    dm_.IBQueryDSearch.execute();
}
