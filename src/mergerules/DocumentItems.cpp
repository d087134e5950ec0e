#include "DocumentRules.h"
#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

// The items of the documents, one table per kind of document, then the stock closing and the stock items
// left without a document. The items come after the documents and the daily records, whose main keys they
// take.

// What an item names, as the main database knows it: its document, its predecessor and its stock card's code.
struct TKombrix::TItemRefs {
    QVariant document;
    QVariant predecessor;
    QString card;
};

// What sets the item tables apart; everything else is the same for the five.
struct TKombrix::TItemTable {
    TTableDeclaration declaration;
    const char* parentKinds;                // the kinds of document an item may belong to
    const char* predecessorKinds = nullptr; // the kinds of its predecessor; none: any kind
    bool keyWithPredecessor = false;        // the predecessor's number is part of the item's natural key
    bool keyWithVariant = true;             // the stock card is part of the item's natural key
    bool matchesPredecessor = false;        // a main item is the same only with the same predecessor
    bool itemLookups = true;                // stock card, measure unit and daily record are re-pointed
    bool removesDuplicates = false;         // main items identical to a source item are reduced to one
    bool movesStock = false;                // the stock levels of the items' cards follow what is written
    bool passesNoDocument = false;          // an item of no document (-1) is taken as one
    bool batched = true;                    // a single pass reads the table in batches
    bool journalMap = true;

    QString sourceSql() const;
    QString keysSql() const;
    QString key(const fb::Query& Source, const TItemRefs& Refs) const;
    QString parentsSql() const;
    QString predecessorsSql() const;
    QString searchSql() const;
    TKeyValues searchValues(const fb::Query& Source, const TItemRefs& Refs) const;
    QString cardSql() const;
    const QString& table() const { return declaration.table; }
};

namespace {

// The columns of an item's selection that tell its document, predecessor and daily record's patient, and
// its own key: none is an item column to write.
const QString kItemColumns = QStringLiteral(
    "ID_DOKLAD_POLOZKA,DOKLAD,TYP_DOKLADU,DATUM_DOKLADU,DOKLAD_PREDEK,TYP_PREDEK,DATUM_PREDEK,ID_PACIENT,"
    "PACIENT");

constexpr const char* kStockItemCaptions = "Položka;VARIANTA_NAZEV|Cena MJ;CENA_MJ|Množství;MNOZSTVI|Měrná "
                                           "jednotka;MERNA_JEDNOTKA|Šarže;VYROBNI_CISLO";

bool find(TLookupList& list, const QString& key) {
    return !key.isEmpty() && list.Find(key);
}

// An item's daily record, in the lists after those of its documents, measure unit and stock card.
const TCodeRef& itemDailyRecord() {
    static const TDailyRecordRows rows{5};
    static const TCodeRef record = rows.reference(false);
    return record;
}

// "1, 2, 3".
QString keysText(const QList<qint64>& keys) {
    QStringList texts;
    for (const qint64 key : keys)
        texts << QString::number(key);
    return texts.join(QStringLiteral(", "));
}

} // namespace

