#pragma once

#include "RunOrder.h"
#include "TableRules.h"

#include "fb/DataSet.h"
#include "mergefw/TImport.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <optional>

class TRecordChange;
class TRightsResolver;
struct TCodeRef;
struct TNamedRows;

// The merge engine: merges the database of one source computer into the main database in one pass,
// table by table in the run order, with the one table import it inherits. A fresh engine is made for
// every source and pass; the data module tells it which pass this is.
class TKombrix : public TImport {
public:
    enum class TConflictResult { Skip, Changed, Identical };

    // Questions about differing records go to `ChangeDialog`, about access rights to `RightsDialog`.
    TKombrix(TDMKombrix& DM, TRecordChange& ChangeDialog, TRightsResolver& RightsDialog);

    // Runs the steps of this pass that the groups enable, then the end-of-pass work. Any error ends the
    // run at once and propagates; what was committed before it stays in both databases.
    bool Run() override;

    // --- table groups, set by the wizard before Run -------------------------------------------------
    TMergeGroups Groups;
    bool Uzaverky = false;
    bool AutoChange = false;
    // The wizard goes on with the next source by itself: nobody is there to decide about access rights, so
    // a main right keeps what it grants.
    bool Unattended = false;

    // --- support operations of the table steps ----------------------------------------------------------
    // Adds an integer column for each name in Columns ("A,B") to the source table.
    void AddNewIdColumns(const QString& Table, const QString& Columns);
    // Writes each new key into the next named column of the source row whose KeyField is SourceKey.
    void WriteNewId(const QString& Table, const QString& KeyField, const QList<qint64>& NewKeys,
                    qint64 SourceKey, const QString& Columns);
    // The main key the source row of Table with KeyField = SourceValue was given; empty when it has none.
    std::optional<qint64> LookupNewId(const QString& Table, const QString& KeyField, qint64 SourceValue);
    // Assigns Value and gives true when it is not Null; a Null leaves the field alone.
    static bool AssignIfNotNull(TargetField& Field, const QVariant& Value);
    // The tables of the document items, one per kind of document, in the order they are merged: the item
    // step declares them as they say.
    struct TItemTable;
    static const QVector<TItemTable>& itemTables();
    // The main key of the row of Table that a source row names by Code and SourceKey, as codedRow finds it
    // among ByCode, rows of the table being merged: for the keys that references make otherwise.
    QVariant codedRow(const TNamedRows& ByCode, const QString& Table, const QVariant& Code,
                      const QVariant& SourceKey);
    // Makes the modify statement of IBDataSetDSearch write the main record with the values of every source
    // field but those in LeaveOut ("A,B"). Where is the statement's where clause.
    void PrepareUpdate(const QString& Table, fb::Query& Source, const QString& LeaveOut,
                       const QString& Where);
    // A source row its computer has not changed since the last completion: it is read to recognise rows
    // and map keys, and changes nothing in the main database.
    static bool Unmarked(const fb::Query& Source);
    // A source row its computer created since the last completion: its key came from that computer's own
    // generator and names nothing the main database had then.
    static bool CreatedSinceCompletion(const fb::Query& Source);
    // Compares the source record with the main record and lets the user (or AutoChange) decide; a
    // Changed record has been written. KeepText names the fields never written (as a substring);
    // Captions ("Label;FIELD|...") the fields the user sees. An unmarked record is Identical: it is never
    // written.
    TConflictResult ResolveConflict(fb::Query& Source, fb::DataSet& Main, const QString& KeepText,
                                    const QString& TableCaption, const QString& Captions);
    // Column values that pick main records, bound as parameters.
    using TKeyValues = QVector<QPair<QString, QVariant>>;
    // Reads the main record of Table matching Match into IBDataSetDSearch and prepares its modify statement
    // (PrepareUpdate) to write that record back by WriteKey, the columns of Match when empty.
    void OpenMainRecord(const QString& Table, fb::Query& Source, const TKeyValues& Match,
                        const QString& LeaveOut, const QStringList& WriteKey = {});
    // The main keys of the rows that are the same entity as the source row of Table keyed SourceKey, the
    // lowest first; empty when the main database has none or the merge does not tell rows of Table.
    QList<qint64> MainRowsOf(const QString& Table, const QVariant& SourceKey);
    // Clears the change marks of Table in both databases; Condition narrows the source side.
    void ClearSt(const QString& Table, const QString& Condition = {});
    // Forgets the source keys that the merge noted in the ID column of a main table.
    void ClearOriginalIds(const QString& Table);
    // Commits both databases keeping the transactions, and ends the lookup lists' reads.
    void EndTable();

