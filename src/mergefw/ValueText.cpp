#include "ValueText.h"

#include "fb/Value.h"

QString valueText(const QVariant& value) {
    static const fb::FieldInfo text{QString(), fb::FieldType::String, 0, 0};
    return fb::coerce(text, value).toString();
}
