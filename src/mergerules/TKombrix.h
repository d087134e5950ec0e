#pragma once

#include "RunOrder.h"
#include "TableRules.h"

#include "fb/DataSet.h"
#include "mergefw/TImport.h"

#include <QStringList>
#include <array>
#include <optional>

class TRecordChange;
class TRightsResolver;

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
    // The wizard goes on with the next source by itself: nobody is there to decide about access rights.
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
    // Makes the modify statement of IBDataSetDSearch write the main record with the values of every source
    // field but those in LeaveOut ("A,B"), keys listed in Repoint ("FIELD,TABLE,KEYFIELD,VALUE|...")
    // written as their new main key where one exists. Where is the statement's where clause.
    void PrepareUpdate(const QString& Table, fb::Query& Source, const QString& Repoint,
                       const QString& LeaveOut, const QString& Where);
    // Compares the source record with the main record and lets the user (or AutoChange) decide; a
    // Changed record has been written. KeepText names the fields never written (as a substring);
    // Captions ("Label;FIELD|...") the fields the user sees.
    TConflictResult ResolveConflict(fb::Query& Source, fb::DataSet& Main, const QString& KeepText,
                                    const QString& TableCaption, const QString& Captions);
    // Column values that pick main records, bound as parameters.
    using TKeyValues = QVector<QPair<QString, QVariant>>;
    // Reads the main record of Table matching Match into IBDataSetDSearch and prepares its modify statement
    // (PrepareUpdate) to write that record back by WriteKey, the columns of Match when empty.
    void OpenMainRecord(const QString& Table, fb::Query& Source, const TKeyValues& Match,
                        const QString& Repoint, const QString& LeaveOut, const QStringList& WriteKey = {});
    // The existing-record handler most tables share: reads the main record, resolves the conflict and maps
    // its result onto the record being imported.
    void ResolveExisting(const QString& Table, fb::Query& Source, const TKeyValues& Match,
                         const QString& Repoint, const QString& LeaveOut, const QString& KeepText,
                         const QString& TableCaption, const QString& Captions);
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
    TLookupList Lookup2, Lookup3, Lookup4, Lookup5, Lookup6;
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

    // The documents, then (after the daily records) their items with the stock closing.
    void MergeDoklad();
    void MergeDokladPolozky();

private:
    void runStep(const TMergeStep& step);
    void finishLastPass();
    void finishPass();
    // Maps a conflict's result onto the record being imported, as every existing-record handler does.
    void applyConflictResult(TConflictResult result);
    std::array<TLookupList*, 7> lookups();
    void closeLookups();

    // The organisation steps: a hook that hands the key field to OnKey, re-points the fields of Repoints
    // (target field, source column with its new key) and copies the rest; rules with the new-id column.
    TImportTable::FieldHook organisationHook(const QString& KeyField,
                                             const QVector<QPair<QString, QString>>& Repoints,
                                             const std::function<void(fb::Query&)>& OnKey);
    TTableRules organisationRules(const QString& Caption, const QString& Table, const QString& KeyField,
                                  const QString& Generator, bool WithNewIds);
    void zarizeniExisting(fb::Query& source);
    void decideRight(fb::Query& source);
    qint64 insertRight(const fb::Query& source, const QString& name);
    void pristupOrgJednotkaExisting(fb::Query& source);

    // The code lists: what is common to them, and the steps whose rows are more than a code.
    struct TCodeList;
    struct TRecipeLevel;
    TTableRules codeListRules(const TCodeList& list);
    TTableRules recipeLevelRules(const TRecipeLevel& level);
    void diagnozaField(TargetField& field, fb::Query& source, bool& handled);
    bool repointPhraseReference(TargetField& field, const fb::Query& source);

    TDMKombrix& dm_;
    TRecordChange& changeDialog_;
    TRightsResolver& rightsDialog_;

    // The documents and their items: their reading in batches or pass ranges, and the references a record
    // takes in the main database, whether it is inserted or updates the main row it is the same as.
    struct TMainReference;
    struct TReading;
    struct TItemTable;
    void mergeInRanges(TTableRules Rules, const QString& SourceSql, const TReading& Reading);
    static bool resolveReference(const QVector<TMainReference>& References, TargetField& Field,
                                 const fb::Query& Source);
    QList<qint64> mainKeys(const QString& Sql, const TKeyValues& Values);
    void resolveExistingDocument(const QString& Table, const QString& KeyField, qint64 Key, fb::Query& Source,
                                 const QVector<TMainReference>& References, const QString& LeaveOut,
                                 const QString& Caption, const QString& Captions);
    void writeMainKeys(const QString& Table, const QString& KeyField, qint64 Key, const TKeyValues& Values);
    // The organisation-unit triple: a field hook's re-pointing and PrepareUpdate's re-point list.
    bool repointOrgUnit(TargetField& Field, const fb::Query& Source);
    static QString orgUnitRepoints(const fb::Query& Source);
    QVector<TMainReference> documentReferences();
    TKeyValues documentPartner(const fb::Query& Source);
    TKeyValues documentPredecessor(const fb::Query& Source);
    void documentExisting(fb::Query& Source, const QVector<TMainReference>& References,
                          const QString& CutOff);
    static const QVector<TItemTable>& itemTables();
    void mergeItemTable(const TItemTable& Table, const QString& CutOff);
    void itemParent(const TItemTable& Table, TargetField& Field, const fb::Query& Source);
    QVector<TMainReference> itemReferences(bool ItemLookups);
    TKeyValues itemPredecessor(const fb::Query& Source);
    void itemExisting(const TItemTable& Table, fb::Query& Source, const QVector<TMainReference>& References);
    void removeItems(const QString& Table, const QList<qint64>& Keys);
    void closeStockPeriods();
};
