#include "NaturalKeyTable.h"

// Laboratory results: a header per examination of a patient, with its result lines. A line follows its
// header to the main key the header has there and is recognised only among that header's lines, so that
// two examinations of a day with the same name never share their results.

namespace {

// The key of an examination's header LVH of patient PAC: patient code, name, day and time.
const QString kHeaderKey =
    naturalKeySql({"PAC.PACIENT", "LVH.NAZEV", dayTextSql("LVH.DATUM"), "cast(LVH.CAS as char(13))"});

// The main headers by their keys, named LABVH, with their own keys, the lowest first.
const QString kHeaders = "select " + kHeaderKey +
                         " as LABVH, LVH.ID_LABVH from LABVH LVH, PACIENT PAC where LVH.ID_PACIENT = "
                         "PAC.ID_PACIENT order by LVH.ID_LABVH";

QString headerKey(const fb::Query& source) {
    return naturalKey({valueText(field(source, "PACIENT")), valueText(field(source, "NAZEV")),
                       dayText(field(source, "DATUM")), timeText(field(source, "CAS"))});
}

// A line is its header's main key with its code.
QString lineKey(const QVariant& header, const fb::Query& source) {
    return naturalKey({valueText(header), valueText(field(source, "KOD"))});
}

} // namespace

TMergeStep LabvhStep() {
    return {.number = 57,
            .caption = "Laboratorní výsledky",
            .pass = TPass::Last,
            .groups = gExPacient,
            .tables = {{.table = "LABVH",
                        .comparison = {.leaveOut = "ID_LABVH,PACIENT,ID_PACIENT",
                                       .keepText = "ID",
                                       .caption = "Laboratorní žádanky",
                                       .captions = "Datum;Datum|Název;Nazev|Zkratka;Zkr",
                                       .miss = TMiss::New}},
                       {.table = "LABVD",
                        .comparison = {.leaveOut = "ID_LABVD,PACIENT,NAZEV,DATUM,CAS",
                                       .keepText = "ID_LABVD,ID_LABVH",
                                       .caption = "Položky laboratorní žádanky",
                                       .captions = "Kód;Kod|Výsledek;Vysl",
                                       .miss = TMiss::New}}},
            .run = &TKombrix::MergeLabvh};
}

void TKombrix::MergeLabvh() {
    MergeTable(labHeaderRules());
    MergeTable(labLineRules());
}

TTableRules TKombrix::labHeaderRules() {
    return naturalKeyRules(
        {.caption = LabvhStep().caption,
         .table = "LABVH",
         .sourceSql =
             "select PAC.PACIENT, LVH.* from PACIENT PAC, LABVH LVH where PAC.ID_PACIENT=LVH.ID_PACIENT" +
             SourceRowsSql("LABVH", TJoin::And, "LVH"),
         .keyField = "ID_LABVH",
         .code = "LABVH",
         .keysSql = kHeaders,
         .sourceKey = headerKey,
         .field =
             [this](TargetField& target, fb::Query& source) {
                 if (target.name() != QLatin1String("ID_PACIENT"))
                     return false;
                 assignPatient(target, source, Lookup1);
                 return true;
             },
         .lookups = {patientsByCode(*this)},
         // The header was found by its patient's code: it stays the main patient's.
         .compared = true});
}

TTableRules TKombrix::labLineRules() {
    return naturalKeyRules(
        {.caption = "Položky laboratorních výsledků",
         .table = "LABVD",
         // The header's name, day and time travel with each line.
         .sourceSql = "select PAC.PACIENT, LVH.NAZEV, LVH.DATUM as DATUM, LVH.CAS, LVD.* from LABVH LVH, "
                      "LABVD LVD, PACIENT PAC where LVD.ID_LABVH=LVH.ID_LABVH and "
                      "LVH.ID_PACIENT=PAC.ID_PACIENT" +
                      SourceRowsSql("LABVD", TJoin::And, "LVD"),
         .keyField = "ID_LABVD",
         .code = "LABVD",
         .keysSql = "select " + naturalKeySql({"ID_LABVH", "KOD"}) +
                    " as LABVD, ID_LABVD from LABVD order by ID_LABVD",
         .sourceKey = [this](const fb::Query& source) { return lineKey(*labLineHeader(source), source); },
         .field = std::bind_front(&TKombrix::labLineField, this),
         .lookups = {{&Lookup1, "LABVH", kHeaders}},
         // The header's columns are the source select's, not the line's.
         .compared = true});
}

std::optional<QVariant> TKombrix::labLineHeader(const fb::Query& source) {
    if (!Lookup1.Find(headerKey(source)))
        return std::nullopt;
    return Lookup1.GetValue(1);
}

// A line whose header the main database lacks has nothing to belong to; it is recognised only among its
// header's lines.
bool TKombrix::labLineField(TargetField& target, fb::Query& source) {
    const bool keyField = target.name() == QLatin1String("ID_LABVD");
    if (!keyField && target.name() != QLatin1String("ID_LABVH"))
        return false;
    const std::optional<QVariant> header = labLineHeader(source);
    if (!header)
        TableImport.SkipRecord(true);
    else if (!keyField)
        target.setValue(*header);
    return !header || !keyField;
}
