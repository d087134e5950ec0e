#include "ExistingRow.h"
#include "KeyTexts.h"

#include "mergefw/ValueText.h"

// Imaging documentation: the groups it is filed under, and the patients' images.

namespace {

// An image of patient PAC is its patient's code, name, upper-cased file type and creation day.
const QString kImageKey = naturalKeySql(
    {"PAC.PACIENT", "O.NAZEV", "upper(O.TYP_SOUBORU)", "datetostr(O.ZALOZENI_ZAZNAMU, '%d.%m.%Y')"});

QString imageKey(const fb::Query& source) {
    return naturalKey({valueText(field(source, "PACIENT")), valueText(field(source, "NAZEV")),
                       valueText(field(source, "TYP_SOUBORU")).toUpper(),
                       dayText(field(source, "ZALOZENI_ZAZNAMU"))});
}

// A group is its name with its type.
const QStringList kGroupKey = {"NAZEV", "TYP"};

} // namespace

void TKombrix::MergeSkupinaObrazoveDokumentace() {
    TTableRules rules;
    rules.caption = QStringLiteral("Skupina obrazové dokumentace");
    rules.table = QStringLiteral("SKUPINA_OBRAZOVE_DOKUMENTACE");
    rules.lookups = {{&KeyList, QStringLiteral("SKUPINA_OBRAZOVE_DOKUMENTACE"),
                      "select " + naturalKeySql(kGroupKey) +
                          " as SKUPINA_OBRAZOVE_DOKUMENTACE from SKUPINA_OBRAZOVE_DOKUMENTACE"}};
    rules.sourceSql = QStringLiteral("select * from SKUPINA_OBRAZOVE_DOKUMENTACE");
    rules.onField = [this](TargetField& target, fb::Query& source, bool& handled) {
        handled = target.name() == QLatin1String("ID_SKUPINA");
        if (handled && KeyList.Find(naturalKeyOf(source, kGroupKey)))
            TableImport.SkipRecord(false);
    };
    rules.generator = QStringLiteral("GEN_SKUPINA_OBR_DOK");
    rules.keyField = QStringLiteral("ID_SKUPINA");
    MergeTable(rules);
}

void TKombrix::MergeObrazovaDokumentace() {
    TTableRules rules =
        ownKeyRules(QStringLiteral("Obrazová dokumentace"), QStringLiteral("OBRAZOVA_DOKUMENTACE"),
                    std::bind_front(&TKombrix::imageField, this));
    rules.lookups = {
        {&KeyList, QStringLiteral("OBRAZOVA_DOKUMENTACE"),
         QStringLiteral("select ") + kImageKey +
             QStringLiteral(" as OBRAZOVA_DOKUMENTACE from OBRAZOVA_DOKUMENTACE O, PACIENT PAC where "
                            "O.ID_PACIENT=PAC.ID_PACIENT")},
        {&Lookup1, QStringLiteral("PACIENT"), QStringLiteral("select PACIENT, ID_PACIENT from PACIENT")},
        {&Lookup2, QStringLiteral("NAZEV"),
         QStringLiteral("select NAZEV, ID_SKUPINA, TYP from SKUPINA_OBRAZOVE_DOKUMENTACE")},
    };
    rules.sourceSql = QStringLiteral(
        "select PAC.PACIENT, SOD.NAZEV as SKUPINA, O.* from OBRAZOVA_DOKUMENTACE O join PACIENT PAC on "
        "O.ID_PACIENT=PAC.ID_PACIENT join SKUPINA_OBRAZOVE_DOKUMENTACE SOD on O.ID_SKUPINA = SOD.ID_SKUPINA "
        "where O.ST is not NULL");
    rules.journalMap = true;
    MergeTable(rules);
}

void TKombrix::imageField(TargetField& target, fb::Query& source, bool& handled) {
    const QString& name = target.name();
    handled = true;
    if (name == QLatin1String("ID_OBRAZOVA_DOKUMENTACE")) {
        if (!KeyList.Find(imageKey(source)))
            return;
        // The key keeps only the day of the image's creation: the image is the one created at that very
        // moment.
        TKeyValues search = {{"PACIENT", field(source, "PACIENT")},
                             {"NAZEV", valueText(field(source, "NAZEV"))},
                             {"TYP_SOUBORU", valueText(field(source, "TYP_SOUBORU")).toUpper()}};
        const QString created =
            sameValue("O.ZALOZENI_ZAZNAMU", "ZALOZENI_ZAZNAMU", field(source, "ZALOZENI_ZAZNAMU"), search);
        const QVariant id = selectMainValue(
            "select O.ID_OBRAZOVA_DOKUMENTACE from OBRAZOVA_DOKUMENTACE O join PACIENT PAC on "
            "O.ID_PACIENT=PAC.ID_PACIENT where PAC.PACIENT = :PACIENT and snvl(O.NAZEV, '') = :NAZEV and "
            "snvl(upper(O.TYP_SOUBORU), '') = :TYP_SOUBORU and " +
                created + " order by O.ID_OBRAZOVA_DOKUMENTACE",
            search);
        // The image was found by its patient's code; it goes to the group the source files it under, as the
        // main database knows that group. Its kind stays the main one's.
        resolveExistingRow(source, comparisonOf("OBRAZOVA_DOKUMENTACE"), {{"ID_OBRAZOVA_DOKUMENTACE", id}});
    } else if (name == QLatin1String("ID_PACIENT")) {
        assignPatient(target, source, Lookup1);
    } else if (name == QLatin1String("ID_SKUPINA")) {
        // A group the main database does not know keeps the source's key and gives no type.
        const QVariant group = field(source, "SKUPINA");
        handled = !fb::isNull(group) && Lookup2.Find(valueText(group));
        if (handled) {
            target.setValue(Lookup2.GetValue(1));
            target.table().setField(QStringLiteral("TYP_ZAZNAMU"), Lookup2.GetValue(2));
        }
    } else if (name == QLatin1String("TYP_ZAZNAMU")) {
        // Written with the group.
    } else if (name == QLatin1String("ID_ZALOZIL") || name == QLatin1String("ID_MODIFIKOVAL")) {
        handled = repointUser(target, source);
    } else {
        handled = repointOrgUnit(target, source);
    }
}
