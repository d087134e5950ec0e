#include "NaturalKeyTable.h"

// Imaging documentation: the groups it is filed under, and the patients' images.

namespace {

// An image of patient PAC is its patient's code, name, upper-cased file type and creation day.
const QString kImageKey = naturalKeySql(
    {"PAC.PACIENT", "O.NAZEV", "upper(O.TYP_SOUBORU)", "datetostr(O.ZALOZENI_ZAZNAMU, '%d.%m.%Y')"});

QString imageKey(const fb::Query& source) {
    return naturalKey({valueText(field(source, "PACIENT")), valueText(field(source, "NAZEV")),
                       valueText(field(source, "TYP_SOUBORU")).toUpper(),
                       dayText(field(source, "ZALOZENI_ZAZNAMU"))});
}

// A group is its name with its type.
const QStringList kGroupKey = {"NAZEV", "TYP"};

} // namespace

TMergeStep SkupinaObrazoveDokumentaceStep() {
    return {.number = 59,
            .caption = "Skupina obrazové dokumentace",
            .pass = TPass::Last,
            .groups = gExPacient,
            .tables = {{.table = "SKUPINA_OBRAZOVE_DOKUMENTACE",
                        .reads = TSourceRows::All,
                        .identity = {.key = "ID_SKUPINA", .columns = {"NAZEV", "TYP"}}}},
            .run = &TKombrix::MergeSkupinaObrazoveDokumentace};
}

void TKombrix::MergeSkupinaObrazoveDokumentace() {
    MergeTable(
        naturalKeyRules({.caption = SkupinaObrazoveDokumentaceStep().caption,
                         .table = "SKUPINA_OBRAZOVE_DOKUMENTACE",
                         .sourceSql = "select * from SKUPINA_OBRAZOVE_DOKUMENTACE" +
                                      SourceRowsSql("SKUPINA_OBRAZOVE_DOKUMENTACE"),
                         .keyField = "ID_SKUPINA",
                         .generator = "GEN_SKUPINA_OBR_DOK",
                         .code = "SKUPINA_OBRAZOVE_DOKUMENTACE",
                         .keyColumns = kGroupKey,
                         .keysSql = "select " + naturalKeySql(kGroupKey) +
                                    " as SKUPINA_OBRAZOVE_DOKUMENTACE from SKUPINA_OBRAZOVE_DOKUMENTACE",
                         .onKnown = dropSilently()}));
}

TMergeStep ObrazovaDokumentaceStep() {
    return {
        .number = 60,
        .caption = "Obrazová dokumentace",
        .pass = TPass::Last,
        .groups = gExPacient,
        .tables = {{.table = "OBRAZOVA_DOKUMENTACE",
                    .comparison = {.leaveOut =
                                       "PACIENT,SKUPINA,ID_OBRAZOVA_DOKUMENTACE,ID_PACIENT,TYP_ZAZNAMU",
                                   .keepText = "ID_OBRAZOVA_DOKUMENTACE,PACIENT,SKUPINA",
                                   .caption = "Obrazová dokumentace",
                                   .captions = "Název;NAZEV|Datum;DATUM|Typ "
                                               "souboru;TYP_SOUBORU|Založení;ZALOZENI_ZAZNAMU|Popis;POPIS|"
                                               "Modifikace;POSLEDNI_MODIFIKACE",
                                   .miss = TMiss::New}}},
        .run = &TKombrix::MergeObrazovaDokumentace};
}

void TKombrix::MergeObrazovaDokumentace() {
    MergeTable(naturalKeyRules(
        {.caption = ObrazovaDokumentaceStep().caption,
         .table = "OBRAZOVA_DOKUMENTACE",
         .sourceSql =
             "select PAC.PACIENT, SOD.NAZEV as SKUPINA, O.* from OBRAZOVA_DOKUMENTACE O join PACIENT PAC on "
             "O.ID_PACIENT=PAC.ID_PACIENT join SKUPINA_OBRAZOVE_DOKUMENTACE SOD on O.ID_SKUPINA = "
             "SOD.ID_SKUPINA" +
             SourceRowsSql("OBRAZOVA_DOKUMENTACE", TJoin::Where, "O"),
         .keyField = "ID_OBRAZOVA_DOKUMENTACE",
         .journalMap = true,
         .code = "OBRAZOVA_DOKUMENTACE",
         .keysSql = "select " + kImageKey +
                    " as OBRAZOVA_DOKUMENTACE, O.ID_OBRAZOVA_DOKUMENTACE from OBRAZOVA_DOKUMENTACE O, "
                    "PACIENT PAC where "
                    "O.ID_PACIENT=PAC.ID_PACIENT",
         .sourceKey = imageKey,
         .field = [this](TargetField& target, fb::Query& source) { return imageField(target, source); },
         .lookups = {patientsByCode(*this),
                     {&Lookup2, "NAZEV", "select NAZEV, ID_SKUPINA, TYP from SKUPINA_OBRAZOVE_DOKUMENTACE"}},
         .orgUnits = true,
         .onKnown = [this](fb::Query& source) { imageExisting(source); }}));
}

void TKombrix::imageExisting(fb::Query& source) {
    // The key keeps only the day of the image's creation: the image is the one created at that very
    // moment. The images have no index on their patient, so the key's images are tried by their keys.
    TKeyValues search = {{"PACIENT", field(source, "PACIENT")},
                         {"NAZEV", valueText(field(source, "NAZEV"))},
                         {"TYP_SOUBORU", valueText(field(source, "TYP_SOUBORU")).toUpper()}};
    const QString created =
        sameValue("O.ZALOZENI_ZAZNAMU", "ZALOZENI_ZAZNAMU", field(source, "ZALOZENI_ZAZNAMU"), search);
    const QVariant id = firstFoundAmong(
        KeyList.RowsOfKey(),
        "select O.ID_OBRAZOVA_DOKUMENTACE from OBRAZOVA_DOKUMENTACE O join PACIENT PAC on "
        "O.ID_PACIENT=PAC.ID_PACIENT where PAC.PACIENT = :PACIENT and snvl(O.NAZEV, '') = :NAZEV and "
        "snvl(upper(O.TYP_SOUBORU), '') = :TYP_SOUBORU and " +
            created,
        search);
    // The image was found by its patient's code; it goes to the group the source files it under, as the
    // main database knows that group. Its kind stays the main one's.
    resolveExistingRow(source, comparisonOf("OBRAZOVA_DOKUMENTACE"), {{"ID_OBRAZOVA_DOKUMENTACE", id}});
}

bool TKombrix::imageField(TargetField& target, const fb::Query& source) {
    const QString& name = target.name();
    if (name == QLatin1String("ID_PACIENT")) {
        assignPatient(target, source, Lookup1);
        return true;
    }
    if (name == QLatin1String("ID_SKUPINA")) {
        // A group the main database does not know keeps the source's key and gives no type.
        const QVariant group = field(source, "SKUPINA");
        if (fb::isNull(group) || !Lookup2.Find(valueText(group)))
            return false;
        target.setValue(Lookup2.GetValue(1));
        target.table().setField(QStringLiteral("TYP_ZAZNAMU"), Lookup2.GetValue(2));
        return true;
    }
    if (name == QLatin1String("ID_ZALOZIL") || name == QLatin1String("ID_MODIFIKOVAL"))
        return repointUser(target, source);
    // The kind is written with the group.
    return name == QLatin1String("TYP_ZAZNAMU");
}