const QVector<TKombrix::TItemTable>& TKombrix::itemTables() {
    // A bank statement pays other documents: its items are no stock movements and carry no card of their
    // own.
    static const QVector<TItemTable> tables = {
        {.declaration = {.table = "DOKLAD_POLOZKA_BV",
                         .range = TStRange::Documents,
                         .comparison = {.leaveOut = kItemColumns,
                                        .keepText = kItemColumns,
                                        .caption = "Položka bankovního výpisu",
                                        // The payment symbols as a bank statement abbreviates them:
                                        // variabilní, konstantní and specifický symbol.
                                        .captions =
                                            "Text;TEXT|Párovací symbol;PAROVACI_SYMBOL|Var. "
                                            "symbol;VARIABILNI_SYMBOL|Konst. symbol;KONSTANTNI_SYMBOL|"
                                            "Spec. symbol;SPECIFICKY_SYMBOL|Cena MJ;CENA_MJ",
                                        .miss = TMiss::Fails}},
         .parentKinds = "=710",
         .keyWithVariant = false,
         .matchesPredecessor = true,
         .itemLookups = false,
         .batched = false,
         .journalMap = false},
        {.declaration = {.table = "DOKLAD_POLOZKA_FA",
                         .range = TStRange::Documents,
                         .comparison = {.leaveOut = kItemColumns,
                                        .keepText = kItemColumns,
                                        .caption = "Položka faktury",
                                        .captions =
                                            "Položka;VARIANTA_NAZEV|Text;TEXT|Cena MJ;CENA_MJ|Množství;"
                                            "MNOZSTVI|Měrná jednotka;MERNA_JEDNOTKA|Šarže;VYROBNI_CISLO|"
                                            "Párovací symbol;PAROVACI_SYMBOL",
                                        .miss = TMiss::Fails}},
         .parentKinds = "=220",
         .predecessorKinds = "=1110"},
        {.declaration = {.table = "DOKLAD_POLOZKA_PD",
                         .range = TStRange::Documents,
                         .comparison = {.leaveOut = kItemColumns,
                                        .keepText = kItemColumns,
                                        .caption = "Položka pokladního dokladu",
                                        .captions = kStockItemCaptions,
                                        .miss = TMiss::Fails}},
         .parentKinds = "=610",
         .predecessorKinds = "=1110"},
        {.declaration = {.table = "DOKLAD_POLOZKA_UM",
                         .range = TStRange::Documents,
                         .identity = {.key = "ID_DOKLAD_POLOZKA",
                                      .columns = {"ID_DOKLAD", "ZALOZENI_ZAZNAMU", "CAS"}},
                         .comparison = {.leaveOut = kItemColumns,
                                        .keepText = kItemColumns,
                                        .caption = "Položka účtu majitele",
                                        .captions = kStockItemCaptions,
                                        .miss = TMiss::Fails}},
         .parentKinds = "=1110"},
        // The closing mark of a stock item is the main database's own.
        {.declaration = {.table = "DOKLAD_POLOZKA_SK",
                         .range = TStRange::Documents,
                         .comparison = {.leaveOut = kItemColumns + ",UZAVERKA",
                                        .keepText = kItemColumns + ",UZAVERKA",
                                        .caption = "Položka skladového dokladu",
                                        .captions = kStockItemCaptions,
                                        .miss = TMiss::Fails}},
         .parentKinds = " in (1010, 1020, 1040)",
         .keyWithPredecessor = true,
         .matchesPredecessor = true,
         .removesDuplicates = true,
         .movesStock = true,
         .passesNoDocument = true},
    };
    return tables;
}

// The item tables in the order they are merged, each a progress step under its comparison's caption.
TMergeStep DokladPolozkyStep() {
    QVector<TTableDeclaration> tables;
    for (const TKombrix::TItemTable& item : TKombrix::itemTables())
        tables << item.declaration;
    return {.number = 42,
            .caption = "Položka bankovního výpisu",
            .pass = TPass::Every,
            .groups = gDoklady,
            .tables = tables,
            .run = &TKombrix::MergeDokladPolozky};
}

void TKombrix::MergeDokladPolozky() {
    for (const TItemTable& table : itemTables())
        mergeItemTable(table);
    if (Uzaverky)
        closeStockPeriods();
    // A stock item without a document moves stock that no document accounts for.
    recalcStockOf(stockPairsOfItems(QStringLiteral("ID_DOKLAD is null")));
    dm_.ExecDstSQL(QStringLiteral("delete from DOKLAD_POLOZKA_SK where ID_DOKLAD is null"));
}

// --- one item table ----------------------------------------------------------------------------------------

