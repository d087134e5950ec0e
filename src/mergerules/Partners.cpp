#include "ExistingRow.h"
#include "Identities.h"
#include "KeyTexts.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

// The clients of the practice: partners with their contacts, accounts, farms and received advances, the
// cadastral areas, the patient categories, the patients, and the examinations, forms and animal transfers
// that hang under them. The main database knows each of these rows by a natural key made of codes and
// days, never by the source's keys, and every reference to a partner, patient, document or transfer is
// found there by the code of the row it names.

namespace {

// Rows of the main database found by their natural key, in the column `keyColumn` of `sql`; column 1 of a
// found row is its main key. `list` numbers the engine's lookup list that holds them while a table is
// merged (1 for Lookup1 ...).
struct TNamedRows {
    int list;
    const char* keyColumn;
    QString sql;
};

const TNamedRows kPartners{1, "PARTNER", "select PARTNER, ID_PARTNER from PARTNER"};
const TNamedRows kPatients{2, "PACIENT", "select PACIENT, ID_PACIENT from PACIENT"};
const TNamedRows kDocuments{3, "DOKLAD",
                            "select " + documentKeySql("D") + " as DOKLAD, D.ID_DOKLAD from DOKLAD D"};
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

// What a reference gets when the main database lacks the row it names.
enum class TMissing { DropRow, Null, None };

// A reference pointed at the main row that the source columns in `name` ("A,B") name.
struct TClientRef {
    const char* field;
    const TNamedRows* rows;
    const char* name;
    TMissing missing = TMissing::DropRow;
    bool keepsNone = false;                            // -1 ("none") stays as it is
    QString (*key)(const fb::Query& source) = nullptr; // a key made otherwise than of the columns `name`
};

const TClientRef kOwner{"ID_PARTNER", &kPartners, "PARTNER"};
const TClientRef kPatient{"ID_PACIENT", &kPatients, "PACIENT"};
const TClientRef kTransfer{"ID_PREMISTENI_ZVIRETE", &kTransfers, "PARTNER,PORADOVE_CISLO"};

// The natural key of the named source columns ("A,B").
QString joinedKey(const fb::Query& source, const QString& columns) {
    return naturalKeyOf(source, columns.split(QLatin1Char(','), Qt::SkipEmptyParts));
}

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

// Points the field at the main row its reference names in `rows`; the reference says what it gets when the
// main database lacks that row.
void repoint(TargetField& field, const fb::Query& source, const TClientRef& ref, TLookupList& rows,
             TImportTable& import) {
    if (ref.keepsNone) {
        const QVariant own = source.field(field.name());
        if (!fb::isNull(own) && own.toLongLong() == -1) {
            field.setValue(-1);
            return;
        }
    }
    if (rows.Find(ref.key ? ref.key(source) : joinedKey(source, QLatin1String(ref.name)))) {
        field.setValue(rows.GetValue(1));
        return;
    }
    switch (ref.missing) {
    case TMissing::DropRow:
        import.SkipRecord(true);
        break;
    case TMissing::Null:
        break;
    case TMissing::None:
        field.setValue(-1);
        break;
    }
}

// --- received advances -----------------------------------------------------------------------------------

// An advance is known by its partner, document, amount, sign and day.
QString advanceKey(const fb::Query& source) {
    return naturalKey({keyPartText(source.field(QStringLiteral("PARTNER"))), documentOf(source),
                       keyPartText(source.field(QStringLiteral("CASTKA"))),
                       keyPartText(source.field(QStringLiteral("ZNAMENKO"))),
                       keyPartText(source.field(QStringLiteral("DATUM")))});
}

QString advanceKeysSql() {
    return "select " +
           naturalKeySql({"P.PARTNER", documentKeySql("D"), "cast(PZ.CASTKA as varchar(20))",
                          "cast(PZ.ZNAMENKO as varchar(6))", dayTextSql("PZ.DATUM")}) +
           " as PARTNER_ZALOHA from PARTNER P, DOKLAD D, PARTNER_ZALOHA PZ where PZ.ID_PARTNER=P.ID_PARTNER "
           "and "
           "PZ.ID_DOKLAD=D.ID_DOKLAD";
}

// --- patients' open cases --------------------------------------------------------------------------------

const QString kOpenCaseSql = QStringLiteral(
    "insert into PRIPAD (ID_PACIENT, ID_ZALOZIL, ID_MODIFIKOVAL, PRIPAD, AKTIVNI, HOSPITALIZACE, "
    "ZALOZENI_ZAZNAMU, POSLEDNI_MODIFIKACE, ST) values (:ID_PACIENT, :ID_ZALOZIL, :ID_MODIFIKOVAL, :PRIPAD, "
    "'O', 'N', :ZALOZENI_ZAZNAMU, :POSLEDNI_MODIFIKACE, 'I') returning ID_PRIPAD");

} // namespace

