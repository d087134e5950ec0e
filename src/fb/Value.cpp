#include "Value.h"

#include "Error.h"
#include "platform/CodePage.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>
#include <mutex>

namespace fb {
namespace {

qint64 power10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

[[noreturn]] void fail(const QVariant& value, const QString& what) {
    throw ConversionError(QStringLiteral("'%1' není platná hodnota typu %2").arg(value.toString(), what));
}

QString normalisedNumber(const QVariant& value) {
    return value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Decimal>();
    }
}

qint64 toInteger(const FieldInfo& field, const QVariant& value) {
    qint64 n = 0;
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        n = value.value<Decimal>().rescaled(0).units;
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            fail(value, QStringLiteral("celé číslo"));
        n = std::llround(d);
    } else if (isNumeric(value)) {
        n = value.toLongLong();
    } else {
        bool ok = false;
        n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            fail(value, QStringLiteral("celé číslo"));
    }
    const qint64 limit = field.length == 2 ? 32767 : field.length == 4 ? 2147483647 : std::numeric_limits<qint64>::max();
    if (n > limit || n < -limit - 1)
        fail(value, QStringLiteral("celé číslo"));
    return n;
}

Decimal toDecimal(const FieldInfo& field, const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().rescaled(field.scale);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) * power10(field.scale) > 9.2e18)
            fail(value, QStringLiteral("číslo"));
        return Decimal::fromDouble(d, field.scale);
    }
    if (isNumeric(value))
        return Decimal{value.toLongLong() * power10(field.scale), field.scale};
    bool ok = false;
    const Decimal d = Decimal::fromString(value.toString(), field.scale, &ok);
    if (!ok)
        fail(value, QStringLiteral("číslo"));
    return d;
}

double toFloat(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toDouble();
    if (isNumeric(value))
        return value.toDouble();
    bool ok = false;
    const double d = normalisedNumber(value).toDouble(&ok);
    if (!ok)
        fail(value, QStringLiteral("číslo"));
    return d;
}

QString toText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default:
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return value.value<Decimal>().toString();
        return value.toString();
    }
}

QDate parseDate(const QString& text) {
    for (const char* format : {"d.M.yyyy", "yyyy-MM-dd", "d.M.yy"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QTime parseTime(const QString& text) {
    for (const char* format : {"H:mm:ss.zzz", "H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return {};
}

QDate toDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    const QDate d = parseDate(text.section(QLatin1Char(' '), 0, 0));
    if (!d.isValid())
        fail(value, QStringLiteral("datum"));
    return d;
}

QTime toTime(const QVariant& value) {
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    const QTime t = parseTime(value.toString().trimmed());
    if (!t.isValid())
        fail(value, QStringLiteral("čas"));
    return t;
}

QDateTime toTimestamp(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return timestamp(dt.date(), dt.time());
    }
    if (value.typeId() == QMetaType::QDate)
        return timestamp(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    const QDate d = parseDate(text.section(QLatin1Char(' '), 0, 0));
    const QString timePart = text.section(QLatin1Char(' '), 1).trimmed();
    const QTime t = timePart.isEmpty() ? QTime(0, 0) : parseTime(timePart);
    if (!d.isValid() || !t.isValid())
        fail(value, QStringLiteral("datum a čas"));
    return timestamp(d, t);
}

bool toBoolean(const QVariant& value) {
    if (isNumeric(value))
        return value.toDouble() != 0;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    fail(value, QStringLiteral("logická hodnota"));
}

} // namespace

double Decimal::toDouble() const { return static_cast<double>(units) / static_cast<double>(power10(scale)); }

QString Decimal::toString() const {
    const bool negative = units < 0;
    QString digits = QString::number(negative ? -static_cast<quint64>(units) : static_cast<quint64>(units));
    if (scale > 0) {
        digits = digits.rightJustified(scale + 1, QLatin1Char('0'));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

Decimal Decimal::fromString(const QString& text, int scale, bool* ok) {
    QString t = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const QString whole = t.section(QLatin1Char('.'), 0, 0);
    const QString fraction = t.section(QLatin1Char('.'), 1);
    bool okWhole = whole.isEmpty() && !fraction.isEmpty(), okFraction = true;
    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong(&okWhole);
    QString digits = fraction.left(scale).leftJustified(scale, QLatin1Char('0'));
    const qint64 f = digits.isEmpty() ? 0 : digits.toLongLong(&okFraction);
    const bool clean = t.count(QLatin1Char('.')) <= 1 && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c.isDigit(); });
    *ok = okWhole && okFraction && clean && !t.isEmpty();
    Decimal d{w * power10(scale) + f, scale};
    if (fraction.size() > scale && fraction[scale].digitValue() >= 5)
        ++d.units; // round half away from zero
    if (negative)
        d.units = -d.units;
    return d;
}

Decimal Decimal::fromDouble(double value, int scale) {
    return Decimal{std::llround(value * static_cast<double>(power10(scale))), scale};
}

Decimal Decimal::rescaled(int newScale) const {
    if (newScale >= scale)
        return Decimal{units * power10(newScale - scale), newScale};
    const qint64 divisor = power10(scale - newScale);
    qint64 q = units / divisor;
    const qint64 r = units % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += units < 0 ? -1 : 1;
    return Decimal{q, newScale};
}

bool operator==(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale, b.scale);
    return a.rescaled(scale).units == b.rescaled(scale).units;
}

bool isNull(const QVariant& value) { return !value.isValid() || value.isNull(); }

QDateTime timestamp(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

QVariant coerce(const FieldInfo& field, const QVariant& value) {
    if (isNull(value))
        return {};
    switch (field.type) {
    case FieldType::Integer: {
        const qint64 n = toInteger(field, value);
        return field.length == 8 ? QVariant(n) : QVariant(static_cast<int>(n));
    }
    case FieldType::Scaled:
        return QVariant::fromValue(toDecimal(field, value));
    case FieldType::Float:
        return toFloat(value);
    case FieldType::String:
    case FieldType::TextBlob:
        return toText(value);
    case FieldType::BinaryBlob:
        return value.typeId() == QMetaType::QByteArray ? value : QVariant(cp1250::encode(toText(value)));
    case FieldType::Date:
        return toDate(value);
    case FieldType::Time:
        return toTime(value);
    case FieldType::Timestamp:
        return toTimestamp(value);
    case FieldType::Boolean:
        return toBoolean(value);
    case FieldType::Other:
        break;
    }
    return value;
}

void registerTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    });
}

} // namespace fb
