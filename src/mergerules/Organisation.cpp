#include "TKombrix.h"

#include "mergefw/ValueText.h"

namespace {

// The device a source department belongs to, as the main database knows it: its new key when the device
// was merged as a new one, else its own.
QVariant deviceOf(const fb::Query& source) {
    const QVariant merged = source.field(QStringLiteral("ID_ZARIZENI_NEW"));
    return fb::isNull(merged) ? source.field(QStringLiteral("ID_ZARIZENI")) : merged;
}

} // namespace

void TKombrix::MergeOddeleni() {
    TTableRules rules;
    rules.caption = QStringLiteral("Oddělení");
    rules.table = QStringLiteral("ODDELENI");
    // A department is known by its key within its device.
    rules.lookups = {
        {&KeyList, QStringLiteral("ODDELENI"),
         QStringLiteral(
             "select cast(ID_ODDELENI as varchar(10))||'/'|| cast(ID_ZARIZENI as varchar(10)) as ODDELENI "
             "from ODDELENI")},
        {&Lookup1, QStringLiteral("CENIK"), QStringLiteral("select ID_CENIK, CENIK from CENIK")},
    };
    rules.newIdColumns = QStringLiteral("ID_ODDELENI_NEW");
    rules.sourceSql = QStringLiteral("select z.ID_ZARIZENI_NEW, c.CENIK, o.* from ODDELENI o join ZARIZENI z "
                                     "on o.ID_ZARIZENI = z.ID_ZARIZENI "
                                     "left JOIN CENIK c on o.ID_CENIK = c.ID_CENIK ");
    rules.onField = [this](TargetField& field, fb::Query& source, bool& handled) {
        oddeleniField(field, source, handled);
    };
    rules.afterSave = WriteNewIdAfterSave(rules.table, QStringLiteral("ID_ODDELENI"), rules.newIdColumns);
    rules.generator = QStringLiteral("GEN_ODDELENI");
    rules.keyField = QStringLiteral("ID_ODDELENI");
    MergeTable(rules);
}

void TKombrix::oddeleniField(TargetField& field, fb::Query& source, bool& handled) {
    handled = true;
    const QString& name = field.name();
    if (name == QLatin1String("ID_ODDELENI")) {
        const QString key = valueText(source.field(QStringLiteral("ID_ODDELENI"))) + QLatin1Char('/') +
                            valueText(deviceOf(source));
        if (KeyList.Find(key))
            oddeleniExisting(source);
    } else if (name == QLatin1String("ID_ZARIZENI")) {
        handled = AssignIfNotNull(field, source.field(QStringLiteral("ID_ZARIZENI_NEW")));
    } else if (name == QLatin1String("ID_CENIK")) {
        field.setValue(Lookup1.Find(valueText(source.field(QStringLiteral("CENIK")))) ? Lookup1.GetValue(0)
                                                                                      : QVariant());
    } else {
        handled = false;
    }
}

void TKombrix::oddeleniExisting(fb::Query& source) {
    IBDataSetDSearch.setSelectSql(QStringLiteral(
        "select * from ODDELENI where ID_ODDELENI = :ID_ODDELENI and ID_ZARIZENI = :ID_ZARIZENI"));
    PrepareUpdate(QStringLiteral("ODDELENI"), source,
                  QStringLiteral("ID_CENIK,CENIK,ID_CENIK,") +
                      valueText(source.field(QStringLiteral("ID_CENIK"))) + QLatin1Char('|'),
                  QStringLiteral("ID_ODDELENI,ID_ODDELENI_NEW,ID_ZARIZENI_NEW,CENIK"),
                  QStringLiteral("where ID_ODDELENI = :OLD_ID_ODDELENI and ID_ZARIZENI = :OLD_ID_ZARIZENI"));
    IBDataSetDSearch.prepare();
    IBDataSetDSearch.setParam(QStringLiteral("ID_ODDELENI"), source.field(QStringLiteral("ID_ODDELENI")));
    IBDataSetDSearch.setParam(QStringLiteral("ID_ZARIZENI"), deviceOf(source));
    IBDataSetDSearch.open();
    applyConflictResult(ResolveConflict(
        source, IBDataSetDSearch, QStringLiteral("ID_ODDELENI,ID_ZARIZENI_NEW,ID_ODDELENI_NEW,CENIK"),
        QStringLiteral("Oddělení"), QStringLiteral("Zkratka;ZKRATKA|Název;NAZEV")));
}
