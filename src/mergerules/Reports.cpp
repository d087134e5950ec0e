#include "CodeListRules.h"

// The patients' reports, read in full in every merge and recognised by patient, date and heading. A known
// report is compared with the main one.

void TKombrix::MergeZprava() {
    TTableRules rules = codeListRules(
        {.caption = "Zpráva",
         .table = "ZPRAVA",
         .sourceSql = "select PA.PACIENT, Z.* from PACIENT PA, ZPRAVA Z where PA.ID_PACIENT=Z.ID_PACIENT",
         .keyField = "ID_ZPRAVA",
         .code = "ZPRAVA",
         .keyColumns = {"PACIENT", "DATUM", "HLAVICKA"},
         .mainKeysSql = "select " +
                        naturalKeySql({"PA.PACIENT", dayTextSql("Z.DATUM"), "Z.HLAVICKA"}) +
                        " as ZPRAVA, Z.ID_ZPRAVA from PACIENT PA, ZPRAVA Z where PA.ID_PACIENT=Z.ID_PACIENT",
         // The main report keeps its own patient: it was found by its patient's code.
         .compared = true});
    rules.lookups << TLookupQuery{&Lookup1, "PACIENT", "select PACIENT, ID_PACIENT from PACIENT"};
    rules.onField = [this, common = rules.onField](TargetField& field, fb::Query& source, bool& handled) {
        if (field.name() == QLatin1String("ID_PACIENT")) {
            handled = true;
            assignFound(field, Lookup1, source.field("PACIENT"));
        } else if (field.name() == QLatin1String("TEXT")) {
            // The body is taken as written, blanks at its ends included.
            handled = true;
            field.setValue(source.field("TEXT"));
        } else {
            common(field, source, handled);
        }
    };
    MergeTable(rules);
}