    // Entries "ID_VARIANTA|ID_SKLAD" whose stock levels are recalculated at the end of the pass.
    QStringList StockCardsToRecalc;
    // Entries "ID_PACIENT|ID_PRIPAD" of patients given an automatic open case.
    QStringList OpenCaseList;
    void AddStockCardToRecalc(const QString& Entry);

    TLookupList KeyList;
    TLookupList& Lookup1;
    TLookupList Lookup2, Lookup3, Lookup4, Lookup5, Lookup6, Lookup7;
    fb::DataSet& IBDataSetDSearch;
    QString LastConflictTable;

    // Merges one table as its rules say: the one pattern every table step follows.
    void MergeTable(const TTableRules& Rules);
    // An after-save event that writes the inserted row's key into the new-id column of its source row.
    std::function<void(fb::Table&)> WriteNewIdAfterSave(const QString& Table, const QString& KeyField,
                                                        const QString& Column);

    // --- table steps ---------------------------------------------------------------------------------
    // The organisation structure, access rights and users, which run first in every merge.
    void MergeZarizeni();
    void MergeZarizeniBanka();
    void MergeOddeleni();
    void MergePracoviste();
    void MergePristupovaPrava();
    void MergePristup();
    void MergeUzivatel();
    void MergePracUziv();
    void MergePristupOrgJednotka();

    // The code lists.
    void MergeCenik();
    void MergeBanka();
    void MergeDiagnoza();
    void MergeFraze();
    void MergeHodnoceni();
    void MergeMernaJednotka();
    void MergePsc();
    void MergeReceptar();
    void MergeSklad();
    void MergePohlavi();
    void MergeText();
    void MergeTypUstajeni();

    // The daily records, in every pass, and the records that hang under them, in the last.
    void MergeDenniZaznam();
    void MergeDenniZaznamHodnota();
    void MergeDenniZaznamRecept();
    void MergeDenniZaznamOftalmo();
    void MergeDenniZaznamOrtoped();
    void MergeDenniZaznamStomato();
    void MergeDenniZaznamMekkeTkane();
    void MergeDzsZub();

    // The partners and patients of the practice with the rows that hang under them.
    void MergePartner();
    void MergePartnerKontakt();
    void MergePartnerBanka();
    void MergeFarma();
    void MergeKatastr();
    void MergeKategoriePacienta();
    void MergePacient();
    void MergeVysetreniNaVzteklinu();
    void MergeVysetreniNovotvaruMz();
    void MergeVysetreniHistologie();
    void MergeRevers();
    void MergeMezinarodniOsvedceni();
    void MergePremisteniZvirete();
    void MergePartnerZaloha();

    // Stock cards, procedure templates and cases, which end the first pass.
    void MergeVarianta();
    void MergeSablonaVykonu();
    void MergeSablonaVykonuPolozka();
    void MergePripad();

    // The small code lists and the patients' reports, which end the last pass.
    void MergeOrdCinnost();
    void MergeCilCesty();
    void MergeDodatek();
    void MergeFormaUhrady();
    void MergeLabHodn();
    void MergeLabVazby();
    void MergeRtgProjekce();
    void MergeRtgOblast();
    void MergeVyrobce();
    void MergeUmisteni();
    void MergeOznaceniZaznamu();
    void MergeZprava();

    // The patients' coprology examinations, attached documents and vaccinations, the stock cards'
    // attributes per store, price list and supplier, and the receivables, in the last pass.
    void MergeKoprologie();
    void MergeSoubor();
    void MergeVakcinaceOdcerveni();
    void MergeVariantaSklad();
    void MergeVariantaCenik();
    void MergeVariantaPartner();
    void MergePohledavka();

    // The patient's laboratory results and imaging, requests, the vehicle logbook and sales receipts.
    void MergeLabvh();
    void MergeCesta();
    void MergeSkupinaObrazoveDokumentace();
    void MergeObrazovaDokumentace();
    void MergeZadanka();
    void MergeProdejka();

