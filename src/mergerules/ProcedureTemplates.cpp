#include "NaturalKeyTable.h"

// The procedure templates and their items, recognised by name: a template or item the main database knows
// is dropped with a log line and never compared. An item hangs under the main template of its template's
// name and points at the main stock card and unit of its codes.

TMergeStep SablonaVykonuStep() {
    return {.number = 36,
            .caption = "Šablona výkonu",
            .pass = TPass::First,
            .groups = gCiselniky,
            .tables = {{.table = "SABLONA_VYKONU"}},
            .run = &TKombrix::MergeSablonaVykonu};
}

void TKombrix::MergeSablonaVykonu() {
    MergeTable(naturalKeyRules({.caption = SablonaVykonuStep().caption,
                                .table = "SABLONA_VYKONU",
                                .sourceSql = "select * from SABLONA_VYKONU" + SourceRowsSql("SABLONA_VYKONU"),
                                .keyField = "ID_SABLONA_VYKONU",
                                .code = "SABLONA_VYKONU_NAZEV",
                                .orgUnits = true}));
}

TMergeStep SablonaVykonuPolozkaStep() {
    return {.number = 37,
            .caption = "Položka šablony výkonu",
            .pass = TPass::First,
            .groups = gCiselniky,
            .tables = {{.table = "SABLONA_VYKONU_POLOZKA"}},
            .run = &TKombrix::MergeSablonaVykonuPolozka};
}

void TKombrix::MergeSablonaVykonuPolozka() {
    // The rows an item refers to, each found in the main database by the name in the source column; an
    // item whose template, card or unit the main database lacks is dropped with a log line.
    const QVector<std::tuple<QString, TLookupList*, QString>> parents = {
        {"ID_SABLONA_VYKONU", &Lookup1, "NAZEV_ORIG"},
        {"ID_VARIANTA", &Lookup2, "VARIANTA"},
        {"ID_MERNA_JEDNOTKA", &Lookup3, "MERNA_JEDNOTKA"},
    };
    MergeTable(naturalKeyRules(
        {.caption = SablonaVykonuPolozkaStep().caption,
         .table = "SABLONA_VYKONU_POLOZKA",
         // NAZEV_ORIG: the name of the item's template in the source database.
         .sourceSql =
             "select SV.SABLONA_VYKONU_NAZEV as NAZEV_ORIG, SVP.* from SABLONA_VYKONU_POLOZKA SVP join "
             "SABLONA_VYKONU SV on SVP.ID_SABLONA_VYKONU = SV.ID_SABLONA_VYKONU" +
             SourceRowsSql("SABLONA_VYKONU_POLOZKA", TJoin::Where, "SVP"),
         .keyField = "ID_SABLONA_VYKONU_POLOZKA",
         .code = "VARIANTA",
         .keyColumns = {"SABLONA_VYKONU_NAZEV", "VARIANTA"},
         .field =
             [this, parents](TargetField& field, fb::Query& source) {
                 for (const auto& [name, list, column] : parents)
                     if (field.name() == name) {
                         assignFound(field, *list, source.field(column));
                         return true;
                     }
                 return false;
             },
         .lookups = {
             {&Lookup1, "SABLONA_VYKONU_NAZEV",
              "select SABLONA_VYKONU_NAZEV, ID_SABLONA_VYKONU from SABLONA_VYKONU"},
             {&Lookup2, "VARIANTA", "select VARIANTA, ID_VARIANTA from VARIANTA"},
             {&Lookup3, "MERNA_JEDNOTKA", "select MERNA_JEDNOTKA, ID_MERNA_JEDNOTKA from MERNA_JEDNOTKA"}}}));
}