// A table of this group: how its rows are known in the main database and where its references point.
// Its key is ID_ and its generator GEN_ followed by the table's name; every field not named here is
// copied.
struct TKombrix::TClientTable {
    QString caption{}; // empty: a further run of the step the run before began
    QString table{};
    QString sourceSql{};
    bool journalMap = false;
    // The main database's natural keys, in the column keyColumn of keysSql.
    QString keyColumn{};
    QString keysSql{};
    // The source columns whose texts make a row's natural key (naturalKeyOf, "A,B").
    QString name{};
    QString (*sourceKey)(const fb::Query& source) = nullptr; // a key made otherwise
    // The row is looked up when this column is filled, which is then copied, instead of on its key.
    QString recogniseOn{};
    QVector<TClientRef> references{};
    bool units = false; // the organisation units are re-pointed to their main keys
    // A known row is dropped with a log line unless this compares it with its main row.
    void (TKombrix::*existing)(fb::Query& source) = nullptr;
};

TTableRules TKombrix::clientTableRules(const TClientTable& table) {
    const QString keyField = QStringLiteral("ID_") + table.table;
    const QString recognisedOn = table.recogniseOn.isEmpty() ? keyField : table.recogniseOn;
    TTableRules rules = ownKeyRules(
        table.caption, table.table,
        [this, table, keyField, recognisedOn](TargetField& field, fb::Query& source, bool& handled) {
            const QString& name = field.name();
            handled = name == keyField; // left empty for a new main key
            if (name == recognisedOn) {
                if (!KeyList.Find(table.sourceKey ? table.sourceKey(source) : joinedKey(source, table.name)))
                    return;
                if (table.existing)
                    (this->*table.existing)(source);
                else
                    TableImport.SkipRecord(true);
                return;
            }
            for (const TClientRef& ref : table.references)
                if (name == QLatin1String(ref.field)) {
                    handled = true;
                    repoint(field, source, ref, *lookups()[ref.rows->list], TableImport);
                    return;
                }
            handled = handled || (table.units && repointOrgUnit(field, source)) ||
                      RepointToMainRow(*this, field, source);
        });
    rules.sourceSql = table.sourceSql;
    rules.journalMap = table.journalMap;
    rules.lookups = {{&KeyList, table.keyColumn, table.keysSql}};
    for (const TClientRef& ref : table.references)
        rules.lookups.append({lookups()[ref.rows->list], QLatin1String(ref.rows->keyColumn), ref.rows->sql});
    return rules;
}

// --- partners ----------------------------------------------------------------------------------------------

void TKombrix::MergePartner() {
    // Rows keyed 0 or below are the database's placeholders, on either side: the source's are not taken and
    // the main database's are nobody's match.
    TTableRules rules = clientTableRules(
        {.caption = QStringLiteral("Partner"),
         .table = QStringLiteral("PARTNER"),
         .sourceSql = QStringLiteral("select * from PARTNER where ST is not NULL and ID_PARTNER>0"),
         .journalMap = true,
         .keyColumn = QStringLiteral("PARTNER"),
         .keysSql = QStringLiteral("select PARTNER from PARTNER where ID_PARTNER>-1"),
         .name = QStringLiteral("PARTNER"),
         .units = true,
         .existing = &TKombrix::partnerExisting});
    rules.fieldMap = {QStringLiteral("ID=ID_PARTNER")};
    MergeTable(rules);
}

