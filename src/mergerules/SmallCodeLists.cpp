#include "NaturalKeyTable.h"

#include "fb/DataSet.h"

// The small code lists that end the last pass. Most are read in full in every merge, so a row the main
// database knows is as a rule dropped without a word; a few are compared with the main row instead.

std::function<void(fb::Query&)> TKombrix::dropSilently() {
    return [this](fb::Query&) { TableImport.SkipRecord(false); };
}

TMergeStep OrdCinnostStep() {
    return {.number = 63,
            .caption = "Ordinační činnost",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "ORD_CINNOST", .reads = TSourceRows::All}},
            .run = &TKombrix::MergeOrdCinnost};
}

void TKombrix::MergeOrdCinnost() {
    MergeTable(naturalKeyRules({.caption = OrdCinnostStep().caption,
                                .table = "ORD_CINNOST",
                                .sourceSql = "select * from ORD_CINNOST where ORD_CINNOST_NAZEV is not NULL" +
                                             SourceRowsSql("ORD_CINNOST", TJoin::And),
                                .keyField = "ID_ORD_CINNOST",
                                .code = "ORD_CINNOST_NAZEV",
                                .onKnown = dropSilently()}));
}

TMergeStep CilCestyStep() {
    return {.number = 64,
            .caption = "Cíl cesty",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "CIL_CESTY", .reads = TSourceRows::All}},
            .run = &TKombrix::MergeCilCesty};
}

void TKombrix::MergeCilCesty() {
    // A destination is its name with its distance.
    MergeTable(naturalKeyRules({.caption = CilCestyStep().caption,
                                .table = "CIL_CESTY",
                                .sourceSql = "select * from CIL_CESTY" + SourceRowsSql("CIL_CESTY"),
                                .keyField = "ID_CIL_CESTY",
                                .code = "CIL_CESTY",
                                .keyColumns = {"CIL_CESTY", "VZDALENOST"},
                                .onKnown = dropSilently()}));
}

TMergeStep DodatekStep() {
    return {.number = 65,
            .caption = "Dodatek",
            .pass = TPass::Last,
            .groups = gExPacient,
            .tables = {{.table = "DODATEK", .reads = TSourceRows::All}},
            .run = &TKombrix::MergeDodatek};
}

void TKombrix::MergeDodatek() {
    // Addenda are read in full, so a known one is logged as skipped in every merge.
    MergeTable(naturalKeyRules({.caption = DodatekStep().caption,
                                .table = "DODATEK",
                                .sourceSql = "select * from DODATEK" + SourceRowsSql("DODATEK"),
                                .keyField = "ID_DODATEK",
                                .code = "DODATEK",
                                .keyColumns = {"DODATEK", "TABLE_NAME"}}));
}

TMergeStep FormaUhradyStep() {
    return {.number = 66,
            .caption = "Forma úhrady",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "FORMA_UHRADY", .reads = TSourceRows::All}},
            .run = &TKombrix::MergeFormaUhrady};
}

void TKombrix::MergeFormaUhrady() {
    MergeTable(naturalKeyRules({.caption = FormaUhradyStep().caption,
                                .table = "FORMA_UHRADY",
                                .sourceSql = "select * from FORMA_UHRADY" + SourceRowsSql("FORMA_UHRADY"),
                                .keyField = "ID_FORMA_UHRADY",
                                .code = "FORMA_UHRADY",
                                .keyColumns = {"FORMA_UHRADY", "FORMA_UHRADY_NAZEV"},
                                .onKnown = dropSilently()}));
}

TMergeStep LabHodnStep() {
    return {.number = 67,
            .caption = "LabHodn",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "LABHODN",
                        .reads = TSourceRows::All,
                        .comparison = {.leaveOut = "ID_LABHODN",
                                       .keepText = "ID_LABHODN",
                                       .caption = "LabHodn",
                                       .captions = "Zkratka;ZKRATKA|Hodnocení;HODNOCENI"}}},
            .run = &TKombrix::MergeLabHodn};
}

void TKombrix::MergeLabHodn() {
    // A known evaluation is compared with the main one; a new one is inserted like any code-list row.
    MergeTable(naturalKeyRules({.caption = LabHodnStep().caption,
                                .table = "LABHODN",
                                .sourceSql = "select * from LABHODN" + SourceRowsSql("LABHODN"),
                                .keyField = "ID_LABHODN",
                                .code = "LABHODN",
                                .keyColumns = {"ZKRATKA", "HODNOCENI"},
                                .compared = true}));
}

TMergeStep LabVazbyStep() {
    return {
        .number = 68,
        .caption = "LabVazby",
        .pass = TPass::Last,
        .groups = gCiselniky,
        .tables = {{.table = "LAB_VAZBY",
                    .comparison = {.leaveOut = "ID_TYP_ZADANKY,ID_POLOZKA_ZADANKY,ID_TYP_VZORKU,VARIANTA",
                                   .keepText =
                                       "ID_TYP_ZADANKY,ID_POLOZKA_ZADANKY,ID_TYP_VZORKU,VARIANTA,ID_VARIANTA",
                                   .caption = "LAB_VAZBY",
                                   .captions = "Parametr;PARAMETR|Metoda;ID_METODA|Varianta;ID_VARIANTA"}}},
        .run = &TKombrix::MergeLabVazby};
}

