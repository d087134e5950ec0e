#include "TKombrix.h"

#include "mergefw/ValueText.h"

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
