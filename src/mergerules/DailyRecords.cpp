#include "DocumentRules.h"
#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

// The daily records are the practice's medical history. A record, and everything that hangs under it,
// either ends up with the patient, case and document it has in the source, as the main database knows
// them, or is left out with a log line; it is never attached to a main record that only happens to have
// the same key.

namespace {

const QString kRecordKey = QStringLiteral("ID_DENNI_ZAZNAM");

// The daily records the step reads, with the code of their patient, the series, number and day of their
// document and the creation day of their case. A record whose patient, document or case row is missing is
// still read: the patient rule leaves it out with a log line, an unknown document or case does not keep it
// out.
QString dailyRecordsSql() {
    return QStringLiteral("select DZ.*, PAC.PACIENT, D.DOKLAD, D.TYP_DOKLADU, D.DATUM_DOKLADU, "
                          "P.ZALOZENI_ZAZNAMU as DATUM_PRIPADU "
                          "from DENNI_ZAZNAM DZ left join "
                          "PACIENT PAC on DZ.ID_PACIENT=PAC.ID_PACIENT left join DOKLAD D on "
                          "DZ.ID_DOKLAD=D.ID_DOKLAD left join "
                          "PRIPAD P on DZ.ID_PRIPAD=P.ID_PRIPAD") +
           SourceRowsSql("DENNI_ZAZNAM", TJoin::Where, "DZ");
}

// The rows of a table under daily records, each with its daily record's patient in the source.
QString withRecordPatient(const QString& table) {
    return QStringLiteral("select R.*, %1 from %2 R").arg(TDailyRecordRows::patientColumns(), table) +
           TDailyRecordRows::patientJoins(QStringLiteral("R")) +
           SourceRowsSql(table, TJoin::Where, QStringLiteral("R"));
}

} // namespace

// --- daily records ----------------------------------------------------------------------------------------

TMergeStep DenniZaznamStep() {
    return {.number = 41,
            .caption = "Denní záznam",
            .pass = TPass::Every,
            .groups = gZaklad,
            .tables =
                {{.table = "DENNI_ZAZNAM",
                  .range = TStRange::DocumentsOrNone,
                  .identity = {.key = "ID_DENNI_ZAZNAM", .columns = {"ID_PACIENT", "DATUM", "CAS"}},
                  .comparison =
                      {.leaveOut = "ID_DENNI_ZAZNAM,PACIENT,DOKLAD,TYP_DOKLADU,DATUM_DOKLADU,DATUM_PRIPADU",
                       .keepText = "ID_DENNI_ZAZNAM",
                       .caption = "Denní záznam",
                       .captions =
                           "Datum;DATUM|Případ;PRIPAD|Diagnóza;DIAGNOZA|Název diagnózy;DIAGNOZA_NAZEV|Popis "
                           "diagnózy;DIAGNOZA_POPIS|Hodnocení;HODNOCENI",
                       // Patients' codes named another patient's record of that day and time (two
                       // animals without a code): the record is one of its own.
                       .miss = TMiss::New}}},
            .run = &TKombrix::MergeDenniZaznam};
}

void TKombrix::MergeDenniZaznam() {
    // A pass takes the records of its documents. The last one takes every record still marked: besides its
    // own documents' and those without a document, also those of documents outside every pass's range, which
    // no pass would take otherwise. The earlier passes have cleared the marks of theirs. Without passes each
    // batch is a run of its own, whose lookups read the main database afresh and so see the records the
    // batches before inserted.
    const TTableRules rules = dailyRecordRules();
    mergeInRanges(rules, rules.sourceSql,
                  {.table = "DENNI_ZAZNAM",
                   .keyColumn = "ID_DENNI_ZAZNAM",
                   .batchKey = "DZ.ID_DENNI_ZAZNAM",
                   .documentKey = "DZ.ID_DOKLAD",
                   .restInLastPass = true});
}

