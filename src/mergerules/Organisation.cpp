#include "NaturalKeyTable.h"

#include "ConflictResolver.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Error.h"
#include "mergefw/ValueText.h"
#include "platform/Prompt.h"

// The organisation structure, the access rights and the users. Every later table re-points its references
// to these rows through the new-id columns written here, so these steps run first, in this order.

namespace {

// The same over integer columns of the main database.
QString keySqlOf(std::initializer_list<const char*> columns) {
    QStringList parts;
    for (const char* column : columns)
        parts << QStringLiteral("cast(%1 as varchar(12))").arg(QLatin1String(column));
    return naturalKeySql(parts);
}

// A reference of an organisation row to a row an earlier step merged.
TCodeRef newIdRef(const char* column, const char* table, const char* key, bool optional = false) {
    return {.field = column,
            .rows = nullptr,
            .name = nullptr,
            .newIdOf = table,
            .newIdKey = key,
            .optional = optional};
}

const TCodeRef kDevice = newIdRef("ID_ZARIZENI", "ZARIZENI", "ID_ZARIZENI");
const TCodeRef kDepartment = newIdRef("ID_ODDELENI", "ODDELENI", "ID_ODDELENI");
const TCodeRef kWorkplace = newIdRef("ID_PRACOVISTE", "PRACOVISTE", "ID_PRACOVISTE");

QString deviceName(const fb::Query& record) {
    return valueText(field(record, "NAZEV")) + QStringLiteral("  Ičo: ") + valueText(field(record, "ICO"));
}

// A right's module levels as module and level, in module order, for telling whether two rights grant alike.
QStringList moduleLevels(fb::Database& db, fb::Transaction& tr, qint64 right) {
    fb::Query q(db, tr);
    q.setSql("select ID_PRISTPRAV, UROVEN from PRISTUP where ID_PRISTUPOVA_PRAVA = :RIGHT_ "
             "order by ID_PRISTPRAV, UROVEN");
    q.setParam(QStringLiteral("RIGHT_"), right);
    QStringList levels;
    for (q.open(); !q.eof(); q.next())
        levels << valueText(q.field(0)) + QLatin1Char(':') + valueText(q.field(1));
    return levels;
}

TRightValues rightValues(const fb::Query& record) {
    return {valueText(field(record, "NAZEV")), valueText(field(record, "ADMINISTRATOR")),
            valueText(field(record, "DATABAZE")), valueText(field(record, "NASTAVENI")),
            valueText(field(record, "POZNAMKA"))};
}

} // namespace

// --- devices ----------------------------------------------------------------------------------------------

TMergeStep ZarizeniStep() {
    return {.number = 1,
            .caption = "Zařízení",
            .pass = TPass::First,
            .tables = {{.table = "ZARIZENI",
                        .reads = TSourceRows::All,
                        .identity = {.key = "ID_ZARIZENI", .sameKeys = true}}},
            .run = &TKombrix::MergeZarizeni};
}

void TKombrix::MergeZarizeni() {
    MergeTable(naturalKeyRules(
        {.caption = ZarizeniStep().caption,
         .table = "ZARIZENI",
         .sourceSql =
             "select ID_ZARIZENI, NAZEV, ULICE, PSC, OBEC, ICO, DIC, TELEFON, FAX, EMAIL, PLATCEDPH, "
             "REGISTRACE, POZNAMKA, HASCHILDODD, UROVEN, HLAVICKA, HASCHILDPRAC, HASCHILDPRCV, ST "
             "from ZARIZENI" +
             SourceRowsSql("ZARIZENI"),
         .keyField = "ID_ZARIZENI",
         .notesNewIds = true,
         // A device with the same key and name is the same device; one created since the last completion,
         // the one of the same name and company number.
         .code = "ZARIZENI",
         .keyColumns = {"ID_ZARIZENI", "NAZEV"},
         .keyedAtCompletion = true,
         .createdAs = {"NAZEV", "ICO"},
         .keysSql = "select " + naturalKeySql({"cast(ID_ZARIZENI as varchar(12))", "NAZEV"}) +
                    " as ZARIZENI from ZARIZENI",
         .lookups = {{&Lookup1, "ID_ZARIZENI", "select ID_ZARIZENI from ZARIZENI"}},
         .onNew = [this](fb::Query& source) { zarizeniExisting(source); }}));
}

