#include "Stock.h"

namespace sample {

using namespace words;

const char* kindName(CardKind kind) {
    switch (kind) {
    case CardKind::Service:
        return "Služba";
    case CardKind::Drug:
        return "Léčivo";
    case CardKind::Vaccine:
        return "Vakcína, antiparazitikum";
    case CardKind::Goods:
        return "Zboží";
    case CardKind::Vehicle:
        return "Vozidlo";
    case CardKind::Travel:
        return "Cestovné";
    }
    return "";
}

namespace {

bool stocked(CardKind kind) {
    return kind == CardKind::Drug || kind == CardKind::Vaccine || kind == CardKind::Goods;
}

struct Template {
    const char* name;
    const char* cards[3];
};

constexpr Template kTemplates[] = {
    {"Kastrace kocoura", {"V008", "V014", "L002"}},        {"Očkování psa", {"V001", "O001", "O002"}},
    {"Sanace chrupu", {"V010", "V014", "V011"}},           {"Ošetření rány", {"V004", "L005", "L002"}},
    {"Předoperační vyšetření", {"V001", "V007", nullptr}}, {"Vakcinace kočky", {"V001", "O004", nullptr}},
    {"Odčervení a kontrola", {"V002", "O006", nullptr}}};

constexpr const char* kGoodsKinds[] = {"Granule", "Konzerva", "Pamlsky", "Šampon",
                                       "Obojek",  "Hračka",   "Vitamíny"};
constexpr const char* kGoodsFor[] = {"pro psy", "pro kočky", "pro štěňata", "pro koťata", "pro hlodavce"};

const Card* cardByCode(Session& s, const char* code) {
    for (const Card& c : s.practice.cards)
        if (c.code == text(code))
            return &c;
    return nullptr;
}

// A stock card with its store attributes, its price in every price list and its suppliers' codes.
int addCard(Session& s, const QString& code, const QString& name, CardKind kind, const QString& unit,
            int price, const char* maker) {
    Random& r = s.random;
    const int id = s.db.key("GEN_VARIANTA");
    const int unitKey = s.unitId(unit);
    const bool drug = kind == CardKind::Drug || kind == CardKind::Vaccine;
    s.db.insert(
        "VARIANTA",
        s.madeHere({{"ID_VARIANTA", id},
                    {"VARIANTA", code},
                    {"VARIANTA_NAZEV", name},
                    {"TYP", text(kindName(kind))},
                    {"MERNA_JEDNOTKA_SK", unit},
                    {"MERNA_JEDNOTKA_VY", unit},
                    {"ID_MERNA_JEDNOTKA_SK", unitKey},
                    {"ID_MERNA_JEDNOTKA_VY", unitKey},
                    {"PREVOD_JEDNOTEK", 1},
                    {"DPH_PRODEJ", drug ? 12 : 21},
                    {"DODATEK", drug && r.chance(0.3) ? QVariant(text("Uchovávat v lednici")) : QVariant()},
                    {"VYROBCE", orNull(maker)}}));
    if (stocked(kind)) {
        for (const Keyed& store : s.practice.stores) {
            const int minimum = r.between(2, 20);
            s.db.insert("VARIANTA_SKLAD", {{"ID_VARIANTA_SKLAD", s.db.key("GEN_VARIANTA_SKLAD")},
                                           {"ID_VARIANTA", id},
                                           {"ID_SKLAD", store.id},
                                           {"SKLAD", store.name},
                                           {"MIN_ZASOBA", minimum},
                                           {"OPT_ZASOBA", minimum * 3},
                                           {"STAV_CELKEM", r.between(0, 200)},
                                           {"DOSTUPNE", r.between(0, 150)},
                                           {"ST", s.inserted()}});
        }
        for (int i = 0; i < 2 && i < s.practice.suppliers.size(); ++i) {
            const Partner& supplier =
                s.practice.partners[s.practice.suppliers[(id + i) % s.practice.suppliers.size()]];
            s.db.insert(
                "VARIANTA_PARTNER",
                {{"ID_VARIANTA_PARTNER", s.db.key("GEN_VARIANTA_PARTNER")},
                 {"ID_VARIANTA", id},
                 {"ID_PARTNER", supplier.id},
                 {"PARTNER", supplier.code},
                 {"OBJEDNACI_KOD", QStringLiteral("%1-%2").arg(supplier.code).arg(r.between(10000, 99999))},
                 {"PORADI", i + 1},
                 {"AKTIVNI", QStringLiteral("A")},
                 {"TYP_KODU", i == 0 ? QStringLiteral("DOD") : QStringLiteral("EAN")},
                 {"ST", s.inserted()}});
        }
    }
    if (kind != CardKind::Vehicle) {
        const Keyed& store = s.practice.stores.front();
        for (int p = 0; p < s.practice.priceLists.size(); ++p) {
            const Keyed& list = s.practice.priceLists[p];
            s.db.insert("VARIANTA_CENIK", {{"ID_VARIANTA_CENIK", s.db.key("GEN_VARIANTA_CENIK")},
                                           {"ID_VARIANTA", id},
                                           {"ID_SKLAD", store.id},
                                           {"SKLAD", store.name},
                                           {"ID_CENIK", list.id},
                                           {"CENIK", list.name},
                                           {"CENA", price * (100 - 10 * p) / 100},
                                           {"REZIE", 0},
                                           {"RABAT", 10 * p},
                                           {"ZPUSOB_OCENENI", QStringLiteral("P")},
                                           {"TOLERANCE", 5},
                                           {"ST", s.inserted()}});
        }
    }
    s.practice.cards.push_back({id, code, name, unit, kind, price});
    s.practice.cardsByKind[int(kind)].push_back(int(s.practice.cards.size()) - 1);
    return int(s.practice.cards.size()) - 1;
}

void addTemplate(Session& s, const Template& t) {
    const int id = s.db.key("GEN_SABLONA_VYKONU");
    s.db.insert("SABLONA_VYKONU",
                s.madeHere({{"ID_SABLONA_VYKONU", id}, {"SABLONA_VYKONU_NAZEV", text(t.name)}}));
    for (const char* code : t.cards) {
        const Card* card = code ? cardByCode(s, code) : nullptr;
        if (!card)
            continue;
        s.db.insert("SABLONA_VYKONU_POLOZKA",
                    {{"ID_SABLONA_VYKONU_POLOZKA", s.db.key("GEN_SABLONA_VYKONU_POLOZKA")},
                     {"ID_SABLONA_VYKONU", id},
                     {"SABLONA_VYKONU_NAZEV", text(t.name)},
                     {"VARIANTA", card->code},
                     {"ID_VARIANTA", card->id},
                     {"MERNA_JEDNOTKA", card->unit},
                     {"ID_MERNA_JEDNOTKA", s.unitId(card->unit)},
                     {"MNOZSTVI", 1},
                     {"ST", s.inserted()}});
    }
}

// The laboratory link of a test: request type 1, the test's line, sample type 1, the blood-sampling card.
void addLabLink(Session& s, int test) {
    const Card* sampling = cardByCode(s, "V007");
    s.db.insert("LAB_VAZBY", {{"ID_TYP_ZADANKY", 1},
                              {"ID_POLOZKA_ZADANKY", test + 1},
                              {"ID_TYP_VZORKU", 1},
                              {"ID_VARIANTA", sampling ? QVariant(sampling->id) : QVariant()},
                              {"PARAMETR", text(kLabTests[test].code)},
                              {"ID_METODA", 1 + test % 3},
                              {"ST", s.inserted()}});
}

} // namespace

int newGoods(Session& s) {
    const QString kind = text(s.random.pick(kGoodsKinds));
    const QString audience = text(s.random.pick(kGoodsFor));
    const int price = s.random.between(40, 900);
    return addCard(s, s.number(QStringLiteral("G"), 4), kind + QLatin1Char(' ') + audience, CardKind::Goods,
                   QStringLiteral("ks"), price, s.random.pick(kMakers));
}

void createStock(Session& s, int extra) {
    for (const auto& c : kCards)
        addCard(s, text(c.code), text(c.name), c.kind, text(c.unit), c.price, c.maker);
    for (int i = 0; i < extra; ++i)
        newGoods(s);
    for (int t = 0; t < Session::baseCount(kTemplates); ++t)
        addTemplate(s, kTemplates[t]);
    for (int test = 0; test < Session::baseCount(kLabTests); ++test)
        addLabLink(s, test);
}

void extendStock(Session& s) {
    newGoods(s);
    addTemplate(s, s.spare(kTemplates));
    addLabLink(s, int(&s.spare(kLabTests) - kLabTests));
}

} // namespace sample
