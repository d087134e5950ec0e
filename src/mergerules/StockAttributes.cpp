#include "KeyTexts.h"
#include "NaturalKeyTable.h"

#include "mergefw/ValueText.h"

// The attributes of stock cards per store, price list and supplier. A row belongs to the stock card of its
// card's code in the main database, or is left out with a log line.

namespace {

// The rows of a stock card table that its step reads, with their card's code.
QString withCardCode(const QString& table, const QString& alias) {
    return QStringLiteral("select VA.VARIANTA, %2.* from %1 %2 left join VARIANTA VA on "
                          "VA.ID_VARIANTA=%2.ID_VARIANTA")
               .arg(table, alias) +
           SourceRowsSql(table, TJoin::Where, alias);
}

// The main row of a stock card table by its card's code and further text columns of its own.
QString byCardCode(const QString& table, const QString& alias, const QStringList& columns) {
    QString sql = QStringLiteral("select %2.ID_%1 from %1 %2 join VARIANTA VA on VA.ID_VARIANTA = "
                                 "%2.ID_VARIANTA where VA.VARIANTA = :VARIANTA")
                      .arg(table, alias);
    for (const QString& column : columns)
        sql += QStringLiteral(" and coalesce(%1.%2, '') = :%2").arg(alias, column);
    return sql;
}

const QString kCards = QStringLiteral("select VARIANTA, ID_VARIANTA from VARIANTA");

} // namespace

// The stock card by its code (Lookup1).
bool TKombrix::stockCardField(TargetField& target, const fb::Query& source) {
    if (target.name() != QLatin1String("ID_VARIANTA"))
        return false;
    takeOrSkip(Lookup1, field(source, "VARIANTA"), target.table(), {{"ID_VARIANTA", 1}});
    return true;
}

// The levels are the main database's own, recalculated from its items.
TMergeStep VariantaSkladStep() {
    return {
        .number = 53,
        .caption = "Skladové atributy",
        .pass = TPass::Last,
        .groups = gKarty,
        .tables = {{.table = "VARIANTA_SKLAD",
                    .comparison = {.leaveOut =
                                       "ID_VARIANTA_SKLAD,VARIANTA,ID_VARIANTA,ID_SKLAD,STAV_CELKEM,DOSTUPNE",
                                   .keepText = "ID_VARIANTA_SKLAD,STAV_CELKEM,DOSTUPNE",
                                   .caption = "Skladové atributy",
                                   .captions = "Varianta;ID_VARIANTA|Sklad;SKLAD|Minimální "
                                               "zásoba;MIN_ZASOBA|Optimální zásoba;OPT_ZASOBA",
                                   .miss = TMiss::New}}},
        .run = &TKombrix::MergeVariantaSklad};
}

void TKombrix::MergeVariantaSklad() {
    MergeTable(naturalKeyRules(
        {.caption = VariantaSkladStep().caption,
         .table = QStringLiteral("VARIANTA_SKLAD"),
         .sourceSql = withCardCode(QStringLiteral("VARIANTA_SKLAD"), QStringLiteral("VAS")),
         .keyField = QStringLiteral("ID_VARIANTA_SKLAD"),
         .journalMap = true,
         .code = QStringLiteral("VARIANTA_SKLAD"),
         .keyColumns = {QStringLiteral("VARIANTA"), QStringLiteral("SKLAD")},
         .keysSql =
             "select " + naturalKeySql({"VA.VARIANTA", "VAS.SKLAD"}) +
             " as VARIANTA_SKLAD from VARIANTA VA, VARIANTA_SKLAD VAS where VA.ID_VARIANTA=VAS.ID_VARIANTA",
         .field =
             [this](TargetField& target, fb::Query& source) {
                 // The store by its name.
                 if (target.name() == QLatin1String("SKLAD")) {
                     takeOrSkip(Lookup2, field(source, "SKLAD"), target.table(),
                                {{"SKLAD", 0}, {"ID_SKLAD", 1}});
                     return true;
                 }
                 return target.name() == QLatin1String("ID_SKLAD") || stockCardField(target, source);
             },
         .lookups = {{&Lookup1, QStringLiteral("VARIANTA"), kCards},
                     {&Lookup2, QStringLiteral("SKLAD"),
                      QStringLiteral("select SKLAD, ID_SKLAD from SKLAD")}},
         .compared = true,
         .search = {.sql = byCardCode(QStringLiteral("VARIANTA_SKLAD"), QStringLiteral("VAS"),
                                      {QStringLiteral("SKLAD")}),
                    .texts = {QStringLiteral("VARIANTA"), QStringLiteral("SKLAD")}},
         .changed = [this](fb::Query&, const QVariant& id) { requestStockRecalc(id); }}));
}