void TKombrix::partnerExisting(fb::Query& source) {
    resolveExistingRow(source, comparisonOf("PARTNER"), {{"PARTNER", source.field("PARTNER")}});
}

void TKombrix::MergePartnerKontakt() {
    MergeTable(clientTableRules(
        {.caption = QStringLiteral("Kontakt na partnera"),
         .table = QStringLiteral("PARTNER_KONTAKT"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PAK.* from PARTNER_KONTAKT PAK, PARTNER PA where "
                                     "PAK.ID_PARTNER=PA.ID_PARTNER and PAK.ST is not NULL"),
         .keyColumn = QStringLiteral("PARTNER_KONTAKT"),
         .keysSql =
             "select " + joinedKeySql("PAKO.PARTNER_KONTAKT,PA.PARTNER") +
             " as PARTNER_KONTAKT from PARTNER_KONTAKT PAKO, PARTNER PA where PAKO.ID_PARTNER=PA.ID_PARTNER",
         .name = QStringLiteral("PARTNER_KONTAKT,PARTNER"),
         .references = {kOwner}}));
}

void TKombrix::MergePartnerBanka() {
    MergeTable(clientTableRules(
        {.caption = QStringLiteral("Účet partnera"),
         .table = QStringLiteral("PARTNER_BANKA"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PAB.* from PARTNER_BANKA PAB, PARTNER PA where "
                                     "PAB.ID_PARTNER=PA.ID_PARTNER and PAB.ST is not NULL"),
         .keyColumn = QStringLiteral("PARTNER_BANKA"),
         .keysSql = QStringLiteral("select PARTNER_BANKA from PARTNER_BANKA"),
         .name = QStringLiteral("PARTNER_BANKA"),
         .references = {kOwner}}));
}

void TKombrix::MergeFarma() {
    MergeTable(clientTableRules(
        {.caption = QStringLiteral("Farma"),
         .table = QStringLiteral("FARMA"),
         .sourceSql = QStringLiteral("select PA.PARTNER, FA.* from FARMA FA, PARTNER PA where "
                                     "FA.ID_PARTNER=PA.ID_PARTNER and FA.ST is not NULL"),
         .keyColumn = QStringLiteral("FARMA"),
         .keysSql = QStringLiteral("select FARMA from FARMA"),
         .name = QStringLiteral("FARMA"),
         .recogniseOn = QStringLiteral("FARMA"),
         .references = {kOwner}}));
}

void TKombrix::MergeKatastr() {
    MergeTable(clientTableRules({.caption = QStringLiteral("Katastr"),
                                 .table = QStringLiteral("KATASTR"),
                                 .sourceSql = QStringLiteral("select * from KATASTR where ST is not NULL"),
                                 .keyColumn = QStringLiteral("KATASTR"),
                                 .keysSql = QStringLiteral("select KATASTR from KATASTR"),
                                 .name = QStringLiteral("KATASTR"),
                                 .recogniseOn = QStringLiteral("KATASTR")}));
}

// The advances run in the last pass, after the documents they were received on.
void TKombrix::MergePartnerZaloha() {
    const TClientRef document{"ID_DOKLAD", &kDocuments, "DOKLAD", TMissing::DropRow, true, documentOf};
    MergeTable(clientTableRules(
        {.caption = QStringLiteral("Přijatá záloha"),
         .table = QStringLiteral("PARTNER_ZALOHA"),
         .sourceSql = QStringLiteral(
             "select PA.PARTNER, D.TYP_DOKLADU, D.DOKLAD, D.DATUM_DOKLADU, PAZ.* from PARTNER_ZALOHA "
             "PAZ, PARTNER PA, "
             "DOKLAD D where PAZ.ID_PARTNER=PA.ID_PARTNER and PAZ.ID_DOKLAD=D.ID_DOKLAD "
             "and PAZ.ST is not NULL"),
         .journalMap = true,
         .keyColumn = QStringLiteral("PARTNER_ZALOHA"),
         .keysSql = advanceKeysSql(),
         .sourceKey = advanceKey,
         .references = {kOwner, document},
         .units = true}));
}

