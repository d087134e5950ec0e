#include "Clients.h"

namespace sample {

namespace {

using namespace words;

QString phone(Random& r) {
    return QStringLiteral("+420 %1 %2 %3")
        .arg(r.between(601, 799))
        .arg(r.between(100, 999))
        .arg(r.between(100, 999));
}

QString ascii(QString name) {
    static const QString from = QStringLiteral("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    static const QString to = QStringLiteral("acdeeinorstuuyzACDEEINORSTUUYZ");
    for (QChar& c : name) {
        const int i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return name.toLower();
}

QString ico(Random& r) {
    return QString::number(r.between(10000000, 99999999));
}

struct Kind {
    int species; // index into kSpecies
    double minKg, maxKg;
};

constexpr Kind kPets[] = {{0, 3, 45}, {0, 3, 45},    {0, 3, 45},  {1, 2.5, 7},   {1, 2.5, 7},
                          {2, 1, 3},  {3, 0.6, 1.4}, {4, 0.7, 2}, {5, 0.03, 0.6}};
constexpr Kind kLivestock[] = {{6, 250, 650}, {7, 40, 750}, {8, 5, 280}, {9, 4, 90}, {10, 3, 80}};

// The index in the practice's species of a kind of animal; -1 when the practice does not know it yet.
int speciesOf(const Session& s, const Kind& kind) {
    const QString name = text(kSpecies[kind.species].name);
    for (int i = 0; i < s.practice.species.size(); ++i)
        if (s.practice.species[i].name == name)
            return i;
    return -1;
}

// A kind of animal whose species the practice knows.
const Kind& pickKind(Session& s, bool livestock) {
    for (;;) {
        const Kind& kind = livestock ? s.random.pick(kLivestock) : s.random.pick(kPets);
        if (speciesOf(s, kind) >= 0)
            return kind;
    }
}

void insertCase(Session& s, int id, const Patient& patient, const QString& name, const char* active,
                const QDateTime& when, const QVariant& diagnosis, const QVariant& diagnosisName) {
    const int author = s.user();
    s.db.insert("PRIPAD",
                s.madeHere({{"ID_PRIPAD", id},
                            {"ID_PACIENT", patient.id},
                            {"PRIPAD", name},
                            {"AKTIVNI", text(active)},
                            {"HOSPITALIZACE", QStringLiteral("N")},
                            {"DATUM_OTEVRENI", when.date()},
                            {"DIAGNOZA", diagnosis},
                            {"DIAGNOZA_NAZEV", diagnosisName},
                            {"POZNAMKA", diagnosis.isNull() ? QVariant() : QVariant(text(s.base(kPhrases)))},
                            {"ID_ZALOZIL", author},
                            {"ID_MODIFIKOVAL", author},
                            {"ZALOZENI_ZAZNAMU", when},
                            {"POSLEDNI_MODIFIKACE", when}}));
    s.journal("PRIPAD", id, "I", when);
}

// The examinations of a patient share their columns but the result.
// The examinations of a patient share their columns but the result; some also name the owner.
void examination(Session& s, const char* table, const char* key, const char* generator,
                 const Patient& patient, int day, bool withOwner, Field result) {
    const Partner& owner = s.practice.partners[patient.partner];
    QVector<Field> fields = s.madeHere(
        {{key, s.db.key(generator)}, {"ID_PACIENT", patient.id}, {"ZALOZENI_ZAZNAMU", s.stamp(day)}, result});
    if (withOwner)
        fields << Field{"ID_PARTNER", owner.id} << Field{"PARTNER", owner.code};
    s.db.insert(table, fields);
}

} // namespace

int newPartner(Session& s, int day, bool company) {
    Random& r = s.random;
    const Town& town = s.base(kTowns);
    const Surname& surname = r.pick(kSurnames);
    const bool female = r.chance(0.5);
    const QString first = text(female ? r.pick(kFemaleNames) : r.pick(kMaleNames));
    const QString last = text(female ? surname.female : surname.male);
    const QString farm = text(r.pick(kFarms));
    Partner p;
    p.id = s.db.key("GEN_PARTNER");
    p.code = s.number(QStringLiteral("P"), 6);
    p.name = company ? farm : last + QLatin1Char(' ') + first;
    const QString street = text(r.pick(kStreets));
    p.street = street + QLatin1Char(' ') + QString::number(r.between(1, 2500));
    p.postcode = text(town.psc);
    p.town = text(town.name);
    const QDateTime when = s.stamp(day);
    s.db.insert(
        "PARTNER",
        s.madeHere(
            {{"ID_PARTNER", p.id},
             {"PARTNER", p.code},
             {"PARTNER_NAZEV", p.name},
             {"PRIJMENI", company ? QVariant() : QVariant(last)},
             {"JMENO", company ? QVariant() : QVariant(first)},
             {"TITUL", !company && r.chance(0.06) ? QVariant(QStringLiteral("Ing.")) : QVariant()},
             {"APENDIX", !company && r.chance(0.02) ? QVariant(QStringLiteral("Ph.D.")) : QVariant()},
             {"IDENTIFIKATOR", company ? ico(r) : QString::number(r.between(100000, 999999))},
             {"DIC", company ? QVariant(QStringLiteral("CZ") + ico(r)) : QVariant()},
             {"ULICE", p.street},
             {"PSC", p.postcode},
             {"OBEC", p.town},
             {"CHOVNA_STANICE", r.chance(0.03) ? QVariant(text("CHS z Mělnického údolí")) : QVariant()},
             {"SALDO", 0},
             {"UCET_STATUS", QStringLiteral("A")}}));
    s.journal("PARTNER", p.id, "I", when);
    if (r.chance(0.6))
        s.db.insert("PARTNER_KONTAKT", {{"ID_PARTNER_KONTAKT", s.db.key("GEN_PARTNER_KONTAKT")},
                                        {"ID_PARTNER", p.id},
                                        {"PARTNER_KONTAKT", phone(r)},
                                        {"POZNAMKA", text("mobil")},
                                        {"ST", s.inserted()}});
    if (r.chance(0.3))
        s.db.insert("PARTNER_KONTAKT",
                    {{"ID_PARTNER_KONTAKT", s.db.key("GEN_PARTNER_KONTAKT")},
                     {"ID_PARTNER", p.id},
                     {"PARTNER_KONTAKT", ascii(company ? farm.section(QLatin1Char(' '), -1) : last) +
                                             QStringLiteral("%1@seznam.cz").arg(p.id)},
                     {"POZNAMKA", text("e-mail")},
                     {"ST", s.inserted()}});
    if (company || r.chance(0.1))
        s.db.insert(
            "PARTNER_BANKA",
            {{"ID_PARTNER_BANKA", s.db.key("GEN_PARTNER_BANKA")},
             {"ID_PARTNER", p.id},
             {"PARTNER_BANKA",
              QStringLiteral("%1/%2").arg(r.between(100000, 99999999)).arg(text(s.base(kBanks).code))},
             {"BANKA", text(s.base(kBanks).code)},
             {"ST", s.inserted()}});
    if (company) {
        p.farm = s.number(QStringLiteral("F"), 4);
        s.db.insert("FARMA", {{"ID_FARMA", s.db.key("GEN_FARMA")},
                              {"ID_PARTNER", p.id},
                              {"FARMA", p.farm},
                              {"FARMA_NAZEV", farm},
                              {"ST", s.inserted()}});
    }
    s.practice.partners.push_back(p);
    return int(s.practice.partners.size()) - 1;
}

int newSupplier(Session& s, const char* name, const char* number) {
    Partner p;
    p.id = s.db.key("GEN_PARTNER");
    p.code = s.number(QStringLiteral("D"), 4);
    p.name = text(name);
    p.street = text("Průmyslová 15");
    p.postcode = QStringLiteral("110 00");
    p.town = QStringLiteral("Praha");
    s.db.insert("PARTNER", {{"ID_PARTNER", p.id},
                            {"PARTNER", p.code},
                            {"PARTNER_NAZEV", p.name},
                            {"IDENTIFIKATOR", text(number)},
                            {"DIC", QStringLiteral("CZ") + text(number)},
                            {"ULICE", p.street},
                            {"PSC", p.postcode},
                            {"OBEC", p.town},
                            {"SALDO", 0},
                            {"UCET_STATUS", QStringLiteral("D")},
                            {"ST", s.inserted()}});
    s.practice.partners.push_back(p);
    s.practice.suppliers.push_back(int(s.practice.partners.size()) - 1);
    return int(s.practice.partners.size()) - 1;
}

int newPatient(Session& s, int partner, int day) {
    Random& r = s.random;
    const Partner& owner = s.practice.partners[partner];
    const bool livestock = !owner.farm.isEmpty();
    const Kind& kind = pickKind(s, livestock);
    const Keyed& species = s.practice.species[speciesOf(s, kind)];
    QVector<const char*> breeds;
    for (const char* b : kSpecies[kind.species].breeds)
        if (b)
            breeds.push_back(b);
    const QDateTime when = s.stamp(day);
    const int born = day - r.between(60, 4500);
    const double kg = kind.minKg + (kind.maxKg - kind.minKg) * r.unit();
    const int author = s.user();
    Patient p;
    p.id = s.db.key("GEN_PACIENT");
    p.partner = partner;
    p.code = s.number(QStringLiteral("Z"), 6);
    p.openCase = s.db.key("GEN_PRIPAD");
    s.db.insert(
        "PACIENT",
        s.madeHere(
            {{"ID_PACIENT", p.id},
             {"PACIENT", p.code},
             {"ID_PARTNER", owner.id},
             {"PACIENT_NAZEV", livestock ? QStringLiteral("CZ %1").arg(r.between(100000000, 999999999))
                                         : text(r.pick(kPetNames))},
             {"DRUH", species.name},
             {"ID_DRUH", species.id},
             {"RASA", text(breeds[r.below(int(breeds.size()))])},
             {"POHLAVI", text(s.base(kSexes).name)},
             {"BARVA", text(r.pick(kColours))},
             {"FARMA", livestock ? QVariant(owner.farm) : QVariant()},
             {"KATASTR", livestock ? QVariant(s.practice.cadastres[r.below(int(s.practice.cadastres.size()))])
                                   : QVariant()},
             {"MISTO", owner.town},
             {"DATUM_NAROZENI", s.date(born)},
             {"ROK_NAROZENI", s.date(born).year()},
             {"HMOTNOST", QString::number(kg, 'f', 2)},
             {"DULEZITE", r.chance(0.05) ? QVariant(text(r.pick(kImportant))) : QVariant()},
             {"PRISTI_NAVSTEVA", r.chance(0.4) ? QVariant(s.date(day + 365)) : QVariant()},
             {"LYSSETKA", kind.species == 0 && r.chance(0.4)
                              ? QVariant(QStringLiteral("CZ-%1").arg(r.between(10000, 99999)))
                              : QVariant()},
             {"KOD_RID",
              livestock ? QVariant(QStringLiteral("%1").arg(r.between(1000000, 9999999))) : QVariant()},
             {"DATUM_REGISTRACE", s.date(day)},
             {"ID_TABLE_STATUS", p.openCase},
             {"ID_ZALOZIL", author},
             {"ID_MODIFIKOVAL", author},
             {"ZALOZENI_ZAZNAMU", when},
             {"POSLEDNI_MODIFIKACE", when}}));
    s.journal("PACIENT", p.id, "I", when);
    insertCase(s, p.openCase, p, text("Nezařazené návštěvy"), "O", when, {}, {});
    s.practice.patients.push_back(p);
    return int(s.practice.patients.size()) - 1;
}

int newCase(Session& s, Patient& patient, int day) {
    const QDateTime when = s.stamp(day);
    const Diagnosis& d = s.base(kDiagnoses);
    const int id = s.db.key("GEN_PRIPAD");
    const QString name = text(s.random.pick(kCaseNames)) + QLatin1Char(' ') +
                         when.date().toString(QStringLiteral("dd.MM.yyyy"));
    // The history closes a patient's former case; later sessions only add rows.
    if (!s.station.marksChanges && patient.namedCase > 0)
        s.db.execute(
            QStringLiteral("update PRIPAD set AKTIVNI = 'N', DATUM_UZAVRENI = :D where ID_PRIPAD = :K"),
            {{"D", when.date()}, {"K", patient.namedCase}});
    insertCase(s, id, patient, name, "A", when, text(d.code), text(d.name));
    patient.namedCase = id;
    patient.namedCaseName = name;
    return id;
}

void rabiesExamination(Session& s, const Patient& patient, int day) {
    examination(s, "VYSETRENI_NA_VZTEKLINU", "ID_VYSETRENI_NA_VZTEKLINU", "GEN_VYSETRENI_NA_VZTEKLINU",
                patient, day, false, {"VYSLEDEK", text(s.random.pick(kRabiesResults))});
}

void tumourExamination(Session& s, const Patient& patient, int day) {
    examination(s, "VYSETRENI_NOVOTVARU_MZ", "ID_VYSETRENI_NOVOTVARU_MZ", "GEN_VYSETRENI_NOVOTVARU_MZ",
                patient, day, true, {"VYSLEDEK", text(s.random.pick(kTumourResults))});
}

void histologyExamination(Session& s, const Patient& patient, int day) {
    examination(s, "VYSETRENI_HISTOLOGIE", "ID_VYSETRENI_HISTOLOGIE", "GEN_VYSETRENI_HISTOLOGIE", patient,
                day, true, {"VYSLEDEK", text(s.random.pick(kTumourResults))});
}

void consentForm(Session& s, const Patient& patient, int day) {
    examination(
        s, "REVERS", "ID_REVERS", "GEN_REVERS", patient, day, false,
        {"TEXT", text("Majitel souhlasí s provedením zákroku v celkové anestezii a byl poučen o rizicích.")});
}

void certificate(Session& s, const Patient& patient, int day) {
    examination(s, "MEZINARODNI_OSVEDCENI", "ID_MEZINARODNI_OSVEDCENI", "GEN_MEZINARODNI_OSVEDCENI", patient,
                day, false, {"CISLO", QStringLiteral("CZ%1").arg(s.random.between(1000000, 9999999))});
}

void animalTransfer(Session& s, int partner, int day) {
    Random& r = s.random;
    const int id = s.db.key("GEN_PREMISTENI_ZVIRETE");
    // Numbered per computer, so that the numbers of a client's transfers never meet.
    const int sequence = s.number(QStringLiteral("T"), 5).mid(1).toInt();
    s.db.insert("PREMISTENI_ZVIRETE", s.madeHere({{"ID_PREMISTENI_ZVIRETE", id},
                                                  {"ID_PARTNER", s.practice.partners[partner].id},
                                                  {"PORADOVE_CISLO", sequence},
                                                  {"DATUM", s.date(day)}}));
    for (int i = r.between(1, 2); i > 0; --i)
        s.db.insert("PREMISTENI_ZVIRETE_VYS",
                    s.madeHere({{"ID_PREMISTENI_ZVIRETE_VYS", s.db.key("GEN_PREMISTENI_ZVIRETE_VYS")},
                                {"ID_PREMISTENI_ZVIRETE", id},
                                {"VYSETRENI", text(kTransferExams[i % std::size(kTransferExams)])},
                                {"DATUM", s.date(day)}}));
    for (int i = r.between(1, 3); i > 0; --i)
        s.db.insert("PREMISTENI_ZVIRETE_ZVI",
                    s.madeHere({{"ID_PREMISTENI_ZVIRETE_ZVI", s.db.key("GEN_PREMISTENI_ZVIRETE_ZVI")},
                                {"ID_PREMISTENI_ZVIRETE", id},
                                {"IDENTIFIKACNI_CISLO",
                                 QStringLiteral("CZ %1").arg(r.between(100000000, 999999999))}}));
}

} // namespace sample
