#include "TKombrix.h"

#include "dbaccess/DMKombrix.h"
#include "fb/DataSet.h"

// A table whose natural key is a text joined from several columns finds the main row that the key stands
// for by those columns, then reads and compares that row by its own key.

bool TKombrix::resolveFoundRow(fb::Query& source, const TFoundRow& row, const TKeyValues& params) {
    fb::Query find(dm_.Dst, dm_.IBTransactionDst);
    find.setSql(row.findSql);
    find.prepare();
    for (const auto& [name, value] : params)
        find.setParam(name, value);
    find.open();
    if (find.eof()) {
        TableImport.SkipRecord(true);
        return false;
    }
    OpenMainRecord(row.table, source, {{row.keyField, find.field(0)}}, row.repoint, row.leaveOut);
    const TConflictResult result =
        ResolveConflict(source, IBDataSetDSearch, row.keepText, row.caption, row.captions);
    applyConflictResult(result);
    return result == TConflictResult::Changed;
}