// One whose key the main database gives to another name may be the same device renamed or another one:
// only the user knows.
void TKombrix::zarizeniExisting(fb::Query& source) {
    const QVariant key = field(source, "ID_ZARIZENI");
    if (!Lookup1.Find(valueText(key)))
        return; // the key is free: a new device with a new key
    // A device its computer did not change is the one the main database knows by its key, maybe renamed.
    if (Unmarked(source)) {
        TableImport.SkipRecord(false);
        return;
    }
    OpenMainRecord("ZARIZENI", source, {{"ID_ZARIZENI", key}}, "ID_ZARIZENI,ID_ZARIZENI_NEW");
    if (IBDataSetDSearch.recordCount() == 0) {
        TableImport.SkipRecord(false);
        return;
    }
    const QString question =
        QStringLiteral(
            "POZOR! Zařízení \"%1\" ze sehrávané databáze má stejný kód jako zařízení \"%2\" z hlavní "
            "databáze. Pokud se má záznam v hlavní databázi NAHRADIT záznamem ze sehrávané databáze, "
            "stikněte tlačítko [Yes]. Pokud se má zařízení PŘIDAT do organizační struktury, stikněte "
            "tlačítko [No]!")
            .arg(deviceName(source), deviceName(IBDataSetDSearch));
    if (!dm_.prompt().askYesNo(question))
        return; // added to the organisation structure with a new key
    applyConflictResult(
        ResolveConflict(source, IBDataSetDSearch, "ID_ZARIZENI, ID_ZARIZENI_NEW", "Zařízení",
                        "Název;NAZEV|Ulice;ULICE|PSČ;PSC|Obec;OBEC|IČO;ICO|DIČ;DIC|Telefon;TELEFON|"
                        "Fax;FAX|e-mail;EMAIL|Plátce DPH;PLATCEDPH|Registrace;REGISTRACE"));
}

TMergeStep ZarizeniBankaStep() {
    return {.number = 2,
            .caption = "Banka zařízení",
            .pass = TPass::First,
            .tables = {{.table = "ZARIZENI_BANKA",
                        .comparison =
                            {.leaveOut = "ID_ZARIZENI_BANKA,ID_ZARIZENI_NEW",
                             .keepText = "ID_ZARIZENI",
                             .caption = "Banka zařízení",
                             .captions =
                                 "Banka;BANKA|Název banky;ZARIZENI_BANKA|Nazev;ZARIZENI_BANKA_NAZEV|Hlavní "
                                 "účet;HLAVNI_UCET",
                             .miss = TMiss::Fails}}},
            .run = &TKombrix::MergeZarizeniBanka};
}

void TKombrix::MergeZarizeniBanka() {
    MergeTable(naturalKeyRules(
        {.caption = ZarizeniBankaStep().caption,
         .table = "ZARIZENI_BANKA",
         .keyField = "ID_ZARIZENI_BANKA",
         .code = "ID_ZARIZENI_BANKA",
         .keyedAtCompletion = true,
         .createdAs = {"ID_ZARIZENI", "BANKA", "ZARIZENI_BANKA"},
         .keysSql = "select cast(ID_ZARIZENI_BANKA as varchar(10)) as ID_ZARIZENI_BANKA from ZARIZENI_BANKA",
         // An account of a device the source lacks keeps its device's key.
         .references = {newIdRef("ID_ZARIZENI", "ZARIZENI", "ID_ZARIZENI", true)},
         .compared = true,
         .compareBy = "ID_ZARIZENI_BANKA"}));
}

// --- departments and workplaces ---------------------------------------------------------------------------

TMergeStep OddeleniStep() {
    return {
        .number = 4,
        .caption = "Oddělení",
        .pass = TPass::First,
        .tables = {{.table = "ODDELENI",
                    .reads = TSourceRows::All,
                    .identity = {.key = "ID_ODDELENI", .sameKeys = true},
                    .comparison = {.leaveOut = "ID_ODDELENI,ID_ODDELENI_NEW,ID_ZARIZENI_NEW,CENIK,ID_CENIK",
                                   .keepText = "ID_ODDELENI,ID_ZARIZENI_NEW,ID_ODDELENI_NEW,CENIK,ID_CENIK",
                                   .caption = "Oddělení",
                                   .captions = "Zkratka;ZKRATKA|Název;NAZEV",
                                   .miss = TMiss::Fails}}},
        .run = &TKombrix::MergeOddeleni};
}

