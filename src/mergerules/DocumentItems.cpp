#include "DocumentRules.h"

#include "dbaccess/DMKombrix.h"

// The items of the documents, one table per kind of document, then the stock closing and the stock items
// left without a document. The items come after the documents and the daily records, whose main keys they
// take.

// What sets the item tables apart; everything else is the same for the five.
struct TKombrix::TItemTable {
    const char* caption;
    const char* table;
    const char* parentKinds;                // the kinds of document an item may belong to
    bool parentWithSeries = false;          // its document is told by number "/" series, not by number
    const char* predecessorKinds = nullptr; // the kinds of its predecessor; none: any kind
    bool keyWithPredecessor = false;        // the predecessor's number is part of the item's natural key
    bool keyWithVariant = true;             // the stock card is part of the item's natural key
    bool matchesPredecessor = false;        // a main item is the same only with the same predecessor
    bool itemLookups = true;                // stock card, measure unit and daily record are re-pointed
    bool removesDuplicates = false;         // main items identical to a source item are reduced to one
    bool passesNoDocument = false;          // an item of no document (-1) is taken as one
    bool batched = true;                    // a single pass reads the table in batches
    bool journalMap = true;
    const char* captions;

    QString sourceSql() const;
    QString keysSql(const QString& CutOff) const;
    QString key(const fb::Query& Source) const;
    QString parentsSql(const QString& CutOff) const;
    QString parentKey(const fb::Query& Source) const;
    QString predecessorsSql(const QString& CutOff) const;
    QString searchSql() const;
    TKeyValues searchValues(const fb::Query& Source) const;
    QString leaveOut() const;
};

namespace {

QVariant field(const fb::Query& source, const char* name) {
    return source.field(QLatin1String(name));
}

bool find(TLookupList& list, const QString& key) {
    return !key.isEmpty() && list.Find(key);
}

constexpr const char* kMoreCaptions = "Položka;VARIANTA_NAZEV|Cena MJ;CENA_MJ|Množství;MNOZSTVI|Měrná "
                                      "jednotka;MERNA_JEDNOTKA|Šarže;VYROBNI_CISLO";

} // namespace

const QVector<TKombrix::TItemTable>& TKombrix::itemTables() {
    // A bank statement pays other documents: its items are no stock movements and carry no card of their
    // own.
    static const QVector<TItemTable> tables = {
        {.caption = "Položka bankovního výpisu",
         .table = "DOKLAD_POLOZKA_BV",
         .parentKinds = "=710",
         .keyWithVariant = false,
         .matchesPredecessor = true,
         .itemLookups = false,
         .batched = false,
         .journalMap = false,
         .captions = "Text;TEXT|Párovací symbol;PAROVACI_SYMBOL|Var. symbol;VARIABILNI_SYMBOL|Konst. "
                     "symbol;KONSTANTNI_SYMBOL|Spec. symbol;SPECIFICKY_SYMBOL|Cena MJ;CENA_MJ"},
        {.caption = "Položka faktury",
         .table = "DOKLAD_POLOZKA_FA",
         .parentKinds = "=220",
         .predecessorKinds = "=1110",
         .captions = "Položka;VARIANTA_NAZEV|Text;TEXT|Cena MJ;CENA_MJ|Množství;MNOZSTVI|Měrná "
                     "jednotka;MERNA_JEDNOTKA|Šarže;VYROBNI_CISLO|Párovací symbol;PAROVACI_SYMBOL"},
        {.caption = "Položka pokladního dokladu",
         .table = "DOKLAD_POLOZKA_PD",
         .parentKinds = "=610",
         .parentWithSeries = true,
         .predecessorKinds = "=1110",
         .captions = kMoreCaptions},
        {.caption = "Položka účtu majitele",
         .table = "DOKLAD_POLOZKA_UM",
         .parentKinds = "=1110",
         .captions = kMoreCaptions},
        {.caption = "Položka skladového dokladu",
         .table = "DOKLAD_POLOZKA_SK",
         .parentKinds = " in (1010, 1020, 1040)",
         .parentWithSeries = true,
         .keyWithPredecessor = true,
         .matchesPredecessor = true,
         .removesDuplicates = true,
         .passesNoDocument = true,
         .captions = kMoreCaptions},
    };
    return tables;
}

