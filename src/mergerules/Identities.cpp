#include "Identities.h"

#include <QHash>

namespace {

// References whose column is not ID_ followed by the table they name, in any table; a table's own such
// columns are in its declaration.
struct TReferenceName {
    const char* column;
    const char* names;
};
const TReferenceName kReferenceNames[] = {
    {"ID_UZIVATEL", "UZIVATEL_NEW"},
    {"ID_ZALOZIL", "UZIVATEL_NEW"},
    {"ID_MODIFIKOVAL", "UZIVATEL_NEW"},
    {"ID_VLASTNI_ZASTUPCE", "UZIVATEL_NEW"},
    {"ID_ORG_JEDNOTKA_PRO", "UZIVATEL_NEW"},
    {"ID_ORG_JEDNOTKA_PROVEDL", "UZIVATEL_NEW"},
    {"ID_ZARIZENI_PRO", "ZARIZENI"},
    {"ID_ZARIZENI_PROVEDL", "ZARIZENI"},
    {"ID_ODDELENI_PRO", "ODDELENI"},
    {"ID_ODDELENI_PROVEDL", "ODDELENI"},
    {"ID_PRACOVISTE_PRO", "PRACOVISTE"},
    {"ID_PRACOVISTE_PROVEDL", "PRACOVISTE"},
    {"ID_DRUH", "KATEGORIE_PACIENTA"},
    {"ID_DOKLAD_PREDEK", "DOKLAD"},
    {"ID_SKLAD_CIL", "SKLAD"},
    {"ID_MERNA_JEDNOTKA_SK", "MERNA_JEDNOTKA"},
    {"ID_MERNA_JEDNOTKA_VY", "MERNA_JEDNOTKA"},
    {"ID_SKUPINA", "SKUPINA_OBRAZOVE_DOKUMENTACE"},
};

} // namespace

const TTableDeclaration* IdentityOf(const QString& Table) {
    const TTableDeclaration* declaration = DeclarationOf(Table);
    return declaration && !declaration->identity.key.isEmpty() ? declaration : nullptr;
}

QString ReferencedTable(const QString& Table, const QString& Column) {
    QString named;
    if (const TTableDeclaration* own = DeclarationOf(Table))
        for (const TColumnReference& reference : own->references)
            if (Column == reference.column)
                named = reference.table;
    for (const TReferenceName& name : kReferenceNames)
        if (named.isEmpty() && Column == QLatin1String(name.column))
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
