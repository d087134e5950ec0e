#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

namespace {

// The areas and the groups of the prescription book by their names, with their key, area and group: a
// parent is looked up among the rows of its own level only, as a group or recipe that happens to come first
// in the main table with the same names is no parent.
const TNamedRows kRecipeAreas{
    1, "KLIC",
    "select " + naturalKeySql({"OBLAST"}) +
        " as KLIC, ID_RECEPTAR, OBLAST, SKUPINA from RECEPTAR where SKUPINA is null"};
const TNamedRows kRecipeGroups{
    1, "KLIC",
    "select " + naturalKeySql({"OBLAST", "SKUPINA"}) +
        " as KLIC, ID_RECEPTAR, OBLAST, SKUPINA from RECEPTAR where not SKUPINA is "
        "null and IS_RECEPT='N'"};

// From this database version on a phrase names the organisation unit and the users it belongs to.
constexpr int kPhraseOwnersVersion = 200625;

struct TReference {
    const char* field;
    const char* table;
    const char* keyField;
};

// The references of a phrase, with the source table whose new-id column gives their main keys.
const TReference kPhraseReferences[] = {
    {"ID_ZARIZENI", "ZARIZENI", "ID_ZARIZENI"},
    {"ID_ZARIZENI_PLATI_PRO", "ZARIZENI", "ID_ZARIZENI"},
    {"ID_ODDELENI", "ODDELENI", "ID_ODDELENI"},
    {"ID_ODDELENI_PLATI_PRO", "ODDELENI", "ID_ODDELENI"},
    {"ID_PRACOVISTE", "PRACOVISTE", "ID_PRACOVISTE"},
    {"ID_PRACOVISTE_PLATI_PRO", "PRACOVISTE", "ID_PRACOVISTE"},
    {"ID_ZALOZIL", "UZIVATEL_NEW", "ID_UZIVATEL"},
    {"ID_MODIFIKOVAL", "UZIVATEL_NEW", "ID_UZIVATEL"},
};

} // namespace

TMergeStep CenikStep() {
    return {.number = 3,
            .caption = "Ceník",
            .pass = TPass::First,
            .groups = gKarty | gCiselniky,
            .tables = {{.table = "CENIK", .identity = {.key = "ID_CENIK", .columns = {"CENIK"}}}},
            .run = &TKombrix::MergeCenik};
}

void TKombrix::MergeCenik() {
    // The source row of a new price list learns its main key. A known one learns none: later steps find
    // price lists by their code.
    MergeTable(naturalKeyRules({.caption = CenikStep().caption,
                                .table = QStringLiteral("CENIK"),
                                .sourceSql = QStringLiteral("select * from CENIK") + SourceRowsSql("CENIK"),
                                .keyField = QStringLiteral("ID_CENIK"),
                                .journalMap = true,
                                .notesNewIds = true,
                                .code = QStringLiteral("CENIK")}));
}

TMergeStep BankaStep() {
    return {.number = 11,
            .caption = "Banka",
            .pass = TPass::First,
            .groups = gExPartner | gCiselniky,
            .tables = {{.table = "BANKA"}},
            .run = &TKombrix::MergeBanka};
}

void TKombrix::MergeBanka() {
    // The selection carries no source key, so the journal learns no key changes of banks.
    MergeTable(naturalKeyRules(
        {.caption = BankaStep().caption,
         .table = QStringLiteral("BANKA"),
         .sourceSql = QStringLiteral("select BANKA, BANKA_NAZEV, ST from BANKA") + SourceRowsSql("BANKA"),
         .keyField = QStringLiteral("ID_BANKA"),
         .journalMap = true,
         .code = QStringLiteral("BANKA"),
         .recogniseOnCode = true}));
}

TMergeStep DiagnozaStep() {
    return {.number = 12,
            .caption = "Diagnóza",
            .pass = TPass::First,
            .groups = gZaklad | gCiselniky,
            .tables = {{.table = "DIAGNOZA",
                        .comparison = {.leaveOut = "ID_DIAGNOZA",
                                       .keepText = "ID_DIAGNOZA",
                                       .caption = "Diagnóza",
                                       .captions = "Název;DIAGNOZA_NAZEV|Skupina;SKUPINA",
                                       .miss = TMiss::Fails}}},
            .run = &TKombrix::MergeDiagnoza};
}

void TKombrix::MergeDiagnoza() {
    MergeTable(naturalKeyRules(
        {.caption = DiagnozaStep().caption,
         .table = QStringLiteral("DIAGNOZA"),
         .sourceSql = QStringLiteral("select * from DIAGNOZA") + SourceRowsSql("DIAGNOZA"),
         .keyField = QStringLiteral("ID_DIAGNOZA"),
         .journalMap = true,
         .code = QStringLiteral("DIAGNOZA"),
         // A known diagnosis may have been renamed or regrouped, so it is compared with the main row.
         .compared = true}));
}

TMergeStep FrazeStep() {
    return {.number = 13,
            .caption = "Fráze",
            .pass = TPass::First,
            .groups = gCiselniky,
            .tables = {{.table = "FRAZE"}},
            .run = &TKombrix::MergeFraze};
}

