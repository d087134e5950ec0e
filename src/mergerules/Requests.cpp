#include "DocumentRules.h"
#include "Identities.h"
#include "NaturalKeyTable.h"

#include "dbaccess/DMKombrix.h"
#include "fb/Table.h"
#include "mergefw/ValueText.h"

// Requests for a patient's examination, with the case and the daily record they belong to; a daily
// record points back to the request made for it.

namespace {

// The units a request was ordered for and performed by, with the source table that knows their main
// keys; the units of its own are the source's.
struct TRequestUnit {
    const char* field;
    const char* table;
    const char* keyField;
};
const TRequestUnit kRequestUnits[] = {
    {"ID_ZALOZIL", "UZIVATEL_NEW", "ID_UZIVATEL"},
    {"ID_MODIFIKOVAL", "UZIVATEL_NEW", "ID_UZIVATEL"},
    {"ID_ZARIZENI_PRO", "ZARIZENI", "ID_ZARIZENI"},
    {"ID_ODDELENI_PRO", "ODDELENI", "ID_ODDELENI"},
    {"ID_PRACOVISTE_PRO", "PRACOVISTE", "ID_PRACOVISTE"},
    {"ID_ORG_JEDNOTKA_PRO", "UZIVATEL_NEW", "ID_UZIVATEL"},
    {"ID_ZARIZENI_PROVEDL", "ZARIZENI", "ID_ZARIZENI"},
    {"ID_ODDELENI_PROVEDL", "ODDELENI", "ID_ODDELENI"},
    {"ID_PRACOVISTE_PROVEDL", "PRACOVISTE", "ID_PRACOVISTE"},
    {"ID_ORG_JEDNOTKA_PROVEDL", "UZIVATEL_NEW", "ID_UZIVATEL"},
};

// A request's daily record, in the lists after those of the patients and cases.
const TCodeRef& requestDailyRecord() {
    static const TDailyRecordRows rows{3};
    static const TCodeRef record = rows.reference(false);
    return record;
}

} // namespace

TMergeStep ZadankaStep() {
    return {
        .number = 61,
        .caption = "Žádanka",
        .pass = TPass::Last,
        .groups = gExPacient,
        .tables = {{.table = "ZADANKA",
                    .identity = {.key = "ID_ZADANKA", .columns = {"ID_PACIENT", "ZADANKA"}},
                    .comparison = {.leaveOut = "PACIENT,ID_ZADANKA,ID_PACIENT,PRIPAD",
                                   .keepText = "ID_ZADANKA,PACIENT",
                                   .caption = "Žádanka",
                                   .captions = "Název;ZADANKA|Datum;DATUM|Čas;CAS|Případ;PRIPAD|Odesílatel;"
                                               "ODESILATEL|Vyřízeno;VYRIZENO",
                                   .miss = TMiss::New}}},
        .run = &TKombrix::MergeZadanka};
}

void TKombrix::MergeZadanka() {
    QVector<TLookupQuery> lookups = {
        patientsByCode(*this),
        {&Lookup2, "IDENTPRIPAD",
         "select P.PRIPAD, P.ID_PRIPAD, " + naturalKeySql({"P.PRIPAD", "PAC.PACIENT"}) +
             " as IDENTPRIPAD from PRIPAD P JOIN PACIENT PAC ON P.ID_PACIENT = PAC.ID_PACIENT"}};
    appendLookupsOf(requestDailyRecord(), lookups);
    TTableRules rules = naturalKeyRules(
        {.caption = ZadankaStep().caption,
         .table = "ZADANKA",
         .sourceSql =
             "select PAC.PACIENT, Z.* from ZADANKA Z join PACIENT PAC on Z.ID_PACIENT=PAC.ID_PACIENT" +
             SourceRowsSql("ZADANKA", TJoin::Where, "Z"),
         .keyField = "ID_ZADANKA",
         .journalMap = true,
         .code = "ZADANKA",
         .keyColumns = {"PACIENT", "ZADANKA"},
         .keysSql =
             "select " + naturalKeySql({"PAC.PACIENT", "Z.ZADANKA"}) +
             " as ZADANKA, Z.ID_ZADANKA from ZADANKA Z, PACIENT PAC where Z.ID_PACIENT=PAC.ID_PACIENT order "
             "by Z.ID_ZADANKA",
         .field = [this](TargetField& target, fb::Query& source) { return requestField(target, source); },
         .lookups = lookups,
         // The request was found by its patient's code; its case and daily record are those the source names,
         // as the main database knows them. The case's name stays as the main request has it.
         .compared = true});
    rules.afterSave = [this](fb::Table& saved) { linkRequestToDailyRecord(saved); };
    MergeTable(rules);
}

bool TKombrix::requestField(TargetField& target, const fb::Query& source) {
    const QString& name = target.name();
    if (name == QLatin1String("ID_PACIENT")) {
        assignPatient(target, source, Lookup1);
    } else if (name == QLatin1String("ID_PRIPAD")) {
        // The same case as the main database knows it, else the patient's case of that name; the source's key
        // of a case the main database lacks could name another patient's case, so such a request belongs to
        // none.
        if (!RepointToMainRow(*this, target, source) &&
            Lookup2.Find(naturalKeyOf(source, {"PRIPAD", "PACIENT"}))) {
            target.setValue(Lookup2.GetValue(1));
            target.table().setField(QStringLiteral("PRIPAD"), Lookup2.GetValue(0));
        }
    } else if (name == QLatin1String("ID_DENNI_ZAZNAM")) {
        // A request's record is one of the request's own patient: the selection's patient is the one the
        // record is known under. None where the main database has no such record.
        if (const QVariant record = mainDailyRecord(source, requestDailyRecord()); !record.isNull())
            target.setValue(record);
    } else {
        for (const TRequestUnit& unit : kRequestUnits)
            if (name == QLatin1String(unit.field))
                return repointThroughNewId(target, source, QLatin1String(unit.table),
                                           QLatin1String(unit.keyField));
        return false;
    }
    return true;
}

void TKombrix::linkRequestToDailyRecord(fb::Table& saved) {
    const QVariant record = saved.field(QStringLiteral("ID_DENNI_ZAZNAM"));
    if (fb::isNull(record))
        return;
    dm_.ExecDstSQL(QStringLiteral("update DENNI_ZAZNAM set ID_ZADANKA = %1 where ID_DENNI_ZAZNAM = %2")
                       .arg(saved.field(QStringLiteral("ID_ZADANKA")).toLongLong())
                       .arg(record.toLongLong()));
}
