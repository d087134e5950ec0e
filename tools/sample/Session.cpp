#include "Session.h"

#include "fb/Value.h"

namespace sample {

namespace {

// The journal keeps the changes of the last two years.
constexpr int kJournalDays = 730;

} // namespace

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString orNull(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

Session::Session(Writer& writer, Practice& practice, Random& random, Station station)
    : db(writer), practice(practice), random(random), station(std::move(station)) {}

QVariant Session::inserted() const {
    return station.marksChanges ? QVariant(QStringLiteral("I")) : QVariant();
}

QVariant Session::updated() const {
    return station.marksChanges ? QVariant(QStringLiteral("U")) : QVariant();
}

QTime Session::clock() {
    // 7:30 to 18:59:59.999
    const int ms = 27'000'000 + random.below(41'400'000);
    return QTime::fromMSecsSinceStartOfDay(ms);
}

QDateTime Session::stamp(int day) {
    return fb::timestamp(date(day), clock());
}

OrgUnit Session::unit() {
    const auto& places = practice.places;
    if (random.chance(0.8))
        return places[(station.number - 1) % places.size()];
    return places[random.below(int(places.size()))];
}

QVector<Field> Session::madeHere(std::initializer_list<Field> fields) {
    const OrgUnit u = unit();
    QVector<Field> all(fields);
    all << Field{"ID_ZARIZENI", u.device} << Field{"ID_ODDELENI", u.department}
        << Field{"ID_PRACOVISTE", u.workplace} << Field{"ST", inserted()};
    return all;
}

const Keyed& Session::staff() {
    return practice.users[random.below(int(practice.users.size()))];
}

const Card& Session::card(words::CardKind kind) {
    const QVector<int>& cards = practice.cardsByKind[int(kind)];
    return practice.cards[cards[random.below(int(cards.size()))]];
}

int Session::unitId(const QString& code) const {
    for (const Keyed& u : practice.units)
        if (u.name == code)
            return u.id;
    return -1;
}

QString Session::number(const QString& series, int digits) {
    const QString key = series + QString::number(station.number);
    const int n = ++practice.series[key];
    return key + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
}

void Session::journal(const char* table, int id, const char* action, const QDateTime& when) {
    if (when.date().daysTo(station.today) > kJournalDays)
        return;
    const OrgUnit u = unit();
    db.insert("ZURNAL", {{"ID_ZURNAL", db.key("GEN_ZURNAL")},
                         {"TABULKA", QString::fromLatin1(table)},
                         {"ID_ZAZNAM", id},
                         {"DATUM", when},
                         {"AKCE", QString::fromLatin1(action)},
                         {"ID_UZIVATEL", user()},
                         {"STANICE", station.name},
                         {"ID_ZARIZENI", u.device},
                         {"ID_ODDELENI", u.department},
                         {"ID_PRACOVISTE", u.workplace}});
}

} // namespace sample