TTableRules TKombrix::dailyRecordRules() {
    TTableRules rules = naturalKeyRules(
        {.caption = DenniZaznamStep().caption,
         .table = QStringLiteral("DENNI_ZAZNAM"),
         .sourceSql = dailyRecordsSql(),
         .keyField = kRecordKey,
         .journalMap = true,
         // A record of the same patient, day and time is the same record: the patient as its own step knew
         // it, by its main key, so that the empty code of an animal without one tells no record.
         .code = QStringLiteral("DENNI_ZAZNAM"),
         .keysSql = QStringLiteral("select %1 as DENNI_ZAZNAM, ID_DENNI_ZAZNAM, ID_PACIENT from DENNI_ZAZNAM")
                        .arg(naturalKeySql({QStringLiteral("ID_PACIENT"), dayTextSql(QStringLiteral("DATUM")),
                                            QStringLiteral("cast(CAS as char(13))")})),
         .follows = {QStringLiteral("DENNI_ZAZNAM"), kRecordKey},
         .keySearch = searchByNumber(QStringLiteral("ID_PACIENT"), 0),
         .sourceKey =
             [this](const fb::Query& source) {
                 return naturalKey({valueText(dailyRecordPatient(source).value_or(QVariant())),
                                    dayText(field(source, "DATUM")), timeText(field(source, "CAS"))});
             },
         .field = std::bind_front(&TKombrix::dailyRecordField, this),
         .lookups =
             {
                 {&Lookup1, QStringLiteral("PACIENT"),
                  codesSql(QStringLiteral("PACIENT"), QStringLiteral("ID_PACIENT"),
                           QStringLiteral("ID_TABLE_STATUS"))},
                 {&Lookup2,
                  QStringLiteral("PRIPAD"),
                  "select " + naturalKeySql({"ID_PACIENT", "PRIPAD", dayTextSql("ZALOZENI_ZAZNAMU")}) +
                      " as PRIPAD, ID_PRIPAD, ID_PACIENT from PRIPAD",
                  {},
                  searchByNumber(QStringLiteral("ID_PACIENT"), 0)},
                 {&Lookup3, QStringLiteral("DOKLAD"), documentKeysSql(), {}, documentSearch()},
             },
         .orgUnits = true,
         .onKnown = [this](fb::Query& source) { dailyRecordExisting(source); }});
    rules.fieldMap = {QStringLiteral("ID=ID_DENNI_ZAZNAM")};
    return rules;
}

// The patient, document and case of a new record; its text as the doctor wrote it.
bool TKombrix::dailyRecordField(TargetField& target, fb::Query& source) {
    const QString& name = target.name();
    if (name == QLatin1String("ID_PACIENT")) {
        if (const auto patient = dailyRecordPatient(source))
            target.setValue(*patient);
        else
            TableImport.SkipRecord(true);
    } else if (name == QLatin1String("ID_DOKLAD")) {
        target.setValue(dailyRecordDocument(source).value_or(QVariant()));
    } else if (name == QLatin1String("ID_PRIPAD")) {
        target.setValue(dailyRecordCaseOrFallback(source));
    } else if (name == QLatin1String("DEKURS")) {
        // The text of the record is the doctor's, blanks and line ends included.
        target.setValue(field(source, "DEKURS"));
    } else {
        return false;
    }
    return true;
}

std::optional<QVariant> TKombrix::dailyRecordPatient(const fb::Query& source) {
    const QVariant patient =
        codedRow(Lookup1, QStringLiteral("PACIENT"), field(source, "PACIENT"), field(source, "ID_PACIENT"));
    if (patient.isNull())
        return std::nullopt;
    return patient;
}

// The document by its series, number and year; a record the source marks as not billed stays so. Empty when
// the main database does not know the document.
std::optional<QVariant> TKombrix::dailyRecordDocument(const fb::Query& source) {
    if (!fb::isNull(field(source, "DOKLAD")) &&
        Lookup3.Find(documentKey(field(source, "TYP_DOKLADU"), field(source, "DOKLAD"),
                                 field(source, "DATUM_DOKLADU"))))
        return Lookup3.GetValue(1);
    const QVariant own = field(source, "ID_DOKLAD");
    if (!fb::isNull(own) && own.toLongLong() == -1)
        return QVariant(-1);
    return std::nullopt;
}