    // The documents, then (after the daily records) their items with the stock closing.
    void MergeDoklad();
    void MergeDokladPolozky();

private:
    void runStep(const TMergeStep& step);
    bool hasSourceColumn(const QString& Table, const QString& Column);
    // Puts the main keys of what the source record's references name into its current row, for the time the
    // record is compared with and written to Main; a reference that cannot be mapped takes Main's own value.
    // Gives the values replaced, which restoreReferences puts back.
    QVector<QPair<int, QVariant>> mapReferences(fb::Query& Source, const fb::Query& Main);
    static void restoreReferences(fb::Query& Source, const QVector<QPair<int, QVariant>>& Replaced);
    QList<qint64> sameRowsOf(const TTableDeclaration& Table, const QVariant& SourceKey);
    bool sourceHasRow(const TTableDeclaration& Table, const QVariant& SourceKey);
    QHash<QString, bool> sourceColumns_;
    // The identity lookups run the same few statements for every reference of every record: each is
    // prepared once per pass and bound anew at each run.
    fb::Query& preparedQuery(fb::Database& Database, fb::Transaction& Transaction, const QString& Sql);
    // Runs a select of the main database, prepared once per pass, with Values bound; the caller closes it.
    fb::Query& openMainSearch(const QString& Sql, const TKeyValues& Values);
    std::map<QString, std::unique_ptr<fb::Query>> preparedQueries_;
    // References of the record being compared that its step has already written as main keys.
    QStringList presetReferences_;
    void finishLastPass();
    // Clears the marks the main database still holds in tables no step of this pass cleared: rows of groups
    // left out, the main computer's own work. The next merge starts from a database nothing is marked in.
    void clearRemainingMarks();
    QSet<QString> clearedSt_;
    void finishPass();
    // Maps a conflict's result onto the record being imported, as every existing-record handler does.
    void applyConflictResult(TConflictResult result);
    // A record the main database has, and the one path by which every step compares it with its main row:
    // the row Match picks is read, compared and written as Row's comparison says, and the result mapped onto
    // the record being imported. MainValues are source columns the step has already found as the main
    // database knows them (references by their codes): they are compared and written in place of the source's
    // values. Empty when the main row is not there.
    std::optional<TConflictResult> resolveExistingRow(fb::Query& Source, const TTableDeclaration& Row,
                                                      const TKeyValues& Match,
                                                      const TKeyValues& MainValues = {});
    // The declaration of Table, which says how its known records are compared.
    static const TTableDeclaration& comparisonOf(const QString& Table);
    // The key of the main row Search finds for the source record; Null when there is none.
    struct TMainRowSearch;
    QVariant findMainRow(const TMainRowSearch& Search, const fb::Query& Source);
    std::array<TLookupList*, 8> lookups();
    void closeLookups();
    // The values of Column in the rows of the table being merged, read when asked; the source's position
    // stays where it is.
    std::function<QVector<QVariant>()> sourceValues(const QString& Column);

    // The organisation steps: the questions they ask beside the natural-key tables' pattern.
    void zarizeniExisting(fb::Query& source);
    void departmentPriceList(const fb::Query& source, const QVariant& id);
    void decideRight(fb::Query& source);
    qint64 insertRight(const fb::Query& source, const QString& name);
    void onlyMapLevelsOf(const QVariant& sourceRight);
    // Notes in the source's new-id column that the source row is the main row MainKey.
    void noteMainKey(const QString& Table, const QString& KeyField, const fb::Query& Source,
                     const QVariant& MainKey);
    // Notes in the ID column of the main row of Table with MainKey the key of the source row the run took it
    // for, as a row it inserts gets it: what names that source row later in the run finds the main row among
    // the run's own. Cleared with the inserted rows' notes.
    void noteOriginalId(const QString& Table, const QString& KeyField, const QVariant& SourceKey,
                        const QVariant& MainKey);

