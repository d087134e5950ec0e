#include "NaturalKeyTable.h"

#include "ConflictResolver.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Error.h"
#include "mergefw/ValueText.h"
#include "platform/Prompt.h"

#include <vector>

// The organisation structure, the access rights and the users. Every later table re-points its references
// to these rows through the new-id columns written here, so these steps run first, in this order.

namespace {

// A reference as the main database knows it: the new key its row was given where the merge inserted it,
// else the source's own key (a recognised row keeps its key).
QVariant mainRef(const fb::Query& source, const char* own, const char* merged) {
    const QVariant value = field(source, merged);
    return fb::isNull(value) ? field(source, own) : value;
}

// A natural key of the organisation tables from key values.
QString keyOf(std::initializer_list<QVariant> parts) {
    QStringList texts;
    for (const QVariant& part : parts)
        texts << valueText(part);
    return naturalKey(texts);
}

// The same over integer columns of the main database.
QString keySqlOf(std::initializer_list<const char*> columns) {
    QStringList parts;
    for (const char* column : columns)
        parts << QStringLiteral("cast(%1 as varchar(12))").arg(QLatin1String(column));
    return naturalKeySql(parts);
}

// A reference of an organisation row to a row an earlier step merged, whose main key the source notes in
// the column Key + "_NEW" of Table.
struct TUnitRef {
    const char* column;
    const char* table;
    const char* key;
    bool optional = false; // the row may name none
};
using TUnitRefs = std::vector<TUnitRef>;

// The source's rows of Table (aliased t) with the main key of what each reference names; Where narrows them.
QString withNewIds(const char* table, const TUnitRefs& refs, const char* where = "") {
    QStringList columns, joins;
    for (const TUnitRef& ref : refs) {
        const QString alias = QStringLiteral("r") + QString::number(columns.size());
        columns << alias + QLatin1Char('.') + QLatin1String(ref.key) + QStringLiteral("_NEW");
        joins << QStringLiteral("%1join %2 %3 on t.%4 = %3.%5")
                     .arg(ref.optional ? QStringLiteral("left ") : QString(), QLatin1String(ref.table), alias,
                          QLatin1String(ref.column), QLatin1String(ref.key));
    }
    return QStringLiteral("select %1, t.* from %2 t %3 %4")
        .arg(columns.join(QStringLiteral(", ")), QLatin1String(table), joins.join(QLatin1Char(' ')),
             QLatin1String(where));
}

const TUnitRef kDevice{"ID_ZARIZENI", "ZARIZENI", "ID_ZARIZENI"};
const TUnitRef kDepartment{"ID_ODDELENI", "ODDELENI", "ID_ODDELENI"};
const TUnitRef kWorkplace{"ID_PRACOVISTE", "PRACOVISTE", "ID_PRACOVISTE"};

QString deviceName(const fb::Query& record) {
    return valueText(field(record, "NAZEV")) + QStringLiteral("  Ičo: ") + valueText(field(record, "ICO"));
}

TRightValues rightValues(const fb::Query& record) {
    return {valueText(field(record, "NAZEV")), valueText(field(record, "ADMINISTRATOR")),
            valueText(field(record, "DATABAZE")), valueText(field(record, "NASTAVENI")),
            valueText(field(record, "POZNAMKA"))};
}

} // namespace

// What one table of the organisation structure says; everything else is the same for all of them.
struct TKombrix::TUnitTable {
    const char* caption;
    const char* table;
    const char* keyField;
    const char* generator;
    // The main database's natural keys (KeyList) and the further lists the table reads.
    QVector<TLookupQuery> lookups;
    // The references to rows an earlier step merged, each given its row's main key; the source's rows
    // carry those keys as withNewIds joins them in, narrowed by `where`, unless sourceSql reads them.
    TUnitRefs refs{};
    const char* where = "";
    QString sourceSql{};
    // The fields decided before any other; false for a field that is then re-pointed or copied.
    std::function<bool(TargetField& field, fb::Query& source)> field{};
    // Decides a row on the visit of its key: one the main database knows is compared, asked about or noted
    // here; any other is inserted under a new key.
    std::function<void(fb::Query& source)> onKey{};
    bool newIds = true; // the source row notes its main key in the column keyField + "_NEW"
    bool journalMap = false;
};

