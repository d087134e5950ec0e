#include "KeyTexts.h"

#include "mergefw/ValueText.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Records of the last this many days are looked for in the main database; older ones are not.
constexpr int kRecentDays = 400;

} // namespace

QDate cutOffDate() {
    return QDateTime::currentDateTime().addDays(-kRecentDays).date();
}

QString afterCutOff(const QString& column) {
    return QStringLiteral(" WHERE %1 > '%2'")
        .arg(column, cutOffDate().toString(QStringLiteral("dd.MM.yyyy")));
}

QString dayText(const QVariant& value) {
    static const fb::FieldInfo day{QString(), fb::FieldType::Date, 0, 0};
    return fb::isNull(value) ? QString()
                             : fb::coerce(day, value).toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The cast gives "hh:mm:ss.zzzz", of which our times carry three decimals.
QString timeText(const QVariant& value) {
    static const fb::FieldInfo time{QString(), fb::FieldType::Time, 0, 0};
    return fb::isNull(value)
               ? QString()
               : fb::coerce(time, value).toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('0');
}

// The cast pads with blanks to ten characters, which the main-side keys keep.
QString char10Text(const QVariant& value) {
    return fb::isNull(value) ? QString() : valueText(value).leftJustified(10, QLatin1Char(' '));
}

QString repointEntry(const fb::Query& source, const QString& field, const QString& table,
                     const QString& keyField) {
    return QStringLiteral("%1,%2,%3,%4").arg(field, table, keyField, valueText(source.field(field)));
}
