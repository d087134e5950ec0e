#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

// The clients of the practice: partners with their contacts, accounts, farms and received advances, the
// cadastral areas, the patient categories, the patients, and the examinations, forms and animal transfers
// that hang under them. The main database knows each of these rows by a natural key made of codes and
// days, never by the source's keys, and every reference to a partner, patient, document or transfer is
// found there by the code of the row it names.

namespace {

const TNamedRows kPartners{1, "PARTNER", codesSql("PARTNER", "ID_PARTNER")};
const TNamedRows kPatients{2, "PACIENT", codesSql("PACIENT", "ID_PACIENT")};
const TNamedRows kDocuments{3, "DOKLAD", documentKeysSql(), documentSearch()};
const TNamedRows kTransfers{4, "PREMISTENI_ZVIRETE",
                            "select " + naturalKeySql({"PA.PARTNER", "PZ.PORADOVE_CISLO"}) +
                                " as PREMISTENI_ZVIRETE, PZ.ID_PREMISTENI_ZVIRETE from PARTNER PA, "
                                "PREMISTENI_ZVIRETE PZ where PZ.ID_PARTNER=PA.ID_PARTNER"};
// The species are the roots of the category tree. A category below one may bear a species' name
// ("Ostatní" under several species), so neither a species nor a category's parent is looked for among
// all categories.
const TNamedRows kSpecies{5, "KATEGORIE_PACIENTA",
                          "select " + naturalKeySql({"KATEGORIE_PACIENTA"}) +
                              " as KATEGORIE_PACIENTA, ID_KATEGORIE_PACIENTA from KATEGORIE_PACIENTA where "
                              "ID_PREDEK=-1"};

const TCodeRef kOwner{"ID_PARTNER", &kPartners, "PARTNER"};
const TCodeRef kPatient{"ID_PACIENT", &kPatients, "PACIENT"};
const TCodeRef kTransfer{"ID_PREMISTENI_ZVIRETE", &kTransfers, "PARTNER,PORADOVE_CISLO"};

// The natural key of a list of text expressions ("A,B") on the main side; ";" stands for a comma within one.
QString joinedKeySql(const QString& expressions) {
    QStringList parts = expressions.split(QLatin1Char(','));
    for (QString& part : parts)
        part.replace(QLatin1Char(';'), QLatin1Char(',')); // a comma within an expression
    return naturalKeySql(parts);
}

QString documentOf(const fb::Query& source) {
    return documentKey(source.field(QStringLiteral("TYP_DOKLADU")), source.field(QStringLiteral("DOKLAD")),
                       source.field(QStringLiteral("DATUM_DOKLADU")));
}

// --- received advances -----------------------------------------------------------------------------------

// An advance is known under its partner by its document, amount, sign and day.
QString advanceKey(const fb::Query& source) {
    return naturalKey({documentOf(source), keyPartText(source.field(QStringLiteral("CASTKA"))),
                       keyPartText(source.field(QStringLiteral("ZNAMENKO"))),
                       keyPartText(source.field(QStringLiteral("DATUM")))});
}

QString advanceKeysSql() {
    return "select " +
           naturalKeySql({"PZ.ID_PARTNER", documentKeySql("D"), "cast(PZ.CASTKA as varchar(20))",
                          "cast(PZ.ZNAMENKO as varchar(6))", dayTextSql("PZ.DATUM")}) +
           " as PARTNER_ZALOHA from DOKLAD D, PARTNER_ZALOHA PZ where PZ.ID_DOKLAD=D.ID_DOKLAD";
}

// --- patients' open cases --------------------------------------------------------------------------------

const QString kOpenCaseSql = QStringLiteral(
    "insert into PRIPAD (ID_PACIENT, ID_ZALOZIL, ID_MODIFIKOVAL, PRIPAD, AKTIVNI, HOSPITALIZACE, "
    "ZALOZENI_ZAZNAMU, POSLEDNI_MODIFIKACE, ST) values (:ID_PACIENT, :ID_ZALOZIL, :ID_MODIFIKOVAL, :PRIPAD, "
    "'O', 'N', :ZALOZENI_ZAZNAMU, :POSLEDNI_MODIFIKACE, 'I') returning ID_PRIPAD");

} // namespace