void TKombrix::MergeOddeleni() {
    // A department is known by its key within its device; its price list by its code.
    MergeTable(naturalKeyRules(
        {.caption = OddeleniStep().caption,
         .table = "ODDELENI",
         .sourceSql =
             "select z.ID_ZARIZENI_NEW, c.CENIK, o.* from ODDELENI o join ZARIZENI z on o.ID_ZARIZENI = "
             "z.ID_ZARIZENI left JOIN CENIK c on o.ID_CENIK = c.ID_CENIK " +
             SourceRowsSql("ODDELENI", TJoin::Where, "o"),
         .keyField = "ID_ODDELENI",
         .notesNewIds = true,
         .code = "ODDELENI",
         .keyColumns = {"ID_ODDELENI", "ID_ZARIZENI"},
         .keyedAtCompletion = true,
         .createdAs = {"ID_ZARIZENI", "ZKRATKA", "NAZEV"},
         .keysSql = "select " + keySqlOf({"ID_ODDELENI", "ID_ZARIZENI"}) + " as ODDELENI from ODDELENI",
         .field =
             [this](TargetField& target, fb::Query& source) {
                 if (target.name() != QLatin1String("ID_CENIK"))
                     return false;
                 target.setValue(Lookup1.Find(valueText(field(source, "CENIK"))) ? Lookup1.GetValue(0)
                                                                                 : QVariant());
                 return true;
             },
         .references = {kDevice},
         .lookups = {{&Lookup1, "CENIK", "select ID_CENIK, CENIK from CENIK"}},
         .compared = true,
         .pickedByKey = true,
         // The price list is not compared: a department whose only change is its price list still takes it.
         .changed = [this](fb::Query& source, const QVariant& id) { departmentPriceList(source, id); },
         .same = [this](fb::Query& source, const QVariant& id) { departmentPriceList(source, id); }}));
}

// A known department is compared and written with everything but its price list, which the source names
// by a key of its own: the price lists need not have been merged in this pass, and one the merge recognised
// keeps no link to its main row. The price list is written as the main one with the source's code, as for a
// new department, none where its computer took the price list away, or left as it is when the main database
// does not know that code. The main department is the one of the source's key in its device, or the one Id
// names.
void TKombrix::departmentPriceList(const fb::Query& source, const QVariant& id) {
    const QVariant own = field(source, "ID_CENIK");
    const bool none = fb::isNull(own) || own.toLongLong() <= 0;
    if (!none && !Lookup1.Find(valueText(field(source, "CENIK"))))
        return;
    const QVariant device = field(source, "ID_ZARIZENI_NEW");
    const TKeyValues department =
        id.isValid()
            ? TKeyValues{{"ID_ODDELENI", id}}
            : TKeyValues{{"ID_ODDELENI", field(source, "ID_ODDELENI")},
                         {"ID_ZARIZENI", fb::isNull(device) ? field(source, "ID_ZARIZENI") : device}};
    QStringList conditions;
    for (const auto& [column, value] : department)
        conditions << column + QStringLiteral(" = :") + column;
    fb::Query update(dm_.Dst, dm_.IBTransactionDst);
    // A department the main database gives no price list already stays as it is written there.
    if (none)
        conditions << QStringLiteral("ID_CENIK > 0");
    update.setSql("update ODDELENI set ID_CENIK = :ID_CENIK where " +
                  conditions.join(QStringLiteral(" and ")));
    update.setParam("ID_CENIK", none ? QVariant() : Lookup1.GetValue(0));
    for (const auto& [column, value] : department)
        update.setParam(column, value);
    update.execute();
}