// The selection of an item with the series, number and day of its document and of its predecessor, and
// with its daily record's patient where it names a record. An item whose predecessor the source lacks is
// read as well, as one without predecessor.
QString TKombrix::TItemTable::sourceSql() const {
    return QStringLiteral(
               "select D1.DOKLAD, D1.TYP_DOKLADU, D1.DATUM_DOKLADU, D2.DOKLAD as DOKLAD_PREDEK, "
               "D2.TYP_DOKLADU as TYP_PREDEK, D2.DATUM_DOKLADU as DATUM_PREDEK, DP.*%2 from %1 DP join "
               "DOKLAD D1 on (DP.ID_DOKLAD=D1.ID_DOKLAD) left join DOKLAD D2 on "
               "(DP.ID_DOKLAD_PREDEK=D2.ID_DOKLAD)")
               .arg(table(),
                    itemLookups ? QStringLiteral(", ") + TDailyRecordRows::patientColumns() : QString()) +
           (itemLookups ? TDailyRecordRows::patientJoins(QStringLiteral("DP")) : QString()) +
           SourceRowsSql(table(), TJoin::Where, QStringLiteral("DP"));
}

// The natural keys of the main items: the main keys of their document and predecessor, the stock card, day
// and time of creation, as far as the table's key has them. An item is known under its own document
// whatever its age.
QString TKombrix::TItemTable::keysSql() const {
    QStringList parts{QStringLiteral("cast(DP.ID_DOKLAD as varchar(12))")};
    if (keyWithPredecessor)
        parts << QStringLiteral("cast(DP.ID_DOKLAD_PREDEK as varchar(12))");
    if (keyWithVariant)
        parts << cardSql();
    parts << dayTextSql(QStringLiteral("DP.ZALOZENI_ZAZNAMU")) << QStringLiteral("cast(DP.CAS as char(13))");
    return QStringLiteral("select %1 as DOKLAD_POLOZKA, DP.ID_DOKLAD_POLOZKA, DP.ID_DOKLAD from %2 DP")
        .arg(naturalKeySql(parts), table());
}

QString TKombrix::TItemTable::key(const fb::Query& Source, const TItemRefs& Refs) const {
    QStringList parts{valueText(Refs.document)};
    if (keyWithPredecessor)
        parts << valueText(Refs.predecessor);
    if (keyWithVariant)
        parts << Refs.card;
    parts << dayText(field(Source, "ZALOZENI_ZAZNAMU")) << timeText(field(Source, "CAS"));
    return naturalKey(parts);
}

QString TKombrix::TItemTable::parentsSql() const {
    return documentKeysSql(QStringLiteral(" where D.ID_DRUH_DOKLADU") + parentKinds);
}

QString TKombrix::TItemTable::predecessorsSql() const {
    return documentKeysSql(predecessorKinds ? QStringLiteral(" where D.ID_DRUH_DOKLADU") + predecessorKinds
                                            : QString());
}

// The main items the same as the source item, the lowest key first: of the same main document, with the same
// stock card, day and time of creation (two empty times are the same) and, where the table says so, with the
// same predecessor.
QString TKombrix::TItemTable::searchSql() const {
    QString sql =
        QStringLiteral("select DP.ID_DOKLAD_POLOZKA from %1 DP where DP.ID_DOKLAD = :DOKLAD and "
                       "%2 is not distinct from :VARIANTA and DP.ZALOZENI_ZAZNAMU is not "
                       "distinct from :ZALOZENI_ZAZNAMU and cast(DP.CAS as char(13)) is not distinct "
                       "from :CAS")
            .arg(table(), cardSql());
    if (matchesPredecessor)
        sql += " and DP.ID_DOKLAD_PREDEK is not distinct from :PREDEK";
    return sql;
}

TKombrix::TKeyValues TKombrix::TItemTable::searchValues(const fb::Query& Source,
                                                        const TItemRefs& Refs) const {
    const QString time = timeText(field(Source, "CAS"));
    TKeyValues values{{"DOKLAD", Refs.document},
                      {"VARIANTA", Refs.card.isEmpty() ? QVariant() : QVariant(Refs.card)},
                      {"ZALOZENI_ZAZNAMU", field(Source, "ZALOZENI_ZAZNAMU")},
                      {"CAS", time.isEmpty() ? QVariant() : QVariant(time)}};
    if (matchesPredecessor)
        values << qMakePair(QStringLiteral("PREDEK"), Refs.predecessor);
    return values;
}