TTableRules TKombrix::organisationRules(const TUnitTable& unit) {
    TTableRules rules = keyedRules(unit.caption, unit.table, unit.keyField, unit.generator, unit.journalMap);
    if (unit.newIds) {
        rules.newIdColumns = rules.keyField + QStringLiteral("_NEW");
        rules.afterSave = WriteNewIdAfterSave(rules.table, rules.keyField, rules.newIdColumns);
    }
    rules.lookups = unit.lookups;
    rules.sourceSql =
        unit.sourceSql.isEmpty() ? withNewIds(unit.table, unit.refs, unit.where) : unit.sourceSql;
    rules.onField = [this, unit](TargetField& target, fb::Query& source, bool& handled) {
        handled = true;
        if (unit.field && unit.field(target, source))
            return;
        if (target.name() == QLatin1String(unit.keyField)) {
            if (unit.onKey)
                unit.onKey(source);
            return;
        }
        for (const TUnitRef& ref : unit.refs)
            if (target.name() == QLatin1String(ref.column)) {
                handled =
                    AssignIfNotNull(target, source.field(QLatin1String(ref.key) + QStringLiteral("_NEW")));
                return;
            }
        handled = false;
    };
    return rules;
}

// --- devices ----------------------------------------------------------------------------------------------

void TKombrix::MergeZarizeni() {
    MergeTable(organisationRules(
        {.caption = "Zařízení",
         .table = "ZARIZENI",
         .keyField = "ID_ZARIZENI",
         .generator = "GEN_ZARIZENI",
         .lookups = {{&KeyList, "ZARIZENI",
                      "select " + naturalKeySql({"cast(ID_ZARIZENI as varchar(12))", "NAZEV"}) +
                          " as ZARIZENI from ZARIZENI"},
                     {&Lookup1, "ID_ZARIZENI", "select ID_ZARIZENI from ZARIZENI"}},
         .sourceSql =
             "select ID_ZARIZENI, NAZEV, ULICE, PSC, OBEC, ICO, DIC, TELEFON, FAX, EMAIL, PLATCEDPH, "
             "REGISTRACE, POZNAMKA, HASCHILDODD, UROVEN, HLAVICKA, HASCHILDPRAC, HASCHILDPRCV from "
             "ZARIZENI",
         .onKey = [this](fb::Query& source) { zarizeniExisting(source); }}));
}

