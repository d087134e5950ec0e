#include "KeyTexts.h"

#include "mergefw/ValueText.h"

#include <algorithm>

#include <QDateTime>
#include <QStringList>

namespace {

// Joins the parts of a natural key; the unit separator of ASCII, which no text typed in the practice holds.
constexpr char kPartSeparator = 31;

} // namespace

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

QString trimmedAsTheDatabase(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString naturalKey(const QStringList& parts) {
    QStringList trimmed;
    for (const QString& part : parts)
        trimmed << trimmedAsTheDatabase(part);
    return trimmed.join(QLatin1Char(kPartSeparator));
}

bool namesNothing(const QString& key) {
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c == QLatin1Char(kPartSeparator); });
}

QString naturalKeySql(const QStringList& expressions) {
    QStringList parts;
    for (const QString& expression : expressions)
        // The engine's own functions: a call of the practice database's procedures per part and row costs
        // more than the rest of reading the key. The engine turns a number or date into its text as a cast
        // would, and the part keeps its column's width: a key as wide as a cast to a long text makes
        // every row of a key list cost several times as much to read.
        parts << QStringLiteral("trim(coalesce(%1, ''))").arg(expression);
    return parts.join(QStringLiteral("||ascii_char(%1)||").arg(int(kPartSeparator)));
}

QString codesSql(const QString& table, const QString& key, const QString& more) {
    return QStringLiteral("select %1 as %2, %3%4 from %2")
        .arg(naturalKeySql({table}), table, key, more.isEmpty() ? QString() : QStringLiteral(", ") + more);
}

QString mergedRowsCondition() {
    // Every integer, not "is not null": the engine serves a range by the index on ID where the table has
    // one, but reads the whole table for "is not null".
    return QStringLiteral("ID >= -2147483648");
}

QString mergedRowsSql(const QString& table, const QString& columns) {
    return QStringLiteral("select ID, %1 from %2 where %3").arg(columns, table, mergedRowsCondition());
}

QString dayTextSql(const QString& expression) {
    return QStringLiteral(
               "lpad(extract(day from %1), 2, '0')||'.'||lpad(extract(month from %1), 2, '0')||'.'||"
               "lpad(extract(year from %1), 4, '0')")
        .arg(expression);
}

QString keyPartText(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return valueText(value);
}

QString naturalKeyOf(const fb::Query& source, const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns)
        parts << keyPartText(source.field(column));
    return naturalKey(parts);
}

namespace {

QString keyPart(const QString& key, int part) {
    return key.section(QLatin1Char(kPartSeparator), part, part);
}

} // namespace

QString textCandidatesSql(const QString& column, const QString& param) {
    return QStringLiteral("(%1 = cast(:%2 as varchar(1024)) or %1 < '!')").arg(column, param);
}

TKeySearch searchByText(const QString& column, int part) {
    return {textCandidatesSql(QStringLiteral("S.") + column, QStringLiteral("V")),
            [part](const QString& key) -> std::optional<QVariant> {
                const QString text = keyPart(key, part);
                return text.isEmpty() ? std::nullopt : std::optional<QVariant>(text);
            }};
}

TKeySearch searchByNumber(const QString& column, int part) {
    return {QStringLiteral("S.%1 = :V").arg(column), [part](const QString& key) -> std::optional<QVariant> {
                bool number = false;
                const qint64 value = keyPart(key, part).toLongLong(&number);
                return number ? std::optional<QVariant>(value) : std::nullopt;
            }};
}

QString documentKey(const QVariant& series, const QVariant& number, const QVariant& date) {
    static const fb::FieldInfo day{QString(), fb::FieldType::Date, 0, 0};
    const QString year =
        fb::isNull(date) ? QString() : QString::number(fb::coerce(day, date).toDate().year());
    return naturalKey({valueText(series), valueText(number), year});
}

QString documentKeysSql(const QString& where) {
    return QStringLiteral("select %1 as DOKLAD, D.ID_DOKLAD, D.DOKLAD as CISLO from DOKLAD D%2")
        .arg(documentKeySql(QStringLiteral("D")), where);
}

TKeySearch documentSearch() {
    return searchByText(QStringLiteral("CISLO"), 1);
}

QString documentKeySql(const QString& alias) {
    return naturalKeySql(
        {alias + QStringLiteral(".TYP_DOKLADU"), alias + QStringLiteral(".DOKLAD"),
         QStringLiteral("cast(extract(year from %1.DATUM_DOKLADU) as varchar(4))").arg(alias)});
}
