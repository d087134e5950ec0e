#include "KeyTexts.h"
#include "NaturalKeyTable.h"

#include "mergefw/ValueText.h"

// A receivable is the practice's money: it belongs to the partner of its partner's code and the document of
// its document's series and number in its year in the main database, or is left out with a log line.

TMergeStep PohledavkaStep() {
    return {
        .number = 56,
        .caption = "Pohledávka",
        .pass = TPass::Last,
        .groups = gDoklady,
        .tables = {{.table = "POHLEDAVKA",
                    .comparison = {.leaveOut = "ID_POHLEDAVKA,PARTNER,DOKLAD,ID_PARTNER,ID_DOKLAD",
                                   .keepText = "ID_POHLEDAVKA",
                                   .caption = "Pohledávka",
                                   .captions =
                                       "Datum;ZALOZENI_ZAZNAMU|Název;POHLEDAVKA|Cena;CENA|Vyřízeno;VYRIZENO",
                                   .miss = TMiss::New}}},
        .run = &TKombrix::MergePohledavka};
}

void TKombrix::MergePohledavka() {
    // The document as documentKey names it, built alike on both sides; the source row carries it as DOKLAD.
    const QString document = documentKeySql(QStringLiteral("D"));
    MergeTable(naturalKeyRules(
        {.caption = PohledavkaStep().caption,
         .table = QStringLiteral("POHLEDAVKA"),
         // A receivable whose partner or document row the source lacks is read too, to be left out with a
         // log line rather than unseen.
         .sourceSql = QStringLiteral("select PA.PARTNER, %1 as DOKLAD, P.* from POHLEDAVKA P left join "
                                     "PARTNER PA on P.ID_PARTNER=PA.ID_PARTNER left join DOKLAD D on "
                                     "P.ID_DOKLAD=D.ID_DOKLAD")
                          .arg(document) +
                      SourceRowsSql(QStringLiteral("POHLEDAVKA"), TJoin::Where, QStringLiteral("P")),
         .keyField = QStringLiteral("ID_POHLEDAVKA"),
         .journalMap = true,
         .code = QStringLiteral("POHLEDAVKA"),
         .keyColumns = {QStringLiteral("PARTNER"), QStringLiteral("DOKLAD"), QStringLiteral("POHLEDAVKA")},
         .keysSql = QStringLiteral("select %1 as POHLEDAVKA, P.ID_POHLEDAVKA from PARTNER PA, DOKLAD D, "
                                   "POHLEDAVKA P where "
                                   "P.ID_PARTNER=PA.ID_PARTNER and P.ID_DOKLAD=D.ID_DOKLAD")
                        .arg(naturalKeySql(
                            {QStringLiteral("PA.PARTNER"), document, QStringLiteral("P.POHLEDAVKA")})),
         .field =
             [this](TargetField& target, fb::Query& source) {
                 const QString& name = target.name();
                 if (name == QLatin1String("ID_PARTNER"))
                     assignCoded(target, source, Lookup1, QStringLiteral("PARTNER"));
                 else if (name == QLatin1String("ID_DOKLAD"))
                     takeOrSkip(Lookup2, field(source, "DOKLAD"), target.table(), {{"ID_DOKLAD", 1}});
                 else
                     return false;
                 return true;
             },
         .lookups = {{&Lookup1, QStringLiteral("PARTNER"),
                      codesSql(QStringLiteral("PARTNER"), QStringLiteral("ID_PARTNER"))},
                     {&Lookup2, QStringLiteral("DOKLAD"), documentKeysSql(), {}, documentSearch()}},
         .orgUnits = true,
         .compared = true,
         .search = {
             .sql =
                 QStringLiteral(
                     "select P.ID_POHLEDAVKA from POHLEDAVKA P join PARTNER PA on P.ID_PARTNER = "
                     "PA.ID_PARTNER join DOKLAD D on P.ID_DOKLAD = D.ID_DOKLAD where PA.PARTNER = :PARTNER "
                     "and %1 = :DOKLAD and coalesce(P.POHLEDAVKA, '') = :POHLEDAVKA")
                     .arg(document),
             .texts = {QStringLiteral("PARTNER"), QStringLiteral("DOKLAD"), QStringLiteral("POHLEDAVKA")},
             .amongKeyRows = true}}));
}