// --- patient categories ------------------------------------------------------------------------------------

// Species first, then the categories below them: a category finds its species among those the first run
// inserted or that existed. It takes the species' name as the main database spells it, which is the name
// it was found by.
void TKombrix::MergeKategoriePacienta() {
    TTableRules species = clientTableRules(
        {.caption = QStringLiteral("Kategorie pacienta"),
         .table = QStringLiteral("KATEGORIE_PACIENTA"),
         .sourceSql = QStringLiteral("select KATEGORIE_PACIENTA, ST from KATEGORIE_PACIENTA where ST is not "
                                     "NULL and ID_PREDEK=-1"),
         .keyColumn = QLatin1String(kSpecies.keyColumn),
         .keysSql = kSpecies.sql,
         .name = QStringLiteral("KATEGORIE_PACIENTA")});
    species.defaults = {{QStringLiteral("ID_PREDEK"), -1}};
    MergeTable(species);
    MergeTable(clientTableRules(
        {.table = QStringLiteral("KATEGORIE_PACIENTA"),
         .sourceSql =
             QStringLiteral("select KATEGORIE_PACIENTA, PREDEK, ST from KATEGORIE_PACIENTA where ST is "
                            "not NULL and ID_PREDEK<>-1"),
         .keyColumn = QStringLiteral("KATEGORIE_PACIENTA"),
         .keysSql = "select " + joinedKeySql("KATEGORIE_PACIENTA,PREDEK") +
                    " as KATEGORIE_PACIENTA, ID_KATEGORIE_PACIENTA from KATEGORIE_PACIENTA",
         .name = QStringLiteral("KATEGORIE_PACIENTA,PREDEK"),
         .references = {{"ID_PREDEK", &kSpecies, "PREDEK"}}}));
}

// --- patients ---------------------------------------------------------------------------------------------

void TKombrix::MergePacient() {
    TTableRules rules = clientTableRules(
        {.caption = QStringLiteral("Pacient"),
         .table = QStringLiteral("PACIENT"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PAC.* from PARTNER PA, PACIENT PAC where "
                                     "PAC.ID_PARTNER=PA.ID_PARTNER and PAC.ST is not NULL"),
         .journalMap = true,
         .keyColumn = QStringLiteral("PACIENT"),
         .keysSql = QStringLiteral("select PACIENT from PACIENT"),
         .name = QStringLiteral("PACIENT"),
         .references = {kOwner, {"ID_DRUH", &kSpecies, "DRUH", TMissing::Null}},
         .units = true,
         .existing = &TKombrix::pacientExisting});
    rules.fieldMap = {QStringLiteral("ID=ID_PACIENT")};
    // The owner is the main partner its code names, never the source's key.
    rules.excludedFields = QStringLiteral("ID_PARTNER");
    rules.afterSave = [this](fb::Table& patient) { openCaseFor(patient); };
    MergeTable(rules);
    TableImport.TargetTable.afterPost = nullptr;
    deleteCodelessPatients();
}

void TKombrix::pacientExisting(fb::Query& source) {
    resolveExistingRow(source, comparisonOf("PACIENT"), {{"PACIENT", source.field("PACIENT")}});
}

// A patient new to the main database gets a case for the visits not filed under any other; at the end of
// the pass it becomes the patient's current case. The case is made for the row just inserted, by its key:
// two new patients with the same code would both find the first of them by their code.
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
    OpenCaseList << valueText(patient.field(QStringLiteral("ID_PACIENT"))) + QLatin1Char('|') +
                        valueText(insert.field(0));
}

// A patient without a code cannot be told from any other; it does not stay in the main database. The
// deletion is committed with the next commit.
void TKombrix::deleteCodelessPatients() {
    if (!dm_.IBTransactionDst.active())
        dm_.IBTransactionDst.start();
    dm_.IBQueryDSearch.setSql(QStringLiteral("delete from PACIENT where PACIENT is null and ID_PACIENT>-1"));
    dm_.IBQueryDSearch.execute();
}