// The case of the record's patient with the record's case name (unfiled visits without one) and the
// case's creation day; empty when the main database has no such case.
std::optional<QVariant> TKombrix::dailyRecordCase(const fb::Query& source) {
    QString name = valueText(field(source, "PRIPAD"));
    if (name.isEmpty())
        name = QStringLiteral("Nezařazené návštěvy");
    const auto patient = dailyRecordPatient(source);
    if (!patient ||
        !Lookup2.Find(naturalKey({valueText(*patient), name, dayText(field(source, "DATUM_PRIPADU"))})))
        return std::nullopt;
    return Lookup2.GetValue(1);
}

// A new record without a known case goes to the patient's current case, or to none (-1) when the patient
// has none.
QVariant TKombrix::dailyRecordCaseOrFallback(const fb::Query& source) {
    if (const auto known = dailyRecordCase(source))
        return *known;
    if (const auto patient = dailyRecordPatient(source)) {
        // A patient found by its code has its current case in the list; one without a code is read, and the
        // list may then have found no patient at all.
        QVariant current;
        if (!Lookup1.RowsOfKey().isEmpty() && valueText(Lookup1.GetValue(1)) == valueText(*patient)) {
            current = Lookup1.GetValue(2);
        } else {
            fb::Query& main =
                openMainSearch(QStringLiteral("select ID_TABLE_STATUS from PACIENT where ID_PACIENT = :ID"),
                               {{"ID", *patient}});
            current = main.eof() ? QVariant() : main.field(0);
            main.close();
        }
        if (!fb::isNull(current))
            return current;
    }
    return -1;
}

// The record of the patient as the merge found it, not of any patient of that code: an animal without a code
// shares its empty code with others.
void TKombrix::dailyRecordExisting(fb::Query& source) {
    const QVariant time = field(source, "CAS");
    TKeyValues search = {{QStringLiteral("PACIENT"), dailyRecordPatient(source).value_or(QVariant())},
                         {QStringLiteral("DATUM"), field(source, "DATUM")}};
    if (!fb::isNull(time))
        search.append({QStringLiteral("CAS"), timeText(time)});
    const QVariant id =
        lowestMainKey(QStringLiteral("select DZ.ID_DENNI_ZAZNAM from DENNI_ZAZNAM DZ where DZ.ID_PACIENT = "
                                     ":PACIENT and DZ.DATUM = :DATUM and ") +
                          (fb::isNull(time) ? QStringLiteral("DZ.CAS is null")
                                            : QStringLiteral("cast(DZ.CAS as char(13)) = :CAS")),
                      search);
    // Its patient, document and case are written as the main database knows them, as for every updated row.
    resolveExistingRow(source, comparisonOf("DENNI_ZAZNAM"), {{kRecordKey, id}});
    if (id.isNull())
        return;
    // Whether or not the main record took the source's values, the rows the source wrote under its record
    // belong under the main one, and the run took the main record for this source record alone.
    noteOriginalId(QStringLiteral("DENNI_ZAZNAM"), kRecordKey, source.field(kRecordKey), id);
    TableImport.NoteTakenFor(QStringLiteral("DENNI_ZAZNAM"), id, source.field(kRecordKey));
}

// --- records under a daily record -----------------------------------------------------------------------

namespace {

// A record the source added since may have been given a key the main database uses for another one: the
// same key names the same record only with the same patient, as the patient's step knew it (by its main
// key: the empty code of an animal without one tells no patient).
QString recordOfPatient(TKombrix& merge, const TCodeRef& ref, const fb::Query& source) {
    const QVariant own = source.field(kRecordKey);
    if (fb::isNull(own))
        return {};
    const QVariant patient = merge.codedRow(*ref.keyRows, QStringLiteral("PACIENT"), field(source, "PACIENT"),
                                            field(source, "ID_PACIENT"));
    if (patient.isNull())
        return {};
    return naturalKey({valueText(own), valueText(patient)});
}

} // namespace