TMergeStep PracovisteStep() {
    return {.number = 5,
            .caption = "Pracoviště",
            .pass = TPass::First,
            .tables = {{.table = "PRACOVISTE",
                        .reads = TSourceRows::All,
                        .identity = {.key = "ID_PRACOVISTE", .sameKeys = true},
                        .comparison = {.leaveOut =
                                           "ID_PRACOVISTE,ID_PRACOVISTE_NEW,ID_ZARIZENI_NEW,ID_ODDELENI_NEW",
                                       .keepText =
                                           "ID_PRACOVISTE,ID_ZARIZENI_NEW,ID_PRACOVISTE_NEW,ID_ODDELENI_NEW",
                                       .caption = "Pracoviště",
                                       .captions = "Zkratka;ZKRATKA|Název;NAZEV|Chorobopis;CHOROBOPIS",
                                       .miss = TMiss::Fails}}},
            .run = &TKombrix::MergePracoviste};
}

void TKombrix::MergePracoviste() {
    MergeTable(
        naturalKeyRules({.caption = PracovisteStep().caption,
                         .table = "PRACOVISTE",
                         .keyField = "ID_PRACOVISTE",
                         .notesNewIds = true,
                         .code = "PRACOVISTE",
                         .keyColumns = {"ID_PRACOVISTE", "ID_ODDELENI", "ID_ZARIZENI"},
                         .keyedAtCompletion = true,
                         .createdAs = {"ID_ZARIZENI", "ID_ODDELENI", "ZKRATKA", "NAZEV"},
                         .keysSql = "select " + keySqlOf({"ID_PRACOVISTE", "ID_ODDELENI", "ID_ZARIZENI"}) +
                                    " as PRACOVISTE from PRACOVISTE",
                         .references = {kDevice, kDepartment},
                         .compared = true,
                         .pickedByKey = true}));
}

// --- access rights ----------------------------------------------------------------------------------------

TMergeStep PristupovaPravaStep() {
    return {.number = 6,
            .caption = "Přístupová práva",
            .pass = TPass::First,
            .tables = {{.table = "PRISTUPOVA_PRAVA",
                        .identity = {.key = "ID_PRISTUPOVA_PRAVA", .sameKeys = true}}},
            .run = &TKombrix::MergePristupovaPrava};
}

void TKombrix::MergePristupovaPrava() {
    MergeTable(
        naturalKeyRules({.caption = PristupovaPravaStep().caption,
                         .table = "PRISTUPOVA_PRAVA",
                         .sourceSql = "select * from PRISTUPOVA_PRAVA" + SourceRowsSql("PRISTUPOVA_PRAVA"),
                         .keyField = "ID_PRISTUPOVA_PRAVA",
                         .notesNewIds = true,
                         .code = "NAZEV",
                         .onKnown = [this](fb::Query& source) { decideRight(source); }}));
}