// --- partners ----------------------------------------------------------------------------------------------

TMergeStep PartnerStep() {
    return {
        .number = 22,
        .caption = "Partner",
        .pass = TPass::First,
        .groups = gZaklad | gCiselniky,
        .tables = {{.table = "PARTNER",
                    .identity = {.key = "ID_PARTNER", .columns = {"PARTNER"}},
                    .comparison =
                        {.leaveOut = "ID_PARTNER,ID_PARTNER_NEW",
                         .keepText = "ID_PARTNER,ID_PARTNER_NEW",
                         .caption = "Partner",
                         .captions =
                             "Název;PARTNER_NAZEV|Příjmení;PRIJMENI|Jméno;JMENO|Titul 1;TITUL|Titul "
                             "2;APENDIX|Identifikátor;IDENTIFIKATOR|DIČ;DIC|Ulice;ULICE|PSČ;PSC|Obec;OBEC|"
                             "Chovná stanice;CHOVNA_STANICE|Pohledávka;SALDO|Účet;UCET_STATUS",
                         .miss = TMiss::Fails}}},
        .run = &TKombrix::MergePartner};
}

void TKombrix::MergePartner() {
    // Rows keyed 0 or below are the database's placeholders, on either side: the source's are not taken and
    // the main database's are nobody's match.
    TTableRules rules = naturalKeyRules(
        {.caption = PartnerStep().caption,
         .table = QStringLiteral("PARTNER"),
         .sourceSql = QStringLiteral("select * from PARTNER where ID_PARTNER>0") +
                      SourceRowsSql(QStringLiteral("PARTNER"), TJoin::And),
         .keyField = QStringLiteral("ID_PARTNER"),
         .journalMap = true,
         // A partner without a code is found by the rows under it through the main key noted for it.
         .notesNewIds = true,
         .mainKeyColumn = 1,
         .code = QStringLiteral("PARTNER"),
         .keyColumns = {QStringLiteral("PARTNER")},
         .keysSql = codesSql(QStringLiteral("PARTNER"), QStringLiteral("ID_PARTNER")) +
                    QStringLiteral(" where ID_PARTNER>-1"),
         .orgUnits = true,
         .mapsIdentities = true,
         .compared = true});
    rules.fieldMap = {QStringLiteral("ID=ID_PARTNER")};
    MergeTable(rules);
}

TMergeStep PartnerKontaktStep() {
    return {.number = 23,
            .caption = "Kontakt na partnera",
            .pass = TPass::First,
            .groups = gExPartner,
            .tables = {{.table = "PARTNER_KONTAKT"}},
            .run = &TKombrix::MergePartnerKontakt};
}

void TKombrix::MergePartnerKontakt() {
    MergeTable(naturalKeyRules(
        {.caption = PartnerKontaktStep().caption,
         .table = QStringLiteral("PARTNER_KONTAKT"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PAK.* from PARTNER_KONTAKT PAK, PARTNER PA where "
                                     "PAK.ID_PARTNER=PA.ID_PARTNER") +
                      SourceRowsSql(QStringLiteral("PARTNER_KONTAKT"), TJoin::And, QStringLiteral("PAK")),
         .keyField = QStringLiteral("ID_PARTNER_KONTAKT"),
         .code = QStringLiteral("PARTNER_KONTAKT"),
         .keyColumns = {QStringLiteral("PARTNER_KONTAKT"), QStringLiteral("PARTNER")},
         .keysSql =
             "select " + joinedKeySql("PAKO.PARTNER_KONTAKT,PA.PARTNER") +
             " as PARTNER_KONTAKT from PARTNER_KONTAKT PAKO, PARTNER PA where PAKO.ID_PARTNER=PA.ID_PARTNER",
         .references = {kOwner},
         .mapsIdentities = true}));
}

