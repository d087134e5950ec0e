#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

// Values travel as QVariant: an invalid QVariant is Null; integers are int (SMALLINT, INTEGER) or qlonglong
// (BIGINT); scaled numerics are fb::Decimal so that they keep every digit; floating point is double;
// strings and text blobs are QString; binary blobs are QByteArray; DATE is QDate, TIME is QTime and
// TIMESTAMP is a QDateTime holding the stored wall-clock time marked as UTC, so that no local
// daylight-saving rule can shift a stored value; BOOLEAN is bool.
namespace fb {

enum class FieldType { Integer, Scaled, Float, String, TextBlob, BinaryBlob, Date, Time, Timestamp, Boolean, Other };

// An exact decimal number: units × 10^-scale.
struct Decimal {
    qint64 units = 0;
    int scale = 0; // number of decimal places, 0 or more

    double toDouble() const;
    QString toString() const; // with '.' as the separator and exactly `scale` decimals
    static Decimal fromString(const QString& text, int scale, bool* ok);
    static Decimal fromDouble(double value, int scale);
    // The same number with another number of decimals, rounded half away from zero.
    Decimal rescaled(int newScale) const;
    friend bool operator==(const Decimal& a, const Decimal& b);
};

struct FieldInfo {
    QString name;
    FieldType type = FieldType::Other;
    int scale = 0;  // decimals of a scaled numeric
    int length = 0; // bytes of a string
};

// Makes `value` fit a field of the given kind, converting between numbers, texts and dates as a
// typed record field does on assignment; raises ConversionError when it cannot.
QVariant coerce(const FieldInfo& field, const QVariant& value);

// The timestamp value for a wall-clock date and time.
QDateTime timestamp(const QDate& date, const QTime& time);

bool isNull(const QVariant& value);

// Registers the conversions of Decimal to and from double and text with Qt's meta-type system.
void registerTypes();

} // namespace fb

Q_DECLARE_METATYPE(fb::Decimal)
