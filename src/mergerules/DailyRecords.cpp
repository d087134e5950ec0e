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

// The daily records the source marked, with the code of their patient, the series, number and day of their
// document and
// the creation day of their case. A record whose patient, document or case row is missing is still read:
// the patient rule leaves it out with a log line, an unknown document or case does not keep it out.
const QString kDailyRecords = QStringLiteral(
    "select DZ.*, PAC.PACIENT, D.DOKLAD, D.TYP_DOKLADU, D.DATUM_DOKLADU, P.ZALOZENI_ZAZNAMU as DATUM_PRIPADU "
    "from DENNI_ZAZNAM DZ left join "
    "PACIENT PAC on DZ.ID_PACIENT=PAC.ID_PACIENT left join DOKLAD D on DZ.ID_DOKLAD=D.ID_DOKLAD left join "
    "PRIPAD P on DZ.ID_PRIPAD=P.ID_PRIPAD where (DZ.ST is not NULL)");

// The rows of a table under daily records, each with the code of its daily record's patient in the
// source.
QString withRecordPatient(const QString& table, const QString& condition) {
    return QStringLiteral("select R.*, PAC.PACIENT from %1 R left join DENNI_ZAZNAM DZ on R.ID_DENNI_ZAZNAM "
                          "= DZ.ID_DENNI_ZAZNAM left join PACIENT PAC on DZ.ID_PACIENT = PAC.ID_PACIENT")
               .arg(table) +
           condition;
}

} // namespace

