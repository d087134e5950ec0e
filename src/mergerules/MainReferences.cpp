#include "Identities.h"
#include "KeyTexts.h"
#include "TKombrix.h"

#include "dbaccess/DMKombrix.h"
#include "mergefw/ValueText.h"

bool TKombrix::repointUser(TargetField& target, const fb::Query& source) {
    return repointThroughNewId(target, source, QStringLiteral("UZIVATEL_NEW"), QStringLiteral("ID_UZIVATEL"));
}

void TKombrix::assignPatient(TargetField& target, const fb::Query& source, TLookupList& patients) {
    assignCoded(target, source, patients, QStringLiteral("PACIENT"));
}

// A record of a row the main database does not know is left out with a log line.
void TKombrix::assignCoded(TargetField& target, const fb::Query& source, TLookupList& byCode,
                           const QString& table) {
    const QVariant key =
        codedRow(byCode, table, source.field(table), source.field(QStringLiteral("ID_") + table));
    if (!key.isNull())
        target.setValue(key);
    else
        TableImport.SkipRecord(true);
}

QVariant TKombrix::codedRow(TLookupList& byCode, const QString& table, const QVariant& code,
                            const QVariant& sourceKey) {
    const QString key = naturalKey({valueText(code)});
    if (namesNothing(key))
        return uncodedRow(table, sourceKey);
    return byCode.Find(key) ? byCode.GetValue(1) : QVariant();
}

// A row without a code is no other row's, however empty that one's code: only the key mapping tells it.
QVariant TKombrix::uncodedRow(const QString& table, const QVariant& sourceKey) {
    const TTableDeclaration* declaration = IdentityOf(table);
    if (!declaration || fb::isNull(sourceKey) || sourceKey.toLongLong() <= 0)
        return {};
    const QString& key = declaration->identity.key;
    if (!hasSourceColumn(table, key + QStringLiteral("_NEW")))
        return {};
    if (const auto noted = LookupNewId(table, key, sourceKey.toLongLong()))
        return *noted;
    // A row its computer changed and the step did not take has no main row to name.
    fb::Query& source = preparedQuery(
        dm_.Src, dm_.IBTransactionSrc,
        QStringLiteral("select count(*) from %1 where %2 = :KEY and ST is null").arg(table, key));
    source.setParam(QStringLiteral("KEY"), sourceKey);
    source.open();
    const bool unchanged = source.field(0).toInt() > 0;
    source.close();
    return unchanged ? lowestMainKey(QStringLiteral("select %1 from %2 where %1 = :KEY").arg(key, table),
                                     {{QStringLiteral("KEY"), sourceKey}})
                     : QVariant();
}
