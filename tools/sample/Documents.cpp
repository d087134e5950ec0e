#include "Documents.h"

#include <cmath>

namespace sample {

namespace {

using namespace words;

QString money(double amount) {
    return QString::number(std::round(amount * 100) / 100, 'f', 2);
}

const char* itemTable(int kind) {
    switch (kind) {
    case kInvoice:
        return "DOKLAD_POLOZKA_FA";
    case kCash:
        return "DOKLAD_POLOZKA_PD";
    case kBankStatement:
        return "DOKLAD_POLOZKA_BV";
    case kOwnerAccount:
        return "DOKLAD_POLOZKA_UM";
    default:
        return "DOKLAD_POLOZKA_SK";
    }
}

// A card that is kept in stock.
const Card& stockedCard(Session& s) {
    static constexpr CardKind kinds[] = {CardKind::Drug, CardKind::Vaccine, CardKind::Goods};
    return s.card(s.random.pick(kinds));
}

// A client's code, name and address as a document keeps them; -1 and nothing without a client.
QVector<Field> partnerCopy(const Partner* p) {
    return {{"ID_PARTNER", p ? p->id : -1},
            {"PARTNER", p ? QVariant(p->code) : QVariant()},
            {"PARTNER_NAZEV", p ? QVariant(p->name) : QVariant()},
            {"ULICE", p ? QVariant(p->street) : QVariant()},
            {"PSC", p ? QVariant(p->postcode) : QVariant()},
            {"OBEC", p ? QVariant(p->town) : QVariant()}};
}

QString digits(const QString& number) {
    QString d;
    for (QChar c : number)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace

ItemValues ItemValues::sold(const Card& card, double quantity, double price, int dailyRecord) {
    ItemValues v;
    v.card = &card;
    v.quantity = quantity;
    v.price = price;
    v.dailyRecord = dailyRecord;
    return v;
}

ItemValues ItemValues::moved(const Card& card, double quantity, double price, int sign, int store) {
    ItemValues v = sold(card, quantity, price);
    v.sign = sign;
    v.store = store;
    return v;
}

ItemValues ItemValues::paid(const QString& text, double price) {
    ItemValues v;
    v.text = text;
    v.price = price;
    return v;
}

Document openDocument(Session& s, int kind, const char* series, int day, int partner,
                      const Document* predecessor) {
    Document d;
    d.id = s.db.key("GEN_DOKLAD");
    d.kind = kind;
    d.series = QString::fromLatin1(series);
    d.number = s.number(d.series, 7);
    d.day = day;
    d.partner = partner;
    d.predecessor = predecessor;
    return d;
}

void closeDocument(Session& s, const Document& d) {
    const Partner* p = d.partner >= 0 ? &s.practice.partners[d.partner] : nullptr;
    const Keyed* store = d.store >= 0 ? &s.practice.stores[d.store] : nullptr;
    const Keyed& prices = s.practice.priceLists.front();
    s.db.insert("DOKLAD",
                s.madeHere({{"ID_DOKLAD", d.id},
                            {"TYP_DOKLADU", d.series},
                            {"DOKLAD", d.number},
                            {"DATUM_DOKLADU", s.date(d.day)},
                            {"ID_DRUH_DOKLADU", d.kind},
                            {"ID_SKLAD", store ? QVariant(store->id) : QVariant()},
                            {"SKLAD", store ? QVariant(store->name) : QVariant()},
                            {"ID_CENIK", prices.id},
                            {"CENIK", prices.name},
                            {"ID_PREDEK", d.predecessor ? QVariant(d.predecessor->id) : QVariant()},
                            {"DOKLAD_PUVODNI", d.predecessor ? QVariant(d.predecessor->number) : QVariant()},
                            {"ID_SKLAD_CIL", d.targetStore ? QVariant(d.targetStore) : QVariant()},
                            {"CENA", money(d.total)},
                            {"ZAPLACENO", money(d.paid)}}) +
                    partnerCopy(p));
    s.journal("DOKLAD", d.id, "I", s.stamp(d.day));
}

int addItem(Session& s, Document& d, const ItemValues& v) {
    const int id = s.db.key("GEN_DOKLAD_POLOZKA");
    const char* table = itemTable(d.kind);
    const QString name = v.card ? v.card->name : v.text;
    const bool batch = v.card && (v.card->kind == CardKind::Drug || v.card->kind == CardKind::Vaccine);
    QVector<Field> fields =
        s.madeHere({{"ID_DOKLAD_POLOZKA", id},
                    {"ID_DOKLAD", d.id},
                    {"ID_DOKLAD_PREDEK", d.predecessor ? QVariant(d.predecessor->id) : QVariant()},
                    {"VARIANTA", v.card ? QVariant(v.card->code) : QVariant()},
                    {"VARIANTA_NAZEV", name},
                    {"ID_VARIANTA", v.card ? QVariant(v.card->id) : QVariant()},
                    {"MERNA_JEDNOTKA", v.card ? QVariant(v.card->unit) : QVariant()},
                    {"ID_MERNA_JEDNOTKA", v.card ? QVariant(s.unitId(v.card->unit)) : QVariant()},
                    {"ID_DENNI_ZAZNAM", v.dailyRecord ? QVariant(v.dailyRecord) : QVariant()},
                    {"MNOZSTVI", QString::number(v.quantity, 'f', 2)},
                    {"CENA_MJ", money(v.price)},
                    {"ZALOZENI_ZAZNAMU", s.date(d.day)},
                    {"CAS", v.time.isValid() ? v.time : s.clock()}});
    if (d.kind != kBankStatement)
        fields << Field{"VYROBNI_CISLO",
                        batch ? QVariant(QStringLiteral("S%1").arg(s.random.between(100000, 999999)))
                              : QVariant()};
    if (d.kind == kInvoice || d.kind == kBankStatement)
        fields << Field{"TEXT", name} << Field{"PAROVACI_SYMBOL", digits(d.number)};
    if (d.kind == kBankStatement)
        fields << Field{"VARIABILNI_SYMBOL", d.predecessor ? digits(d.predecessor->number) : QString()}
               << Field{"KONSTANTNI_SYMBOL", QStringLiteral("0308")}
               << Field{"SPECIFICKY_SYMBOL", QVariant()};
    if (QByteArray(table) == "DOKLAD_POLOZKA_SK") {
        const int store = v.store >= 0 ? v.store : d.store;
        fields << Field{"ID_SKLAD", s.practice.stores[store].id} << Field{"ZNAMENKO", v.sign}
               << Field{"TYP_POHYBU", QStringLiteral("P")};
    }
    s.db.insert(table, fields);
    d.total += v.quantity * v.price;
    return id;
}

void stockReceipt(Session& s, int day) {
    const int supplier = s.practice.suppliers[s.random.below(int(s.practice.suppliers.size()))];
    Document d = openDocument(s, kStockReceipt, "PR", day, supplier);
    d.store = s.random.below(int(s.practice.stores.size()));
    for (int i = s.random.between(3, 8); i > 0; --i) {
        const Card& card = stockedCard(s);
        const int quantity = s.random.between(5, 60);
        addItem(s, d, ItemValues::moved(card, quantity, card.price * 0.6, 1));
    }
    d.paid = d.total;
    closeDocument(s, d);
}

void stockTransfer(Session& s, int day) {
    if (s.practice.stores.size() < 2)
        return;
    Document d = openDocument(s, kStockTransfer, "PS", day, -1);
    d.store = 0;
    const int target = 1 + s.random.below(int(s.practice.stores.size()) - 1);
    d.targetStore = s.practice.stores[target].id;
    for (int i = s.random.between(1, 4); i > 0; --i) {
        const Card& card = stockedCard(s);
        const int quantity = s.random.between(1, 10);
        addItem(s, d, ItemValues::moved(card, quantity, card.price * 0.6, -1, 0));
        addItem(s, d, ItemValues::moved(card, quantity, card.price * 0.6, 1, target));
    }
    closeDocument(s, d);
}

void stockClosing(Session& s, int day, int store) {
    Document d = openDocument(s, kStockTransfer, "UZ", day, -1);
    d.store = store;
    d.targetStore = kClosingStore;
    // Differences found by the stocktaking.
    for (int i = s.random.between(1, 3); i > 0; --i) {
        const Card& card = stockedCard(s);
        const int sign = s.random.chance(0.7) ? -1 : 1;
        addItem(s, d, ItemValues::moved(card, 1, card.price * 0.6, sign));
    }
    closeDocument(s, d);
}

void closeStockPeriods(Session& s) {
    fb::Query& last = s.db.query(
        QStringLiteral("select ID_SKLAD, max(DATUM_DOKLADU) from DOKLAD where ID_DRUH_DOKLADU = 1040 "
                       "and ID_SKLAD_CIL = 666 group by ID_SKLAD"));
    last.open();
    QVector<std::pair<QVariant, QVariant>> closings;
    for (; !last.eof(); last.next())
        closings.push_back({last.field(0), last.field(1)});
    last.close();
    for (const auto& [store, date] : closings)
        s.db.execute(
            QStringLiteral(
                "update DOKLAD_POLOZKA_SK set UZAVERKA = 'U' where ID_SKLAD = :S and ZALOZENI_ZAZNAMU < :D"),
            {{"S", store}, {"D", date}});
}

void settleAccount(Session& s, const Document& account, int lastDay, Settlement how) {
    Random& r = s.random;
    if (how == Settlement::ByChance) {
        const double roll = r.unit();
        how = roll < 0.75 ? Settlement::Cash : roll < 0.93 ? Settlement::Bank : Settlement::Receivable;
    }
    if (how == Settlement::Cash) {
        Document cash = openDocument(s, kCash, "PD", account.day, account.partner, &account);
        addItem(s, cash, ItemValues::paid(text("Úhrada účtu ") + account.number, account.total));
        cash.paid = cash.total;
        closeDocument(s, cash);
        return;
    }
    Document invoice = openDocument(s, kInvoice, "FV", account.day, account.partner, &account);
    addItem(s, invoice,
            ItemValues::paid(text("Veterinární služby dle účtu ") + account.number, account.total));
    closeDocument(s, invoice);
    if (how == Settlement::Bank) {
        const int paidOn = std::min(lastDay, account.day + r.between(3, 20));
        Document bank = openDocument(s, kBankStatement, "BV", paidOn, -1, &invoice);
        addItem(s, bank, ItemValues::paid(text("Platba faktury ") + invoice.number, invoice.total));
        bank.paid = bank.total;
        closeDocument(s, bank);
        return;
    }
    s.db.insert("POHLEDAVKA", s.madeHere({{"ID_POHLEDAVKA", s.db.key("GEN_POHLEDAVKA")},
                                          {"ID_PARTNER", s.practice.partners[account.partner].id},
                                          {"ID_DOKLAD", invoice.id},
                                          {"POHLEDAVKA", text("Neuhrazená faktura ") + invoice.number},
                                          {"ZALOZENI_ZAZNAMU", s.stamp(account.day)},
                                          {"CENA", money(invoice.total)},
                                          {"VYRIZENO", QStringLiteral("N")}}));
}

void advance(Session& s, int partner, int day) {
    const int amount = 500 * s.random.between(1, 10);
    Document cash = openDocument(s, kCash, "PD", day, partner);
    addItem(s, cash, ItemValues::paid(text("Záloha na ošetření"), amount));
    cash.paid = cash.total;
    closeDocument(s, cash);
    s.db.insert("PARTNER_ZALOHA", s.madeHere({{"ID_PARTNER_ZALOHA", s.db.key("GEN_PARTNER_ZALOHA")},
                                              {"ID_PARTNER", s.practice.partners[partner].id},
                                              {"ID_DOKLAD", cash.id},
                                              {"CASTKA", amount},
                                              {"ZNAMENKO", 1},
                                              {"DATUM", s.date(day)}}));
}

void salesReceipt(Session& s, int day) {
    Random& r = s.random;
    const Keyed& seller = s.staff();
    const bool known = r.chance(0.3);
    const Partner* p = known ? &s.practice.partners[r.below(int(s.practice.partners.size()))] : nullptr;
    const Keyed& store = s.practice.stores.front();
    const Keyed& prices = s.practice.priceLists.front();
    const int price = r.between(60, 2500);
    const QDateTime when = s.stamp(day);
    s.db.insert("PRODEJKA",
                s.madeHere({{"ID_PRODEJKA", s.db.key("GEN_PRODEJKA")},
                            {"PRODEJKA", s.number(QStringLiteral("PK"), 6)},
                            {"ZALOZENI_ZAZNAMU", when},
                            {"VLASTNI_ZASTUPCE", seller.name},
                            {"ID_VLASTNI_ZASTUPCE", seller.id},
                            {"FORMA_UHRADY", text(r.chance(0.6) ? kPayments[0].code : kPayments[1].code)},
                            {"ZAPLACENO", price},
                            {"CENA", price},
                            {"ID_SKLAD", store.id},
                            {"SKLAD", store.name},
                            {"ID_CENIK", prices.id},
                            {"CENIK", prices.name},
                            {"ID_ZALOZIL", seller.id},
                            {"ID_MODIFIKOVAL", seller.id}}) +
                    partnerCopy(p));
}

void trip(Session& s, int day) {
    Random& r = s.random;
    const Destination& target = s.base(kDestinations);
    const QTime out = s.clock();
    const QTime back = out.addSecs(60 * (20 + target.km * 3 + r.below(90)));
    const bool billed = r.chance(0.3) && !s.practice.partners.isEmpty();
    int item = -1;
    if (billed) {
        Document account =
            openDocument(s, kOwnerAccount, "UM", day, r.below(int(s.practice.partners.size())));
        const Card& fare = s.card(CardKind::Travel);
        item = addItem(s, account, ItemValues::sold(fare, 2.0 * target.km, fare.price));
        closeDocument(s, account);
    }
    // Now and then a trip is written without the car.
    const int car = r.chance(0.1) ? -1 : s.card(CardKind::Vehicle).id;
    s.db.insert("CESTA", s.madeHere({{"ID_CESTA", s.db.key("GEN_CESTA")},
                                     {"DATUM", s.date(day)},
                                     {"HODINA_ODJEZDU", out},
                                     {"HODINA_PRIJEZDU", back},
                                     {"ID_VARIANTA", car},
                                     {"ID_DOKLAD_POLOZKA", item},
                                     {"CIL", text(target.name)},
                                     {"UCEL", text(r.pick(kTripPurposes))},
                                     {"STAV", 20000 + day * 40},
                                     {"UJETO", 2 * target.km}}));
}

} // namespace sample