void TKombrix::MergeDokladPolozky() {
    const QString cutOff = documentCutOff();
    for (const TItemTable& table : itemTables())
        mergeItemTable(table, cutOff);
    if (Uzaverky)
        closeStockPeriods();
    // A stock item without a document moves stock that no document accounts for.
    dm_.ExecDstSQL(QStringLiteral("delete from DOKLAD_POLOZKA_SK where ID_DOKLAD is null"));
}

// --- one item table ----------------------------------------------------------------------------------------

// The selection of an item with the number (and series) of its document and the number of its predecessor.
// An item whose predecessor the source lacks is read as well, as one without predecessor.
QString TKombrix::TItemTable::sourceSql() const {
    return QStringLiteral(
               "select D1.DOKLAD, %1D2.DOKLAD as DOKLAD_PREDEK, DP.* from %2 DP join DOKLAD D1 on "
               "(DP.ID_DOKLAD=D1.ID_DOKLAD) left join DOKLAD D2 on (DP.ID_DOKLAD_PREDEK=D2.ID_DOKLAD) "
               "where (DP.ST is not NULL)")
        .arg(parentWithSeries ? "D1.TYP_DOKLADU, " : "", table);
}

// The natural keys of the recent main items: document number, predecessor number, stock card, day and time
// of creation, as far as the table's key has them.
QString TKombrix::TItemTable::keysSql(const QString& CutOff) const {
    QString parts = QStringLiteral("snvl(D.DOKLAD, '')");
    if (keyWithPredecessor)
        parts += QStringLiteral("||snvl(D1.DOKLAD, '')");
    if (keyWithVariant)
        parts += QStringLiteral("||snvl(DP.VARIANTA, '')");
    parts += QStringLiteral(
        "||snvl(DATETOSTR(DP.ZALOZENI_ZAZNAMU, '%d.%m.%Y'), '')||snvl(cast(DP.CAS as char(13)), '')");
    return QStringLiteral(
               "select %1 as DOKLAD_POLOZKA from %2 DP join DOKLAD D on DP.ID_DOKLAD=D.ID_DOKLAD%3")
               .arg(parts, table,
                    keyWithPredecessor ? " left join DOKLAD D1 on DP.ID_DOKLAD_PREDEK=D1.ID_DOKLAD" : "") +
           recentDocuments(CutOff, "D", true);
}

QString TKombrix::TItemTable::key(const fb::Query& Source) const {
    QString text = keyText(field(Source, "DOKLAD"));
    if (keyWithPredecessor)
        text += keyText(field(Source, "DOKLAD_PREDEK"));
    if (keyWithVariant)
        text += keyText(field(Source, "VARIANTA"));
    return text + dayText(field(Source, "ZALOZENI_ZAZNAMU")) + timeText(field(Source, "CAS"));
}

QString TKombrix::TItemTable::parentsSql(const QString& CutOff) const {
    return QStringLiteral("select %1 as DOKLAD, ID_DOKLAD from DOKLAD where ID_DRUH_DOKLADU%2")
               .arg(parentWithSeries ? "DOKLAD||'/'||TYP_DOKLADU" : "DOKLAD", parentKinds) +
           recentDocuments(CutOff, {});
}

QString TKombrix::TItemTable::parentKey(const fb::Query& Source) const {
    const QString number = keyText(field(Source, "DOKLAD"));
    return parentWithSeries ? number + "/" + keyText(field(Source, "TYP_DOKLADU")) : number;
}

QString TKombrix::TItemTable::predecessorsSql(const QString& CutOff) const {
    if (!predecessorKinds)
        return "select D.DOKLAD, D.ID_DOKLAD from DOKLAD D" + recentDocuments(CutOff, "D", true);
    return QStringLiteral("select DOKLAD, ID_DOKLAD from DOKLAD where ID_DRUH_DOKLADU%1")
               .arg(predecessorKinds) +
           recentDocuments(CutOff, {});
}

// The main items the same as the source item, the lowest key first: of a document with the same number, with
// the same stock card, day and time of creation (two empty times are the same) and, where the table says so,
// with a predecessor of the same number.
QString TKombrix::TItemTable::searchSql() const {
    QString sql =
        QStringLiteral("select DP.ID_DOKLAD_POLOZKA from %1 DP join DOKLAD D on DP.ID_DOKLAD=D.ID_DOKLAD")
            .arg(table);
    if (matchesPredecessor)
        sql += " left join DOKLAD D1 on DP.ID_DOKLAD_PREDEK=D1.ID_DOKLAD";
    sql += " where D.DOKLAD is not distinct from :DOKLAD and DP.VARIANTA is not distinct from :VARIANTA and "
           "DP.ZALOZENI_ZAZNAMU is not distinct from :ZALOZENI_ZAZNAMU and cast(DP.CAS as char(13)) is not "
           "distinct from :CAS";
    if (matchesPredecessor)
        sql += " and D1.DOKLAD is not distinct from :DOKLAD_PREDEK";
    return sql + " order by DP.ID_DOKLAD_POLOZKA";
}