void TKombrix::MergeFraze() {
    MergeTable(naturalKeyRules({.caption = FrazeStep().caption,
                                .table = QStringLiteral("FRAZE"),
                                .sourceSql = QStringLiteral("select * from FRAZE") + SourceRowsSql("FRAZE"),
                                .keyField = QStringLiteral("ID_FRAZE"),
                                .journalMap = true,
                                .code = QStringLiteral("FRAZE"),
                                .field = [this](TargetField& field, fb::Query& source) {
                                    return dm_.MinVersion >= kPhraseOwnersVersion &&
                                           repointPhraseReference(field, source);
                                }}));
}

bool TKombrix::repointPhraseReference(TargetField& field, const fb::Query& source) {
    for (const TReference& reference : kPhraseReferences)
        if (field.name() == QLatin1String(reference.field))
            return repointThroughNewId(field, source, QString::fromLatin1(reference.table),
                                       QString::fromLatin1(reference.keyField));
    return false;
}

TMergeStep HodnoceniStep() {
    return {.number = 14,
            .caption = "Hodnocení",
            .pass = TPass::First,
            .groups = gZaklad | gCiselniky,
            .tables = {{.table = "HODNOCENI"}},
            .run = &TKombrix::MergeHodnoceni};
}

void TKombrix::MergeHodnoceni() {
    // An assessment has no key: a new one is copied column by column.
    MergeTable(
        naturalKeyRules({.caption = HodnoceniStep().caption,
                         .table = QStringLiteral("HODNOCENI"),
                         .sourceSql = QStringLiteral("select * from HODNOCENI") + SourceRowsSql("HODNOCENI"),
                         .code = QStringLiteral("HODNOCENI"),
                         .recogniseOnCode = true}));
}

TMergeStep MernaJednotkaStep() {
    return {.number = 15,
            .caption = "Měrná jednotka",
            .pass = TPass::First,
            .groups = gKarty | gCiselniky,
            .tables = {{.table = "MERNA_JEDNOTKA",
                        .identity = {.key = "ID_MERNA_JEDNOTKA", .columns = {"MERNA_JEDNOTKA"}}}},
            .run = &TKombrix::MergeMernaJednotka};
}

void TKombrix::MergeMernaJednotka() {
    MergeTable(naturalKeyRules(
        {.caption = MernaJednotkaStep().caption,
         .table = QStringLiteral("MERNA_JEDNOTKA"),
         .sourceSql = QStringLiteral("select MERNA_JEDNOTKA, MERNA_JEDNOTKA_NAZEV, ST from MERNA_JEDNOTKA") +
                      SourceRowsSql("MERNA_JEDNOTKA"),
         .keyField = QStringLiteral("ID_MERNA_JEDNOTKA"),
         .code = QStringLiteral("MERNA_JEDNOTKA")}));
}

TMergeStep PscStep() {
    return {.number = 16,
            .caption = "Psč",
            .pass = TPass::First,
            .groups = gZaklad | gCiselniky,
            .tables = {{.table = "PSC"}},
            .run = &TKombrix::MergePsc};
}

void TKombrix::MergePsc() {
    MergeTable(naturalKeyRules(
        {.caption = PscStep().caption,
         .table = QStringLiteral("PSC"),
         .sourceSql = QStringLiteral("select PSC, PSC_NAZEV, ST from PSC") + SourceRowsSql("PSC"),
         .keyField = QStringLiteral("ID_PSC"),
         .code = QStringLiteral("PSC")}));
}

TMergeStep ReceptarStep() {
    return {.number = 17,
            .caption = "Receptář",
            .pass = TPass::First,
            .groups = gCiselniky,
            .tables = {{.table = "RECEPTAR"}},
            .run = &TKombrix::MergeReceptar};
}