// The main daily record of a source record's daily record: the one this run inserted or took for it, or the
// one with the same key when that belongs to the same patient (both databases share the records they had
// when the practice's computers last got the merged database). Each with its day.
TDailyRecordRows::TDailyRecordRows(int firstList)
    : merged{firstList, "ID", mergedRowsSql("DENNI_ZAZNAM", "ID_DENNI_ZAZNAM, DATUM")},
      ofPatients{firstList + 1, "DENNI_ZAZNAM",
                 "select " + naturalKeySql({"ID_DENNI_ZAZNAM", "ID_PACIENT"}) +
                     " as DENNI_ZAZNAM, ID_DENNI_ZAZNAM, DATUM from DENNI_ZAZNAM",
                 searchByNumber("ID_DENNI_ZAZNAM", 0)},
      patients{firstList + 2, "PACIENT", codesSql("PACIENT", "ID_PACIENT")} {}

TCodeRef TDailyRecordRows::reference(bool parent) const {
    return {.field = "ID_DENNI_ZAZNAM",
            .rows = &ofPatients,
            .name = nullptr,
            .key = recordOfPatient,
            .keyRows = &patients,
            .merged = &merged,
            .parent = parent};
}

QString TDailyRecordRows::patientColumns() {
    return QStringLiteral("DZ.ID_PACIENT, PAC.PACIENT");
}

QString TDailyRecordRows::patientJoins(const QString& alias) {
    return QStringLiteral(" left join DENNI_ZAZNAM DZ on %1.ID_DENNI_ZAZNAM = DZ.ID_DENNI_ZAZNAM left join "
                          "PACIENT PAC on DZ.ID_PACIENT = PAC.ID_PACIENT")
        .arg(alias);
}

namespace {

const TDailyRecordRows kRecordRows{1};
const TCodeRef kDailyRecord = kRecordRows.reference(true);
const TCodeRef kPatient{"ID_PACIENT", &kRecordRows.patients, "PACIENT"};

} // namespace

// The record merged in this run, else the main one of the same key under the same patient, else the one of
// its patient, day and time that the record step took it for (both computers wrote it since the last
// completion), as every updated row's reference is mapped.
QVariant TKombrix::mainDailyRecord(const fb::Query& source, const TCodeRef& record) {
    if (const QVariant found = findReferenced(source, record); !found.isNull())
        return found;
    const QList<qint64> same = MainRowsOf(QStringLiteral("DENNI_ZAZNAM"), field(source, "ID_DENNI_ZAZNAM"));
    return same.isEmpty() ? QVariant() : QVariant(same.first());
}

// The rows under the main daily records the source rows can name: the record of the source's key, or one this
// run inserted or took for the source record of that key. A key list of the rows under every record would
// grow with the practice's history, not with the rows its computer changed.
TUnderParents TKombrix::underSourceRecords() {
    return {.column = kRecordKey,
            .table = QStringLiteral("DENNI_ZAZNAM"),
            .key = kRecordKey,
            .also = mergedRowsCondition(),
            .keys = sourceValues(kRecordKey)};
}

TMergeStep DenniZaznamHodnotaStep() {
    return {.number = 43,
            .caption = "Trias",
            .pass = TPass::Last,
            .groups = gExPacient,
            .tables = {{.table = "DENNI_ZAZNAM_HODNOTA"}},
            .run = &TKombrix::MergeDenniZaznamHodnota};
}

void TKombrix::MergeDenniZaznamHodnota() {
    MergeTable(
        naturalKeyRules({.caption = DenniZaznamHodnotaStep().caption,
                         .table = QStringLiteral("DENNI_ZAZNAM_HODNOTA"),
                         .sourceSql = withRecordPatient(QStringLiteral("DENNI_ZAZNAM_HODNOTA")),
                         .keyField = QStringLiteral("ID_DENNI_ZAZNAM_HODNOTA"),
                         .journalMap = true,
                         .code = QStringLiteral("DENNI_ZAZNAM_HODNOTA"),
                         .keysSql = "select " + naturalKeySql({"ID_DENNI_ZAZNAM", "cast(CAS as char(13))"}) +
                                    " as DENNI_ZAZNAM_HODNOTA, ID_DENNI_ZAZNAM from DENNI_ZAZNAM_HODNOTA",
                         .keysUnder = underSourceRecords(),
                         .sourceKey = [](const fb::Query& source) { return timeText(field(source, "CAS")); },
                         .references = {kDailyRecord},
                         .orgUnits = true}));
}