// A right whose name the main database knows: replace it, add the source's under a new name, map it onto
// another main right, or keep the main one (what an unattended run does). Unless the record is dropped, the
// source right ends up pointing to a main right, so the module levels and workplace users that refer to it
// follow.
void TKombrix::decideRight(fb::Query& source) {
    OpenMainRecord("PRISTUPOVA_PRAVA", source, {{"ID_PRISTUPOVA_PRAVA", KeyList.GetValue(1)}},
                   "ID_PRISTUPOVA_PRAVA,ID_PRISTUPOVA_PRAVA_NEW");
    if (IBDataSetDSearch.recordCount() == 0)
        throw fb::Error(QStringLiteral("Přístupové právo nebylo v hlavní databázi nalezeno."));
    const qint64 sourceKey = field(source, "ID_PRISTUPOVA_PRAVA").toLongLong();
    const qint64 mainKey = field(IBDataSetDSearch, "ID_PRISTUPOVA_PRAVA").toLongLong();
    const auto pointTo = [&](qint64 key) {
        WriteNewId("PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", {key}, sourceKey, "ID_PRISTUPOVA_PRAVA_NEW");
    };
    if (rightValues(IBDataSetDSearch) == rightValues(source) &&
        moduleLevels(dm_.Src, dm_.IBTransactionSrc, sourceKey) ==
            moduleLevels(dm_.Dst, dm_.IBTransactionDst, mainKey)) {
        // The same right granting the same: there is nothing to weigh, the source right is the main one.
        dm_.RightsDecision = 3;
    } else if (Unattended) {
        // Nobody is there to weigh a branch's right against the main one: the main right stays as it grants.
        dm_.RightsDecision = 3;
        TableImport.LogDecision(QStringLiteral(
            "právo hlavní databáze ponecháno, změny sehrávaného práva nepřevzaty (bez obsluhy)"));
    } else {
        rightsDialog_.DecideRights(dm_, rightValues(IBDataSetDSearch), rightValues(source));
    }
    switch (dm_.RightsDecision) {
    case 0:
        // Replaced by the source's right; one that is the same counts as known, not as changed.
        if (ResolveConflict(source, IBDataSetDSearch, "ID_PRISTUPOVA_PRAVA", "Přístupová práva",
                            "Název;NAZEV|Administrátor;ADMINISTRATOR|Poznámka;POZNAMKA") ==
            TConflictResult::Changed)
            TableImport.MarkChanged();
        else
            TableImport.SkipRecord(false);
        pointTo(mainKey);
        break;
    case 1:
        pointTo(insertRight(source, dm_.RightsNewName));
        TableImport.SkipRecord(false);
        break;
    case 2:
        // Without a chosen right there is nothing to map onto; the record is dropped with a log line rather
        // than pointed at a right that does not exist.
        if (dm_.RightsChosenId < 0) {
            TableImport.SkipRecord(true);
            break;
        }
        pointTo(dm_.RightsChosenId);
        onlyMapLevelsOf(field(source, "ID_PRISTUPOVA_PRAVA"));
        TableImport.SkipRecord(false);
        break;
    case 3:
        pointTo(mainKey);
        onlyMapLevelsOf(field(source, "ID_PRISTUPOVA_PRAVA"));
        TableImport.SkipRecord(false);
        break;
    default:
        TableImport.SkipRecord(true);
    }
}

// The module levels of a source right that takes a main right as it is, and their unit rights, are read only
// to map them: unmarked, they never change what the main right grants.
void TKombrix::onlyMapLevelsOf(const QVariant& sourceRight) {
    for (const char* sql :
         {"update PRISTUP_ORG_JEDNOTKA set ST = null where ID_PRISTUP in (select ID_PRISTUP "
          "from PRISTUP where ID_PRISTUPOVA_PRAVA = :RIGHT_)",
          "update PRISTUP set ST = null where ID_PRISTUPOVA_PRAVA = :RIGHT_"}) {
        fb::Query unmark(dm_.Src, dm_.IBTransactionSrc);
        unmark.setSql(QString::fromLatin1(sql));
        unmark.setParam(QStringLiteral("RIGHT_"), sourceRight);
        unmark.execute();
    }
}

qint64 TKombrix::insertRight(const fb::Query& source, const QString& name) {
    QVariant key;
    dm_.SelectDstValue("select gen_id(gen_pristupova_prava, 1) from RDB$Database", key);
    fb::Query insert(dm_.Dst, dm_.IBTransactionDst);
    insert.setSql(
        "insert into PRISTUPOVA_PRAVA (ID_PRISTUPOVA_PRAVA, NAZEV, ADMINISTRATOR, POZNAMKA, NASTAVENI, "
        "DATABAZE) values (:ID_PRISTUPOVA_PRAVA, :NAZEV, :ADMINISTRATOR, :POZNAMKA, :NASTAVENI, :DATABAZE)");
    insert.setParam("ID_PRISTUPOVA_PRAVA", key);
    insert.setParam("NAZEV", name);
    for (const char* column : {"ADMINISTRATOR", "POZNAMKA", "NASTAVENI", "DATABAZE"})
        insert.setParam(column, field(source, column));
    insert.execute();
    return key.toLongLong();
}

TMergeStep PristupStep() {
    return {.number = 7,
            .caption = "Úroveň práv k modulům",
            .pass = TPass::First,
            .tables = {{.table = "PRISTUP",
                        .identity = {.key = "ID_PRISTUP", .sameKeys = true},
                        .comparison = {.leaveOut = "ID_PRISTUP,ID_PRISTUPOVA_PRAVA_NEW,ID_PRISTUP_NEW",
                                       .keepText = "ID_PRISTUP,ID_PRISTUPOVA_PRAVA_NEW",
                                       .caption = "Přístupová práva",
                                       .captions = "Modul;ID_PRISTPRAV|Úroveň;UROVEN",
                                       .miss = TMiss::Fails}}},
            .run = &TKombrix::MergePristup};
}