// The stock card of a main item DP as the source side names it: its code when the main database has the
// card, else "Ručně" (an item written by hand, or of a card the main database lacks), as the merge writes
// such an item.
QString TKombrix::TItemTable::cardSql() const {
    return itemLookups ? mainCardSql(QStringLiteral("DP.VARIANTA")) : QStringLiteral("DP.VARIANTA");
}

void TKombrix::mergeItemTable(const TItemTable& Table) {
    const QVector<TMainReference> references = itemReferences(Table);
    QVector<TLookupQuery> lookups = {{&Lookup1, "DOKLAD", Table.parentsSql(), {}, documentSearch()},
                                     {&Lookup2, "DOKLAD", Table.predecessorsSql(), {}, documentSearch()}};
    if (Table.itemLookups) {
        lookups +=
            {{&Lookup3, "MERNA_JEDNOTKA", "select MERNA_JEDNOTKA, ID_MERNA_JEDNOTKA from MERNA_JEDNOTKA"},
             {&Lookup4, "VARIANTA", "select VARIANTA, VARIANTA_NAZEV, ID_VARIANTA from VARIANTA"}};
        appendLookupsOf(itemDailyRecord(), lookups);
    }
    TTableRules rules =
        naturalKeyRules({.caption = Table.declaration.comparison.caption,
                         .table = Table.table(),
                         .sourceSql = Table.sourceSql(),
                         .keyField = "ID_DOKLAD_POLOZKA",
                         .generator = "GEN_DOKLAD_POLOZKA",
                         .journalMap = Table.journalMap,
                         .code = "DOKLAD_POLOZKA",
                         .keysSql = Table.keysSql(),
                         .follows = {Table.table(), "ID_DOKLAD_POLOZKA"},
                         // Items are searched for by their document's main key, the first part of theirs.
                         .keySearch = searchByNumber("ID_DOKLAD", 0),
                         // An item of a document the main database lacks is known by no key.
                         .sourceKey =
                             [this, Table](const fb::Query& source) {
                                 const TItemRefs refs = itemRefs(Table, source);
                                 return fb::isNull(refs.document) ? QString() : Table.key(source, refs);
                             },
                         .field =
                             [this, Table, references](TargetField& target, fb::Query& source) {
                                 if (target.name() != QLatin1String("ID_DOKLAD"))
                                     return resolveReference(references, target, source);
                                 itemParent(Table, target, source);
                                 return true;
                             },
                         .lookups = lookups,
                         .orgUnits = true,
                         .onKnown =
                             [this, Table, references](fb::Query& source) {
                                 itemExisting(Table, source, itemRefs(Table, source), references);
                             }});
    rules.fieldMap = {QStringLiteral("ID=ID_DOKLAD_POLOZKA")};
    if (Table.movesStock)
        rules.afterSave = [this](fb::Table& saved) {
            recalcStockOf(stockPairsOfItems(QStringLiteral("ID_DOKLAD_POLOZKA = :ID_DOKLAD_POLOZKA"),
                                            {{"ID_DOKLAD_POLOZKA", saved.field("ID_DOKLAD_POLOZKA")}}));
        };
    mergeInRanges(rules, rules.sourceSql,
                  {.table = Table.table(),
                   .keyColumn = "ID_DOKLAD_POLOZKA",
                   .batchKey = Table.batched ? "DP.ID_DOKLAD_POLOZKA" : "",
                   .documentKey = "D1.ID_DOKLAD",
                   .restInLastPass = true});
}