TKombrix::TKeyValues TKombrix::TItemTable::searchValues(const fb::Query& Source) const {
    const QString time = timeText(field(Source, "CAS"));
    TKeyValues values{{"DOKLAD", written(field(Source, "DOKLAD"))},
                      {"VARIANTA", written(field(Source, "VARIANTA"))},
                      {"ZALOZENI_ZAZNAMU", field(Source, "ZALOZENI_ZAZNAMU")},
                      {"CAS", time.isEmpty() ? QVariant() : QVariant(time)}};
    if (matchesPredecessor)
        values << qMakePair(QStringLiteral("DOKLAD_PREDEK"), written(field(Source, "DOKLAD_PREDEK")));
    return values;
}

// The columns of the selection that the item table does not have, and its key.
QString TKombrix::TItemTable::leaveOut() const {
    return parentWithSeries ? "ID_DOKLAD_POLOZKA,DOKLAD,DOKLAD_PREDEK,TYP_DOKLADU"
                            : "ID_DOKLAD_POLOZKA,DOKLAD,DOKLAD_PREDEK";
}

void TKombrix::mergeItemTable(const TItemTable& Table, const QString& CutOff) {
    TTableRules rules;
    rules.caption = Table.caption;
    rules.table = Table.table;
    rules.fieldMap = {QStringLiteral("ID=ID_DOKLAD_POLOZKA")};
    rules.lookups = {{&KeyList, "DOKLAD_POLOZKA", Table.keysSql(CutOff)},
                     {&Lookup1, "DOKLAD", Table.parentsSql(CutOff)},
                     {&Lookup2, "DOKLAD", Table.predecessorsSql(CutOff)}};
    if (Table.itemLookups)
        rules.lookups +=
            {{&Lookup3, "MERNA_JEDNOTKA", "select MERNA_JEDNOTKA, ID_MERNA_JEDNOTKA from MERNA_JEDNOTKA"},
             {&Lookup4, "VARIANTA", "select VARIANTA, VARIANTA_NAZEV, ID_VARIANTA from VARIANTA"},
             {&Lookup5, "ID", "select ID, ID_DENNI_ZAZNAM from DENNI_ZAZNAM"},
             {&Lookup6, "ID_DENNI_ZAZNAM", "select ID_DENNI_ZAZNAM from DENNI_ZAZNAM"}};
    const QVector<TMainReference> references = itemReferences(Table.itemLookups);
    rules.onField = [this, Table, references](TargetField& target, fb::Query& source, bool& handled) {
        handled = true;
        if (target.name() == QLatin1String("ID_DOKLAD_POLOZKA")) {
            if (KeyList.Find(Table.key(source)))
                itemExisting(Table, source, references);
        } else if (target.name() == QLatin1String("ID_DOKLAD")) {
            itemParent(Table, target, source);
        } else {
            handled = resolveReference(references, target, source) || repointOrgUnit(target, source);
        }
    };
    rules.generator = QStringLiteral("GEN_DOKLAD_POLOZKA");
    rules.keyField = QStringLiteral("ID_DOKLAD_POLOZKA");
    rules.journalMap = Table.journalMap;
    mergeInRanges(rules, Table.sourceSql(),
                  {.table = Table.table,
                   .keyColumn = "ID_DOKLAD_POLOZKA",
                   .batchKey = Table.batched ? "DP.ID_DOKLAD_POLOZKA" : "",
                   .documentKey = "D1.ID_DOKLAD",
                   .restInLastPass = true});
}

// An item belongs to a recent document of its table's kinds in the main database, or is dropped.
void TKombrix::itemParent(const TItemTable& Table, TargetField& Field, const fb::Query& Source) {
    const QVariant document = field(Source, "ID_DOKLAD");
    if (Table.passesNoDocument && !fb::isNull(document) && document.toInt() == -1)
        Field.setValue(-1);
    else if (Lookup1.Find(Table.parentKey(Source)))
        Field.setValue(Lookup1.GetValue(1));
    else
        TableImport.SkipRecord(true);
}