    // The tables whose rows the main database knows by a natural key (code lists, partners and patients with
    // what hangs under them, rows recognised by the codes of what they belong to): one description each, and
    // the one pattern they follow.
    struct TNaturalKeyTable;
    TTableRules naturalKeyRules(const TNaturalKeyTable& table);
    // The field a table's rows are recognised on, and whether that is their parent's.
    struct TRecognition {
        QString field;
        bool onParent;
    };
    void naturalKeyField(const TNaturalKeyTable& table, const QStringList& keyColumns,
                         const TRecognition& recognition, TargetField& field, fb::Query& source,
                         bool& handled);
    bool recognisedAsNew(const TNaturalKeyTable& table, const QStringList& keyColumns, fb::Query& source);
    bool onlyRowsOfOthers(const TNaturalKeyTable& table, const fb::Query& source) const;
    TKeyValues keyValues(const TNaturalKeyTable& table, const QStringList& keyColumns,
                         const fb::Query& source);
    // MainKey: the main row found otherwise than by the natural key.
    void naturalKeyKnown(const TNaturalKeyTable& table, const QStringList& keyColumns, fb::Query& source,
                         const TKeyValues& parent = {}, const QVariant& mainKey = {});
    QVariant rowKnownOtherwise(const TNaturalKeyTable& table, const fb::Query& source);
    bool underUncodedRow(const TNaturalKeyTable& table, const QStringList& keyColumns,
                         const fb::Query& source);
    QVariant createdRowFound(const QString& table, const QString& keyField, const TKeyValues& values,
                             const fb::Query& source);
    QVariant findReferenced(const fb::Query& source, const TCodeRef& ref, TLookupList** list = nullptr);
    // The lists ref finds in, read for the table whose reference it is, which queries do not read yet.
    void appendLookupsOf(const TCodeRef& ref, QVector<TLookupQuery>& queries);
    // The main key of the row of Table (a partner, a patient) that a source row names by its code and by
    // SourceKey, as that table's own step knew the row: by the code without the blanks at its ends in
    // ByCode (a list over codesSql), a row without a code as uncodedRow says. Null when there is none.
    QVariant codedRow(TLookupList& byCode, const QString& table, const QVariant& code,
                      const QVariant& sourceKey);
    // The main key of a source row of Table that has no code to be found by: the one its step noted for it
    // in the new-id column, else, when its computer left it unchanged since the last completion, the key
    // both databases share since then. Null for a table whose step notes no keys.
    QVariant uncodedRow(const QString& table, const QVariant& sourceKey);
    void repoint(TargetField& field, const fb::Query& source, const TCodeRef& ref);

    // The code lists whose rows are more than a code.
    bool repointPhraseReference(TargetField& field, const fb::Query& source);

    // Partners, patients and their rows: the description shared by the documents kept for a patient, and the
    // patients' open cases.
    static TNaturalKeyTable patientDocument(const QString& caption, const QString& table,
                                            const QString& alias, const QString& keyColumn, bool journalMap);
    void openCaseFor(const fb::Table& patient);

    // Stock cards, templates, cases, the small code lists and reports, and what they share with others.
    // Gives the field the new main key that the source row of `table` whose `keyField` is the field's source
    // value was given; false, leaving the field alone, when there is none.
    bool repointThroughNewId(TargetField& field, const fb::Query& source, const QString& table,
                             const QString& keyField);
    // The same for a field of the organisation-unit triple; false for any other field.
    bool repointOrgUnit(TargetField& field, const fb::Query& source);
    // Gives the field column 1 of the row `list` finds for `key`; without one the record is dropped with a
    // log line.
    void assignFound(TargetField& field, TLookupList& list, const QVariant& key);
    // What becomes of a known row of a code list that is dropped without a log line.
    std::function<void(fb::Query&)> dropSilently();
    void pointChangedCardAtMainUnits();
    void deactivateOtherCases(const QVariant& active, const QVariant& patient, const QVariant& caseKey);
    void linkMainCard(const fb::Query& source);

    TDMKombrix& dm_;
    TRecordChange& changeDialog_;
    TRightsResolver& rightsDialog_;

    // The daily records: their references as the main database knows them, and the records under them,
    // which follow their daily record to its main key.
    TTableRules dailyRecordRules();
    bool dailyRecordField(TargetField& field, fb::Query& source);
    void dailyRecordExisting(fb::Query& source);
    std::optional<QVariant> dailyRecordPatient(const fb::Query& source);
    std::optional<QVariant> dailyRecordDocument(const fb::Query& source);
    std::optional<QVariant> dailyRecordCase(const fb::Query& source);
    QVariant dailyRecordCaseOrFallback(const fb::Query& source);
    void mergeExtension(const QString& stepCaption, const QString& table, const QString& keyColumn);
    TUnderParents underSourceRecords();
    // The main daily record of a source row's record, found through record (a TDailyRecordRows reference);
    // Null when the main database has none.
    QVariant mainDailyRecord(const fb::Query& source, const TCodeRef& record);

    bool takeOrSkip(TLookupList& list, const QVariant& key, fb::Table& target,
                    std::initializer_list<std::pair<const char*, int>> columns);
    bool patientField(TargetField& field, const fb::Query& source);
    bool billingItemField(TargetField& field, const fb::Query& source);
    std::optional<QVariant> billingItem(const fb::Query& source);
    void writeBillingItem(const QString& table, const fb::Query& source, const QVariant& id);
    std::function<void(fb::Query&, const QVariant&)> billedBy(const QString& table);
    bool stockCardField(TargetField& field, const fb::Query& source);
    bool partnerAttributeCard(TargetField& field, const fb::Query& source);
    void supplierField(TargetField& field, const fb::Query& source);
    void requestStockRecalc(const QVariant& stockAttribute);
    // The entries "ID_VARIANTA|ID_SKLAD" of the main stock items Condition picks, Values bound to it: what
    // the merge writes or removes of them changes those cards' levels in those stores.
    QStringList stockPairsOfItems(const QString& Condition, const TKeyValues& Values = {});
    void recalcStockOf(const QStringList& Pairs);