// An item belongs to a main document of its table's kinds, or is dropped.
void TKombrix::itemParent(const TItemTable& Table, TargetField& Field, const fb::Query& Source) {
    const QVariant document = itemDocument(Table, Source);
    if (fb::isNull(document))
        TableImport.SkipRecord(true);
    else
        Field.setValue(document);
}

QVariant TKombrix::itemDocument(const TItemTable& Table, const fb::Query& Source) {
    const QVariant document = field(Source, "ID_DOKLAD");
    if (Table.passesNoDocument && !fb::isNull(document) && document.toInt() == -1)
        return -1;
    return Lookup1.Find(sourceDocumentKey(Source, "TYP_DOKLADU", "DOKLAD", "DATUM_DOKLADU"))
               ? Lookup1.GetValue(1)
               : QVariant();
}

TKombrix::TItemRefs TKombrix::itemRefs(const TItemTable& Table, const fb::Query& Source) {
    TItemRefs refs{itemDocument(Table, Source), itemPredecessor(Source).first().second,
                   keyText(field(Source, "VARIANTA"))};
    if (Table.itemLookups && !fb::isNull(refs.document))
        refs.card =
            keyedCard(Source, Table.table(), QStringLiteral("ID_DOKLAD_POLOZKA"), [&](const QString& card) {
                TItemRefs keyed = refs;
                keyed.card = card;
                return Table.key(Source, keyed);
            });
    return refs;
}

QVector<TKombrix::TMainReference> TKombrix::itemReferences(const TItemTable& Table) {
    QVector<TMainReference> references{
        {"ID_DOKLAD_PREDEK", {}, [this](const fb::Query& source) { return itemPredecessor(source); }}};
    if (!Table.itemLookups)
        return references;
    references << TMainReference{
        "ID_DENNI_ZAZNAM", {}, [this](const fb::Query& source) {
            return TKeyValues{{"ID_DENNI_ZAZNAM", mainDailyRecord(source, itemDailyRecord())}};
        }};
    references << TMainReference{
        "MERNA_JEDNOTKA", {"ID_MERNA_JEDNOTKA"}, [this](const fb::Query& source) {
            if (find(Lookup3, keyText(field(source, "MERNA_JEDNOTKA"))))
                return TKeyValues{{"MERNA_JEDNOTKA", Lookup3.GetValue(0)},
                                  {"ID_MERNA_JEDNOTKA", Lookup3.GetValue(1)}};
            return TKeyValues{{"MERNA_JEDNOTKA", QVariant()}, {"ID_MERNA_JEDNOTKA", QVariant()}};
        }};
    references << TMainReference{"VARIANTA",
                                 {"VARIANTA_NAZEV", "ID_VARIANTA"},
                                 [this](const fb::Query& source) { return mainCard(source); }};
    if (Table.movesStock)
        references << TMainReference{
            "ID_SKLAD", {}, [this](const fb::Query& source) {
                // The store as the main database knows it; one the source itself lacks keeps its key.
                const QList<qint64> found = MainRowsOf(QStringLiteral("SKLAD"), field(source, "ID_SKLAD"));
                return TKeyValues{
                    {"ID_SKLAD", found.isEmpty() ? field(source, "ID_SKLAD") : QVariant(found.first())}};
            }};
    return references;
}

// The stock card (in Lookup4 by its code) as the main database knows it; an item or vaccination of a card
// the main database lacks is kept as one written by hand, and is known as such when it comes again.
TKombrix::TKeyValues TKombrix::mainCard(const fb::Query& Source) {
    if (find(Lookup4, keyText(field(Source, "VARIANTA"))))
        return {{"VARIANTA", Lookup4.GetValue(0)},
                {"VARIANTA_NAZEV", Lookup4.GetValue(1)},
                {"ID_VARIANTA", Lookup4.GetValue(2)}};
    return {{"VARIANTA", byHand()},
            {"VARIANTA_NAZEV", written(field(Source, "VARIANTA_NAZEV"))},
            {"ID_VARIANTA", -1}};
}