TMergeStep DenniZaznamReceptStep() {
    return {.number = 44,
            .caption = "Vydané recepty",
            .pass = TPass::Last,
            .groups = gExPacient,
            .tables = {{.table = "DENNI_ZAZNAM_RECEPT"}},
            .run = &TKombrix::MergeDenniZaznamRecept};
}

void TKombrix::MergeDenniZaznamRecept() {
    MergeTable(
        naturalKeyRules({.caption = DenniZaznamReceptStep().caption,
                         .table = QStringLiteral("DENNI_ZAZNAM_RECEPT"),
                         .sourceSql = withRecordPatient(QStringLiteral("DENNI_ZAZNAM_RECEPT")),
                         .keyField = QStringLiteral("ID_DENNI_ZAZNAM_RECEPT"),
                         .journalMap = true,
                         .code = QStringLiteral("DENNI_ZAZNAM_RECEPT"),
                         .keyColumns = {QStringLiteral("PORADOVE_CISLO")},
                         .keysSql = "select " + naturalKeySql({"ID_DENNI_ZAZNAM", "PORADOVE_CISLO"}) +
                                    " as DENNI_ZAZNAM_RECEPT, ID_DENNI_ZAZNAM from DENNI_ZAZNAM_RECEPT",
                         .keysUnder = underSourceRecords(),
                         .references = {kDailyRecord},
                         .orgUnits = true}));
}