void TKombrix::MergeLabVazby() {
    // A link of a laboratory request item to a stock card is only ever updated: its three ids refer to
    // laboratory code lists that the merge does not carry over.
    MergeTable(naturalKeyRules(
        {.caption = LabVazbyStep().caption,
         .table = "LAB_VAZBY",
         .sourceSql = "select va.VARIANTA, lv.* from LAB_VAZBY lv left join VARIANTA va on lv.ID_VARIANTA = "
                      "va.ID_VARIANTA" +
                      SourceRowsSql("LAB_VAZBY", TJoin::Where, "lv"),
         .code = "ID_TYP_ZADANKY",
         .keyColumns = {"ID_TYP_ZADANKY", "ID_POLOZKA_ZADANKY", "ID_TYP_VZORKU"},
         .recogniseOnCode = true,
         .lookups = {{&Lookup1, "VARIANTA", "select VARIANTA, ID_VARIANTA from VARIANTA"}},
         .compared = true,
         .pickedByKey = true,
         // The card is not compared: a link its computer only moved to another card follows it as well.
         .changed = [this](fb::Query& source, const QVariant&) { linkMainCard(source); },
         .same = [this](fb::Query& source, const QVariant&) { linkMainCard(source); },
         .onNew = [this](fb::Query&) { TableImport.SkipRecord(true); }}));
}

// The source's card key means another card, or none, in the main database: the written link follows its
// card's code there, and keeps its card when the main database does not know that code.
void TKombrix::linkMainCard(const fb::Query& source) {
    if (!Lookup1.Find(valueText(source.field("VARIANTA"))))
        return;
    IBDataSetDSearch.edit();
    IBDataSetDSearch.setField("ID_VARIANTA", Lookup1.GetValue(1));
    IBDataSetDSearch.post();
}

TMergeStep RtgProjekceStep() {
    return {.number = 69,
            .caption = "RTG projekce",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "RTG_PROJEKCE"}},
            .run = &TKombrix::MergeRtgProjekce};
}

void TKombrix::MergeRtgProjekce() {
    MergeTable(naturalKeyRules({.caption = RtgProjekceStep().caption,
                                .table = "RTG_PROJEKCE",
                                .sourceSql = "select * from RTG_PROJEKCE" + SourceRowsSql("RTG_PROJEKCE"),
                                .keyField = "ID_RTG_PROJEKCE",
                                .code = "RTG_PROJEKCE",
                                .keyColumns = {"PROJEKCE"},
                                .onKnown = dropSilently()}));
}

TMergeStep RtgOblastStep() {
    return {.number = 70,
            .caption = "RTG oblast",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "RTG_OBLAST"}},
            .run = &TKombrix::MergeRtgOblast};
}

void TKombrix::MergeRtgOblast() {
    MergeTable(naturalKeyRules({.caption = RtgOblastStep().caption,
                                .table = "RTG_OBLAST",
                                .sourceSql = "select * from RTG_OBLAST" + SourceRowsSql("RTG_OBLAST"),
                                .keyField = "ID_RTG_OBLAST",
                                .code = "RTG_OBLAST",
                                .keyColumns = {"OBLAST"},
                                .onKnown = dropSilently()}));
}

TMergeStep VyrobceStep() {
    return {.number = 71,
            .caption = "Výrobce",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "VYROBCE", .reads = TSourceRows::All}},
            .run = &TKombrix::MergeVyrobce};
}

void TKombrix::MergeVyrobce() {
    MergeTable(naturalKeyRules({.caption = VyrobceStep().caption,
                                .table = "VYROBCE",
                                .sourceSql = "select * from VYROBCE" + SourceRowsSql("VYROBCE"),
                                .keyField = "ID_VYROBCE",
                                .code = "VYROBCE",
                                .onKnown = dropSilently()}));
}

TMergeStep UmisteniStep() {
    return {.number = 72,
            .caption = "Umístění",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables = {{.table = "UMISTENI", .reads = TSourceRows::All}},
            .run = &TKombrix::MergeUmisteni};
}

void TKombrix::MergeUmisteni() {
    // A location has no key: a new one is copied column by column.
    MergeTable(naturalKeyRules({.caption = UmisteniStep().caption,
                                .table = "UMISTENI",
                                .sourceSql = "select * from UMISTENI" + SourceRowsSql("UMISTENI"),
                                .code = "UMISTENI",
                                .recogniseOnCode = true,
                                .onKnown = dropSilently()}));
}

TMergeStep OznaceniZaznamuStep() {
    return {.number = 73,
            .caption = "Označení záznamu",
            .pass = TPass::Last,
            .groups = gCiselniky,
            .tables =
                {{.table = "OZNACENI_ZAZNAMU",
                  .reads = TSourceRows::All,
                  .comparison = {.leaveOut = "ID_OZNACENI_ZAZNAMU",
                                 .keepText = "ID_OZNACENI_ZAZNAMU",
                                 .caption = "OznaceniZaznamu",
                                 .captions =
                                     "Název označení;OZNACENI_ZAZNAMU_NAZEV|Barva pozadí;BARVA_POZADI|Barva "
                                     "písma;BARVA_PISMA|Tučně;TUCNE|Kurziva;KURZIVA"}}},
            .run = &TKombrix::MergeOznaceniZaznamu};
}

void TKombrix::MergeOznaceniZaznamu() {
    MergeTable(
        naturalKeyRules({.caption = OznaceniZaznamuStep().caption,
                         .table = "OZNACENI_ZAZNAMU",
                         .sourceSql = "select * from OZNACENI_ZAZNAMU" + SourceRowsSql("OZNACENI_ZAZNAMU"),
                         .keyField = "ID_OZNACENI_ZAZNAMU",
                         .code = "OZNACENI_ZAZNAMU",
                         .keyColumns = {"OZNACENI_ZAZNAMU_NAZEV"},
                         .compared = true}));
}