// --- daily records ----------------------------------------------------------------------------------------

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
        {.caption = QStringLiteral("Denní záznam"),
         .table = QStringLiteral("DENNI_ZAZNAM"),
         .sourceSql = kDailyRecords,
         .keyField = kRecordKey,
         .journalMap = true,
         // A record of the same patient, day and time is the same record.
         .code = QStringLiteral("DENNI_ZAZNAM"),
         .keysSql =
             QStringLiteral("select %1 as DENNI_ZAZNAM, DZ.ID_DENNI_ZAZNAM, PAC.PACIENT from DENNI_ZAZNAM DZ "
                            "join PACIENT PAC on DZ.ID_PACIENT=PAC.ID_PACIENT")
                 .arg(naturalKeySql({QStringLiteral("PAC.PACIENT"), dayTextSql(QStringLiteral("DZ.DATUM")),
                                     QStringLiteral("cast(DZ.CAS as char(13))")})),
         .follows = {QStringLiteral("DENNI_ZAZNAM"), kRecordKey},
         .keySearch = searchByText(QStringLiteral("PACIENT"), 0),
         .sourceKey =
             [](const fb::Query& source) {
                 return naturalKey({valueText(field(source, "PACIENT")), dayText(field(source, "DATUM")),
                                    timeText(field(source, "CAS"))});
             },
         .field = std::bind_front(&TKombrix::dailyRecordField, this),
         .lookups =
             {
                 {&Lookup1, QStringLiteral("PACIENT"),
                  QStringLiteral("select PACIENT, ID_PACIENT, ID_TABLE_STATUS from PACIENT")},
                 {&Lookup2,
                  QStringLiteral("PRIPAD"),
                  "select " + naturalKeySql({"PAC.PACIENT", "P.PRIPAD", dayTextSql("P.ZALOZENI_ZAZNAMU")}) +
                      " as PRIPAD, P.ID_PRIPAD, PAC.PACIENT from PRIPAD P, PACIENT PAC where "
                      "P.ID_PACIENT=PAC.ID_PACIENT",
                  {},
                  searchByText(QStringLiteral("PACIENT"), 0)},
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
    const QVariant code = field(source, "PACIENT");
    if (fb::isNull(code) || !Lookup1.Find(valueText(code)))
        return std::nullopt;
    return Lookup1.GetValue(1);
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
    if (!Lookup2.Find(
            naturalKey({valueText(field(source, "PACIENT")), name, dayText(field(source, "DATUM_PRIPADU"))})))
        return std::nullopt;
    return Lookup2.GetValue(1);
}

// A new record without a known case goes to the patient's current case, or to none (-1) when the patient
// has none.
QVariant TKombrix::dailyRecordCaseOrFallback(const fb::Query& source) {
    if (const auto known = dailyRecordCase(source))
        return *known;
    if (dailyRecordPatient(source)) {
        const QVariant current = Lookup1.GetValue(2);
        if (!fb::isNull(current))
            return current;
    }
    return -1;
}

void TKombrix::dailyRecordExisting(fb::Query& source) {
    const QVariant time = field(source, "CAS");
    TKeyValues search = {{QStringLiteral("PACIENT"), field(source, "PACIENT")},
                         {QStringLiteral("DATUM"), field(source, "DATUM")}};
    if (!fb::isNull(time))
        search.append({QStringLiteral("CAS"), timeText(time)});
    const QVariant id = lowestMainKey(
        QStringLiteral("select DZ.ID_DENNI_ZAZNAM from DENNI_ZAZNAM DZ join PACIENT PAC on DZ.ID_PACIENT = "
                       "PAC.ID_PACIENT where PAC.PACIENT = :PACIENT and DZ.DATUM = :DATUM and ") +
            (fb::isNull(time) ? QStringLiteral("DZ.CAS is null")
                              : QStringLiteral("cast(DZ.CAS as char(13)) = :CAS")),
        search);
    // Its patient, document and case are written as the main database knows them, as for every updated row.
    resolveExistingRow(source, comparisonOf("DENNI_ZAZNAM"), {{kRecordKey, id}});
}

// --- records under a daily record -----------------------------------------------------------------------

// The main daily record of a source record's daily record: the one this run inserted for it, or the one
// with the same key when that belongs to the same patient (both databases share the records they had
// when the practice's computers last got the merged database). With its day.
struct TKombrix::TDailyParent {
    QVariant id;
    QVariant day;
};

// What one table under the daily records says; everything else is the same for all of them.
struct TKombrix::TDailySubRecord {
    QString caption;
    QString table;
    QString sourceSql;
    // The table's own key, issued from GEN_ + table and noted for the journal; none for the tables keyed
    // by their daily record.
    QString keyField{};
    // The main database's natural keys.
    QString keyColumn;
    QString keysSql;
    // The source row's natural key, given the main key of its daily record.
    QString (*key)(const QVariant& parent, const fb::Query& source) = nullptr;
    // Compares a row the main database has; without it such a row is left out with a log line.
    std::function<void(fb::Query& source, const QVariant& parent)> existing{};
    // A new row is taken only under a daily record dated after this day; none: under any.
    QDate parentsAfter{};
    // ID_PACIENT is re-pointed by the patient's code.
    bool patient = false;
    bool orgUnits = false;
};

void TKombrix::MergeDenniZaznamHodnota() {
    MergeTable(dailySubRecordRules(
        {.caption = QStringLiteral("Trias"),
         .table = QStringLiteral("DENNI_ZAZNAM_HODNOTA"),
         .sourceSql = withRecordPatient(QStringLiteral("DENNI_ZAZNAM_HODNOTA"),
                                        QStringLiteral(" where R.ST is not NULL")),
         .keyField = QStringLiteral("ID_DENNI_ZAZNAM_HODNOTA"),
         .keyColumn = QStringLiteral("DENNI_ZAZNAM_HODNOTA"),
         .keysSql = "select " + naturalKeySql({"ID_DENNI_ZAZNAM", "cast(CAS as char(13))"}) +
                    " as DENNI_ZAZNAM_HODNOTA from DENNI_ZAZNAM_HODNOTA",
         .key =
             [](const QVariant& parent, const fb::Query& source) {
                 return naturalKey({valueText(parent), timeText(field(source, "CAS"))});
             },
         .orgUnits = true}));
}

void TKombrix::MergeDenniZaznamRecept() {
    MergeTable(dailySubRecordRules(
        {.caption = QStringLiteral("Vydané recepty"),
         .table = QStringLiteral("DENNI_ZAZNAM_RECEPT"),
         .sourceSql = withRecordPatient(QStringLiteral("DENNI_ZAZNAM_RECEPT"),
                                        QStringLiteral(" where R.ST is not NULL")),
         .keyField = QStringLiteral("ID_DENNI_ZAZNAM_RECEPT"),
         .keyColumn = QStringLiteral("DENNI_ZAZNAM_RECEPT"),
         .keysSql = "select " + naturalKeySql({"ID_DENNI_ZAZNAM", "PORADOVE_CISLO"}) +
                    " as DENNI_ZAZNAM_RECEPT from DENNI_ZAZNAM_RECEPT",
         .key =
             [](const QVariant& parent, const fb::Query& source) {
                 return naturalKey({valueText(parent), valueText(field(source, "PORADOVE_CISLO"))});
             },
         .orgUnits = true}));
}

void TKombrix::MergeDenniZaznamOftalmo() {
    mergeExtension(QStringLiteral("Denní záznam oftalmologický"), QStringLiteral("DENNI_ZAZNAM_OFTALMO"),
                   QStringLiteral("ID_OFTALMO"));
}

void TKombrix::MergeDenniZaznamOrtoped() {
    mergeExtension(QStringLiteral("Denní záznam ortopedický"), QStringLiteral("DENNI_ZAZNAM_ORTOPED"),
                   QStringLiteral("ID_ORTOPED"));
}

void TKombrix::MergeDenniZaznamStomato() {
    mergeExtension(QStringLiteral("Denní záznam stomatologický."), QStringLiteral("DENNI_ZAZNAM_STOMATO"),
                   QStringLiteral("ID_STOMATO"));
}

void TKombrix::MergeDenniZaznamMekkeTkane() {
    mergeExtension(QStringLiteral("Denní záznam mměkké tkáně"), QStringLiteral("DENNI_ZAZNAM_MEKKE_TKANE"),
                   QStringLiteral("ID_MEKKE_TKANE"));
}

// An extension of a daily record: one row per record, keyed by it, naming the record's patient.
void TKombrix::mergeExtension(const QString& stepCaption, const QString& table, const QString& keyColumn) {
    MergeTable(dailySubRecordRules(
        {.caption = stepCaption,
         .table = table,
         .sourceSql =
             QStringLiteral("select PAC.PACIENT, DZO.* from %1 DZO, PACIENT PAC where (DZO.ST IS NOT NULL) "
                            "AND (DZO.ID_PACIENT=PAC.ID_PACIENT)")
                 .arg(table),
         .keyColumn = keyColumn,
         .keysSql = QStringLiteral("select %1 as %2 from %3 DZO join PACIENT PAC on DZO.ID_PACIENT = "
                                   "PAC.ID_PACIENT")
                        .arg(naturalKeySql({"DZO.ID_DENNI_ZAZNAM", "PAC.PACIENT"}), keyColumn, table),
         .key =
             [](const QVariant& parent, const fb::Query& source) {
                 return naturalKey({valueText(parent), valueText(field(source, "PACIENT"))});
             },
         .existing = [this, table](fb::Query& source,
                                   const QVariant& parent) { extensionExisting(source, parent, table); },
         .parentsAfter = cutOffDate(),
         .patient = true}));
}

void TKombrix::extensionExisting(fb::Query& source, const QVariant& parent, const QString& table) {
    const QVariant id = lowestMainKey(
        QStringLiteral("select E.ID_DENNI_ZAZNAM from %1 E join PACIENT PAC on E.ID_PACIENT = PAC.ID_PACIENT "
                       "where PAC.PACIENT = :PACIENT and E.ID_DENNI_ZAZNAM = :ID_DENNI_ZAZNAM")
            .arg(table),
        {{QStringLiteral("PACIENT"), field(source, "PACIENT")}, {kRecordKey, parent}});
    // The main row was found by its patient's code, so it names its patient by the main key already.
    resolveExistingRow(source, comparisonOf(table), {{kRecordKey, id}});
}

void TKombrix::MergeDzsZub() {
    // Only marked findings: an unchanged one would overwrite what the main database changed since.
    MergeTable(dailySubRecordRules(
        {.caption = QStringLiteral("Denní záznam zuby"),
         .table = QStringLiteral("DZS_ZUB"),
         .sourceSql = withRecordPatient(QStringLiteral("DZS_ZUB"), QStringLiteral(" where R.ST is not NULL")),
         .keyColumn = QStringLiteral("ID_DZS_ZUB"),
         .keysSql = "select " + naturalKeySql({"ID_DENNI_ZAZNAM", "ID_ZUB"}) + " as ID_DZS_ZUB from DZS_ZUB",
         .key =
             [](const QVariant& parent, const fb::Query& source) {
                 return naturalKey({valueText(parent), valueText(field(source, "ID_ZUB"))});
             },
         .existing = [this](fb::Query& source, const QVariant& parent) { toothExisting(source, parent); },
         .parentsAfter = cutOffDate()}));
}

void TKombrix::toothExisting(fb::Query& source, const QVariant& parent) {
    resolveExistingRow(source, comparisonOf("DZS_ZUB"),
                       {{kRecordKey, parent}, {"ID_ZUB", field(source, "ID_ZUB")}});
}

TTableRules TKombrix::dailySubRecordRules(const TDailySubRecord& sub) {
    TTableRules rules;
    rules.caption = sub.caption;
    rules.table = sub.table;
    rules.lookups = {
        {&KeyList, sub.keyColumn, sub.keysSql},
        {&Lookup1, QStringLiteral("ID"),
         mergedRowsSql(QStringLiteral("DENNI_ZAZNAM"), QStringLiteral("ID_DENNI_ZAZNAM, DATUM"))},
        {&Lookup2, QStringLiteral("DENNI_ZAZNAM"),
         "select " + naturalKeySql({"DZ.ID_DENNI_ZAZNAM", "PAC.PACIENT"}) +
             " as DENNI_ZAZNAM, DZ.ID_DENNI_ZAZNAM, DZ.DATUM from DENNI_ZAZNAM DZ join PACIENT PAC on "
             "DZ.ID_PACIENT = PAC.ID_PACIENT"},
    };
    if (sub.patient)
        rules.lookups.append(
            {&Lookup3, QStringLiteral("PACIENT"), QStringLiteral("select PACIENT, ID_PACIENT from PACIENT")});
    rules.sourceSql = sub.sourceSql;
    rules.onField = [this, sub](TargetField& target, fb::Query& source, bool& handled) {
        dailySubRecordField(sub, target, source, handled);
    };
    if (!sub.keyField.isEmpty()) {
        rules.generator = QStringLiteral("GEN_") + sub.table;
        rules.keyField = sub.keyField;
        rules.journalMap = true;
    }
    return rules;
}

void TKombrix::dailySubRecordField(const TDailySubRecord& sub, TargetField& target, fb::Query& source,
                                   bool& handled) {
    const QString& name = target.name();
    handled = true;
    const bool parentField = name == kRecordKey;
    if (parentField || name == sub.keyField) {
        // A row whose daily record the main database lacks has nothing to hang under.
        const std::optional<TDailyParent> parent = dailyRecordParent(source);
        if (!parent) {
            TableImport.SkipRecord(true);
            return;
        }
        // The row is recognised on its own key, or, without one, on its daily record.
        if (name == (sub.keyField.isEmpty() ? kRecordKey : sub.keyField)) {
            if (KeyList.Find(sub.key(parent->id, source))) {
                if (sub.existing)
                    sub.existing(source, parent->id);
                else
                    TableImport.SkipRecord(true);
                return;
            }
            if (sub.parentsAfter.isValid() &&
                (fb::isNull(parent->day) || parent->day.toDate() <= sub.parentsAfter)) {
                TableImport.SkipRecord(true);
                return;
            }
        }
        if (parentField)
            target.setValue(parent->id);
        return;
    }
    if (sub.patient && name == QLatin1String("ID_PACIENT")) {
        const QVariant code = field(source, "PACIENT");
        if (!fb::isNull(code) && Lookup3.Find(valueText(code)))
            target.setValue(Lookup3.GetValue(1));
        else
            TableImport.SkipRecord(true);
        return;
    }
    handled = sub.orgUnits && repointOrgUnit(target, source);
}

std::optional<TKombrix::TDailyParent> TKombrix::dailyRecordParent(const fb::Query& source) {
    const QVariant own = source.field(kRecordKey);
    if (fb::isNull(own))
        return std::nullopt;
    if (Lookup1.Find(valueText(own)))
        return TDailyParent{Lookup1.GetValue(1), Lookup1.GetValue(2)};
    // The same key in the main database is the same record only while it is the same patient's: a record
    // the source added since may have been given a key the main database uses for another one.
    const QVariant patient = field(source, "PACIENT");
    if (!fb::isNull(patient) && Lookup2.Find(naturalKey({valueText(own), valueText(patient)})))
        return TDailyParent{Lookup2.GetValue(1), Lookup2.GetValue(2)};
    return std::nullopt;
}
