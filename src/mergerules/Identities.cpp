#include "Identities.h"

#include <QHash>

namespace {

// Codes, names and days are what the practice sees of a row; a document is its series and number in its
// own year, as series start again every year.
const TIdentity kIdentities[] = {
    {"ZARIZENI", "ID_ZARIZENI", {}, true},
    {"ODDELENI", "ID_ODDELENI", {}, true},
    {"PRACOVISTE", "ID_PRACOVISTE", {}, true},
    {"PRISTUPOVA_PRAVA", "ID_PRISTUPOVA_PRAVA", {}, true},
    {"PRISTUP", "ID_PRISTUP", {}, true},
    {"UZIVATEL_NEW", "ID_UZIVATEL", {"ZKRATKA"}, true},
    {"PARTNER", "ID_PARTNER", {"PARTNER"}},
    {"PACIENT", "ID_PACIENT", {"PACIENT"}},
    {"KATEGORIE_PACIENTA", "ID_KATEGORIE_PACIENTA", {"KATEGORIE_PACIENTA", "PREDEK"}},
    {"VARIANTA", "ID_VARIANTA", {"VARIANTA"}},
    {"SKLAD", "ID_SKLAD", {"SKLAD"}},
    {"CENIK", "ID_CENIK", {"CENIK"}},
    {"MERNA_JEDNOTKA", "ID_MERNA_JEDNOTKA", {"MERNA_JEDNOTKA"}},
    {"DOKLAD", "ID_DOKLAD", {"TYP_DOKLADU", "DOKLAD", "extract(year from DATUM_DOKLADU)"}},
    {"DOKLAD_POLOZKA_UM", "ID_DOKLAD_POLOZKA", {"ID_DOKLAD", "ZALOZENI_ZAZNAMU", "CAS"}},
    {"PRIPAD", "ID_PRIPAD", {"ID_PACIENT", "PRIPAD", "cast(ZALOZENI_ZAZNAMU as date)"}},
    {"DENNI_ZAZNAM", "ID_DENNI_ZAZNAM", {"ID_PACIENT", "DATUM", "CAS"}},
    {"ZADANKA", "ID_ZADANKA", {"ID_PACIENT", "ZADANKA"}},
    {"PREMISTENI_ZVIRETE", "ID_PREMISTENI_ZVIRETE", {"ID_PARTNER", "PORADOVE_CISLO"}},
    {"SKUPINA_OBRAZOVE_DOKUMENTACE", "ID_SKUPINA", {"NAZEV", "TYP"}},
};

// References whose column is not ID_ followed by the table they name; a table of nullptr is any table.
struct TReferenceName {
    const char* table;
    const char* column;
    const char* names;
};
const TReferenceName kReferenceNames[] = {
    {nullptr, "ID_UZIVATEL", "UZIVATEL_NEW"},
    {nullptr, "ID_ZALOZIL", "UZIVATEL_NEW"},
    {nullptr, "ID_MODIFIKOVAL", "UZIVATEL_NEW"},
    {nullptr, "ID_VLASTNI_ZASTUPCE", "UZIVATEL_NEW"},
    {nullptr, "ID_ORG_JEDNOTKA_PRO", "UZIVATEL_NEW"},
    {nullptr, "ID_ORG_JEDNOTKA_PROVEDL", "UZIVATEL_NEW"},
    {nullptr, "ID_ZARIZENI_PRO", "ZARIZENI"},
    {nullptr, "ID_ZARIZENI_PROVEDL", "ZARIZENI"},
    {nullptr, "ID_ODDELENI_PRO", "ODDELENI"},
    {nullptr, "ID_ODDELENI_PROVEDL", "ODDELENI"},
    {nullptr, "ID_PRACOVISTE_PRO", "PRACOVISTE"},
    {nullptr, "ID_PRACOVISTE_PROVEDL", "PRACOVISTE"},
    {"PRACUZIV", "ID_PRISTPRAV", "PRISTUPOVA_PRAVA"},
    {nullptr, "ID_DRUH", "KATEGORIE_PACIENTA"},
    {nullptr, "ID_DOKLAD_PREDEK", "DOKLAD"},
    {nullptr, "ID_SKLAD_CIL", "SKLAD"},
    {nullptr, "ID_MERNA_JEDNOTKA_SK", "MERNA_JEDNOTKA"},
    {nullptr, "ID_MERNA_JEDNOTKA_VY", "MERNA_JEDNOTKA"},
    {nullptr, "ID_SKUPINA", "SKUPINA_OBRAZOVE_DOKUMENTACE"},
    {"DOKLAD", "ID_PREDEK", "DOKLAD"},
    {"KATEGORIE_PACIENTA", "ID_PREDEK", "KATEGORIE_PACIENTA"},
    {"PACIENT", "ID_TABLE_STATUS", "PRIPAD"},
    {"CESTA", "ID_DOKLAD_POLOZKA", "DOKLAD_POLOZKA_UM"},
    {"KOPROLOGIE", "ID_DOKLAD_POLOZKA", "DOKLAD_POLOZKA_UM"},
    {"VAKCINACE_ODCERVENI", "ID_DOKLAD_POLOZKA", "DOKLAD_POLOZKA_UM"},
};

} // namespace

const TIdentity* IdentityOf(const QString& Table) {
    for (const TIdentity& identity : kIdentities)
        if (Table == QLatin1String(identity.table))
            return &identity;
    return nullptr;
}

QString ReferencedTable(const QString& Table, const QString& Column) {
    QString named;
    for (const TReferenceName& name : kReferenceNames)
        if (Column == QLatin1String(name.column) && (!name.table || Table == QLatin1String(name.table)))
            named = QLatin1String(name.names);
    if (named.isEmpty() && Column.startsWith(QLatin1String("ID_")))
        named = Column.mid(3);
    const TIdentity* identity = IdentityOf(named);
    if (!identity)
        return {};
    // A table's own key names the row itself.
    if (named == Table && Column == QLatin1String(identity->key))
        return {};
    return named;
}