    // Laboratory results, logbook, imaging, requests and sales receipts: references as the main database
    // knows them, and the search for the main row a recognised record is.
    bool repointUser(TargetField& field, const fb::Query& source);
    // The patient by its code, as codedRow finds it.
    void assignPatient(TargetField& field, const fb::Query& source, TLookupList& patients);
    // The field ID_ + Table gets the main key of the row of Table that the source names by its code (the
    // column named like the table) and its key (the field's namesake), as codedRow finds it.
    void assignCoded(TargetField& field, const fb::Query& source, TLookupList& byCode, const QString& table);
    TTableRules labHeaderRules();
    TTableRules labLineRules();
    bool labLineField(TargetField& field, fb::Query& source);
    std::optional<QVariant> labLineHeader(const fb::Query& source);
    QString tripKey(const fb::Query& source);
    bool tripField(TargetField& field, const fb::Query& source);
    bool imageField(TargetField& field, const fb::Query& source);
    void imageExisting(fb::Query& source);
    bool requestField(TargetField& field, const fb::Query& source);
    void linkRequestToDailyRecord(fb::Table& saved);

    // The documents and their items: their reading in batches or pass ranges, and the references a record
    // takes in the main database, whether it is inserted or updates the main row it is the same as.
    struct TMainReference;
    struct TReading;
    struct TItemRefs;
    void mergeInRanges(TTableRules Rules, const QString& SourceSql, const TReading& Reading);
    static bool resolveReference(const QVector<TMainReference>& References, TargetField& Field,
                                 const fb::Query& Source);
    // The main keys a search finds, lowest first; the lowest alone, Null for none.
    QList<qint64> mainKeys(const QString& Sql, const TKeyValues& Values);
    QVariant lowestMainKey(const QString& Sql, const TKeyValues& Values);
    QVariant firstFoundAmong(const QVector<fb::Row>& Candidates, const QString& Sql,
                             const TKeyValues& Values);
    // The values References give the source record, as resolveExistingRow takes them.
    static TKeyValues mainValues(const QVector<TMainReference>& References, const fb::Query& Source);
    // A store or price list (Name, with its key column Key) the main database knows by its name in List
    // (name in column 0, key in column 1); otherwise the source's own.
    static TMainReference codeReference(TLookupList& List, const char* Name, const char* Key);
    QVector<TMainReference> documentReferences();
    TKeyValues documentPartner(const fb::Query& Source);
    TKeyValues documentPredecessor(const fb::Query& Source);
    // Whether the source's document of the key is marked and not yet in the main database: this run has it
    // still to merge.
    bool stillToMerge(const QVariant& Document);
    void linkLaterPredecessors();
    TKeyValues documentTargetStore(const fb::Query& Source);
    void documentExisting(fb::Query& Source, const QVector<TMainReference>& References);
    QVector<TMainReference> receiptReferences();
    TKeyValues receiptPartner(const fb::Query& Source);
    void receiptExisting(fb::Query& Source, const QVector<TMainReference>& References);
    bool receiptUser(TargetField& Field, const fb::Query& Source);
    void mergeItemTable(const TItemTable& Table);
    void itemParent(const TItemTable& Table, TargetField& Field, const fb::Query& Source);
    QVariant itemDocument(const TItemTable& Table, const fb::Query& Source);
    TItemRefs itemRefs(const TItemTable& Table, const fb::Query& Source);
    QVector<TMainReference> itemReferences(const TItemTable& Table);
    TKeyValues mainCard(const fb::Query& Source);
    QString keyedCard(const fb::Query& Source, const QString& Table, const QString& KeyField,
                      const std::function<QString(const QString& card)>& KeyWith);
    QList<qint64> writtenByHandOf(const fb::Query& Source, const QString& Table, const QString& KeyField,
                                  const QList<qint64>& Keys);
    TKeyValues itemPredecessor(const fb::Query& Source);
    void itemExisting(const TItemTable& Table, fb::Query& Source, const TItemRefs& Refs,
                      const QVector<TMainReference>& References);
    QList<qint64> copiesOfFirst(const TItemTable& Table, const fb::Query& Source, const QList<qint64>& Found);
    void removeItems(const QString& Table, const QList<qint64>& Keys);
    void closeStockPeriods();
};
