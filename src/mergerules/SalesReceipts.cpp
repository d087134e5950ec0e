#include "NaturalKeyTable.h"

// Sales receipts: the practice's over-the-counter sales, with the partner, store and price list as the
// main database knows them.

namespace {

// The partner code and name of a receipt whose partner the main database does not know.
const QString kUnknownPartner = QStringLiteral("\u2026");

// The partner copy columns, in the order the partner lookup gives them from column 0.
const char* const kPartnerColumns[] = {"PARTNER", "ID_PARTNER", "PARTNER_NAZEV", "ULICE", "PSC", "OBEC"};

// A code column and its key column, set from the main row of the code or else from the source; the store
// and the price list, looked up in this order in the lookups after the partners'.
struct TCodeColumn {
    const char* code;
    const char* key;
};
const TCodeColumn kCodeColumns[] = {{"SKLAD", "ID_SKLAD"}, {"CENIK", "ID_CENIK"}};

bool written(const QString& name) {
    for (const char* column : kPartnerColumns)
        if (name == QLatin1String(column))
            return true;
    for (const TCodeColumn& column : kCodeColumns)
        if (name == QLatin1String(column.key))
            return true;
    return false;
}

} // namespace

void TKombrix::MergeProdejka() {
    MergeTable(naturalKeyRules(
        {.caption = "Prodejka",
         .table = "PRODEJKA",
         .sourceSql = "select * from PRODEJKA where ST is not NULL",
         .keyField = "ID_PRODEJKA",
         .journalMap = true,
         .code = "PRODEJKA",
         .keysSql = "select snvl(PRODEJKA, '') as PRODEJKA from PRODEJKA",
         .sourceKey = [](const fb::Query& source) { return valueText(field(source, "PRODEJKA")); },
         .field = [this](TargetField& target, fb::Query& source) { return receiptField(target, source); },
         .lookups = {{&Lookup1, "PARTNER",
                      "select PARTNER, ID_PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC from PARTNER"},
                     {&Lookup2, "SKLAD", "select SKLAD, ID_SKLAD from SKLAD"},
                     {&Lookup3, "CENIK", "select CENIK, ID_CENIK from CENIK"},
                     {&Lookup4,
                      "PRODEJKA",
                      "select trim(snvl(PRODEJKA, '')) as PRODEJKA, ID_PRODEJKA from PRODEJKA",
                      {"PRODEJKA", "ID_PRODEJKA"}}},
         .orgUnits = true,
         .onKnown = [this](fb::Query& source) { receiptExisting(source); }}));
}

void TKombrix::receiptExisting(fb::Query& source) {
    const QVariant created = field(source, "ZALOZENI_ZAZNAMU");
    TKeyValues search;
    const QString sql =
        "select ID_PRODEJKA from PRODEJKA where " +
        sameValue("PRODEJKA", "PRODEJKA", field(source, "PRODEJKA"), search) + " and " +
        sameValue("cast(ZALOZENI_ZAZNAMU as date)", "DEN",
                  fb::isNull(created) ? QVariant() : QVariant(created.toDateTime().date()), search);
    // A partner the main database does not know is named as a new receipt names it.
    TKeyValues unknownPartner;
    const QString code = valueText(field(source, "PARTNER"));
    if (code.isEmpty() || !Lookup1.Find(code))
        unknownPartner = {{"PARTNER", kUnknownPartner}, {"PARTNER_NAZEV", kUnknownPartner}};
    // The source's keys of the partner, store and price list are its own: the main receipt keeps those
    // the main database gives it.
    // The receipts have no index but their key. Every receipt of the number, blanks aside, is in a list
    // read once (the step's key list holds only the recent ones), and each is tried by its key.
    const bool numbered = Lookup4.Find(trimmedAsTheDatabase(valueText(field(source, "PRODEJKA"))));
    const QVariant mainKey = numbered ? firstFoundAmong(Lookup4.RowsOfKey(), sql, search) : QVariant();
    resolveExistingRow(source, comparisonOf("PRODEJKA"), {{"ID_PRODEJKA", mainKey}}, unknownPartner);
}

bool TKombrix::receiptField(TargetField& target, const fb::Query& source) {
    const QString& name = target.name();
    if (name == QLatin1String("ID_PARTNER")) {
        assignReceiptPartner(target, source);
        return true;
    }
    TLookupList* const codeLists[] = {&Lookup2, &Lookup3};
    for (int i = 0; i < int(std::size(kCodeColumns)); ++i) {
        const TCodeColumn& column = kCodeColumns[i];
        if (name != QLatin1String(column.code))
            continue;
        TLookupList& codes = *codeLists[i];
        const QVariant code = field(source, column.code);
        const bool known = !fb::isNull(code) && codes.Find(valueText(code));
        target.setValue(known ? codes.GetValue(0) : code);
        target.table().setField(QLatin1String(column.key),
                                known ? codes.GetValue(1) : source.field(QLatin1String(column.key)));
        return true;
    }
    if (written(name))
        return true;
    if (name == QLatin1String("ID_ZALOZIL") || name == QLatin1String("ID_MODIFIKOVAL") ||
        name == QLatin1String("ID_VLASTNI_ZASTUPCE"))
        return repointUser(target, source);
    return false;
}

// The partner and its copy columns from the main partner of the code; a partner the main database does
// not know is none (-1) with an ellipsis for its code and name.
void TKombrix::assignReceiptPartner(TargetField& target, const fb::Query& source) {
    fb::Table& receipt = target.table();
    const QString code = valueText(field(source, "PARTNER"));
    if (!code.isEmpty() && Lookup1.Find(code)) {
        for (int i = 0; i < int(std::size(kPartnerColumns)); ++i)
            receipt.setField(QLatin1String(kPartnerColumns[i]), Lookup1.GetValue(i));
        return;
    }
    target.setValue(-1);
    receipt.setField(QStringLiteral("PARTNER"), kUnknownPartner);
    receipt.setField(QStringLiteral("PARTNER_NAZEV"), kUnknownPartner);
}
