#include "DMKombrix.h"

#include "platform/Prompt.h"

#include <stdexcept>

// Large source tables are read in portions of at most BatchSize rows in key order, each bounded by its
// lowest and highest key; the marked documents are split the same way into the key ranges of the passes.

namespace {

int intOrZero(const QVariant& value) {
    return fb::isNull(value) ? 0 : value.toInt();
}

QString markedCondition(bool onlyMarked, const QString& further) {
    if (further.isEmpty())
        return onlyMarked ? QStringLiteral(" where ST is not NULL") : QString();
    return onlyMarked ? QStringLiteral(" where (ST is not NULL) and (%1)").arg(further)
                      : QStringLiteral(" where (%1)").arg(further);
}

} // namespace

int TDMKombrix::BeginBatches(const QString& TableName, bool OnlyMarked) {
    BatchTable = TableName;
    BatchOnlyMarked = OnlyMarked;
    int batches = 1;
    try {
        QVariant count;
        SelectSrcValue(OnlyMarked
                           ? QStringLiteral("select count(*) from %1 where ST is not NULL").arg(TableName)
                           : QStringLiteral("select count(*) from %1 ").arg(TableName),
                       count);
        BatchRecordCount = count.toInt();
        if (BatchSize <= 0)
            throw std::domain_error("batch size 0");
        batches = BatchRecordCount / BatchSize + 1;
    } catch (const std::exception&) {
        prompt().warn(QStringLiteral("Nepodařilo se zjistit počet zdrojových záznamů!"));
    }
    return batches;
}

void TDMKombrix::NextBatch(const QString& KeyColumn, int BatchNo, int& LowerId, int& UpperId) {
    this->BatchNo = BatchNo;
    const QString after =
        BatchNo == 1 ? QString() : QStringLiteral("%1 > %2").arg(KeyColumn).arg(BatchLastId);
    const QString where = markedCondition(BatchOnlyMarked, after);
    QVariant value;
    SelectSrcValue(QStringLiteral("select min(%1) from %2").arg(KeyColumn, BatchTable) + where, value);
    LowerId = intOrZero(value);
    SelectTmpSrcLastValue(
        QStringLiteral("select first %1 %2 from %3").arg(BatchSize).arg(KeyColumn, BatchTable) + where +
            QStringLiteral(" order by 1"),
        value);
    UpperId = intOrZero(value);
    BatchLastId = UpperId;
}

void TDMKombrix::ResetBatches() {
    BatchTable.clear();
    BatchOnlyMarked = false;
    BatchLastId = 0;
    BatchRecordCount = 0;
    BatchNo = 1;
}

void TDMKombrix::PlanDocumentCycles(int Cycles) {
    if (Cycles < 1)
        return;
    QVariant marked;
    SelectSrcValue(QStringLiteral("select count(id_doklad) from doklad where (st is not null)"), marked);
    if (fb::isNull(marked))
        return;
    const int keptBatchSize = BatchSize;
    const auto restore = [&] {
        BatchSize = keptBatchSize;
        ResetBatches();
    };
    try {
        BatchSize = marked.toInt() / Cycles + 1;
        ResetBatches();
        BeginBatches(QStringLiteral("DOKLAD"), true);
        CycleLowerIds.fill(0, Cycles);
        CycleUpperIds.fill(0, Cycles);
        for (int i = 1; i <= Cycles; ++i)
            NextBatch(QStringLiteral("id_doklad"), i, CycleLowerIds[i - 1], CycleUpperIds[i - 1]);
        CyclesPlanned = true;
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

int TDMKombrix::CycleLowerId() const {
    return CycleLowerIds.value(CycleIndex, 0);
}

int TDMKombrix::CycleUpperId() const {
    return CycleUpperIds.value(CycleIndex, 0);
}