// --- per-patient documents ---------------------------------------------------------------------------------

// A document kept for a patient is known by the patient's code and the day it was made.
TKombrix::TClientTable TKombrix::patientDocument(const QString& caption, const QString& table,
                                                 const QString& alias, const QString& keyColumn,
                                                 bool journalMap) {
    return {.caption = caption,
            .table = table,
            .sourceSql = QStringLiteral("select PAC.PACIENT, %2.* from PACIENT PAC, %1 %2 where "
                                        "%2.ID_PACIENT=PAC.ID_PACIENT and %2.ST is not NULL")
                             .arg(table, alias),
            .journalMap = journalMap,
            .keyColumn = keyColumn,
            .keysSql =
                QStringLiteral("select %4 as %3 from PACIENT PAC, %1 %2 where %2.ID_PACIENT=PAC.ID_PACIENT")
                    .arg(table, alias, keyColumn,
                         naturalKeySql(
                             {QStringLiteral("PAC.PACIENT"),
                              dayTextSql(QStringLiteral("%1.ZALOZENI_ZAZNAMU").arg(alias))})),
            .name = QStringLiteral("PACIENT,ZALOZENI_ZAZNAMU"),
            .references = {kPatient},
            .units = true};
}

void TKombrix::MergeVysetreniNaVzteklinu() {
    MergeTable(clientTableRules(patientDocument(QStringLiteral("Vyšetření na vzteklinu"),
                                                QStringLiteral("VYSETRENI_NA_VZTEKLINU"), QStringLiteral("V"),
                                                QStringLiteral("VYSETRENI"), true)));
}

// The two tumour examinations also name the partner who sent the sample, by its code; a partner the main
// database lacks leaves the mammary examination without one and marks the histology "none".
void TKombrix::MergeVysetreniNovotvaruMz() {
    TClientTable table = patientDocument(QStringLiteral("Vyšetření novotvaru mléčné žlázy"),
                                         QStringLiteral("VYSETRENI_NOVOTVARU_MZ"), QStringLiteral("V"),
                                         QStringLiteral("VYSETRENI"), true);
    table.references.append({"ID_PARTNER", &kPartners, "PARTNER", TMissing::Null});
    MergeTable(clientTableRules(table));
}

void TKombrix::MergeVysetreniHistologie() {
    TClientTable table =
        patientDocument(QStringLiteral("Vyšetření histologie"), QStringLiteral("VYSETRENI_HISTOLOGIE"),
                        QStringLiteral("V"), QStringLiteral("VYSETRENI"), true);
    table.references.append({"ID_PARTNER", &kPartners, "PARTNER", TMissing::None});
    MergeTable(clientTableRules(table));
}

void TKombrix::MergeRevers() {
    MergeTable(clientTableRules(patientDocument(QStringLiteral("Revers"), QStringLiteral("REVERS"),
                                                QStringLiteral("R"), QStringLiteral("REVERS"), false)));
}

void TKombrix::MergeMezinarodniOsvedceni() {
    MergeTable(clientTableRules(patientDocument(QStringLiteral("Mezinárodní osvědčení"),
                                                QStringLiteral("MEZINARODNI_OSVEDCENI"), QStringLiteral("MZ"),
                                                QStringLiteral("MEZINARODNI_OSVEDCENI"), true)));
}

// --- animal transfers
// ---------------------------------------------------------------------------------------