TMergeStep PartnerBankaStep() {
    return {.number = 24,
            .caption = "Účet partnera",
            .pass = TPass::First,
            .groups = gExPartner,
            .tables = {{.table = "PARTNER_BANKA"}},
            .run = &TKombrix::MergePartnerBanka};
}

void TKombrix::MergePartnerBanka() {
    MergeTable(naturalKeyRules(
        {.caption = PartnerBankaStep().caption,
         .table = QStringLiteral("PARTNER_BANKA"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PAB.* from PARTNER_BANKA PAB, PARTNER PA where "
                                     "PAB.ID_PARTNER=PA.ID_PARTNER") +
                      SourceRowsSql(QStringLiteral("PARTNER_BANKA"), TJoin::And, QStringLiteral("PAB")),
         .keyField = QStringLiteral("ID_PARTNER_BANKA"),
         .code = QStringLiteral("PARTNER_BANKA"),
         .keyColumns = {QStringLiteral("PARTNER_BANKA")},
         .references = {kOwner},
         .mapsIdentities = true}));
}

TMergeStep FarmaStep() {
    return {.number = 25,
            .caption = "Farma",
            .pass = TPass::First,
            .groups = gZaklad | gCiselniky,
            .tables = {{.table = "FARMA"}},
            .run = &TKombrix::MergeFarma};
}

void TKombrix::MergeFarma() {
    MergeTable(naturalKeyRules(
        {.caption = FarmaStep().caption,
         .table = QStringLiteral("FARMA"),
         .sourceSql = QStringLiteral("select PA.PARTNER, FA.* from FARMA FA, PARTNER PA where "
                                     "FA.ID_PARTNER=PA.ID_PARTNER") +
                      SourceRowsSql(QStringLiteral("FARMA"), TJoin::And, QStringLiteral("FA")),
         .keyField = QStringLiteral("ID_FARMA"),
         .code = QStringLiteral("FARMA"),
         .keyColumns = {QStringLiteral("FARMA")},
         .recogniseOnCode = true,
         .references = {kOwner},
         .mapsIdentities = true}));
}

TMergeStep KatastrStep() {
    return {.number = 26,
            .caption = "Katastr",
            .pass = TPass::First,
            .groups = gZaklad | gCiselniky,
            .tables = {{.table = "KATASTR"}},
            .run = &TKombrix::MergeKatastr};
}

void TKombrix::MergeKatastr() {
    MergeTable(naturalKeyRules(
        {.caption = KatastrStep().caption,
         .table = QStringLiteral("KATASTR"),
         .sourceSql = QStringLiteral("select * from KATASTR") + SourceRowsSql(QStringLiteral("KATASTR")),
         .keyField = QStringLiteral("ID_KATASTR"),
         .code = QStringLiteral("KATASTR"),
         .keyColumns = {QStringLiteral("KATASTR")},
         .recogniseOnCode = true,
         .mapsIdentities = true}));
}

TMergeStep PartnerZalohaStep() {
    return {.number = 40,
            .caption = "Přijatá záloha",
            .pass = TPass::Last,
            .groups = gExPartner,
            .tables = {{.table = "PARTNER_ZALOHA"}},
            .run = &TKombrix::MergePartnerZaloha};
}

// The advances run in the last pass, after the documents they were received on.
void TKombrix::MergePartnerZaloha() {
    const TCodeRef document{
        "ID_DOKLAD", &kDocuments,
        "DOKLAD",    TMissing::DropRow,
        true,        [](TKombrix&, const TCodeRef&, const fb::Query& source) { return documentOf(source); }};
    // Under its partner as the partner's step knew it: the code of a client without one tells no advance.
    const TCodeRef owner{.field = "ID_PARTNER", .rows = &kPartners, .name = "PARTNER", .parent = true};
    MergeTable(naturalKeyRules(
        {.caption = PartnerZalohaStep().caption,
         .table = QStringLiteral("PARTNER_ZALOHA"),
         .sourceSql =
             QStringLiteral(
                 "select PA.PARTNER, D.TYP_DOKLADU, D.DOKLAD, D.DATUM_DOKLADU, PAZ.* from PARTNER_ZALOHA "
                 "PAZ, PARTNER PA, "
                 "DOKLAD D where PAZ.ID_PARTNER=PA.ID_PARTNER and PAZ.ID_DOKLAD=D.ID_DOKLAD") +
             SourceRowsSql(QStringLiteral("PARTNER_ZALOHA"), TJoin::And, QStringLiteral("PAZ")),
         .keyField = QStringLiteral("ID_PARTNER_ZALOHA"),
         .journalMap = true,
         .code = QStringLiteral("PARTNER_ZALOHA"),
         .keysSql = advanceKeysSql(),
         .sourceKey = advanceKey,
         .references = {owner, document},
         .orgUnits = true,
         .mapsIdentities = true}));
}

