#pragma once

#include "Practice.h"
#include "Random.h"
#include "Writer.h"

#include <QDate>

namespace sample {

// Who writes: the computer, its name as the practice knows it, and the calendar of the sample.
struct Station {
    int number = 1;            // 1 is the computer with the main database
    QString name;              // station identification, "Počítač 2" …
    QDate firstDay;            // day 0 of the practice's history
    QDate today;               // the day the sample is made
    bool marksChanges = false; // rows made or changed since the last merge carry ST
};

// The context in which rows are made on one computer: its database, its model of the practice, its stream
// of chance and its calendar.
class Session {
public:
    Session(Writer& writer, Practice& practice, Random& random, Station station);

    Writer& db;
    Practice& practice;
    Random& random;
    const Station station;

    // The ST value of a new row and of a changed row (Null before the last merge).
    QVariant inserted() const;
    QVariant updated() const;

    QDate date(int day) const { return station.firstDay.addDays(day); }
    int dayOf(const QDate& date) const { return int(station.firstDay.daysTo(date)); }
    int lastDay() const { return dayOf(station.today); }
    // A time of the working day, to the millisecond.
    QTime clock();
    QDateTime stamp(int day);

    // The unit and user of a new row: mostly the station's own.
    OrgUnit unit();
    const Keyed& staff();
    int user() { return staff().id; }
    // A stock card of a kind, by chance.
    const Card& card(words::CardKind kind);
    // The key of a measure unit by its code, -1 when the practice has none.
    int unitId(const QString& code) const;

    // The fields of a row made here: the given ones, then the unit triple and the change mark.
    QVector<Field> madeHere(std::initializer_list<Field> fields);

    // The next number of a series on this computer, e.g. "FV20000123".
    QString number(const QString& series, int digits);

    // Records a change in the journal when it falls into the two years the journal keeps.
    void journal(const char* table, int id, const char* action, const QDateTime& when);

    // Items of a list that the main computer had from the start, and the spare ones that the other
    // computers add on their own (adjacent computers add the same spare, as it happens in practice).
    template <typename T, std::size_t N> static constexpr int baseCount(const T (&)[N]) {
        return int(N) - spares(N);
    }
    template <typename T, std::size_t N> const T& base(const T (&items)[N]) {
        return items[random.below(baseCount(items))];
    }
    template <typename T, std::size_t N> const T& spare(const T (&items)[N]) const {
        return items[baseCount(items) + station.number % spares(N)];
    }

private:
    static constexpr int spares(std::size_t n) { return n >= 5 ? 2 : 1; }
};

struct Options;
// Computer `number` of the sample, its calendar `daysLater` days after the day the sample was made.
Station station(const Options& o, int number, bool marksChanges, int daysLater = 0);
// The connection parameters of the sample's databases.
QStringList connection(const Options& o);

// Texts for the columns of a row.
QString text(const char* utf8);
QString orNull(const char* utf8); // Null for a missing text

} // namespace sample