// The levels a changed stock attribute took from the source are the source's: they are recomputed from the
// main database's movements at the end of the pass, for the card and store as the main database knows them.
void TKombrix::requestStockRecalc(const QVariant& stockAttribute) {
    fb::Query& pair = openMainSearch(
        QStringLiteral("select cast(ID_VARIANTA as varchar(10))||'|'||cast(ID_SKLAD as varchar(10)) from "
                       "VARIANTA_SKLAD where ID_VARIANTA_SKLAD = :ID_VARIANTA_SKLAD"),
        {{QStringLiteral("ID_VARIANTA_SKLAD"), stockAttribute}});
    const QVariant card = pair.eof() ? QVariant() : pair.field(0);
    pair.close();
    if (!fb::isNull(card))
        AddStockCardToRecalc(valueText(card));
}

QStringList TKombrix::stockPairsOfItems(const QString& Condition, const TKeyValues& Values) {
    // An item written by hand (-1) belongs to no card.
    fb::Query& pairs = openMainSearch(
        QStringLiteral("select distinct cast(ID_VARIANTA as varchar(10))||'|'||cast(ID_SKLAD as varchar(10)) "
                       "from DOKLAD_POLOZKA_SK where ID_VARIANTA > 0 and (%1)")
            .arg(Condition),
        Values);
    QStringList entries;
    for (; !pairs.eof(); pairs.next())
        if (!fb::isNull(pairs.field(0)))
            entries << pairs.field(0).toString();
    pairs.close();
    return entries;
}

void TKombrix::recalcStockOf(const QStringList& Pairs) {
    for (const QString& pair : Pairs)
        AddStockCardToRecalc(pair);
}

TMergeStep VariantaCenikStep() {
    return {
        .number = 54,
        .caption = "Ceny",
        .pass = TPass::Last,
        .groups = gKarty,
        .tables = {{.table = "VARIANTA_CENIK",
                    .comparison =
                        {.leaveOut = "ID_VARIANTA_CENIK,VARIANTA,ID_VARIANTA,ID_SKLAD,ID_CENIK",
                         .keepText = "ID_VARIANTA_CENIK",
                         .caption = "Ceny",
                         .captions =
                             "Varianta;ID_VARIANTA|Ceník;CENIK|Sklad;SKLAD|Cena;CENA|Cena "
                             "materiálu;REZIE|Rabat;RABAT|Způsob ocenění;ZPUSOB_OCENENI|Tolerance;TOLERANCE",
                         .miss = TMiss::New}}},
        .run = &TKombrix::MergeVariantaCenik};
}

void TKombrix::MergeVariantaCenik() {
    MergeTable(naturalKeyRules(
        {.caption = VariantaCenikStep().caption,
         .table = QStringLiteral("VARIANTA_CENIK"),
         .sourceSql = withCardCode(QStringLiteral("VARIANTA_CENIK"), QStringLiteral("VAC")),
         .keyField = QStringLiteral("ID_VARIANTA_CENIK"),
         .journalMap = true,
         .code = QStringLiteral("VARIANTA_CENIK"),
         .keyColumns = {QStringLiteral("VARIANTA"), QStringLiteral("SKLAD"), QStringLiteral("CENIK")},
         .keysSql =
             "select " + naturalKeySql({"VA.VARIANTA", "VAC.SKLAD", "VAC.CENIK"}) +
             " as VARIANTA_CENIK from VARIANTA VA, VARIANTA_CENIK VAC where VA.ID_VARIANTA=VAC.ID_VARIANTA",
         .field =
             [this](TargetField& target, fb::Query& source) {
                 // Stores and price lists are the same under the same key, whatever their names.
                 const QString& name = target.name();
                 if (name == QLatin1String("ID_SKLAD"))
                     takeOrSkip(Lookup2, field(source, "ID_SKLAD"), target.table(),
                                {{"ID_SKLAD", 0}, {"SKLAD", 1}});
                 else if (name == QLatin1String("ID_CENIK"))
                     takeOrSkip(Lookup3, field(source, "ID_CENIK"), target.table(),
                                {{"ID_CENIK", 0}, {"CENIK", 1}});
                 else
                     return name == QLatin1String("SKLAD") || name == QLatin1String("CENIK") ||
                            stockCardField(target, source);
                 return true;
             },
         .lookups =
             {{&Lookup1, QStringLiteral("VARIANTA"), kCards},
              {&Lookup2, QStringLiteral("ID_SKLAD"), QStringLiteral("select ID_SKLAD, SKLAD from SKLAD")},
              {&Lookup3, QStringLiteral("ID_CENIK"), QStringLiteral("select ID_CENIK, CENIK from CENIK")}},
         .compared = true,
         .search = {
             .sql = byCardCode(QStringLiteral("VARIANTA_CENIK"), QStringLiteral("VAC"),
                               {QStringLiteral("SKLAD"), QStringLiteral("CENIK")}),
             .texts = {QStringLiteral("VARIANTA"), QStringLiteral("SKLAD"), QStringLiteral("CENIK")}}}));
}