// --- patient categories ------------------------------------------------------------------------------------

TMergeStep KategoriePacientaStep() {
    return {
        .number = 27,
        .caption = "Kategorie pacienta",
        .pass = TPass::First,
        .groups = gZaklad | gCiselniky,
        .tables = {{.table = "KATEGORIE_PACIENTA",
                    .identity = {.key = "ID_KATEGORIE_PACIENTA", .columns = {"KATEGORIE_PACIENTA", "PREDEK"}},
                    .references = {{"ID_PREDEK", "KATEGORIE_PACIENTA"}}}},
        .run = &TKombrix::MergeKategoriePacienta};
}

// Species first, then the categories below them: a category finds its species among those the first run
// inserted or that existed. It takes the species' name as the main database spells it, which is the name
// it was found by.
void TKombrix::MergeKategoriePacienta() {
    TTableRules species = naturalKeyRules(
        {.caption = KategoriePacientaStep().caption,
         .table = QStringLiteral("KATEGORIE_PACIENTA"),
         .sourceSql =
             QStringLiteral("select KATEGORIE_PACIENTA, ST from KATEGORIE_PACIENTA where ID_PREDEK=-1") +
             SourceRowsSql(QStringLiteral("KATEGORIE_PACIENTA"), TJoin::And),
         .keyField = QStringLiteral("ID_KATEGORIE_PACIENTA"),
         .code = QLatin1String(kSpecies.keyColumn),
         .keyColumns = {QStringLiteral("KATEGORIE_PACIENTA")},
         .keysSql = kSpecies.sql,
         .mapsIdentities = true});
    species.defaults = {{QStringLiteral("ID_PREDEK"), -1}};
    MergeTable(species);
    MergeTable(naturalKeyRules(
        {.table = QStringLiteral("KATEGORIE_PACIENTA"),
         .sourceSql =
             QStringLiteral(
                 "select KATEGORIE_PACIENTA, PREDEK, ST from KATEGORIE_PACIENTA where ID_PREDEK<>-1") +
             SourceRowsSql(QStringLiteral("KATEGORIE_PACIENTA"), TJoin::And),
         .keyField = QStringLiteral("ID_KATEGORIE_PACIENTA"),
         .code = QStringLiteral("KATEGORIE_PACIENTA"),
         .keyColumns = {QStringLiteral("KATEGORIE_PACIENTA"), QStringLiteral("PREDEK")},
         .keysSql = "select " + joinedKeySql("KATEGORIE_PACIENTA,PREDEK") +
                    " as KATEGORIE_PACIENTA, ID_KATEGORIE_PACIENTA from KATEGORIE_PACIENTA",
         .references = {{"ID_PREDEK", &kSpecies, "PREDEK"}},
         .mapsIdentities = true}));
}

// --- patients ---------------------------------------------------------------------------------------------

