#include "DocumentRules.h"
#include "NaturalKeyTable.h"

// Sales receipts: the practice's over-the-counter sales, with the partner, store and price list as the
// main database knows them, whether a receipt is new or one the main database has.

namespace {

// The partner code and name of a receipt whose partner the main database does not know.
const QString kUnknownPartner = QStringLiteral("\u2026");

} // namespace

TMergeStep ProdejkaStep() {
    return {
        .number = 62,
        .caption = "Prodejka",
        .pass = TPass::Last,
        .groups = gKarty,
        .tables = {{.table = "PRODEJKA",
                    .comparison =
                        {.leaveOut = "ID_PRODEJKA",
                         .keepText = "ID_PRODEJKA",
                         .caption = "Prodejka",
                         .captions =
                             "Prodejka;PRODEJKA|Forma úhrady;FORMA_UHRADY|Partner;PARTNER_NAZEV|Vlastní "
                             "zástupce;VLASTNI_ZASTUPCE|Založení "
                             "záznamu;ZALOZENI_ZAZNAMU|Ceník;CENIK|Sklad;SKLAD|Zaplaceno;ZAPLACENO|Cena;CENA",
                         .miss = TMiss::New}}},
        .run = &TKombrix::MergeProdejka};
}

void TKombrix::MergeProdejka() {
    const QVector<TMainReference> references = receiptReferences();
    MergeTable(naturalKeyRules(
        {.caption = ProdejkaStep().caption,
         .table = "PRODEJKA",
         .sourceSql = "select * from PRODEJKA" + SourceRowsSql("PRODEJKA"),
         .keyField = "ID_PRODEJKA",
         .journalMap = true,
         .code = "PRODEJKA",
         .keysSql = "select snvl(PRODEJKA, '') as PRODEJKA from PRODEJKA",
         .sourceKey = [](const fb::Query& source) { return valueText(field(source, "PRODEJKA")); },
         .field =
             [this, references](TargetField& target, fb::Query& source) {
                 return resolveReference(references, target, source) || receiptUser(target, source);
             },
         .lookups = {{&Lookup1, "PARTNER", kPartnersSql},
                     {&Lookup2, "SKLAD", "select SKLAD, ID_SKLAD from SKLAD"},
                     {&Lookup3, "CENIK", "select CENIK, ID_CENIK from CENIK"},
                     {&Lookup4,
                      "PRODEJKA",
                      "select trim(snvl(PRODEJKA, '')) as PRODEJKA, ID_PRODEJKA from PRODEJKA",
                      {"PRODEJKA", "ID_PRODEJKA"}}},
         .orgUnits = true,
         .onKnown = [this, references](fb::Query& source) { receiptExisting(source, references); }}));
}

QVector<TKombrix::TMainReference> TKombrix::receiptReferences() {
    return {
        {"ID_PARTNER",
         {"PARTNER", "PARTNER_NAZEV", "ULICE", "PSC", "OBEC"},
         [this](const fb::Query& source) { return receiptPartner(source); }},
        codeReference(Lookup2, "SKLAD", "ID_SKLAD"),
        codeReference(Lookup3, "CENIK", "ID_CENIK"),
    };
}

// The partner with its name and address as the main database has them; a partner the main database does
// not know is none (-1) with an ellipsis for its code and name.
TKombrix::TKeyValues TKombrix::receiptPartner(const fb::Query& source) {
    TKeyValues partner = documentPartner(source);
    if (partner.first().second.toLongLong() != -1)
        return partner;
    return {{"ID_PARTNER", -1},    {"PARTNER", kUnknownPartner}, {"PARTNER_NAZEV", kUnknownPartner},
            {"ULICE", QVariant()}, {"PSC", QVariant()},          {"OBEC", QVariant()}};
}

void TKombrix::receiptExisting(fb::Query& source, const QVector<TMainReference>& references) {
    const QVariant created = field(source, "ZALOZENI_ZAZNAMU");
    TKeyValues search;
    const QString sql =
        "select ID_PRODEJKA from PRODEJKA where " +
        sameValue("PRODEJKA", "PRODEJKA", field(source, "PRODEJKA"), search) + " and " +
        sameValue("cast(ZALOZENI_ZAZNAMU as date)", "DEN",
                  fb::isNull(created) ? QVariant() : QVariant(created.toDateTime().date()), search);
    // The receipts have no index but their key. Every receipt of the number, blanks aside, is in a list
    // read once (the step's key list holds only the recent ones), and each is tried by its key.
    const bool numbered = Lookup4.Find(trimmedAsTheDatabase(valueText(field(source, "PRODEJKA"))));
    const QVariant mainKey = numbered ? firstFoundAmong(Lookup4.RowsOfKey(), sql, search) : QVariant();
    resolveExistingRow(source, comparisonOf("PRODEJKA"), {{"ID_PRODEJKA", mainKey}},
                       mainValues(references, source));
}

bool TKombrix::receiptUser(TargetField& target, const fb::Query& source) {
    const QString& name = target.name();
    if (name == QLatin1String("ID_ZALOZIL") || name == QLatin1String("ID_MODIFIKOVAL") ||
        name == QLatin1String("ID_VLASTNI_ZASTUPCE"))
        return repointUser(target, source);
    return false;
}