TMergeStep DenniZaznamOftalmoStep() {
    return {.number = 45,
            .caption = "Denní záznam oftalmologický",
            .pass = TPass::Last,
            .groups = gZaklad,
            .tables = {{.table = "DENNI_ZAZNAM_OFTALMO",
                        .comparison = {.leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
                                       .keepText = "ID_DENNI_ZAZNAM,PACIENT",
                                       .caption = "Denní záznam oftalmologický",
                                       .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"}}},
            .run = &TKombrix::MergeDenniZaznamOftalmo};
}

void TKombrix::MergeDenniZaznamOftalmo() {
    mergeExtension(DenniZaznamOftalmoStep().caption, QStringLiteral("DENNI_ZAZNAM_OFTALMO"),
                   QStringLiteral("ID_OFTALMO"));
}

// The orthopaedic record exists only in databases from this version on.
TMergeStep DenniZaznamOrtopedStep() {
    return {.number = 46,
            .caption = "Denní záznam ortopedický",
            .pass = TPass::Last,
            .groups = gZaklad,
            .minVersion = 200625,
            .tables = {{.table = "DENNI_ZAZNAM_ORTOPED",
                        .comparison = {.leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
                                       .keepText = "ID_DENNI_ZAZNAM,PACIENT",
                                       .caption = "Denní záznam ortopedický",
                                       .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"}}},
            .run = &TKombrix::MergeDenniZaznamOrtoped};
}

void TKombrix::MergeDenniZaznamOrtoped() {
    mergeExtension(DenniZaznamOrtopedStep().caption, QStringLiteral("DENNI_ZAZNAM_ORTOPED"),
                   QStringLiteral("ID_ORTOPED"));
}

TMergeStep DenniZaznamStomatoStep() {
    return {.number = 47,
            .caption = "Denní záznam stomatologický.",
            .pass = TPass::Last,
            .groups = gZaklad,
            .tables = {{.table = "DENNI_ZAZNAM_STOMATO",
                        .comparison = {.leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
                                       .keepText = "ID_DENNI_ZAZNAM,PACIENT",
                                       .caption = "Denní záznam stomatologický",
                                       .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"}}},
            .run = &TKombrix::MergeDenniZaznamStomato};
}

void TKombrix::MergeDenniZaznamStomato() {
    mergeExtension(DenniZaznamStomatoStep().caption, QStringLiteral("DENNI_ZAZNAM_STOMATO"),
                   QStringLiteral("ID_STOMATO"));
}

TMergeStep DenniZaznamMekkeTkaneStep() {
    return {.number = 48,
            .caption = "Denní záznam mměkké tkáně",
            .pass = TPass::Last,
            .groups = gZaklad,
            .tables = {{.table = "DENNI_ZAZNAM_MEKKE_TKANE",
                        .comparison = {.leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
                                       .keepText = "ID_DENNI_ZAZNAM,PACIENT",
                                       .caption = "Denní záznam měkké tkáně",
                                       .captions = "Id záznamu;ID_DENNI_ZAZNAM|Id pacienta;ID_PACIENT"}}},
            .run = &TKombrix::MergeDenniZaznamMekkeTkane};
}

void TKombrix::MergeDenniZaznamMekkeTkane() {
    mergeExtension(DenniZaznamMekkeTkaneStep().caption, QStringLiteral("DENNI_ZAZNAM_MEKKE_TKANE"),
                   QStringLiteral("ID_MEKKE_TKANE"));
}

// An extension of a daily record: one row per record, keyed by it, naming the record's patient. A known
// one is its record's main row, which names its patient by the main key already.
void TKombrix::mergeExtension(const QString& stepCaption, const QString& table, const QString& keyColumn) {
    MergeTable(naturalKeyRules(
        {.caption = stepCaption,
         .table = table,
         .sourceSql =
             QStringLiteral(
                 "select PAC.PACIENT, DZO.* from %1 DZO, PACIENT PAC where (DZO.ID_PACIENT=PAC.ID_PACIENT)")
                 .arg(table) +
             SourceRowsSql(table, TJoin::And, QStringLiteral("DZO")),
         .code = keyColumn,
         .keyColumns = {QStringLiteral("PACIENT")},
         .keysSql = QStringLiteral("select %1 as %2 from %3 DZO join PACIENT PAC on DZO.ID_PACIENT = "
                                   "PAC.ID_PACIENT")
                        .arg(naturalKeySql({"DZO.ID_DENNI_ZAZNAM", "PAC.PACIENT"}), keyColumn, table),
         .references = {kDailyRecord, kPatient},
         .compared = true}));
}

TMergeStep DzsZubStep() {
    return {.number = 49,
            .caption = "Denní záznam zuby",
            .pass = TPass::Last,
            .groups = gZaklad,
            .tables = {{.table = "DZS_ZUB",
                        .comparison =
                            {.leaveOut = "ID_DENNI_ZAZNAM,PACIENT,ID_PACIENT",
                             .keepText = "ID_DENNI_ZAZNAM",
                             .caption = "Denní záznam zuby",
                             .captions =
                                 "Id záznamu;ID_DENNI_ZAZNAM|Id zub;ID_ZUB|Nález;HODNOTA|Zákork;HODNOTA1"}}},
            .run = &TKombrix::MergeDzsZub};
}

void TKombrix::MergeDzsZub() {
    // Only marked findings: an unchanged one would overwrite what the main database changed since.
    MergeTable(naturalKeyRules({.caption = DzsZubStep().caption,
                                .table = QStringLiteral("DZS_ZUB"),
                                .sourceSql = withRecordPatient(QStringLiteral("DZS_ZUB")),
                                .code = QStringLiteral("ID_DZS_ZUB"),
                                .keyColumns = {QStringLiteral("ID_ZUB")},
                                .keysSql = "select " + naturalKeySql({"ID_DENNI_ZAZNAM", "ID_ZUB"}) +
                                           " as ID_DZS_ZUB, ID_DENNI_ZAZNAM from DZS_ZUB",
                                .keysUnder = underSourceRecords(),
                                .references = {kDailyRecord},
                                .compared = true,
                                .compareBy = QStringLiteral("ID_ZUB")}));
}