TMergeStep PacientStep() {
    return {
        .number = 28,
        .caption = "Pacient",
        .pass = TPass::First,
        .groups = gZaklad,
        .tables = {{.table = "PACIENT",
                    .identity = {.key = "ID_PACIENT", .columns = {"PACIENT"}},
                    .references = {{"ID_TABLE_STATUS", "PRIPAD"}},
                    .comparison =
                        {.leaveOut = "PARTNER,ID_PACIENT,ID_PACIENT_NEW",
                         .keepText = "ID_PACIENT,ID_PACIENT_NEW",
                         .caption = "Pacient",
                         .captions =
                             "Jméno;PACIENT_NAZEV|Druh;DRUH|Plemeno;RASA|Pohlaví;POHLAVI|Barva;BARVA|Farma;"
                             "FARMA|Katastr;KATASTR|Obec;MISTO|Datum narození;DATUM_NAROZENI|Rok "
                             "narozeni;ROK_NAROZENI|Hmotnost;HMOTNOST|Důležité;DULEZITE|Příští "
                             "návštěva;PRISTI_NAVSTEVA|Lyssetka;LYSSETKA|Kod RID;KOD_RID|Datum "
                             "registrace;DATUM_REGISTRACE",
                         .miss = TMiss::Fails}}},
        .run = &TKombrix::MergePacient};
}

void TKombrix::MergePacient() {
    TTableRules rules = naturalKeyRules(
        {.caption = PacientStep().caption,
         .table = QStringLiteral("PACIENT"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PAC.* from PARTNER PA, PACIENT PAC where "
                                     "PAC.ID_PARTNER=PA.ID_PARTNER") +
                      SourceRowsSql(QStringLiteral("PACIENT"), TJoin::And, QStringLiteral("PAC")),
         .keyField = QStringLiteral("ID_PACIENT"),
         .journalMap = true,
         .notesNewIds = true,
         .mainKeyColumn = 1,
         .code = QStringLiteral("PACIENT"),
         .keyColumns = {QStringLiteral("PACIENT")},
         // A new patient's current case is the open case it gets once inserted; the source's case key
         // names some other case here.
         .field = [](TargetField& target,
                     fb::Query&) { return target.name() == QLatin1String("ID_TABLE_STATUS"); },
         .references = {kOwner, {"ID_DRUH", &kSpecies, "DRUH", TMissing::Null}},
         .orgUnits = true,
         .mapsIdentities = true,
         .compared = true});
    rules.fieldMap = {QStringLiteral("ID=ID_PACIENT")};
    // The owner is the main partner its code names, never the source's key.
    rules.excludedFields = QStringLiteral("ID_PARTNER");
    // The patient's new key is noted as well: the rows of a patient without a code find it by that key.
    rules.afterSave = [this, noteKey = rules.afterSave](fb::Table& patient) {
        noteKey(patient);
        openCaseFor(patient);
    };
    MergeTable(rules);
    TableImport.TargetTable.afterPost = nullptr;
}

// A patient new to the main database gets a case for the visits not filed under any other, which is its
// current case at once, for the daily records of the same pass, and again at the end of the pass. The case
// is made for the row just inserted, by its key: two new patients with the same code would both find the
// first of them by their code.
void TKombrix::openCaseFor(const fb::Table& patient) {
    if (valueText(patient.field(QStringLiteral("PACIENT"))).isEmpty())
        return;
    fb::Query& insert = dm_.IBQueryDSearch;
    if (insert.sql() != kOpenCaseSql)
        insert.setSql(kOpenCaseSql);
    for (const char* column :
         {"ID_PACIENT", "ID_ZALOZIL", "ID_MODIFIKOVAL", "ZALOZENI_ZAZNAMU", "POSLEDNI_MODIFIKACE"})
        insert.setParam(QLatin1String(column), patient.field(QLatin1String(column)));
    insert.setParam(QStringLiteral("PRIPAD"), QStringLiteral("Nezařazené návštěvy"));
    insert.execute();
    const QVariant openCase = insert.field(0);
    OpenCaseList << valueText(patient.field(QStringLiteral("ID_PACIENT"))) + QLatin1Char('|') +
                        valueText(openCase);
    fb::Query& status = preparedQuery(
        dm_.Dst, dm_.IBTransactionDst,
        QStringLiteral("update PACIENT set ID_TABLE_STATUS = :PRIPAD where ID_PACIENT = :ID_PACIENT"));
    status.setParam(QStringLiteral("PRIPAD"), openCase);
    status.setParam(QStringLiteral("ID_PACIENT"), patient.field(QStringLiteral("ID_PACIENT")));
    status.execute();
    // The source's own open case of the patient, never taken itself, is this one: the journal rows and the
    // computer's own rows that name it name this one after the merge.
    fb::Query& sourceCase = preparedQuery(
        dm_.Src, dm_.IBTransactionSrc,
        QStringLiteral("select ID_PRIPAD from PRIPAD where ID_PACIENT = :ID_PACIENT and AKTIVNI = 'O'"));
    sourceCase.setParam(QStringLiteral("ID_PACIENT"),
                        TableImport.SourceQuery.field(QStringLiteral("ID_PACIENT")));
    sourceCase.open();
    for (; !sourceCase.eof(); sourceCase.next())
        dm_.AddIdChange(QStringLiteral("PRIPAD"), valueText(sourceCase.field(0)), valueText(openCase));
    sourceCase.close();
}