void TKombrix::MergeReceptar() {
    // One run per level, areas first: groups find their area among the rows the first run inserted,
    // recipes their group among those of the second. The selections of areas and groups carry no source
    // key, so the journal learns no key changes of them.
    TTableRules areas = naturalKeyRules(
        {.caption = ReceptarStep().caption,
         .table = QStringLiteral("RECEPTAR"),
         .sourceSql = QStringLiteral("select OBLAST, ST from RECEPTAR where SKUPINA is null") +
                      SourceRowsSql("RECEPTAR", TJoin::And),
         .keyField = QStringLiteral("ID_RECEPTAR"),
         .journalMap = true,
         .code = QStringLiteral("OBLAST"),
         .recogniseOnCode = true});
    areas.defaults = {{QStringLiteral("ID_PREDEK"), -1}, {QStringLiteral("IS_RECEPT"), QStringLiteral("N")}};
    MergeTable(areas);

    // A row under a parent the main database lacks would hang nowhere in the tree; a new one takes the names
    // of the levels above as its parent has them.
    TTableRules groups = naturalKeyRules(
        {.table = QStringLiteral("RECEPTAR"),
         .sourceSql = QStringLiteral("select OBLAST, SKUPINA, ST from RECEPTAR where not SKUPINA is null and "
                                     "IS_RECEPT='N'") +
                      SourceRowsSql("RECEPTAR", TJoin::And),
         .keyField = QStringLiteral("ID_RECEPTAR"),
         .journalMap = true,
         .code = QStringLiteral("OBLAST"),
         .keyColumns = {QStringLiteral("OBLAST"), QStringLiteral("SKUPINA")},
         .recogniseOnCode = true,
         .references = {
             {.field = "ID_PREDEK", .rows = &kRecipeAreas, .name = "OBLAST", .takes = {{"OBLAST", 2}}}}});
    groups.defaults = {{QStringLiteral("IS_RECEPT"), QStringLiteral("N")}};
    MergeTable(groups);
    TTableRules recipes = naturalKeyRules(
        {.table = QStringLiteral("RECEPTAR"),
         .sourceSql = QStringLiteral("select * from RECEPTAR where IS_RECEPT='A'") +
                      SourceRowsSql("RECEPTAR", TJoin::And),
         .keyField = QStringLiteral("ID_RECEPTAR"),
         .code = QStringLiteral("OBLAST"),
         .keyColumns = {QStringLiteral("OBLAST"), QStringLiteral("SKUPINA"), QStringLiteral("RECEPTAR")},
         .recogniseOnCode = true,
         .references = {{.field = "ID_PREDEK",
                         .rows = &kRecipeGroups,
                         .name = "OBLAST,SKUPINA",
                         .takes = {{"OBLAST", 2}, {"SKUPINA", 3}}}}});
    recipes.defaults = {{QStringLiteral("IS_RECEPT"), QStringLiteral("A")}};
    MergeTable(recipes);
}

TMergeStep SkladStep() {
    return {.number = 18,
            .caption = "Sklad",
            .pass = TPass::First,
            .groups = gKarty | gCiselniky,
            .tables = {{.table = "SKLAD", .identity = {.key = "ID_SKLAD", .columns = {"SKLAD"}}}},
            .run = &TKombrix::MergeSklad};
}

void TKombrix::MergeSklad() {
    MergeTable(naturalKeyRules({.caption = SkladStep().caption,
                                .table = QStringLiteral("SKLAD"),
                                .sourceSql = QStringLiteral("select * from SKLAD") + SourceRowsSql("SKLAD"),
                                .keyField = QStringLiteral("ID_SKLAD"),
                                .journalMap = true,
                                .code = QStringLiteral("SKLAD")}));
}

TMergeStep PohlaviStep() {
    return {.number = 19,
            .caption = "Pohlaví",
            .pass = TPass::First,
            .groups = gZaklad | gCiselniky,
            .tables = {{.table = "POHLAVI"}},
            .run = &TKombrix::MergePohlavi};
}

void TKombrix::MergePohlavi() {
    TTableRules rules = naturalKeyRules(
        {.caption = PohlaviStep().caption,
         .table = QStringLiteral("POHLAVI"),
         .sourceSql = QStringLiteral("select POHLAVI, ST from POHLAVI") + SourceRowsSql("POHLAVI"),
         .keyField = QStringLiteral("ID_POHLAVI"),
         .code = QStringLiteral("POHLAVI"),
         .recogniseOnCode = true});
    // The selection gives only the name: a new sex is taken as male and not castrated.
    rules.defaults = {{QStringLiteral("SAMEC"), QStringLiteral("A")},
                      {QStringLiteral("KASTRAT"), QStringLiteral("N")}};
    MergeTable(rules);
}

TMergeStep TextStep() {
    return {.number = 20,
            .caption = "Text",
            .pass = TPass::First,
            .groups = gCiselniky,
            .tables = {{.table = "TEXT"}},
            .run = &TKombrix::MergeText};
}

void TKombrix::MergeText() {
    MergeTable(
        naturalKeyRules({.caption = TextStep().caption,
                         .table = QStringLiteral("TEXT"),
                         .sourceSql = QStringLiteral("select ID_TYP_TEXTU, TEXT, TEXT_MEMO, ST from TEXT") +
                                      SourceRowsSql("TEXT"),
                         .keyField = QStringLiteral("ID_TEXT"),
                         // A text is its type with its wording.
                         .code = QStringLiteral("TEXT"),
                         .keyColumns = {QStringLiteral("ID_TYP_TEXTU"), QStringLiteral("TEXT")}}));
}

TMergeStep TypUstajeniStep() {
    return {.number = 21,
            .caption = "Typ ustájení",
            .pass = TPass::First,
            .groups = gZaklad | gCiselniky,
            .tables = {{.table = "TYP_USTAJENI"}},
            .run = &TKombrix::MergeTypUstajeni};
}

void TKombrix::MergeTypUstajeni() {
    MergeTable(naturalKeyRules(
        {.caption = TypUstajeniStep().caption,
         .table = QStringLiteral("TYP_USTAJENI"),
         .sourceSql = QStringLiteral("select * from TYP_USTAJENI") + SourceRowsSql("TYP_USTAJENI"),
         .keyField = QStringLiteral("ID_TYP_USTAJENI"),
         .code = QStringLiteral("TYP_USTAJENI_NAZEV")}));
}
