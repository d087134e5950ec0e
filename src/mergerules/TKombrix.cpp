#include "TKombrix.h"

#include "KeyTexts.h"
#include "dbaccess/DMKombrix.h"
#include "fb/Query.h"

#include <algorithm>

namespace {

// The main tables that note the source key of each merged row in their ID column.
const char* const kTablesWithOriginalIds[] = {
    "PARTNER",           "PACIENT",
    "VARIANTA",          "PRIPAD",
    "DENNI_ZAZNAM",      "DOKLAD",
    "DOKLAD_POLOZKA_BV", "DOKLAD_POLOZKA_FA",
    "DOKLAD_POLOZKA_PD", "DOKLAD_POLOZKA_SK",
    "DOKLAD_POLOZKA_UM",
};

} // namespace

TKombrix::TKombrix(TDMKombrix& DM, TRecordChange& ChangeDialog, TRightsResolver& RightsDialog)
    : TImport(DM, DM.IBTransactionSrc, DM.IBTransactionDst), KeyList(DM.IBTransactionDst),
      Lookup1(MainLookup), Lookup2(DM.IBTransactionDst), Lookup3(DM.IBTransactionDst),
      Lookup4(DM.IBTransactionDst), Lookup5(DM.IBTransactionDst), Lookup6(DM.IBTransactionDst),
      Lookup7(DM.IBTransactionDst), IBDataSetDSearch(DM.IBDataSetDSearch), dm_(DM),
      changeDialog_(ChangeDialog), rightsDialog_(RightsDialog) {
    for (TLookupList* list : lookups())
        list->ShareRows(LookupRows);
}

bool TKombrix::Run() {
    for (const TMergeStep* step : StepsOfPass(Groups, dm_.MinVersion, dm_.CycleIndex, dm_.LastCycle))
        runStep(*step);
    if (dm_.LastCycle)
        finishLastPass();
    finishPass();
    return true;
}

void TKombrix::runStep(const TMergeStep& step) {
    (this->*step.run)();
    for (const TTableDeclaration& table : step.tables)
        ClearSt(table.table, StCondition(table.range, dm_.CyclesPlanned, dm_.LastCycle, dm_.CycleLowerId(),
                                         dm_.CycleUpperId()));
}

void TKombrix::finishLastPass() {
    for (const char* table : kTablesWithOriginalIds)
        ClearOriginalIds(QString::fromLatin1(table));
    clearRemainingMarks();
    dm_.CommitPending();
}

void TKombrix::finishPass() {
    if (!StockCardsToRecalc.isEmpty()) {
        dm_.RecalcStockTotals(StockCardsToRecalc);
        dm_.RecalcStockAvailables(StockCardsToRecalc);
    }
    if (!OpenCaseList.isEmpty())
        dm_.ApplyPatientStatuses(OpenCaseList);
    OpenCaseList.clear();
}

void TKombrix::AddStockCardToRecalc(const QString& Entry) {
    const auto at = std::lower_bound(StockCardsToRecalc.begin(), StockCardsToRecalc.end(), Entry);
    if (at == StockCardsToRecalc.end() || *at != Entry)
        StockCardsToRecalc.insert(at, Entry);
}

// --- end of a table ---------------------------------------------------------------------------------------

void TKombrix::ClearSt(const QString& Table, const QString& Condition) {
    QString source = QStringLiteral("update %1 set ST=NULL where (ST is not NULL) ").arg(Table);
    if (!Condition.isEmpty())
        source += QStringLiteral("\nand (%1) ").arg(Condition);
    dm_.ExecSrcSQL(source);
    dm_.ExecDstSQL(QStringLiteral("update %1 set ST=NULL where not ST is NULL").arg(Table));
    clearedSt_.insert(Table.toUpper());
}

void TKombrix::clearRemainingMarks() {
    fb::Query tables(dm_.Dst, dm_.IBTransactionDst);
    tables.setSql(QStringLiteral(
        "select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f join RDB$RELATIONS r on "
        "r.RDB$RELATION_NAME = f.RDB$RELATION_NAME where f.RDB$FIELD_NAME = 'ST' and r.RDB$VIEW_BLR is null "
        "and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0"));
    tables.open();
    QStringList marked;
    for (; !tables.eof(); tables.next())
        if (const QString table = tables.field(0).toString(); !clearedSt_.contains(table))
            marked << table;
    tables.close();
    for (const QString& table : marked)
        dm_.ExecDstSQL(QStringLiteral("update %1 set ST=NULL where not ST is NULL").arg(table));
}

void TKombrix::ClearOriginalIds(const QString& Table) {
    dm_.ExecDstSQL(QStringLiteral("update %1 set ID=NULL where %2").arg(Table, mergedRowsCondition()));
}

void TKombrix::noteOriginalId(const QString& Table, const QString& KeyField, const QVariant& SourceKey,
                              const QVariant& MainKey) {
    fb::Query& note =
        preparedQuery(dm_.Dst, dm_.IBTransactionDst,
                      QStringLiteral("update %1 set ID = :ID where %2 = :KEY").arg(Table, KeyField));
    note.setParam(QStringLiteral("ID"), SourceKey);
    note.setParam(QStringLiteral("KEY"), MainKey);
    note.noteRowsWritten(KeyField, {MainKey});
    note.execute();
}

std::array<TLookupList*, 8> TKombrix::lookups() {
    return {&KeyList, &Lookup1, &Lookup2, &Lookup3, &Lookup4, &Lookup5, &Lookup6, &Lookup7};
}

std::function<QVector<QVariant>()> TKombrix::sourceValues(const QString& Column) {
    return [this, Column] {
        fb::Query& source = TableImport.SourceQuery;
        const int column = source.fieldIndex(Column);
        const int position = source.position();
        QVector<QVariant> values;
        for (source.first(); column >= 0 && !source.eof(); source.next())
            values << source.field(column);
        source.seek(position);
        return values;
    };
}

void TKombrix::closeLookups() {
    for (TLookupList* list : lookups())
        list->Close();
}

void TKombrix::EndTable() {
    dm_.CommitPending();
    for (TLookupList* list : lookups())
        list->CommitTransaction();
}
