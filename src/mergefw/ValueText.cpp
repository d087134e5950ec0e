#include "ValueText.h"

#include "fb/Value.h"

QString valueText(const QVariant& value) {
    static const fb::FieldInfo text{QString(), fb::FieldType::String, 0, 0};
    return fb::coerce(text, value).toString();
}

QString trimBlanks(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}