void TKombrix::MergePristup() {
    // A new module level belongs to the right as the main database knows it: a level left on the source's key
    // would grant its module under whichever main right has that key. The unit rights under a known level
    // belong to it as the main database knows it.
    MergeTable(naturalKeyRules(
        {.caption = PristupStep().caption,
         .table = "PRISTUP",
         .keyField = "ID_PRISTUP",
         .notesNewIds = true,
         .mainKeyColumn = 0,
         .code = "PRISTUP",
         .keyColumns = {"ID_PRISTUPOVA_PRAVA", "ID_PRISTPRAV"},
         .keysSql = "select ID_PRISTUP, " + keySqlOf({"ID_PRISTUPOVA_PRAVA", "ID_PRISTPRAV"}) +
                    " as PRISTUP from PRISTUP",
         .references = {newIdRef("ID_PRISTUPOVA_PRAVA", "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA")},
         .compared = true,
         .pickedByKey = true}));
}

// --- users ------------------------------------------------------------------------------------------------

TMergeStep UzivatelStep() {
    return {.number = 8,
            .caption = "Uživatel",
            .pass = TPass::First,
            .tables = {{.table = "UZIVATEL_NEW",
                        .reads = TSourceRows::All,
                        .identity = {.key = "ID_UZIVATEL", .columns = {"ZKRATKA"}, .sameKeys = true},
                        .comparison = {.leaveOut = "ID_UZIVATEL,ID_UZIVATEL_NEW,ZKRATKA",
                                       .keepText = "ID_UZIVATEL,ID_UZIVATEL_NEW,ZKRATKA",
                                       .caption = "Uživatel",
                                       .captions =
                                           "Název;UZIVATEL_NAZEV|Příjmení;PRIJMENI|Jméno;JMENO|Titul;TITUL|"
                                           "Titul za;APENDIX|Zkratka;ZKRATKA|Rodné číslo;RODNE_CISLO|Kód "
                                           "ČVK;KOD_CVK|Aktivní;AKTIVNI|Kód hesla;HASH|Poznámka;POZNAMKA",
                                       .miss = TMiss::Fails}}},
            .run = &TKombrix::MergeUzivatel};
}

void TKombrix::MergeUzivatel() {
    // A user is known by its shortcut, and what refers to it (workplace users, creators of records) then
    // refers to the main user. One without a shortcut is the main user of its key, unless its computer
    // created it since the last completion: then it is the main user without a shortcut of the same names,
    // which the same source brought in an earlier merge, or a new one.
    MergeTable(naturalKeyRules(
        {.caption = UzivatelStep().caption,
         .table = "UZIVATEL_NEW",
         .sourceSql = "select * from UZIVATEL_NEW" + SourceRowsSql("UZIVATEL_NEW"),
         .keyField = "ID_UZIVATEL",
         .generator = "GEN_UZIVATEL",
         .journalMap = true,
         .notesNewIds = true,
         .mainKeyColumn = 1,
         .code = "UZIVATEL",
         .keyColumns = {"ZKRATKA"},
         .createdAs = {"ZKRATKA", "UZIVATEL_NAZEV", "PRIJMENI", "JMENO"},
         .keysSql = "select " + naturalKeySql({"ZKRATKA"}) + " as UZIVATEL, ID_UZIVATEL from UZIVATEL_NEW",
         .compared = true}));
}