// The card under which the main database keeps a source row whose natural key KeyWith makes of a card: the
// card as the main database knows it, else byHand() where an earlier merge wrote the row by hand because
// the main database lacked the card then. A row lands once, whichever groups each merge had.
QString TKombrix::keyedCard(const fb::Query& Source, const QString& Table, const QString& KeyField,
                            const std::function<QString(const QString& card)>& KeyWith) {
    const QString card = mainCard(Source).first().second.toString();
    if (card == byHand() || KeyList.Find(KeyWith(card)) || !KeyList.Find(KeyWith(byHand())))
        return card;
    QList<qint64> keys;
    for (const fb::Row& row : KeyList.RowsOfKey())
        keys << row.at(1).toLongLong();
    return writtenByHandOf(Source, Table, KeyField, keys).isEmpty() ? card : byHand();
}

// Of the main rows Keys, those written by hand for the source row: under the name of its card, as the merge
// writes a row of a card the main database lacks. A row written by hand there under another name is
// another row of the same day.
QList<qint64> TKombrix::writtenByHandOf(const fb::Query& Source, const QString& Table,
                                        const QString& KeyField, const QList<qint64>& Keys) {
    if (Keys.isEmpty())
        return {};
    return mainKeys(QStringLiteral("select T.%1 from %2 T where T.%1 in (%3) and %4 order by T.%1")
                        .arg(KeyField, Table, keysText(Keys), byHandUnderNameSql(QStringLiteral("T"))),
                    {{QStringLiteral("VARIANTA_NAZEV"), valueText(field(Source, "VARIANTA_NAZEV"))}});
}

// The document an item was made from as the main database knows it (series, number and year), or none.
TKombrix::TKeyValues TKombrix::itemPredecessor(const fb::Query& Source) {
    if (fb::isNull(field(Source, "DOKLAD_PREDEK")))
        return {{"ID_DOKLAD_PREDEK", field(Source, "ID_DOKLAD_PREDEK")}};
    const bool known = Lookup2.Find(sourceDocumentKey(Source, "TYP_PREDEK", "DOKLAD_PREDEK", "DATUM_PREDEK"));
    return {{"ID_DOKLAD_PREDEK", known ? Lookup2.GetValue(1) : QVariant()}};
}

void TKombrix::itemExisting(const TItemTable& Table, fb::Query& Source, const TItemRefs& Refs,
                            const QVector<TMainReference>& References) {
    QList<qint64> found = mainKeys(Table.searchSql(), Table.searchValues(Source, Refs));
    if (Refs.card == byHand() && mainCard(Source).first().second.toString() != byHand())
        found = writtenByHandOf(Source, Table.table(), QStringLiteral("ID_DOKLAD_POLOZKA"), found);
    if (found.isEmpty()) {
        TableImport.SkipRecord(true);
        return;
    }
    if (const QList<qint64> copies = Table.removesDuplicates && found.size() > 1
                                         ? copiesOfFirst(Table, Source, found)
                                         : QList<qint64>();
        !copies.isEmpty()) {
        if (Table.movesStock)
            recalcStockOf(
                stockPairsOfItems(QStringLiteral("ID_DOKLAD_POLOZKA in (%1)").arg(keysText(copies))));
        removeItems(Table.table(), copies);
    }
    const TKeyValues item{{"ID_DOKLAD_POLOZKA", found.first()}};
    const QString itemCondition = QStringLiteral("ID_DOKLAD_POLOZKA = :ID_DOKLAD_POLOZKA");
    const QStringList before = Table.movesStock ? stockPairsOfItems(itemCondition, item) : QStringList();
    if (resolveExistingRow(Source, Table.declaration, item, mainValues(References, Source)) ==
            TConflictResult::Changed &&
        Table.movesStock)
        recalcStockOf(before + stockPairsOfItems(itemCondition, item));
}

