#include "LocalTables.h"

namespace sample {

namespace {

struct Series {
    const char* code;
    const char* name;
};

constexpr Series kSeries[] = {
    {"UM", "Účty majitelů"},   {"FV", "Faktury vydané"},    {"PD", "Pokladní doklady"},
    {"BV", "Bankovní výpisy"}, {"PR", "Příjemky"},          {"VY", "Výdejky"},
    {"PS", "Převodky"},        {"UZ", "Skladové uzávěrky"}, {"PK", "Prodejky"}};

// A patient by chance where none is given.
const Patient& patientOr(Session& s, const Patient* patient) {
    return patient ? *patient : s.practice.patients[s.random.below(int(s.practice.patients.size()))];
}

void queue(Session& s, int count) {
    for (int i = 0; i < count; ++i)
        queueRow(s, nullptr);
}

void appointments(Session& s, int count) {
    for (int i = 0; i < count; ++i)
        appointment(s, nullptr);
}

void setting(Session& s, const char* section, const char* key, const QString& value) {
    s.db.insert("NASTAVENI", {{"ID_NASTAVENI", s.db.key("GEN_NASTAVENI")},
                              {"SEKCE", text(section)},
                              {"KLIC", text(key)},
                              {"HODNOTA", value},
                              {"ID_UZIVATEL", s.user()}});
}

} // namespace

void queueRow(Session& s, const Patient* patient) {
    const OrgUnit u = s.unit();
    const int author = s.user();
    const Patient& p = patientOr(s, patient);
    s.db.insert("FRONTA", {{"ID_FRONTA", s.db.key("GEN_FRONTA")},
                           {"ID_PACIENT", p.id},
                           {"DATUM", s.stamp(s.lastDay())},
                           {"POZNAMKA", text(s.random.pick(words::kHistory))},
                           {"ID_ZALOZIL", author},
                           {"ID_MODIFIKOVAL", author},
                           {"ID_ZARIZENI", u.device},
                           {"ID_ODDELENI", u.department},
                           {"ID_PRACOVISTE", u.workplace}});
}

void appointment(Session& s, const Patient* patient) {
    const OrgUnit u = s.unit();
    const Patient& p = patientOr(s, patient);
    const int day = s.lastDay() + s.random.between(-7, 21);
    const int hour = 8 + s.random.below(10);
    const int minute = 15 * s.random.below(4);
    s.db.insert("OBJ_PACIENTA", {{"ID_OBJ_PACIENTA", s.db.key("GEN_OBJ_PACIENTA")},
                                 {"ID_PACIENT", p.id},
                                 {"DATUM", s.date(day)},
                                 {"CAS", QTime(hour, minute)},
                                 {"POZNAMKA", text(s.random.pick(words::kCaseNames))},
                                 {"ID_ZALOZIL", s.user()},
                                 {"ID_ZARIZENI", u.device},
                                 {"ID_ODDELENI", u.department},
                                 {"ID_PRACOVISTE", u.workplace}});
}

void createLocalTables(Session& s, double scale) {
    const int year = s.station.today.year();
    for (const Series& series : kSeries) {
        const OrgUnit u = s.practice.places.front();
        const int id = s.db.key("GEN_RADA");
        s.db.insert("RADA", {{"ID_RADA", id},
                             {"RADA", text(series.code)},
                             {"NAZEV", text(series.name)},
                             {"ID_ZARIZENI", u.device},
                             {"ID_ODDELENI", u.department},
                             {"ID_PRACOVISTE", u.workplace}});
        for (int y = year - 2; y <= year; ++y) {
            const int item = s.db.key("GEN_RADA_POLOZKA");
            s.db.insert("RADA_POLOZKA", {{"ID_RADA_POLOZKA", item},
                                         {"ID_RADA", id},
                                         {"ROK", y},
                                         {"PREDPONA", text(series.code) + QString::number(y % 100)}});
            s.db.insert("RADA_PORADOVE_CISLO",
                        {{"ID_RADA_PORADOVE_CISLO", s.db.key("GEN_RADA_PORADOVE_CISLO")},
                         {"ID_RADA_POLOZKA", item},
                         {"PORADOVE_CISLO",
                          s.practice.series.value(text(series.code) + QString::number(s.station.number))}});
        }
    }
    for (const OrgUnit& u : s.practice.places)
        for (int weekday = 1; weekday <= 5; ++weekday)
            s.db.insert("ORD_DOBA", {{"ID_ORD_DOBA", s.db.key("GEN_ORD_DOBA")},
                                     {"DEN", weekday},
                                     {"CAS_OD", QTime(8, 0)},
                                     {"CAS_DO", weekday == 5 ? QTime(14, 0) : QTime(18, 0)},
                                     {"ID_ZARIZENI", u.device},
                                     {"ID_ODDELENI", u.department},
                                     {"ID_PRACOVISTE", u.workplace}});
    setting(s, "Stanice", "Nazev", s.station.name);
    setting(s, "Tisk", "Tiskarna", text("Kancelář – HP LaserJet"));
    setting(s, "Tisk", "KopieUctu", QStringLiteral("1"));
    setting(s, "Zaloha", "Cesta", QStringLiteral("C:\\Kalmor\\Zaloha"));
    queue(s, 5);
    appointments(s, std::max(5, int(20 * scale)));
}

void changeLocalTables(Session& s) {
    s.db.execute(
        QStringLiteral("update NASTAVENI set HODNOTA = :V where SEKCE = 'Stanice' and KLIC = 'Nazev'"),
        {{"V", s.station.name}});
    setting(s, "Tisk", "Tiskarna", text("Ordinace – Canon ") + QString::number(s.station.number));
    queue(s, 3);
    appointments(s, 5);
}

} // namespace sample
