#include "KeyText.h"

#include "fb/Value.h"

QString dayText(const QVariant& value) {
    static const fb::FieldInfo day{QString(), fb::FieldType::Date, 0, 0};
    return fb::isNull(value) ? QString()
                             : fb::coerce(day, value).toDate().toString(QStringLiteral("dd.MM.yyyy"));
}
