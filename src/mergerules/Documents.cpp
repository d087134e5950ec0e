#include "DocumentRules.h"
#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

#include <QScopeGuard>

// The document headers, and what their items share with them: the reading in batches or pass ranges, the
// cut-off of recognised documents and the references a document takes in the main database.

namespace {

QString between(const QString& key, int lower, int upper) {
    return QStringLiteral(" and (%1 between %2 and %3)").arg(key).arg(lower).arg(upper);
}

} // namespace

QVariant written(const QVariant& Value) {
    return Value.typeId() == QMetaType::QString ? QVariant(trimBlanks(Value.toString())) : Value;
}

const QString kPartnersSql = codesSql(QStringLiteral("PARTNER"), QStringLiteral("ID_PARTNER"),
                                      QStringLiteral("PARTNER_NAZEV, ULICE, PSC, OBEC"));

QString keyText(const QVariant& Value) {
    return trimBlanks(valueText(Value));
}

QString sourceDocumentKey(const fb::Query& Source, const char* Series, const char* Number, const char* Date) {
    return documentKey(field(Source, Series), field(Source, Number), field(Source, Date));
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
    // The batches split the rows the table's step reads.
    const int batches =
        dm_.BeginBatches(Reading.table, DeclarationOf(Reading.table)->reads == TSourceRows::Marked);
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

// The references as the step found them in the main database (a partner with its name and address, a card
// with its name) are compared and written as a new record would have them, none (-1) included; a key it
// did not find (Null) is mapped as for every updated row.
TKombrix::TKeyValues TKombrix::mainValues(const QVector<TMainReference>& References,
                                          const fb::Query& Source) {
    TKeyValues values;
    for (const TMainReference& reference : References)
        for (const auto& [name, value] : reference.resolve(Source))
            if (!name.startsWith(QLatin1String("ID_")) || !fb::isNull(value))
                values.append({name, value});
    return values;
}

TKombrix::TMainReference TKombrix::codeReference(TLookupList& List, const char* Name, const char* Key) {
    return {
        QLatin1String(Name), {QLatin1String(Key)}, [&List, Name, Key](const fb::Query& source) -> TKeyValues {
            if (List.Find(keyText(field(source, Name))))
                return {{Name, List.GetValue(0)}, {Key, List.GetValue(1)}};
            return {{Name, written(field(source, Name))}, {Key, field(source, Key)}};
        }};
}

// --- documents ---------------------------------------------------------------------------------------------

// A document is its series and number in its own year, as series start again every year.
TMergeStep DokladStep() {
    return {
        .number = 39,
        .caption = "Doklad",
        .pass = TPass::Every,
        .groups = gDoklady,
        .tables = {{.table = "DOKLAD",
                    .range = TStRange::Documents,
                    .identity = {.key = "ID_DOKLAD",
                                 .columns = {"TYP_DOKLADU", "DOKLAD", "extract(year from DATUM_DOKLADU)"}},
                    .references = {{"ID_PREDEK", "DOKLAD"}},
                    .comparison = {.leaveOut = "ID_DOKLAD",
                                   .keepText = "ID_DOKLAD",
                                   .caption = "Doklad",
                                   .captions =
                                       "Doklad;DOKLAD|Partner;PARTNER_NAZEV|Datum "
                                       "dokladu;DATUM_DOKLADU|Dodatek;DODATEK|Cena;CENA|Zaplaceno;ZAPLACENO",
                                   .miss = TMiss::Fails}}},
        .run = &TKombrix::MergeDoklad};
}

void TKombrix::MergeDoklad() {
    const QVector<TMainReference> references = documentReferences();
    TTableRules rules = naturalKeyRules(
        {.caption = DokladStep().caption,
         .table = "DOKLAD",
         .sourceSql = "select * from DOKLAD" + SourceRowsSql("DOKLAD"),
         .keyField = "ID_DOKLAD",
         .journalMap = true,
         .code = "DOKLAD",
         .keysSql = documentKeysSql(),
         .follows = {"DOKLAD", "ID_DOKLAD"},
         .keySearch = documentSearch(),
         .sourceKey =
             [](const fb::Query& source) {
                 return sourceDocumentKey(source, "TYP_DOKLADU", "DOKLAD", "DATUM_DOKLADU");
             },
         .field = [references](TargetField& target,
                               fb::Query& source) { return resolveReference(references, target, source); },
         .lookups =
             {
                 {&Lookup1, "PARTNER", kPartnersSql},
                 {&Lookup2, "SKLAD", "select SKLAD, ID_SKLAD from SKLAD"},
                 {&Lookup3, "CENIK", "select CENIK, ID_CENIK from CENIK"},
             },
         .orgUnits = true,
         .onKnown = [this, references](fb::Query& source) { documentExisting(source, references); }});
    rules.fieldMap = {QStringLiteral("ID=ID_DOKLAD")};
    mergeInRanges(rules, rules.sourceSql,
                  {.table = "DOKLAD",
                   .keyColumn = "ID_DOKLAD",
                   .batchKey = "ID_DOKLAD",
                   .documentKey = "ID_DOKLAD",
                   .restInLastPass = false});
    linkLaterPredecessors();
}

// The documents of this run whose predecessor may have come later in the run, in this pass or, with several
// passes, in one after theirs: those inserted without a predecessor and the known ones noted for it
// (documentExisting). The documents of the run are those with the source key they came with (ID), kept
// until the last pass; a predecessor among them is linked to by that key.
void TKombrix::linkLaterPredecessors() {
    QHash<qint64, qint64> predecessors; // the source's documents with a predecessor: key → predecessor
    fb::Query& source =
        preparedQuery(dm_.Src, dm_.IBTransactionSrc,
                      QStringLiteral("select ID_DOKLAD, ID_PREDEK from DOKLAD where ID_PREDEK > 0"));
    source.open();
    for (; !source.eof(); source.next())
        predecessors.insert(source.field(0).toLongLong(), source.field(1).toLongLong());
    source.close();
    struct TRunDocument {
        qint64 key, sourceKey;
        QVariant predecessor;
    };
    QVector<TRunDocument> documents;
    QHash<qint64, qint64> mainKeyOf; // the documents of the run: source key → main key
    fb::Query& main = openMainSearch(
        QStringLiteral("select ID_DOKLAD, ID, ID_PREDEK from DOKLAD where ") + mergedRowsCondition(), {});
    for (; !main.eof(); main.next()) {
        documents.append({main.field(0).toLongLong(), main.field(1).toLongLong(), main.field(2)});
        mainKeyOf.insert(main.field(1).toLongLong(), main.field(0).toLongLong());
    }
    main.close();
    fb::Query& link = preparedQuery(dm_.Dst, dm_.IBTransactionDst,
                                    QStringLiteral("update DOKLAD set ID_PREDEK = :PREDEK where ID_DOKLAD = "
                                                   ":DOKLAD"));
    for (const TRunDocument& document : documents) {
        const auto predecessor = predecessors.constFind(document.sourceKey);
        if (predecessor == predecessors.constEnd())
            continue;
        QList<qint64> found;
        if (const auto ofRun = mainKeyOf.constFind(predecessor.value()); ofRun != mainKeyOf.constEnd())
            found = {ofRun.value()};
        else if (fb::isNull(document.predecessor))
            found = MainRowsOf(QStringLiteral("DOKLAD"), predecessor.value());
        if (found.isEmpty() ||
            (!fb::isNull(document.predecessor) && document.predecessor.toLongLong() == found.first()))
            continue;
        link.setParam(QStringLiteral("PREDEK"), found.first());
        link.setParam(QStringLiteral("DOKLAD"), document.key);
        link.noteRowsWritten(QStringLiteral("ID_DOKLAD"), {document.key});
        link.execute();
    }
}

QVector<TKombrix::TMainReference> TKombrix::documentReferences() {
    return {
        {"ID_PARTNER",
         {"PARTNER", "PARTNER_NAZEV", "ULICE", "PSC", "OBEC"},
         [this](const fb::Query& source) { return documentPartner(source); }},
        {"ID_PREDEK", {}, [this](const fb::Query& source) { return documentPredecessor(source); }},
        {"ID_SKLAD_CIL", {}, [this](const fb::Query& source) { return documentTargetStore(source); }},
        codeReference(Lookup2, "SKLAD", "ID_SKLAD"),
        codeReference(Lookup3, "CENIK", "ID_CENIK"),
    };
}

// The client with its name and address as the main database has them; without a known code the document
// names nobody and keeps the source's name and address.
TKombrix::TKeyValues TKombrix::documentPartner(const fb::Query& source) {
    static const char* const kColumns[] = {"PARTNER", "ID_PARTNER", "PARTNER_NAZEV", "ULICE", "PSC", "OBEC"};
    const QVariant partner =
        codedRow(Lookup1, QStringLiteral("PARTNER"), field(source, "PARTNER"), field(source, "ID_PARTNER"));
    fb::Row row;
    if (!partner.isNull() && valueText(Lookup1.GetValue(1)) == valueText(partner)) {
        for (int i = 0; i < 6; ++i)
            row << Lookup1.GetValue(i);
    } else if (!partner.isNull()) {
        // A client without a code is not in the list by its code: its row is read by the key found.
        fb::Query& main = openMainSearch(kPartnersSql + QStringLiteral(" where ID_PARTNER = :ID"),
                                         {{QStringLiteral("ID"), partner}});
        for (int i = 0; !main.eof() && i < 6; ++i)
            row << main.field(i);
        main.close();
    }
    TKeyValues values;
    if (!row.isEmpty()) {
        for (int i = 0; i < 6; ++i)
            values.append({QLatin1String(kColumns[i]), row.at(i)});
        values.swapItemsAt(0, 1); // the key first, as for a document that names nobody
        return values;
    }
    values = {{"ID_PARTNER", -1}, {"PARTNER", QVariant()}};
    for (const char* copied : {"PARTNER_NAZEV", "ULICE", "PSC", "OBEC"})
        values << qMakePair(QString::fromLatin1(copied), written(field(source, copied)));
    return values;
}

// The document this one was made from as the main database knows it: the same document, or else the latest
// of its number; none when the main database lacks it. One this run has still to bring is linked to once it
// is there (linkLaterPredecessors): the latest of its number is another document.
TKombrix::TKeyValues TKombrix::documentPredecessor(const fb::Query& source) {
    const QVariant predecessor = field(source, "ID_PREDEK");
    const QList<qint64> same = MainRowsOf(QStringLiteral("DOKLAD"), predecessor);
    if (!same.isEmpty())
        return {{"ID_PREDEK", same.first()}};
    if (stillToMerge(predecessor))
        return {{"ID_PREDEK", QVariant()}};
    const QString number = keyText(field(source, "DOKLAD_PUVODNI"));
    if (fb::isNull(predecessor) || number.isEmpty())
        return {{"ID_PREDEK", predecessor}};
    const QList<qint64> found =
        mainKeys(QStringLiteral("select ID_DOKLAD from DOKLAD where DOKLAD = :DOKLAD"), {{"DOKLAD", number}});
    return {{"ID_PREDEK", found.isEmpty() ? QVariant() : QVariant(found.last())}};
}

bool TKombrix::stillToMerge(const QVariant& Document) {
    if (fb::isNull(Document) || Document.toLongLong() <= 0)
        return false;
    fb::Query& marked = preparedQuery(
        dm_.Src, dm_.IBTransactionSrc,
        QStringLiteral("select count(*) from DOKLAD where ID_DOKLAD = :DOKLAD and ST is not null"));
    marked.setParam(QStringLiteral("DOKLAD"), Document);
    marked.open();
    const bool found = marked.field(0).toInt() > 0;
    marked.close();
    return found;
}

// The store that receives a transfer, as the main database knows it; a target that names no store (the
// closing of a store) stays as it is.
TKombrix::TKeyValues TKombrix::documentTargetStore(const fb::Query& source) {
    const QList<qint64> found = MainRowsOf(QStringLiteral("SKLAD"), field(source, "ID_SKLAD_CIL"));
    return {{"ID_SKLAD_CIL", found.isEmpty() ? field(source, "ID_SKLAD_CIL") : QVariant(found.first())}};
}

void TKombrix::documentExisting(fb::Query& source, const QVector<TMainReference>& references) {
    // The document of that series and number in the same year, however old: last year's document of the
    // number is another one. Its identity is looked up by the indexed number, not by a key text that
    // every document of the main database would have to be read for.
    const QList<qint64> found = MainRowsOf(QStringLiteral("DOKLAD"), field(source, "ID_DOKLAD"));
    if (found.isEmpty()) {
        TableImport.SkipRecord(true);
        return;
    }
    const auto result = resolveExistingRow(source, comparisonOf("DOKLAD"), {{"ID_DOKLAD", found.first()}},
                                           mainValues(references, source));
    // A predecessor this run brings later is linked to once it is there; the document is noted among those
    // of the run by its source key for it. One whose main row was kept as it is keeps its link too.
    if (result && *result != TConflictResult::Skip &&
        MainRowsOf(QStringLiteral("DOKLAD"), field(source, "ID_PREDEK")).isEmpty() &&
        stillToMerge(field(source, "ID_PREDEK")))
        noteOriginalId(QStringLiteral("DOKLAD"), QStringLiteral("ID_DOKLAD"), field(source, "ID_DOKLAD"),
                       found.first());
}
