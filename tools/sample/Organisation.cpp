#include "Organisation.h"

namespace sample {

namespace {

struct Device {
    const char* name;
    const char* street;
    const char* postcode;
    const char* town;
    const char* ico;
    const char* phone;
};

constexpr Device kDevices[] = {
    {"Veterinární klinika Jarošová s.r.o.", "Mělnická 1234", "276 01", "Mělník", "27456123",
     "+420 315 622 411"},
    {"Veterinární ordinace Dubá", "Náměstí Míru 12", "471 41", "Dubá", "27456123", "+420 487 870 215"},
    {"Veterinární ordinace Liběchov", "Palackého 40", "277 21", "Liběchov", "27456123", "+420 315 697 120"},
    {"Pobočka Štětí", "Školní 515", "411 08", "Štětí", "27456123", "+420 416 812 300"},
    {"Pobočka Kokořín", "Kokořínská 3", "277 23", "Kokořín", "27456123", "+420 315 695 009"}};

struct Place {
    int device; // index into kDevices
    const char* abbreviation;
    const char* department;
    const char* workplaces[2];
};

constexpr Place kPlaces[] = {{0, "AMB", "Ambulance", {"Ordinace 1", "Ordinace 2"}},
                             {0, "CHIR", "Chirurgie", {"Operační sál", "Rentgen"}},
                             {0, "LAB", "Laboratoř", {"Laboratoř", nullptr}},
                             {1, "AMB", "Ambulance Dubá", {"Ordinace Dubá", nullptr}},
                             {2, "AMB", "Ambulance Liběchov", {"Ordinace Liběchov", "Terén"}},
                             {0, "DER", "Dermatologie", {"Ordinace 3", nullptr}},
                             {0, "REH", "Rehabilitace", {"Ordinace 4", nullptr}}};

constexpr int kModules = 10;

int addDevice(Session& s, const Device& d) {
    const int id = s.db.key("GEN_ZARIZENI");
    s.db.insert("ZARIZENI",
                {{"ID_ZARIZENI", id},
                 {"NAZEV", text(d.name)},
                 {"ULICE", text(d.street)},
                 {"PSC", text(d.postcode)},
                 {"OBEC", text(d.town)},
                 {"ICO", text(d.ico)},
                 {"DIC", QStringLiteral("CZ") + text(d.ico)},
                 {"TELEFON", text(d.phone)},
                 {"EMAIL", QStringLiteral("ordinace%1@vet-jarosova.cz").arg(id)},
                 {"PLATCEDPH", QStringLiteral("A")},
                 {"REGISTRACE", text("Zapsáno v OR vedeném Městským soudem v Praze, oddíl C, vložka 112233")},
                 {"HASCHILDODD", QStringLiteral("A")},
                 {"UROVEN", 1},
                 {"HLAVICKA",
                  text(d.name) + QStringLiteral(", ") + text(d.street) + QStringLiteral(", ") + text(d.town)},
                 {"HASCHILDPRAC", QStringLiteral("A")},
                 {"HASCHILDPRCV", QStringLiteral("A")},
                 {"ST", s.inserted()}});
    s.db.insert("ZARIZENI_BANKA",
                {{"ID_ZARIZENI_BANKA", s.db.key("GEN_ZARIZENI_BANKA")},
                 {"ID_ZARIZENI", id},
                 {"BANKA", text(s.base(words::kBanks).code)},
                 {"ZARIZENI_BANKA", QStringLiteral("%1-%2").arg(19 + id).arg(2000145399 + 7 * id)},
                 {"ZARIZENI_BANKA_NAZEV", text("Provozní účet ") + text(d.town)},
                 {"HLAVNI_UCET", QStringLiteral("A")},
                 {"ST", s.inserted()}});
    return id;
}

void addPlace(Session& s, const Place& p, int device) {
    const int department = s.db.key("GEN_ODDELENI");
    s.db.insert("ODDELENI", {{"ID_ODDELENI", department},
                             {"ID_ZARIZENI", device},
                             {"ID_CENIK", s.practice.priceLists.front().id},
                             {"ZKRATKA", text(p.abbreviation)},
                             {"NAZEV", text(p.department)},
                             {"ST", s.inserted()}});
    for (const char* name : p.workplaces) {
        if (!name)
            continue;
        const int workplace = s.db.key("GEN_PRACOVISTE");
        s.db.insert("PRACOVISTE", {{"ID_PRACOVISTE", workplace},
                                   {"ID_ZARIZENI", device},
                                   {"ID_ODDELENI", department},
                                   {"ZKRATKA", text(p.abbreviation) + QString::number(workplace)},
                                   {"NAZEV", text(name)},
                                   {"CHOROBOPIS", QStringLiteral("CH-%1").arg(workplace)},
                                   {"ST", s.inserted()}});
        s.practice.places.push_back({device, department, workplace});
    }
}

// A right with its levels for every module, and its rights to the first units.
void addRight(Session& s, const char* name, bool administrator) {
    const int right = s.db.key("GEN_PRISTUPOVA_PRAVA");
    s.db.insert("PRISTUPOVA_PRAVA",
                {{"ID_PRISTUPOVA_PRAVA", right},
                 {"NAZEV", text(name)},
                 {"ADMINISTRATOR", administrator ? QStringLiteral("A") : QStringLiteral("N")},
                 {"DATABAZE", administrator ? QStringLiteral("A") : QStringLiteral("N")},
                 {"NASTAVENI", administrator ? QStringLiteral("A") : QStringLiteral("N")},
                 {"POZNAMKA", text("Práva skupiny ") + text(name)},
                 {"ST", s.inserted()}});
    s.practice.rights.push_back(right);
    for (int module = 1; module <= kModules; ++module) {
        const int level = s.db.key("GEN_PRISTUP");
        s.db.insert("PRISTUP", {{"ID_PRISTUP", level},
                                {"ID_PRISTUPOVA_PRAVA", right},
                                {"ID_PRISTPRAV", module},
                                {"UROVEN", administrator ? 3 : s.random.between(0, 3)},
                                {"ST", s.inserted()}});
        if (module > 2)
            continue;
        for (int u = 0; u < std::min<int>(3, s.practice.places.size()); ++u) {
            const OrgUnit& unit = s.practice.places[u];
            s.db.insert("PRISTUP_ORG_JEDNOTKA",
                        {{"ID_PRISTUP_ORG_JEDNOTKA", s.db.key("GEN_PRISTUP_ORG_JEDNOTKA")},
                         {"ID_PRISTUP", level},
                         {"ID_ZARIZENI", unit.device},
                         {"ID_ODDELENI", unit.department},
                         {"ID_PRACOVISTE", unit.workplace},
                         {"ORG_JEDNOTKA_NAZEV", QStringLiteral("Pracoviště %1").arg(unit.workplace)},
                         {"ST", s.inserted()}});
        }
    }
}

void addUser(Session& s, const words::Person& p, int right, const OrgUnit& place) {
    const int user = s.db.key("GEN_UZIVATEL");
    const QString title = orNull(p.title);
    s.db.insert(
        "UZIVATEL_NEW",
        {{"ID_UZIVATEL", user},
         {"UZIVATEL_NAZEV", (title.isEmpty() ? QString() : title + QLatin1Char(' ')) + text(p.first) +
                                QLatin1Char(' ') + text(p.surname)},
         {"PRIJMENI", text(p.surname)},
         {"JMENO", text(p.first)},
         {"TITUL", title},
         {"ZKRATKA", orNull(p.abbreviation)},
         {"RODNE_CISLO", QStringLiteral("%1%2/%3")
                             .arg(70 + user % 25)
                             .arg(1011 + user * 37 % 1100, 4, 10, QLatin1Char('0'))
                             .arg(1000 + user * 113 % 9000)},
         {"KOD_CVK",
          title == QStringLiteral("MVDr.") ? QVariant(QStringLiteral("%1").arg(3100 + user)) : QVariant()},
         {"AKTIVNI", QStringLiteral("A")},
         {"HASH", QStringLiteral("%1").arg(quint64(s.random.next()), 16, 16, QLatin1Char('0'))},
         {"POZNAMKA", title.isEmpty() ? text("Zdravotní sestra") : text("Veterinární lékař")},
         {"ST", s.inserted()}});
    s.practice.users.push_back({user, orNull(p.abbreviation)});
    s.db.insert("PRACUZIV", {{"ID_PRACUZIV", s.db.key("GEN_PRACUZIV")},
                             {"ID_ZARIZENI", place.device},
                             {"ID_PRACOVISTE", place.workplace},
                             {"ID_UZIVATEL", user},
                             {"ID_PRISTPRAV", right},
                             {"UROVEN", s.random.between(1, 3)},
                             {"OBJEDNAVAT", s.random.chance(0.5) ? QStringLiteral("A") : QStringLiteral("N")},
                             {"ST", s.inserted()}});
}

} // namespace

void createOrganisation(Session& s) {
    QVector<int> devices;
    for (int d = 0; d < Session::baseCount(kDevices); ++d)
        devices.push_back(addDevice(s, kDevices[d]));
    for (int p = 0; p < Session::baseCount(kPlaces); ++p)
        addPlace(s, kPlaces[p], devices[kPlaces[p].device]);
    for (int r = 0; r < Session::baseCount(words::kRights); ++r)
        addRight(s, words::kRights[r], r == 0);
    for (const auto& person : words::kStaff) {
        const int right = s.practice.rights[person.title ? 1 : 2];
        addUser(s, person, right, s.practice.places[s.random.below(int(s.practice.places.size()))]);
    }
}

void extendOrganisation(Session& s) {
    const int device = addDevice(s, s.spare(kDevices));
    addPlace(s, s.spare(kPlaces), device);
    addRight(s, s.spare(words::kRights), false);
    const auto& person = words::kNewStaff[(s.station.number - 2) % std::size(words::kNewStaff)];
    addUser(s, person, s.practice.rights.back(), s.practice.places.back());
}

void openDepartment(Session& s, const QString& mark) {
    const QByteArray abbreviation = (QStringLiteral("O") + mark).toUtf8();
    const QByteArray department = (QStringLiteral("Onkologie ") + mark).toUtf8();
    const QByteArray workplace = (QStringLiteral("Ordinace onkologie ") + mark).toUtf8();
    const Place place{0, abbreviation.constData(), department.constData(), {workplace.constData(), nullptr}};
    addPlace(s, place, s.practice.places.front().device);
    const QByteArray name = mark.toUtf8();
    const words::Person helper{nullptr, "Výpomoc", name.constData(), nullptr};
    addUser(s, helper, s.practice.rights.back(), s.practice.places.back());
}

} // namespace sample
