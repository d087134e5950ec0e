#include "Identities.h"

#include <QHash>

namespace {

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

const TTableDeclaration* IdentityOf(const QString& Table) {
    const TTableDeclaration* declaration = DeclarationOf(Table);
    return declaration && !declaration->identity.key.isEmpty() ? declaration : nullptr;
}

QString ReferencedTable(const QString& Table, const QString& Column) {
    QString named;
    for (const TReferenceName& name : kReferenceNames)
        if (Column == QLatin1String(name.column) && (!name.table || Table == QLatin1String(name.table)))
            named = QLatin1String(name.names);
    if (named.isEmpty() && Column.startsWith(QLatin1String("ID_")))
        named = Column.mid(3);
    const TTableDeclaration* identity = IdentityOf(named);
    if (!identity)
        return {};
    // A table's own key names the row itself.
    if (named == Table && Column == identity->identity.key)
        return {};
    return named;
}