// --- per-patient documents ---------------------------------------------------------------------------------

// A document kept for a patient is known by the patient's code and the day it was made.
TKombrix::TNaturalKeyTable TKombrix::patientDocument(const QString& caption, const QString& table,
                                                     const QString& alias, const QString& keyColumn,
                                                     bool journalMap) {
    return {.caption = caption,
            .table = table,
            .sourceSql = QStringLiteral("select PAC.PACIENT, %2.* from PACIENT PAC, %1 %2 where "
                                        "%2.ID_PACIENT=PAC.ID_PACIENT")
                             .arg(table, alias) +
                         SourceRowsSql(table, TJoin::And, alias),
            .keyField = QStringLiteral("ID_") + table,
            .journalMap = journalMap,
            .code = keyColumn,
            .keyColumns = {QStringLiteral("PACIENT"), QStringLiteral("ZALOZENI_ZAZNAMU")},
            .keysSql =
                QStringLiteral("select %4 as %3 from PACIENT PAC, %1 %2 where %2.ID_PACIENT=PAC.ID_PACIENT")
                    .arg(table, alias, keyColumn,
                         naturalKeySql({QStringLiteral("PAC.PACIENT"),
                                        dayTextSql(QStringLiteral("%1.ZALOZENI_ZAZNAMU").arg(alias))})),
            .references = {kPatient},
            .orgUnits = true,
            .mapsIdentities = true};
}

TMergeStep VysetreniNaVzteklinuStep() {
    return {.number = 29,
            .caption = "Vyšetření na vzteklinu",
            .pass = TPass::First,
            .groups = gExPacient,
            .tables = {{.table = "VYSETRENI_NA_VZTEKLINU"}},
            .run = &TKombrix::MergeVysetreniNaVzteklinu};
}

void TKombrix::MergeVysetreniNaVzteklinu() {
    MergeTable(naturalKeyRules(patientDocument(VysetreniNaVzteklinuStep().caption,
                                               QStringLiteral("VYSETRENI_NA_VZTEKLINU"), QStringLiteral("V"),
                                               QStringLiteral("VYSETRENI"), true)));
}

TMergeStep VysetreniNovotvaruMzStep() {
    return {.number = 30,
            .caption = "Vyšetření novotvaru mléčné žlázy",
            .pass = TPass::First,
            .groups = gExPacient,
            .tables = {{.table = "VYSETRENI_NOVOTVARU_MZ"}},
            .run = &TKombrix::MergeVysetreniNovotvaruMz};
}

// The two tumour examinations also name the partner who sent the sample, by its code; a partner the main
// database lacks leaves the mammary examination without one and marks the histology "none".
void TKombrix::MergeVysetreniNovotvaruMz() {
    TNaturalKeyTable table =
        patientDocument(VysetreniNovotvaruMzStep().caption, QStringLiteral("VYSETRENI_NOVOTVARU_MZ"),
                        QStringLiteral("V"), QStringLiteral("VYSETRENI"), true);
    table.references.append({"ID_PARTNER", &kPartners, "PARTNER", TMissing::Null});
    MergeTable(naturalKeyRules(table));
}

