#include "NaturalKeyTable.h"

#include "fb/DataSet.h"

// The stock cards, recognised by their code. A known card is compared with the main one and may be
// updated; later steps find a new card's main row by the source key kept in its ID column.

QString byHand() {
    return QStringLiteral("Ručně");
}

QString mainCardSql(const QString& code) {
    return QStringLiteral("coalesce((select first 1 V.VARIANTA from VARIANTA V where V.VARIANTA = %1), '%2')")
        .arg(code, byHand());
}

QString byHandUnderNameSql(const QString& alias) {
    return QStringLiteral("(%1.VARIANTA = '%2' and coalesce(trim(%1.VARIANTA_NAZEV), '') = "
                          "trim(cast(:VARIANTA_NAZEV as varchar(100))))")
        .arg(alias, byHand());
}

namespace {

// A unit of measure of a card: its name and its key in the unit code list.
struct TCardUnit {
    const char* key;
    const char* name;
};

const TCardUnit kCardUnits[] = {
    {"ID_MERNA_JEDNOTKA_SK", "MERNA_JEDNOTKA_SK"}, // stock unit
    {"ID_MERNA_JEDNOTKA_VY", "MERNA_JEDNOTKA_VY"}, // issue unit
};

const TCardUnit* cardUnitKeyedBy(const QString& field) {
    for (const TCardUnit& unit : kCardUnits)
        if (field == QLatin1String(unit.key))
            return &unit;
    return nullptr;
}

using TSetField = std::function<void(const QString& field, const QVariant& value)>;

// Points a card at the main database's unit named Name, with the name spelt as there; at -1 when the main
// database has no such unit. Units holds the main units by name, their key in column 1.
void pointAtMainUnit(TLookupList& units, const TCardUnit& unit, const QVariant& name, const TSetField& set) {
    if (!units.Find(valueText(name))) {
        set(QLatin1String(unit.key), -1);
        return;
    }
    set(QLatin1String(unit.key), units.GetValue(1));
    set(QLatin1String(unit.name), units.GetValue(0));
}

} // namespace

TMergeStep VariantaStep() {
    return {.number = 35,
            .caption = "Varianta",
            .pass = TPass::First,
            .groups = gKarty,
            .tables =
                {{.table = "VARIANTA",
                  .identity = {.key = "ID_VARIANTA", .columns = {"VARIANTA"}},
                  .comparison = {.leaveOut = "ID_VARIANTA",
                                 .keepText = "ID_VARIANTA",
                                 .caption = "Karta",
                                 .captions =
                                     "Název;VARIANTA_NAZEV|Specifikace;TYP|M.J. sklad;MERNA_JEDNOTKA_SK|M.J. "
                                     "vydej;MERNA_JEDNOTKA_VY|Převod jednotek;PREVOD_JEDNOTEK|DPH "
                                     "prodej;DPH_PRODEJ|Dodatek;DODATEK|Výrobce;VYROBCE",
                                 .miss = TMiss::Fails}}},
            .run = &TKombrix::MergeVarianta};
}

void TKombrix::MergeVarianta() {
    TTableRules rules =
        naturalKeyRules({.caption = VariantaStep().caption,
                         .table = "VARIANTA",
                         .sourceSql = "select * from VARIANTA" + SourceRowsSql("VARIANTA"),
                         .keyField = "ID_VARIANTA",
                         .journalMap = true,
                         .code = "VARIANTA",
                         .field =
                             [this](TargetField& field, fb::Query& source) {
                                 const TCardUnit* unit = cardUnitKeyedBy(field.name());
                                 if (!unit)
                                     return false;
                                 pointAtMainUnit(Lookup1, *unit, source.field(QLatin1String(unit->name)),
                                                 [&field](const QString& name, const QVariant& value) {
                                                     field.table().setField(name, value);
                                                 });
                                 return true;
                             },
                         .lookups = {{&Lookup1, "MERNA_JEDNOTKA",
                                      "select MERNA_JEDNOTKA, ID_MERNA_JEDNOTKA from MERNA_JEDNOTKA "}},
                         .orgUnits = true,
                         .compared = true,
                         .compareBy = "VARIANTA",
                         .changed = [this](fb::Query&, const QVariant&) { pointChangedCardAtMainUnits(); }});
    rules.fieldMap = {"ID=ID_VARIANTA"};
    MergeTable(rules);
}

void TKombrix::pointChangedCardAtMainUnits() {
    // The card was written with the source's unit keys, which mean other units, or none, in the main
    // database: its units are looked up by name, as for a new card.
    IBDataSetDSearch.edit();
    for (const TCardUnit& unit : kCardUnits)
        pointAtMainUnit(
            Lookup1, unit, IBDataSetDSearch.field(QLatin1String(unit.name)),
            [this](const QString& name, const QVariant& value) { IBDataSetDSearch.setField(name, value); });
    IBDataSetDSearch.post();
}
