#include "RecordDiff.h"

#include "fb/Query.h"
#include "mergefw/FieldText.h"
#include "mergefw/ValueText.h"

namespace {

bool differ(const fb::FieldInfo& field, const QVariant& source, const QVariant& main) {
    switch (field.type) {
    case fb::FieldType::Float:
        if (fb::isNull(source) || fb::isNull(main))
            return fb::isNull(source) != fb::isNull(main);
        return FloatText(source) != FloatText(main);
    case fb::FieldType::String:
    case fb::FieldType::TextBlob:
        return trimBlanks(source.toString()) != trimBlanks(main.toString());
    default:
        if (fb::isNull(source) || fb::isNull(main))
            return fb::isNull(source) != fb::isNull(main);
        return source != main;
    }
}

} // namespace

QStringList DiffFields(const fb::Query& Source, const fb::Query& Main) {
    QStringList fields;
    for (int i = 0; i < Main.fieldCount(); ++i) {
        const fb::FieldInfo& field = Main.fieldInfo(i);
        const int s = Source.fieldIndex(field.name);
        if (s < 0 || field.name.compare(QLatin1String("ST"), Qt::CaseInsensitive) == 0)
            continue;
        if (differ(field, Source.field(s), Main.field(i)))
            fields << field.name;
    }
    return fields;
}

bool OnlyTechnicalDiffs(const QStringList& Fields) {
    for (const QString& name : Fields)
        if (!name.contains(QLatin1String("ID_")) && name != QLatin1String("ZALOZENI_ZAZNAMU") &&
            name != QLatin1String("POSLEDNI_MODIFIKACE"))
            return false;
    return true;
}