TMergeStep VysetreniHistologieStep() {
    return {.number = 31,
            .caption = "Vyšetření histologie",
            .pass = TPass::First,
            .groups = gExPacient,
            .tables = {{.table = "VYSETRENI_HISTOLOGIE"}},
            .run = &TKombrix::MergeVysetreniHistologie};
}

void TKombrix::MergeVysetreniHistologie() {
    TNaturalKeyTable table =
        patientDocument(VysetreniHistologieStep().caption, QStringLiteral("VYSETRENI_HISTOLOGIE"),
                        QStringLiteral("V"), QStringLiteral("VYSETRENI"), true);
    table.references.append({"ID_PARTNER", &kPartners, "PARTNER", TMissing::None});
    MergeTable(naturalKeyRules(table));
}

TMergeStep ReversStep() {
    return {.number = 32,
            .caption = "Revers",
            .pass = TPass::First,
            .groups = gExPacient,
            .tables = {{.table = "REVERS"}},
            .run = &TKombrix::MergeRevers};
}

void TKombrix::MergeRevers() {
    MergeTable(naturalKeyRules(patientDocument(ReversStep().caption, QStringLiteral("REVERS"),
                                               QStringLiteral("R"), QStringLiteral("REVERS"), false)));
}

TMergeStep MezinarodniOsvedceniStep() {
    return {.number = 33,
            .caption = "Mezinárodní osvědčení",
            .pass = TPass::First,
            .groups = gExPacient,
            .tables = {{.table = "MEZINARODNI_OSVEDCENI"}},
            .run = &TKombrix::MergeMezinarodniOsvedceni};
}

void TKombrix::MergeMezinarodniOsvedceni() {
    MergeTable(naturalKeyRules(patientDocument(MezinarodniOsvedceniStep().caption,
                                               QStringLiteral("MEZINARODNI_OSVEDCENI"), QStringLiteral("MZ"),
                                               QStringLiteral("MEZINARODNI_OSVEDCENI"), true)));
}

// --- animal transfers
// ---------------------------------------------------------------------------------------

TMergeStep PremisteniZvireteStep() {
    return {.number = 34,
            .caption = "Přemístění zvířete",
            .pass = TPass::First,
            .groups = gExPacient,
            .tables = {{.table = "PREMISTENI_ZVIRETE",
                        .identity = {.key = "ID_PREMISTENI_ZVIRETE",
                                     .columns = {"ID_PARTNER", "PORADOVE_CISLO"}}},
                       {.table = "PREMISTENI_ZVIRETE_VYS"},
                       {.table = "PREMISTENI_ZVIRETE_ZVI"}},
            .run = &TKombrix::MergePremisteniZvirete};
}