TMergeStep PracUzivStep() {
    return {.number = 9,
            .caption = "Uživatelé pracoviště",
            .pass = TPass::First,
            .tables =
                {{.table = "PRACUZIV",
                  .reads = TSourceRows::All,
                  .references = {{"ID_PRISTPRAV", "PRISTUPOVA_PRAVA"}},
                  .comparison = {.leaveOut = "ID_PRACUZIV,ID_PRACUZIV_NEW,ID_ZARIZENI_NEW,ID_PRACOVISTE_NEW,"
                                             "ID_UZIVATEL_NEW,ID_PRISTUPOVA_PRAVA_NEW",
                                 .keepText = "ID_PRACUZIV,ID_ZARIZENI_NEW,ID_PRACUZIV_NEW,ID_PRACOVISTE_NEW,"
                                             "ID_UZIVATEL_NEW,ID_PRISTUPOVA_PRAVA_NEW",
                                 .caption = "Uživatelé pracoviště",
                                 .captions = "Úroveň;UROVEN|Práva ID;ID_PRISTPRAV|Objednávat;OBJEDNAVAT",
                                 .miss = TMiss::Fails}}},
            .run = &TKombrix::MergePracUziv};
}

void TKombrix::MergePracUziv() {
    MergeTable(naturalKeyRules(
        {.caption = PracUzivStep().caption,
         .table = "PRACUZIV",
         .keyField = "ID_PRACUZIV",
         .notesNewIds = true,
         .code = "PRACUZIV",
         .keyColumns = {"ID_PRACUZIV", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_UZIVATEL"},
         .keyedAtCompletion = true,
         .createdAs = {"ID_ZARIZENI", "ID_PRACOVISTE", "ID_UZIVATEL"},
         .keysSql = "select " + keySqlOf({"ID_PRACUZIV", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_UZIVATEL"}) +
                    " as PRACUZIV from PRACUZIV",
         .references = {kDevice, kWorkplace, newIdRef("ID_UZIVATEL", "UZIVATEL_NEW", "ID_UZIVATEL"),
                        newIdRef("ID_PRISTPRAV", "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", true)},
         .compared = true,
         .pickedByKey = true}));
}

TMergeStep PristupOrgJednotkaStep() {
    return {
        .number = 10,
        .caption = "Práva k organizačním jednotkám ",
        .pass = TPass::First,
        .tables = {{.table = "PRISTUP_ORG_JEDNOTKA",
                    .comparison = {.leaveOut =
                                       "ID_PRISTUP_ORG_JEDNOTKA,ID_PRISTUP_ORG_JEDNOTKA_NEW,ID_ZARIZENI_NEW,"
                                       "ID_PRACOVISTE_NEW,ID_ODDELENI_NEW,ID_PRISTUP_NEW",
                                   .keepText =
                                       "ID_PRISTUP_ORG_JEDNOTKA,ID_ZARIZENI_NEW,ID_PRISTUP_ORG_JEDNOTKA_NEW,"
                                       "ID_PRACOVISTE_NEW,ID_ODDELENI_NEW,ID_PRISTUP_NEW",
                                   .caption = "Práva k organizačním jednotkám",
                                   .captions = "ID;ID_PRISTUP_ORG_JEDNOTKA|Název;ORG_JEDNOTKA_NAZEV",
                                   .writeKey = {"ID_PRISTUP_ORG_JEDNOTKA"}}}},
        .run = &TKombrix::MergePristupOrgJednotka};
}

void TKombrix::MergePristupOrgJednotka() {
    // Captioned with its own table, so that "not again for this table" said for the workplace users does not
    // silence these questions too.
    MergeTable(naturalKeyRules(
        {.caption = PristupOrgJednotkaStep().caption,
         .table = "PRISTUP_ORG_JEDNOTKA",
         .keyField = "ID_PRISTUP_ORG_JEDNOTKA",
         .notesNewIds = true,
         .code = "PRISTUP_ORG_JEDNOTKA",
         .keyColumns = {"ID_PRISTUP", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_ODDELENI"},
         .keysSql = "select " + keySqlOf({"ID_PRISTUP", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_ODDELENI"}) +
                    " as PRISTUP_ORG_JEDNOTKA from PRISTUP_ORG_JEDNOTKA",
         .references = {kDevice, kWorkplace, kDepartment, newIdRef("ID_PRISTUP", "PRISTUP", "ID_PRISTUP")},
         .compared = true,
         .pickedByKey = true}));
}

void TKombrix::noteMainKey(const QString& Table, const QString& KeyField, const fb::Query& Source,
                           const QVariant& MainKey) {
    WriteNewId(Table, KeyField, {MainKey.toLongLong()}, Source.field(KeyField).toLongLong(),
               KeyField + QStringLiteral("_NEW"));
}