TMergeStep VariantaPartnerStep() {
    return {
        .number = 55,
        .caption = "Partnerovy atributy",
        .pass = TPass::Last,
        .groups = gKarty,
        .tables = {{.table = "VARIANTA_PARTNER",
                    .comparison = {.leaveOut = "ID_VARIANTA_PARTNER,VARIANTA,PORADI,ID_VARIANTA,ID_PARTNER",
                                   .keepText = "ID_VARIANTA_PARTNER,PORADI",
                                   .caption = "Partnerovy atributy",
                                   .captions = "Varianta;ID_VARIANTA|Partner;PARTNER|Objenací "
                                               "kód;OBJEDNACI_KOD|Pořadí;PORADI|Aktivní;AKTIVNI|Typ;TYP_KODU",
                                   .miss = TMiss::New}}},
        .run = &TKombrix::MergeVariantaPartner};
}

void TKombrix::MergeVariantaPartner() {
    // Only marked attributes: an unchanged one would overwrite what the main database changed since.
    MergeTable(naturalKeyRules(
        {.caption = VariantaPartnerStep().caption,
         .table = QStringLiteral("VARIANTA_PARTNER"),
         .sourceSql = withCardCode(QStringLiteral("VARIANTA_PARTNER"), QStringLiteral("VAP")),
         .keyField = QStringLiteral("ID_VARIANTA_PARTNER"),
         .journalMap = true,
         .code = QStringLiteral("VARIANTA_PARTNER"),
         .keyColumns = {QStringLiteral("VARIANTA"), QStringLiteral("PARTNER"),
                        QStringLiteral("OBJEDNACI_KOD")},
         .keysSql = "select " + naturalKeySql({"VA.VARIANTA", "VAP.PARTNER", "VAP.OBJEDNACI_KOD"}) +
                    " as VARIANTA_PARTNER from VARIANTA VA, VARIANTA_PARTNER VAP where "
                    "VA.ID_VARIANTA=VAP.ID_VARIANTA",
         .field =
             [this](TargetField& target, fb::Query& source) {
                 // The supplier by its code.
                 if (target.name() == QLatin1String("PARTNER")) {
                     supplierField(target, source);
                     return true;
                 }
                 return target.name() == QLatin1String("ID_PARTNER") || partnerAttributeCard(target, source);
             },
         .lookups = {{&Lookup1, QStringLiteral("VARIANTA"), kCards},
                     {&Lookup2, QStringLiteral("PARTNER"),
                      codesSql(QStringLiteral("PARTNER"), QStringLiteral("ID_PARTNER"),
                               QStringLiteral("PARTNER as KOD"))},
                     {&Lookup3, QStringLiteral("PORADI"),
                      "select " + naturalKeySql({"ID_VARIANTA", "PORADI"}) +
                          " as PORADI from VARIANTA_PARTNER"}},
         .compared = true,
         .search = {.sql = byCardCode(QStringLiteral("VARIANTA_PARTNER"), QStringLiteral("VAP"),
                                      {QStringLiteral("PARTNER"), QStringLiteral("OBJEDNACI_KOD")}),
                    .texts = {QStringLiteral("VARIANTA"), QStringLiteral("PARTNER"),
                              QStringLiteral("OBJEDNACI_KOD")}}}));
}

// The supplier by its code as the main database writes it; one without a code by its key.
void TKombrix::supplierField(TargetField& target, const fb::Query& source) {
    const QVariant supplier =
        codedRow(Lookup2, QStringLiteral("PARTNER"), field(source, "PARTNER"), field(source, "ID_PARTNER"));
    if (supplier.isNull()) {
        TableImport.SkipRecord(true);
        return;
    }
    const bool byCode = valueText(Lookup2.GetValue(1)) == valueText(supplier);
    target.setValue(byCode ? Lookup2.GetValue(2) : QVariant());
    target.table().setField(QStringLiteral("ID_PARTNER"), supplier);
}

// The card of a new supplier attribute by its code. A card has one attribute at each position: one whose
// position the main card has taken already is left out with a log line.
bool TKombrix::partnerAttributeCard(TargetField& target, const fb::Query& source) {
    if (target.name() != QLatin1String("ID_VARIANTA"))
        return false;
    if (takeOrSkip(Lookup1, field(source, "VARIANTA"), target.table(), {{"ID_VARIANTA", 1}}) &&
        Lookup3.Find(naturalKey({valueText(target.value()), valueText(field(source, "PORADI"))})))
        TableImport.SkipRecord(true);
    return true;
}
