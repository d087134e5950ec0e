#include "ExistingRow.h"
#include "KeyTexts.h"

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

// The re-point list of organisationHook for the references: each field takes its row's main key.
QVector<QPair<QString, QString>> newIdRepoints(const TUnitRefs& refs) {
    QVector<QPair<QString, QString>> repoints;
    for (const TUnitRef& ref : refs)
        repoints.append({QLatin1String(ref.column), QLatin1String(ref.key) + QStringLiteral("_NEW")});
    return repoints;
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

TImportTable::FieldHook TKombrix::organisationHook(const QString& KeyField,
                                                   const QVector<QPair<QString, QString>>& Repoints,
                                                   const std::function<void(fb::Query&)>& OnKey) {
    return [this, KeyField, Repoints, OnKey](TargetField& target, fb::Query& source, bool& handled) {
        handled = true;
        if (target.name() == KeyField) {
            if (OnKey)
                OnKey(source);
            return;
        }
        for (const auto& [name, column] : Repoints)
            if (target.name() == name) {
                handled = AssignIfNotNull(target, source.field(column));
                return;
            }
        handled = false;
    };
}

TTableRules TKombrix::organisationRules(const QString& Caption, const QString& Table, const QString& KeyField,
                                        const QString& Generator, bool WithNewIds) {
    TTableRules rules;
    rules.caption = Caption;
    rules.table = Table;
    rules.keyField = KeyField;
    rules.generator = Generator;
    if (WithNewIds) {
        rules.newIdColumns = KeyField + QStringLiteral("_NEW");
        rules.afterSave = WriteNewIdAfterSave(Table, KeyField, rules.newIdColumns);
    }
    return rules;
}

// --- devices ----------------------------------------------------------------------------------------------

void TKombrix::MergeZarizeni() {
    TTableRules rules = organisationRules("Zařízení", "ZARIZENI", "ID_ZARIZENI", "GEN_ZARIZENI", true);
    rules.lookups = {
        {&KeyList, "ZARIZENI",
         "select " + naturalKeySql({"cast(ID_ZARIZENI as varchar(12))", "NAZEV"}) +
             " as ZARIZENI from ZARIZENI"},
        {&Lookup1, "ID_ZARIZENI", "select ID_ZARIZENI from ZARIZENI"},
    };
    rules.sourceSql =
        "select ID_ZARIZENI, NAZEV, ULICE, PSC, OBEC, ICO, DIC, TELEFON, FAX, EMAIL, PLATCEDPH, REGISTRACE, "
        "POZNAMKA, HASCHILDODD, UROVEN, HLAVICKA, HASCHILDPRAC, HASCHILDPRCV from ZARIZENI";
    rules.onField =
        organisationHook("ID_ZARIZENI", {}, [this](fb::Query& source) { zarizeniExisting(source); });
    MergeTable(rules);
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
    TTableRules rules = organisationRules("Banka zařízení", "ZARIZENI_BANKA", "ID_ZARIZENI_BANKA",
                                          "GEN_ZARIZENI_BANKA", false);
    rules.lookups = {
        {&KeyList, "ID_ZARIZENI_BANKA",
         "select cast(ID_ZARIZENI_BANKA as varchar(10)) as ID_ZARIZENI_BANKA from ZARIZENI_BANKA"}};
    rules.sourceSql = "select * from ZARIZENI_BANKA where ST is not NULL";
    const auto hook = organisationHook("ID_ZARIZENI_BANKA", {}, [this](fb::Query& source) {
        if (KeyList.Find(valueText(field(source, "ID_ZARIZENI_BANKA"))))
            resolveExistingRow(source, comparisonOf("ZARIZENI_BANKA"),
                               {{"ID_ZARIZENI_BANKA", field(source, "ID_ZARIZENI_BANKA")}});
    });
    // The device is not joined into the selection: its new key is looked up per account.
    rules.onField = [this, hook](TargetField& target, fb::Query& source, bool& handled) {
        const QVariant device = field(source, "ID_ZARIZENI");
        if (target.name() == QLatin1String("ID_ZARIZENI") && !fb::isNull(device)) {
            const auto merged = LookupNewId("ZARIZENI", "ID_ZARIZENI", device.toLongLong());
            handled = merged && AssignIfNotNull(target, *merged);
            return;
        }
        hook(target, source, handled);
    };
    MergeTable(rules);
}

// --- departments and workplaces
// -----------------------------------------------------------------------------

void TKombrix::MergeOddeleni() {
    TTableRules rules = organisationRules("Oddělení", "ODDELENI", "ID_ODDELENI", "GEN_ODDELENI", true);
    // A department is known by its key within its device; its price list by its code.
    rules.lookups = {
        {&KeyList, "ODDELENI",
         "select " + keySqlOf({"ID_ODDELENI", "ID_ZARIZENI"}) + " as ODDELENI from ODDELENI"},
        {&Lookup1, "CENIK", "select ID_CENIK, CENIK from CENIK"},
    };
    rules.sourceSql =
        "select z.ID_ZARIZENI_NEW, c.CENIK, o.* from ODDELENI o join ZARIZENI z on o.ID_ZARIZENI = "
        "z.ID_ZARIZENI left JOIN CENIK c on o.ID_CENIK = c.ID_CENIK ";
    const auto hook =
        organisationHook("ID_ODDELENI", {{"ID_ZARIZENI", "ID_ZARIZENI_NEW"}}, [this](fb::Query& source) {
            const QVariant device = mainRef(source, "ID_ZARIZENI", "ID_ZARIZENI_NEW");
            if (KeyList.Find(keyOf({field(source, "ID_ODDELENI"), device})))
                oddeleniExisting(source, device);
        });
    rules.onField = [this, hook](TargetField& target, fb::Query& source, bool& handled) {
        if (target.name() == QLatin1String("ID_CENIK")) {
            handled = true;
            target.setValue(Lookup1.Find(valueText(field(source, "CENIK"))) ? Lookup1.GetValue(0)
                                                                            : QVariant());
            return;
        }
        hook(target, source, handled);
    };
    MergeTable(rules);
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
    TTableRules rules =
        organisationRules("Pracoviště", "PRACOVISTE", "ID_PRACOVISTE", "GEN_PRACOVISTE", true);
    rules.lookups = {{&KeyList, "PRACOVISTE",
                      "select " + keySqlOf({"ID_PRACOVISTE", "ID_ODDELENI", "ID_ZARIZENI"}) +
                          " as PRACOVISTE from PRACOVISTE"}};
    const TUnitRefs refs = {kDevice, kDepartment};
    rules.sourceSql = withNewIds("PRACOVISTE", refs);
    rules.onField = organisationHook("ID_PRACOVISTE", newIdRepoints(refs), [this](fb::Query& source) {
        const QVariant department = mainRef(source, "ID_ODDELENI", "ID_ODDELENI_NEW");
        const QVariant device = mainRef(source, "ID_ZARIZENI", "ID_ZARIZENI_NEW");
        if (KeyList.Find(keyOf({field(source, "ID_PRACOVISTE"), department, device})))
            resolveExistingRow(source, comparisonOf("PRACOVISTE"),
                               {{"ID_PRACOVISTE", field(source, "ID_PRACOVISTE")},
                                {"ID_ZARIZENI", device},
                                {"ID_ODDELENI", department}});
    });
    MergeTable(rules);
}

// --- access rights
// ------------------------------------------------------------------------------------------

void TKombrix::MergePristupovaPrava() {
    TTableRules rules = organisationRules("Přístupová práva", "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA",
                                          "GEN_PRISTUPOVA_PRAVA", true);
    rules.lookups = {{&KeyList, "NAZEV", "select NAZEV from PRISTUPOVA_PRAVA"}};
    rules.sourceSql = "select * from PRISTUPOVA_PRAVA where ST is not null";
    rules.onField = organisationHook("ID_PRISTUPOVA_PRAVA", {}, [this](fb::Query& source) {
        if (KeyList.Find(valueText(field(source, "NAZEV"))))
            decideRight(source);
    });
    MergeTable(rules);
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
    TTableRules rules =
        organisationRules("Úroveň práv k modulům", "PRISTUP", "ID_PRISTUP", "GEN_PRISTUP", true);
    rules.lookups = {{&KeyList, "PRISTUP",
                      "select ID_PRISTUP, " + keySqlOf({"ID_PRISTUPOVA_PRAVA", "ID_PRISTPRAV"}) +
                          " as PRISTUP from PRISTUP"}};
    const TUnitRefs refs = {{"ID_PRISTUPOVA_PRAVA", "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA"}};
    rules.sourceSql = withNewIds("PRISTUP", refs, "where t.ST is not NULL");
    // A new module level belongs to the right as the main database knows it: a level left on the source's key
    // would grant its module under whichever main right has that key.
    rules.onField = organisationHook("ID_PRISTUP", newIdRepoints(refs), [this](fb::Query& source) {
        const QVariant right = mainRef(source, "ID_PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA_NEW");
        const QVariant module = field(source, "ID_PRISTPRAV");
        if (!KeyList.Find(keyOf({right, module})))
            return;
        resolveExistingRow(source, comparisonOf("PRISTUP"),
                           {{"ID_PRISTUPOVA_PRAVA", right}, {"ID_PRISTPRAV", module}});
        // The unit rights under this level belong to it as the main database knows it.
        noteMainKey("PRISTUP", "ID_PRISTUP", source, KeyList.GetValue(0));
    });
    MergeTable(rules);
}

// --- users
// --------------------------------------------------------------------------------------------------

void TKombrix::MergeUzivatel() {
    TTableRules rules = organisationRules("Uživatel", "UZIVATEL_NEW", "ID_UZIVATEL", "GEN_UZIVATEL", true);
    rules.journalMap = true;
    rules.lookups = {
        {&KeyList, "UZIVATEL", "select snvl(ZKRATKA, '') as UZIVATEL, ID_UZIVATEL from UZIVATEL_NEW"}};
    rules.sourceSql = "select * from UZIVATEL_NEW";
    rules.onField = organisationHook("ID_UZIVATEL", {}, [this](fb::Query& source) {
        // A user without a shortcut cannot be told from another one: it is a user of its own.
        const QString shortcut = valueText(field(source, "ZKRATKA"));
        if (shortcut.isEmpty() || !KeyList.Find(shortcut))
            return;
        // What refers to this user (workplace users, creators of records) refers to the main user.
        noteMainKey("UZIVATEL_NEW", "ID_UZIVATEL", source, KeyList.GetValue(1));
        resolveExistingRow(source, comparisonOf("UZIVATEL_NEW"), {{"ZKRATKA", field(source, "ZKRATKA")}});
    });
    MergeTable(rules);
}

void TKombrix::MergePracUziv() {
    TTableRules rules =
        organisationRules("Uživatelé pracoviště", "PRACUZIV", "ID_PRACUZIV", "GEN_PRACUZIV", true);
    rules.lookups = {{&KeyList, "PRACUZIV",
                      "select " + keySqlOf({"ID_PRACUZIV", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_UZIVATEL"}) +
                          " as PRACUZIV from PRACUZIV"}};
    const TUnitRefs refs = {kDevice,
                            kWorkplace,
                            {"ID_UZIVATEL", "UZIVATEL_NEW", "ID_UZIVATEL"},
                            {"ID_PRISTPRAV", "PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", true}};
    rules.sourceSql = withNewIds("PRACUZIV", refs);
    rules.onField = organisationHook("ID_PRACUZIV", newIdRepoints(refs), [this](fb::Query& source) {
        const QVariant workplace = mainRef(source, "ID_PRACOVISTE", "ID_PRACOVISTE_NEW");
        const QVariant device = mainRef(source, "ID_ZARIZENI", "ID_ZARIZENI_NEW");
        const QVariant user = mainRef(source, "ID_UZIVATEL", "ID_UZIVATEL_NEW");
        if (KeyList.Find(keyOf({field(source, "ID_PRACUZIV"), workplace, device, user})))
            resolveExistingRow(source, comparisonOf("PRACUZIV"),
                               {{"ID_PRACUZIV", field(source, "ID_PRACUZIV")},
                                {"ID_ZARIZENI", device},
                                {"ID_PRACOVISTE", workplace},
                                {"ID_UZIVATEL", user}});
    });
    MergeTable(rules);
}

void TKombrix::MergePristupOrgJednotka() {
    TTableRules rules = organisationRules("Práva k organizačním jednotkám ", "PRISTUP_ORG_JEDNOTKA",
                                          "ID_PRISTUP_ORG_JEDNOTKA", "GEN_PRISTUP_ORG_JEDNOTKA", true);
    rules.lookups = {{&KeyList, "PRISTUP_ORG_JEDNOTKA",
                      "select " + keySqlOf({"ID_PRISTUP", "ID_PRACOVISTE", "ID_ZARIZENI", "ID_ODDELENI"}) +
                          " as PRISTUP_ORG_JEDNOTKA from PRISTUP_ORG_JEDNOTKA"}};
    const TUnitRefs refs = {kDevice, kWorkplace, kDepartment, {"ID_PRISTUP", "PRISTUP", "ID_PRISTUP"}};
    rules.sourceSql = withNewIds("PRISTUP_ORG_JEDNOTKA", refs, "where t.ST is not NULL");
    rules.onField = organisationHook("ID_PRISTUP_ORG_JEDNOTKA", newIdRepoints(refs),
                                     [this](fb::Query& source) { pristupOrgJednotkaExisting(source); });
    MergeTable(rules);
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
