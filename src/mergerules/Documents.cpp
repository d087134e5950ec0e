#include "DocumentRules.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

#include <QDate>
#include <QScopeGuard>

// The document headers, and what their items share with them: the reading in batches or pass ranges, the
// cut-off of recognised documents and the references a document takes in the main database.

namespace {

QVariant field(const fb::Query& source, const char* name) {
    return source.field(QLatin1String(name));
}

QString between(const QString& key, int lower, int upper) {
    return QStringLiteral(" and (%1 between %2 and %3)").arg(key).arg(lower).arg(upper);
}

} // namespace

QString documentCutOff() {
    return cutOffDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString recentDocuments(const QString& CutOff, const QString& Alias, bool Where) {
    const QString column = Alias.isEmpty() ? QStringLiteral("DATUM_DOKLADU") : Alias + ".DATUM_DOKLADU";
    return QStringLiteral(" %1 %2 > '%3'").arg(Where ? "WHERE" : "AND", column, CutOff);
}

QVariant written(const QVariant& Value) {
    return Value.typeId() == QMetaType::QString ? QVariant(trimBlanks(Value.toString())) : Value;
}

QString keyText(const QVariant& Value) {
    return trimBlanks(valueText(Value));
}

// --- reading in batches or pass ranges ---------------------------------------------------------------------

void TKombrix::mergeInRanges(TTableRules Rules, const QString& SourceSql, const TReading& Reading) {
    if (dm_.CyclesPlanned) {
        Rules.sourceSql = SourceSql;
        // The passes split the marked documents only; what belongs to none of them is left to the last.
        if (!(Reading.restInLastPass && dm_.LastCycle))
            Rules.sourceSql += between(Reading.documentKey, dm_.CycleLowerId(), dm_.CycleUpperId());
        MergeTable(Rules);
        return;
    }
    // Without a commit interval there are no batches: the table is read whole.
    if (Reading.batchKey.isEmpty() || dm_.BatchSize <= 0) {
        Rules.sourceSql = SourceSql;
        MergeTable(Rules);
        return;
    }
    const int batches = dm_.BeginBatches(Reading.table, true);
    const auto reset = qScopeGuard([this] { dm_.ResetBatches(); });
    for (int batch = 1; batch <= batches; ++batch) {
        int lower = 0, upper = 0;
        dm_.NextBatch(Reading.keyColumn, batch, lower, upper);
        Rules.sourceSql = SourceSql + between(Reading.batchKey, lower, upper);
        MergeTable(Rules);
        Rules.caption.clear(); // the further batches continue the step
    }
}

// --- references --------------------------------------------------------------------------------------------

bool TKombrix::resolveReference(const QVector<TMainReference>& References, TargetField& Field,
                                const fb::Query& Source) {
    for (const TMainReference& reference : References) {
        if (Field.name() == reference.trigger) {
            for (const auto& [name, value] : reference.resolve(Source))
                Field.table().setField(name, value);
            return true;
        }
        if (reference.fills.contains(Field.name()))
            return true;
    }
    return false;
}

QList<qint64> TKombrix::mainKeys(const QString& Sql, const TKeyValues& Values) {
    fb::Query& search = dm_.IBQueryDSearch;
    if (!search.transaction().active())
        search.transaction().start();
    search.setSql(Sql);
    search.prepare();
    for (const auto& [name, value] : Values)
        search.setParam(name, value);
    search.open();
    QList<qint64> keys;
    for (; !search.eof(); search.next())
        keys << search.field(0).toLongLong();
    search.close();
    return keys;
}

void TKombrix::resolveExistingDocument(const QString& Table, const QString& KeyField, qint64 Key,
                                       fb::Query& Source, const QVector<TMainReference>& References,
                                       const QString& LeaveOut, const QString& Caption,
                                       const QString& Captions) {
    // The keys among the references; their texts are the source's, or what the user typed.
    TKeyValues keys;
    for (const TMainReference& reference : References)
        for (const auto& [name, value] : reference.resolve(Source))
            if (name.startsWith(QLatin1String("ID_")))
                keys << qMakePair(name, value);
    QStringList leaveOut{LeaveOut};
    for (const auto& key : keys)
        leaveOut << key.first;
    OpenMainRecord(Table, Source, {{KeyField, Key}}, orgUnitRepoints(Source),
                   leaveOut.join(QLatin1Char(',')));
    const TConflictResult result = ResolveConflict(Source, IBDataSetDSearch, KeyField, Caption, Captions);
    if (result == TConflictResult::Changed && !keys.isEmpty())
        writeMainKeys(Table, KeyField, Key, keys);
    applyConflictResult(result);
}

void TKombrix::writeMainKeys(const QString& Table, const QString& KeyField, qint64 Key,
                             const TKeyValues& Values) {
    QStringList assignments;
    for (const auto& value : Values)
        assignments << value.first + QStringLiteral(" = :") + value.first;
    fb::Query& update = dm_.IBQueryDSearch;
    update.setSql(QStringLiteral("update %1 set %2 where %3 = :MAIN_ROW")
                      .arg(Table, assignments.join(QStringLiteral(", ")), KeyField));
    update.prepare();
    for (const auto& [name, value] : Values)
        update.setParam(name, value);
    update.setParam(QStringLiteral("MAIN_ROW"), Key);
    update.execute();
}

// --- documents ---------------------------------------------------------------------------------------------

void TKombrix::MergeDoklad() {
    const QString cutOff = documentCutOff();
    TTableRules rules;
    rules.caption = QStringLiteral("Doklad");
    rules.table = QStringLiteral("DOKLAD");
    rules.fieldMap = {QStringLiteral("ID=ID_DOKLAD")};
    rules.lookups = {
        {&KeyList, "DOKLAD",
         "select snvl(TYP_DOKLADU, '')||snvl(DOKLAD, '') as DOKLAD from DOKLAD" +
             recentDocuments(cutOff, {}, true)},
        {&Lookup1, "PARTNER", "select PARTNER, ID_PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC from PARTNER"},
        {&Lookup2, "SKLAD", "select SKLAD, ID_SKLAD from SKLAD"},
        {&Lookup3, "CENIK", "select CENIK, ID_CENIK from CENIK"},
    };
    const QVector<TMainReference> references = documentReferences();
    rules.onField = [this, references, cutOff](TargetField& target, fb::Query& source, bool& handled) {
        handled = true;
        if (target.name() == QLatin1String("ID_DOKLAD")) {
            if (KeyList.Find(keyText(field(source, "TYP_DOKLADU")) + keyText(field(source, "DOKLAD"))))
                documentExisting(source, references, cutOff);
            return;
        }
        handled = resolveReference(references, target, source) || repointOrgUnit(target, source);
    };
    rules.generator = QStringLiteral("GEN_DOKLAD");
    rules.keyField = QStringLiteral("ID_DOKLAD");
    rules.journalMap = true;
    mergeInRanges(rules, QStringLiteral("select * from DOKLAD where (ST is not NULL)"),
                  {.table = "DOKLAD",
                   .keyColumn = "ID_DOKLAD",
                   .batchKey = "ID_DOKLAD",
                   .documentKey = "ID_DOKLAD",
                   .restInLastPass = false});
}

QVector<TKombrix::TMainReference> TKombrix::documentReferences() {
    // A store or price list the main database knows by its name; otherwise the source's own.
    const auto named = [](TLookupList& list, const char* name, const char* key) {
        return [&list, name, key](const fb::Query& source) -> TKeyValues {
            if (list.Find(keyText(field(source, name))))
                return {{name, list.GetValue(0)}, {key, list.GetValue(1)}};
            return {{name, written(field(source, name))}, {key, field(source, key)}};
        };
    };
    return {
        {"ID_PARTNER",
         {"PARTNER", "PARTNER_NAZEV", "ULICE", "PSC", "OBEC"},
         [this](const fb::Query& source) { return documentPartner(source); }},
        {"ID_PREDEK", {}, [this](const fb::Query& source) { return documentPredecessor(source); }},
        {"SKLAD", {"ID_SKLAD"}, named(Lookup2, "SKLAD", "ID_SKLAD")},
        {"CENIK", {"ID_CENIK"}, named(Lookup3, "CENIK", "ID_CENIK")},
    };
}

// The client with its name and address as the main database has them; without a known code the document
// names nobody and keeps the source's name and address.
TKombrix::TKeyValues TKombrix::documentPartner(const fb::Query& source) {
    const QString code = keyText(field(source, "PARTNER"));
    if (!code.isEmpty() && Lookup1.Find(code))
        return {{"ID_PARTNER", Lookup1.GetValue(1)},    {"PARTNER", Lookup1.GetValue(0)},
                {"PARTNER_NAZEV", Lookup1.GetValue(2)}, {"ULICE", Lookup1.GetValue(3)},
                {"PSC", Lookup1.GetValue(4)},           {"OBEC", Lookup1.GetValue(5)}};
    TKeyValues values{{"ID_PARTNER", -1}, {"PARTNER", QVariant()}};
    for (const char* copied : {"PARTNER_NAZEV", "ULICE", "PSC", "OBEC"})
        values << qMakePair(QString::fromLatin1(copied), written(field(source, copied)));
    return values;
}

// The document this one was made from, found by its number (the latest of that number); one the main
// database lacks is left out.
TKombrix::TKeyValues TKombrix::documentPredecessor(const fb::Query& source) {
    const QVariant predecessor = field(source, "ID_PREDEK");
    const QString number = keyText(field(source, "DOKLAD_PUVODNI"));
    if (fb::isNull(predecessor) || number.isEmpty())
        return {{"ID_PREDEK", predecessor}};
    const QList<qint64> found = mainKeys(
        QStringLiteral("select ID_DOKLAD from DOKLAD where DOKLAD = :DOKLAD order by ID_DOKLAD desc"),
        {{"DOKLAD", number}});
    return {{"ID_PREDEK", found.isEmpty() ? QVariant() : QVariant(found.first())}};
}

void TKombrix::documentExisting(fb::Query& source, const QVector<TMainReference>& references,
                                const QString& cutOff) {
    // Only the recent document of that series and number is the same one: updating every document with
    // them would overwrite last year's documents as well.
    const QList<qint64> found = mainKeys(
        "select ID_DOKLAD from DOKLAD where TYP_DOKLADU is not distinct from :TYP_DOKLADU and DOKLAD is not "
        "distinct from :DOKLAD" +
            recentDocuments(cutOff, {}) + " order by ID_DOKLAD",
        {{"TYP_DOKLADU", written(field(source, "TYP_DOKLADU"))},
         {"DOKLAD", written(field(source, "DOKLAD"))}});
    if (found.isEmpty()) {
        TableImport.SkipRecord(true);
        return;
    }
    resolveExistingDocument("DOKLAD", "ID_DOKLAD", found.first(), source, references, "ID_DOKLAD", "Doklad",
                            "Doklad;DOKLAD|Partner;PARTNER_NAZEV|Datum dokladu;DATUM_DOKLADU|Dodatek;DODATEK|"
                            "Cena;CENA|Zaplaceno;ZAPLACENO");
}
