#include "NaturalKeyTable.h"

// The patients' reports, read in full in every merge and recognised by patient, date and heading. A known
// report is compared with the main one.

TMergeStep ZpravaStep() {
    return {.number = 74,
            .caption = "Zpráva",
            .pass = TPass::Last,
            .groups = gZaklad,
            .tables = {{.table = "ZPRAVA",
                        .reads = TSourceRows::All,
                        .comparison = {.leaveOut = "ID_ZPRAVA,PACIENT",
                                       .keepText = "ID_ZPRAVA,ID_PACIENT",
                                       .caption = "Zpráva",
                                       .captions =
                                           "Pacient;ID_PACIENT|Datum;DATUM|Hlavička;HLAVICKA|Text;TEXT"}}},
            .run = &TKombrix::MergeZprava};
}

void TKombrix::MergeZprava() {
    MergeTable(naturalKeyRules(
        {.caption = ZpravaStep().caption,
         .table = "ZPRAVA",
         .sourceSql = "select PA.PACIENT, Z.* from PACIENT PA, ZPRAVA Z where PA.ID_PACIENT=Z.ID_PACIENT" +
                      SourceRowsSql("ZPRAVA", TJoin::And, "Z"),
         .keyField = "ID_ZPRAVA",
         .code = "ZPRAVA",
         .keyColumns = {"PACIENT", "DATUM", "HLAVICKA"},
         .keysSql = "select " + naturalKeySql({"PA.PACIENT", dayTextSql("Z.DATUM"), "Z.HLAVICKA"}) +
                    " as ZPRAVA, Z.ID_ZPRAVA from PACIENT PA, ZPRAVA Z where PA.ID_PACIENT=Z.ID_PACIENT",
         .field =
             [this](TargetField& field, fb::Query& source) {
                 // The body is taken as written, blanks at its ends included.
                 if (field.name() != QLatin1String("TEXT"))
                     return patientField(field, source);
                 field.setValue(source.field("TEXT"));
                 return true;
             },
         .lookups = {patientsByCode(*this)},
         // The main report keeps its own patient: it was found by its patient's code.
         .compared = true}));
}
