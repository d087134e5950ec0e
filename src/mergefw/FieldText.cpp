#include "mergefw/FieldText.h"

#include <QLocale>

namespace {

const fb::FieldInfo kFloatField{QString(), fb::FieldType::Float};
const fb::FieldInfo kTextField{QString(), fb::FieldType::String};

QString localised(QString number) {
    return number.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

QString FieldText(const fb::FieldInfo& field, const QVariant& value) {
    if (fb::isNull(value))
        return {};
    switch (field.type) {
    case fb::FieldType::Float:
        return localised(QString::number(fb::coerce(kFloatField, value).toDouble(), 'g', 15));
    case fb::FieldType::Scaled:
        return localised(fb::coerce(field, value).value<fb::Decimal>().toString());
    default:
        return fb::coerce(kTextField, value).toString();
    }
}

QString FloatText(const QVariant& value) {
    if (fb::isNull(value))
        return {};
    const QString text = QString::number(fb::coerce(kFloatField, value).toDouble(), 'f', 2);
    return localised(text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text);
}