// Of the main items found alike a source item (Found, the lowest key first), those that are copies of the
// first one and no items of their own: the same in every column but their key and the merge's own (ID, ST),
// not inserted by this run from another source row, and beyond as many items as the source has alike.
QList<qint64> TKombrix::copiesOfFirst(const TItemTable& Table, const fb::Query& Source,
                                      const QList<qint64>& Found) {
    QStringList same;
    for (const fb::FieldInfo& column : TableImport.TargetTable.fields())
        if (column.name != QLatin1String("ID_DOKLAD_POLOZKA") && column.name != QLatin1String("ID") &&
            column.name != QLatin1String("ST"))
            same << QStringLiteral("C.%1 is not distinct from F.%1").arg(column.name);
    QList<qint64> copies = mainKeys(
        QStringLiteral("select C.ID_DOKLAD_POLOZKA from %1 F join %1 C on C.ID_DOKLAD_POLOZKA in (%2) "
                       "where F.ID_DOKLAD_POLOZKA = %3 and %4")
            .arg(Table.table(), keysText(Found.mid(1)), QString::number(Found.first()),
                 same.join(QStringLiteral(" and "))),
        {});
    copies.removeIf([&](qint64 key) { return TableImport.InsertedFrom(Table.table(), key).isValid(); });
    fb::Query& alike = preparedQuery(
        dm_.Src, dm_.IBTransactionSrc,
        QStringLiteral(
            "select count(*) from %1 where ID_DOKLAD = :ID_DOKLAD and ID_DOKLAD_PREDEK is not "
            "distinct from :ID_DOKLAD_PREDEK and VARIANTA is not distinct from :VARIANTA and "
            "ZALOZENI_ZAZNAMU is not distinct from :ZALOZENI_ZAZNAMU and CAS is not distinct from :CAS")
            .arg(Table.table()));
    for (const char* column : {"ID_DOKLAD", "ID_DOKLAD_PREDEK", "VARIANTA", "ZALOZENI_ZAZNAMU", "CAS"})
        alike.setParam(QLatin1String(column), field(Source, column));
    alike.open();
    const int sourceItems = alike.field(0).toInt();
    alike.close();
    const qsizetype spare = Found.size() - std::max(sourceItems, 1);
    return spare <= 0 ? QList<qint64>() : copies.mid(std::max<qsizetype>(0, copies.size() - spare));
}

void TKombrix::removeItems(const QString& Table, const QList<qint64>& Keys) {
    fb::Query& remove = dm_.IBQueryDSearch;
    remove.setSql(
        QStringLiteral("delete from %1 where ID_DOKLAD_POLOZKA in (%2)").arg(Table, keysText(Keys)));
    remove.execute();
}

// --- stock closing -----------------------------------------------------------------------------------------

// The stock items of a store made before its last closing are closed. They are committed with the removal of
// the items without a document that follows.
void TKombrix::closeStockPeriods() {
    fb::Transaction& main = dm_.IBTransactionDst;
    if (!main.active())
        main.start();
    fb::Query closings(dm_.Dst, main);
    closings.setSql(QStringLiteral("select D.ID_SKLAD, max(D.DATUM_DOKLADU) as DATUM from DOKLAD D, SKLAD S "
                                   "where D.ID_SKLAD=S.ID_SKLAD and "
                                   "D.ID_DRUH_DOKLADU=1040 and D.ID_SKLAD_CIL=666 group by D.ID_SKLAD"));
    closings.open();
    fb::Query close(dm_.Dst, main);
    // Items closed already are left as they are: writing them again changes nothing but costs a new
    // version of every old item of the store in every merge.
    close.setSql(QStringLiteral("update DOKLAD_POLOZKA_SK set UZAVERKA='U' where ID_SKLAD = :ID_SKLAD and "
                                "ZALOZENI_ZAZNAMU < :DATUM and UZAVERKA is distinct from 'U'"));
    for (; !closings.eof(); closings.next()) {
        close.setParam(QStringLiteral("ID_SKLAD"), closings.field(0));
        close.setParam(QStringLiteral("DATUM"), closings.field(1));
        close.execute();
    }
}
