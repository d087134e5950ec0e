#include "MainRow.h"

#include "mergefw/ValueText.h"

QString sameValue(const QString& expr, const QString& param, const QVariant& value,
                  TKombrix::TKeyValues& params) {
    if (fb::isNull(value))
        return expr + QStringLiteral(" is null");
    params.append({param, value});
    return expr + QStringLiteral(" = :") + param;
}

// The natural keys are coarser than the records: a key the main database knows may belong to another
// record, as two images of a day with the same name. A record the search does not find is therefore a
// record of its own and is inserted rather than left out.
void TKombrix::resolveMainRow(fb::Query& source, const TMainRow& row) {
    const QVariant id = selectMainValue(row.findSql, row.params);
    if (fb::isNull(id))
        return;
    ResolveExisting(row.table, source, {{row.keyField, id}}, row.repoint, row.leaveOut, row.keepText,
                    row.caption, row.captions);
}

bool TKombrix::repointUser(TargetField& target, const fb::Query& source) {
    return repointThroughNewId(target, source, QStringLiteral("UZIVATEL_NEW"), QStringLiteral("ID_UZIVATEL"));
}

// The patient by its code; a record of a patient the main database does not know is left out with a log
// line.
void TKombrix::assignPatient(TargetField& target, const fb::Query& source, TLookupList& patients) {
    const QVariant code = source.field(QStringLiteral("PACIENT"));
    if (!fb::isNull(code) && patients.Find(valueText(code)))
        target.setValue(patients.GetValue(1));
    else
        TableImport.SkipRecord(true);
}