// A transfer is known by its partner's code and its number, which is how its examinations and animals find
// it once it is in the main database.
void TKombrix::MergePremisteniZvirete() {
    MergeTable(clientTableRules(
        {.caption = QStringLiteral("Přemístění zvířete"),
         .table = QStringLiteral("PREMISTENI_ZVIRETE"),
         .sourceSql = QStringLiteral("select PA.PARTNER, PZ.* from PARTNER PA, PREMISTENI_ZVIRETE PZ where "
                                     "PZ.ID_PARTNER=PA.ID_PARTNER and PZ.ST is not NULL"),
         .journalMap = true,
         .keyColumn = QStringLiteral("PREMISTENI_ZVIRETE"),
         .keysSql = "select " + joinedKeySql("PA.PARTNER,PZ.PORADOVE_CISLO,DATETOSTR(PZ.DATUM; '%d.%m.%Y')") +
                    QStringLiteral(" as PREMISTENI_ZVIRETE from "
                                   "PARTNER PA, PREMISTENI_ZVIRETE PZ where PZ.ID_PARTNER=PA.ID_PARTNER"),
         .name = QStringLiteral("PARTNER,PORADOVE_CISLO,DATUM"),
         .references = {kOwner},
         .units = true}));
    MergeTable(clientTableRules(
        {.caption = QStringLiteral("Přemístění zvířete vyšetření"),
         .table = QStringLiteral("PREMISTENI_ZVIRETE_VYS"),
         .sourceSql = QStringLiteral(
             "select PA.PARTNER, PZ.PORADOVE_CISLO, PZV.* from PREMISTENI_ZVIRETE_VYS PZV, PARTNER PA, "
             "PREMISTENI_ZVIRETE PZ where PZV.ID_PREMISTENI_ZVIRETE=PZ.ID_PREMISTENI_ZVIRETE and "
             "PZ.ID_PARTNER=PA.ID_PARTNER and PZV.ST is not NULL"),
         .journalMap = true,
         .keyColumn = QStringLiteral("PREMISTENI_ZVIRETE_VYS"),
         .keysSql =
             "select " +
             joinedKeySql("PA.PARTNER,PZ.PORADOVE_CISLO,PZV.VYSETRENI,DATETOSTR(PZV.DATUM; '%d.%m.%Y')") +
             QStringLiteral(
                 " as PREMISTENI_ZVIRETE_VYS from PARTNER PA, "
                 "PREMISTENI_ZVIRETE PZ, PREMISTENI_ZVIRETE_VYS PZV where PZ.ID_PARTNER=PA.ID_PARTNER and "
                 "PZ.ID_PREMISTENI_ZVIRETE=PZV.ID_PREMISTENI_ZVIRETE"),
         .name = QStringLiteral("PARTNER,PORADOVE_CISLO,VYSETRENI,DATUM"),
         .references = {kTransfer},
         .units = true}));
    MergeTable(clientTableRules(
        {.caption = QStringLiteral("Přemístění zvířete - zvíře"),
         .table = QStringLiteral("PREMISTENI_ZVIRETE_ZVI"),
         .sourceSql = QStringLiteral(
             "select PA.PARTNER, PZ.PORADOVE_CISLO, PZZ.* from PREMISTENI_ZVIRETE_ZVI PZZ, PARTNER PA, "
             "PREMISTENI_ZVIRETE PZ where PZZ.ID_PREMISTENI_ZVIRETE=PZ.ID_PREMISTENI_ZVIRETE and "
             "PZ.ID_PARTNER=PA.ID_PARTNER and PZZ.ST is not NULL"),
         .journalMap = true,
         .keyColumn = QStringLiteral("PREMISTENI_ZVIRETE_ZVI"),
         .keysSql =
             "select " + joinedKeySql("PA.PARTNER,PZ.PORADOVE_CISLO,PZZ.IDENTIFIKACNI_CISLO") +
             QStringLiteral(
                 " as "
                 "PREMISTENI_ZVIRETE_ZVI from PARTNER PA, PREMISTENI_ZVIRETE PZ, PREMISTENI_ZVIRETE_ZVI PZZ "
                 "where "
                 "PZ.ID_PARTNER=PA.ID_PARTNER and PZ.ID_PREMISTENI_ZVIRETE=PZZ.ID_PREMISTENI_ZVIRETE"),
         .name = QStringLiteral("PARTNER,PORADOVE_CISLO,IDENTIFIKACNI_CISLO"),
         .references = {kTransfer},
         .units = true}));
}