QVector<TKombrix::TMainReference> TKombrix::itemReferences(bool ItemLookups) {
    QVector<TMainReference> references{
        {"ID_DOKLAD_PREDEK", {}, [this](const fb::Query& source) { return itemPredecessor(source); }}};
    if (!ItemLookups)
        return references;
    references << TMainReference{"ID_DENNI_ZAZNAM", {}, [this](const fb::Query& source) {
                                     // A daily record merged in this run, else one the main database has
                                     // under the same key.
                                     const QString record = keyText(field(source, "ID_DENNI_ZAZNAM"));
                                     QVariant value;
                                     if (find(Lookup5, record))
                                         value = Lookup5.GetValue(1);
                                     else if (find(Lookup6, record))
                                         value = Lookup6.GetValue(0);
                                     return TKeyValues{{"ID_DENNI_ZAZNAM", value}};
                                 }};
    references << TMainReference{
        "MERNA_JEDNOTKA", {"ID_MERNA_JEDNOTKA"}, [this](const fb::Query& source) {
            if (find(Lookup3, keyText(field(source, "MERNA_JEDNOTKA"))))
                return TKeyValues{{"MERNA_JEDNOTKA", Lookup3.GetValue(0)},
                                  {"ID_MERNA_JEDNOTKA", Lookup3.GetValue(1)}};
            return TKeyValues{{"MERNA_JEDNOTKA", QVariant()}, {"ID_MERNA_JEDNOTKA", QVariant()}};
        }};
    references << TMainReference{
        "VARIANTA", {"VARIANTA_NAZEV", "ID_VARIANTA"}, [this](const fb::Query& source) {
            // An item of a card the main database lacks is kept as one written by hand.
            if (find(Lookup4, keyText(field(source, "VARIANTA"))))
                return TKeyValues{{"VARIANTA", Lookup4.GetValue(0)},
                                  {"VARIANTA_NAZEV", Lookup4.GetValue(1)},
                                  {"ID_VARIANTA", Lookup4.GetValue(2)}};
            return TKeyValues{{"VARIANTA", QStringLiteral("Ručně")},
                              {"VARIANTA_NAZEV", written(field(source, "VARIANTA_NAZEV"))},
                              {"ID_VARIANTA", -1}};
        }};
    return references;
}

// The document an item was made from: a recent main document of the predecessor's number, or none.
TKombrix::TKeyValues TKombrix::itemPredecessor(const fb::Query& Source) {
    const QVariant number = field(Source, "DOKLAD_PREDEK");
    if (fb::isNull(number))
        return {{"ID_DOKLAD_PREDEK", field(Source, "ID_DOKLAD_PREDEK")}};
    return {{"ID_DOKLAD_PREDEK", find(Lookup2, keyText(number)) ? Lookup2.GetValue(1) : QVariant()}};
}

void TKombrix::itemExisting(const TItemTable& Table, fb::Query& Source,
                            const QVector<TMainReference>& References) {
    const QList<qint64> found = mainKeys(Table.searchSql(), Table.searchValues(Source));
    if (found.isEmpty()) {
        TableImport.SkipRecord(true);
        return;
    }
    if (Table.removesDuplicates && found.size() > 1)
        removeItems(Table.table, found.mid(1));
    resolveExistingDocument(Table.table, "ID_DOKLAD_POLOZKA", found.first(), Source, References,
                            Table.leaveOut(), Table.caption, Table.captions);
}

void TKombrix::removeItems(const QString& Table, const QList<qint64>& Keys) {
    QStringList keys;
    for (const qint64 key : Keys)
        keys << QString::number(key);
    fb::Query& remove = dm_.IBQueryDSearch;
    remove.setSql(
        QStringLiteral("delete from %1 where ID_DOKLAD_POLOZKA in (%2)").arg(Table, keys.join(", ")));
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
    close.setSql(QStringLiteral("update DOKLAD_POLOZKA_SK set UZAVERKA='U' where ID_SKLAD = :ID_SKLAD and "
                                "ZALOZENI_ZAZNAMU < :DATUM"));
    for (; !closings.eof(); closings.next()) {
        close.setParam(QStringLiteral("ID_SKLAD"), closings.field(0));
        close.setParam(QStringLiteral("DATUM"), closings.field(1));
        close.execute();
    }
}