// A transfer is known by its partner's code and its number, which is how its examinations and animals find
// it once it is in the main database.
void TKombrix::MergePremisteniZvirete() {
    MergeTable(naturalKeyRules(
        {.caption = PremisteniZvireteStep().caption,
         .table = QStringLiteral("PREMISTENI_ZVIRETE"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PZ.* from PARTNER PA, PREMISTENI_ZVIRETE PZ where "
                                     "PZ.ID_PARTNER=PA.ID_PARTNER") +
                      SourceRowsSql(QStringLiteral("PREMISTENI_ZVIRETE"), TJoin::And, QStringLiteral("PZ")),
         .keyField = QStringLiteral("ID_PREMISTENI_ZVIRETE"),
         .journalMap = true,
         .code = QStringLiteral("PREMISTENI_ZVIRETE"),
         .keyColumns = {QStringLiteral("PARTNER"), QStringLiteral("PORADOVE_CISLO"), QStringLiteral("DATUM")},
         .keysSql = "select " + joinedKeySql("PA.PARTNER,PZ.PORADOVE_CISLO,DATETOSTR(PZ.DATUM; '%d.%m.%Y')") +
                    QStringLiteral(" as PREMISTENI_ZVIRETE from "
                                   "PARTNER PA, PREMISTENI_ZVIRETE PZ where PZ.ID_PARTNER=PA.ID_PARTNER"),
         .references = {kOwner},
         .orgUnits = true,
         .mapsIdentities = true}));
    MergeTable(naturalKeyRules(
        {.caption = QStringLiteral("Přemístění zvířete vyšetření"),
         .table = QStringLiteral("PREMISTENI_ZVIRETE_VYS"),
         .sourceSql =
             QStringLiteral(
                 "select PA.PARTNER, PZ.PORADOVE_CISLO, PZV.* from PREMISTENI_ZVIRETE_VYS PZV, PARTNER PA, "
                 "PREMISTENI_ZVIRETE PZ where PZV.ID_PREMISTENI_ZVIRETE=PZ.ID_PREMISTENI_ZVIRETE and "
                 "PZ.ID_PARTNER=PA.ID_PARTNER") +
             SourceRowsSql(QStringLiteral("PREMISTENI_ZVIRETE_VYS"), TJoin::And, QStringLiteral("PZV")),
         .keyField = QStringLiteral("ID_PREMISTENI_ZVIRETE_VYS"),
         .journalMap = true,
         .code = QStringLiteral("PREMISTENI_ZVIRETE_VYS"),
         .keyColumns = {QStringLiteral("PARTNER"), QStringLiteral("PORADOVE_CISLO"),
                        QStringLiteral("VYSETRENI"), QStringLiteral("DATUM")},
         .keysSql =
             "select " +
             joinedKeySql("PA.PARTNER,PZ.PORADOVE_CISLO,PZV.VYSETRENI,DATETOSTR(PZV.DATUM; '%d.%m.%Y')") +
             QStringLiteral(
                 " as PREMISTENI_ZVIRETE_VYS from PARTNER PA, "
                 "PREMISTENI_ZVIRETE PZ, PREMISTENI_ZVIRETE_VYS PZV where PZ.ID_PARTNER=PA.ID_PARTNER and "
                 "PZ.ID_PREMISTENI_ZVIRETE=PZV.ID_PREMISTENI_ZVIRETE"),
         .references = {kTransfer},
         .orgUnits = true,
         .mapsIdentities = true}));
    MergeTable(naturalKeyRules(
        {.caption = QStringLiteral("Přemístění zvířete - zvíře"),
         .table = QStringLiteral("PREMISTENI_ZVIRETE_ZVI"),
         .sourceSql =
             QStringLiteral(
                 "select PA.PARTNER, PZ.PORADOVE_CISLO, PZZ.* from PREMISTENI_ZVIRETE_ZVI PZZ, PARTNER PA, "
                 "PREMISTENI_ZVIRETE PZ where PZZ.ID_PREMISTENI_ZVIRETE=PZ.ID_PREMISTENI_ZVIRETE and "
                 "PZ.ID_PARTNER=PA.ID_PARTNER") +
             SourceRowsSql(QStringLiteral("PREMISTENI_ZVIRETE_ZVI"), TJoin::And, QStringLiteral("PZZ")),
         .keyField = QStringLiteral("ID_PREMISTENI_ZVIRETE_ZVI"),
         .journalMap = true,
         .code = QStringLiteral("PREMISTENI_ZVIRETE_ZVI"),
         .keyColumns = {QStringLiteral("PARTNER"), QStringLiteral("PORADOVE_CISLO"),
                        QStringLiteral("IDENTIFIKACNI_CISLO")},
         .keysSql =
             "select " + joinedKeySql("PA.PARTNER,PZ.PORADOVE_CISLO,PZZ.IDENTIFIKACNI_CISLO") +
             QStringLiteral(
                 " as "
                 "PREMISTENI_ZVIRETE_ZVI from PARTNER PA, PREMISTENI_ZVIRETE PZ, PREMISTENI_ZVIRETE_ZVI PZZ "
                 "where "
                 "PZ.ID_PARTNER=PA.ID_PARTNER and PZ.ID_PREMISTENI_ZVIRETE=PZZ.ID_PREMISTENI_ZVIRETE"),
         .references = {kTransfer},
         .orgUnits = true,
         .mapsIdentities = true}));
}