// A device with the same key and name is the same device. One whose key the main database gives to another
// name may be the same device renamed or another one: only the user knows.
void TKombrix::zarizeniExisting(fb::Query& source) {
    const QVariant key = field(source, "ID_ZARIZENI");
    if (KeyList.Find(keyOf({key, field(source, "NAZEV")}))) {
        TableImport.SkipRecord(true);
        return;
    }
    if (!Lookup1.Find(valueText(key)))
        return; // the key is free: a new device with a new key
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

void TKombrix::MergeZarizeniBanka() {
    MergeTable(organisationRules(
        {.caption = "Banka zařízení",
         .table = "ZARIZENI_BANKA",
         .keyField = "ID_ZARIZENI_BANKA",
         .generator = "GEN_ZARIZENI_BANKA",
         .lookups =
             {{&KeyList, "ID_ZARIZENI_BANKA",
               "select cast(ID_ZARIZENI_BANKA as varchar(10)) as ID_ZARIZENI_BANKA from ZARIZENI_BANKA"}},
         .sourceSql = "select * from ZARIZENI_BANKA where ST is not NULL",
         // The device is not joined into the selection: its new key is looked up per account.
         .field =
             [this](TargetField& target, fb::Query& source) {
                 const QVariant device = field(source, "ID_ZARIZENI");
                 if (target.name() != QLatin1String("ID_ZARIZENI") || fb::isNull(device))
                     return false;
                 const auto merged = LookupNewId("ZARIZENI", "ID_ZARIZENI", device.toLongLong());
                 return merged && AssignIfNotNull(target, *merged);
             },
         .onKey =
             [this](fb::Query& source) {
                 if (KeyList.Find(valueText(field(source, "ID_ZARIZENI_BANKA"))))
                     resolveExistingRow(source, comparisonOf("ZARIZENI_BANKA"),
                                        {{"ID_ZARIZENI_BANKA", field(source, "ID_ZARIZENI_BANKA")}});
             },
         .newIds = false}));
}

// --- departments and workplaces
// -----------------------------------------------------------------------------

void TKombrix::MergeOddeleni() {
    // A department is known by its key within its device; its price list by its code.
    MergeTable(organisationRules(
        {.caption = "Oddělení",
         .table = "ODDELENI",
         .keyField = "ID_ODDELENI",
         .generator = "GEN_ODDELENI",
         .lookups = {{&KeyList, "ODDELENI",
                      "select " + keySqlOf({"ID_ODDELENI", "ID_ZARIZENI"}) + " as ODDELENI from ODDELENI"},
                     {&Lookup1, "CENIK", "select ID_CENIK, CENIK from CENIK"}},
         .refs = {kDevice},
         .sourceSql =
             "select z.ID_ZARIZENI_NEW, c.CENIK, o.* from ODDELENI o join ZARIZENI z on o.ID_ZARIZENI = "
             "z.ID_ZARIZENI left JOIN CENIK c on o.ID_CENIK = c.ID_CENIK ",
         .field =
             [this](TargetField& target, fb::Query& source) {
                 if (target.name() != QLatin1String("ID_CENIK"))
                     return false;
                 target.setValue(Lookup1.Find(valueText(field(source, "CENIK"))) ? Lookup1.GetValue(0)
                                                                                 : QVariant());
                 return true;
             },
         .onKey =
             [this](fb::Query& source) {
                 const QVariant device = mainRef(source, "ID_ZARIZENI", "ID_ZARIZENI_NEW");
                 if (KeyList.Find(keyOf({field(source, "ID_ODDELENI"), device})))
                     oddeleniExisting(source, device);
             }}));
}

// A known department is compared and written with everything but its price list, which the source names
// by a key of its own: the price lists need not have been merged in this pass, and one the merge recognised
// keeps no link to its main row. The price list is written as the main one with the source's code, as for a
// new department, or left as it is when the main database does not know that code.
void TKombrix::oddeleniExisting(fb::Query& source, const QVariant& device) {
    const TKeyValues match = {{"ID_ODDELENI", field(source, "ID_ODDELENI")}, {"ID_ZARIZENI", device}};
    const auto result = resolveExistingRow(source, comparisonOf("ODDELENI"), match);
    if (result != TConflictResult::Changed || !Lookup1.Find(valueText(field(source, "CENIK"))))
        return;
    fb::Query update(dm_.Dst, dm_.IBTransactionDst);
    update.setSql(
        "update ODDELENI set ID_CENIK = :ID_CENIK where ID_ODDELENI = :ID_ODDELENI and ID_ZARIZENI = "
        ":ID_ZARIZENI");
    update.setParam("ID_CENIK", Lookup1.GetValue(0));
    for (const auto& [column, value] : match)
        update.setParam(column, value);
    update.execute();
}

void TKombrix::MergePracoviste() {
    MergeTable(organisationRules(
        {.caption = "Pracoviště",
         .table = "PRACOVISTE",
         .keyField = "ID_PRACOVISTE",
         .generator = "GEN_PRACOVISTE",
         .lookups = {{&KeyList, "PRACOVISTE",
                      "select " + keySqlOf({"ID_PRACOVISTE", "ID_ODDELENI", "ID_ZARIZENI"}) +
                          " as PRACOVISTE from PRACOVISTE"}},
         .refs = {kDevice, kDepartment},
         .onKey = [this](fb::Query& source) {
             const QVariant department = mainRef(source, "ID_ODDELENI", "ID_ODDELENI_NEW");
             const QVariant device = mainRef(source, "ID_ZARIZENI", "ID_ZARIZENI_NEW");
             if (KeyList.Find(keyOf({field(source, "ID_PRACOVISTE"), department, device})))
                 resolveExistingRow(source, comparisonOf("PRACOVISTE"),
                                    {{"ID_PRACOVISTE", field(source, "ID_PRACOVISTE")},
                                     {"ID_ZARIZENI", device},
                                     {"ID_ODDELENI", department}});
         }}));
}

// --- access rights
// ------------------------------------------------------------------------------------------

void TKombrix::MergePristupovaPrava() {
    MergeTable(organisationRules({.caption = "Přístupová práva",
                                  .table = "PRISTUPOVA_PRAVA",
                                  .keyField = "ID_PRISTUPOVA_PRAVA",
                                  .generator = "GEN_PRISTUPOVA_PRAVA",
                                  .lookups = {{&KeyList, "NAZEV", "select NAZEV from PRISTUPOVA_PRAVA"}},
                                  .sourceSql = "select * from PRISTUPOVA_PRAVA where ST is not null",
                                  .onKey = [this](fb::Query& source) {
                                      if (KeyList.Find(valueText(field(source, "NAZEV"))))
                                          decideRight(source);
                                  }}));
}

// A right whose name the main database knows: replace it, add the source's under a new name, map it onto
// another main right, or keep the main one. Unless the record is dropped, the source right ends up pointing
// to a main right, so the module levels and workplace users that refer to it follow.
void TKombrix::decideRight(fb::Query& source) {
    OpenMainRecord("PRISTUPOVA_PRAVA", source, {{"NAZEV", field(source, "NAZEV")}},
                   "ID_PRISTUPOVA_PRAVA,ID_PRISTUPOVA_PRAVA_NEW");
    if (IBDataSetDSearch.recordCount() == 0)
        throw fb::Error(QStringLiteral("Přístupové právo nebylo v hlavní databázi nalezeno."));
    const qint64 sourceKey = field(source, "ID_PRISTUPOVA_PRAVA").toLongLong();
    const qint64 mainKey = field(IBDataSetDSearch, "ID_PRISTUPOVA_PRAVA").toLongLong();
    const auto pointTo = [&](qint64 key) {
        WriteNewId("PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", {key}, sourceKey, "ID_PRISTUPOVA_PRAVA_NEW");
    };
    if (Unattended) {
        dm_.RightsDecision = 0;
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
        TableImport.SkipRecord(false);
        break;
    case 3:
        pointTo(mainKey);
        TableImport.SkipRecord(false);
        break;
    default:
        TableImport.SkipRecord(true);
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

void TKombrix::MergePristup() {
    // A new module level belongs to the right as the main database knows it: a level left on the source's key
    // would grant its module under whichever main right has that key.
    MergeTable(organisationRules(
        {.caption = "Úroveň práv k modulům",
         .table = "PRISTUP",
         .keyField = "ID_PRISTUP",
         .generator = "GEN_PRISTUP",
         .lookups = {{&KeyList, "PRISTUP",
                      "select ID_PRISTUP, " + keySqlOf({"ID_PRISTUPOVA_PRAVA", "ID_PRISTPRAV"}) +
                          " as PRISTUP from PRISTUP"}},
         .refs = {{"ID_PRISTUPOVA_PRAVA", "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA"}},
         .where = "where t.ST is not NULL",
         .onKey = [this](fb::Query& source) {
             const QVariant right = mainRef(source, "ID_PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA_NEW");
             const QVariant module = field(source, "ID_PRISTPRAV");
             if (!KeyList.Find(keyOf({right, module})))
                 return;
             resolveExistingRow(source, comparisonOf("PRISTUP"),
                                {{"ID_PRISTUPOVA_PRAVA", right}, {"ID_PRISTPRAV", module}});
             // The unit rights under this level belong to it as the main database knows it.
             noteMainKey("PRISTUP", "ID_PRISTUP", source, KeyList.GetValue(0));
         }}));
}

// --- users
// --------------------------------------------------------------------------------------------------

void TKombrix::MergeUzivatel() {
    MergeTable(organisationRules(
        {.caption = "Uživatel",
         .table = "UZIVATEL_NEW",
         .keyField = "ID_UZIVATEL",
         .generator = "GEN_UZIVATEL",
         .lookups = {{&KeyList, "UZIVATEL",
                      "select snvl(ZKRATKA, '') as UZIVATEL, ID_UZIVATEL from UZIVATEL_NEW"}},
         .sourceSql = "select * from UZIVATEL_NEW",
         .onKey =
             [this](fb::Query& source) {
                 // A user without a shortcut cannot be told from another one: it is a user of its own.
                 const QString shortcut = valueText(field(source, "ZKRATKA"));
                 if (shortcut.isEmpty() || !KeyList.Find(shortcut))
                     return;
                 // What refers to this user (workplace users, creators of records) refers to the main user.
                 noteMainKey("UZIVATEL_NEW", "ID_UZIVATEL", source, KeyList.GetValue(1));
                 resolveExistingRow(source, comparisonOf("UZIVATEL_NEW"),
                                    {{"ZKRATKA", field(source, "ZKRATKA")}});
             },
         .journalMap = true}));
}

void TKombrix::MergePracUziv() {
    MergeTable(organisationRules(
        {.caption = "Uživatelé pracoviště",
         .table = "PRACUZIV",
         .keyField = "ID_PRACUZIV",
         .generator = "GEN_PRACUZIV",
         .lookups = {{&KeyList, "PRACUZIV",
                      "select " + keySqlOf({"ID_PRACUZIV", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_UZIVATEL"}) +
                          " as PRACUZIV from PRACUZIV"}},
         .refs = {kDevice,
                  kWorkplace,
                  {"ID_UZIVATEL", "UZIVATEL_NEW", "ID_UZIVATEL"},
                  {"ID_PRISTPRAV", "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", true}},
         .onKey = [this](fb::Query& source) {
             const QVariant workplace = mainRef(source, "ID_PRACOVISTE", "ID_PRACOVISTE_NEW");
             const QVariant device = mainRef(source, "ID_ZARIZENI", "ID_ZARIZENI_NEW");
             const QVariant user = mainRef(source, "ID_UZIVATEL", "ID_UZIVATEL_NEW");
             if (KeyList.Find(keyOf({field(source, "ID_PRACUZIV"), workplace, device, user})))
                 resolveExistingRow(source, comparisonOf("PRACUZIV"),
                                    {{"ID_PRACUZIV", field(source, "ID_PRACUZIV")},
                                     {"ID_ZARIZENI", device},
                                     {"ID_PRACOVISTE", workplace},
                                     {"ID_UZIVATEL", user}});
         }}));
}

void TKombrix::MergePristupOrgJednotka() {
    MergeTable(organisationRules(
        {.caption = "Práva k organizačním jednotkám ",
         .table = "PRISTUP_ORG_JEDNOTKA",
         .keyField = "ID_PRISTUP_ORG_JEDNOTKA",
         .generator = "GEN_PRISTUP_ORG_JEDNOTKA",
         .lookups = {{&KeyList, "PRISTUP_ORG_JEDNOTKA",
                      "select " + keySqlOf({"ID_PRISTUP", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_ODDELENI"}) +
                          " as PRISTUP_ORG_JEDNOTKA from PRISTUP_ORG_JEDNOTKA"}},
         .refs = {kDevice, kWorkplace, kDepartment, {"ID_PRISTUP", "PRISTUP", "ID_PRISTUP"}},
         .where = "where t.ST is not NULL",
         .onKey = [this](fb::Query& source) { pristupOrgJednotkaExisting(source); }}));
}

void TKombrix::pristupOrgJednotkaExisting(fb::Query& source) {
    const QVariant level = mainRef(source, "ID_PRISTUP", "ID_PRISTUP_NEW");
    const QVariant workplace = mainRef(source, "ID_PRACOVISTE", "ID_PRACOVISTE_NEW");
    const QVariant device = mainRef(source, "ID_ZARIZENI", "ID_ZARIZENI_NEW");
    const QVariant department = mainRef(source, "ID_ODDELENI", "ID_ODDELENI_NEW");
    if (!KeyList.Find(keyOf({level, workplace, device, department})))
        return;
    // Captioned with its own table, so that "not again for this table" said for the workplace users does not
    // silence these questions too.
    resolveExistingRow(source, comparisonOf("PRISTUP_ORG_JEDNOTKA"),
                       {{"ID_PRISTUP", level},
                        {"ID_ZARIZENI", device},
                        {"ID_PRACOVISTE", workplace},
                        {"ID_ODDELENI", department}});
}

void TKombrix::noteMainKey(const QString& Table, const QString& KeyField, const fb::Query& Source,
                           const QVariant& MainKey) {
    WriteNewId(Table, KeyField, {MainKey.toLongLong()}, Source.field(KeyField).toLongLong(),
               KeyField + QStringLiteral("_NEW"));
}
