#include "PracticeReader.h"

#include "Stock.h"

#include "fb/Value.h"

#include <QRegularExpression>
#include <functional>

namespace sample {

namespace {

QVector<Keyed> keyed(Writer& db, const char* sql) {
    QVector<Keyed> rows;
    db.eachRow(sql, [&](const fb::Query& q) {
        rows.push_back(
            {q.field(0).toInt(), q.field(1).toString(), q.fieldCount() > 2 ? q.field(2).toInt() : 0});
    });
    return rows;
}

words::CardKind kindOf(const QString& name) {
    using words::CardKind;
    for (const CardKind kind : {CardKind::Service, CardKind::Drug, CardKind::Vaccine, CardKind::Goods,
                                CardKind::Vehicle, CardKind::Travel})
        if (name == QString::fromUtf8(kindName(kind)))
            return kind;
    return CardKind::Service;
}

// A number of a series: its letters, the computer that issued it and the running number of `digits`.
void continueSeries(Practice& p, const QString& number, int digits) {
    static const QRegularExpression form(QStringLiteral("^([A-Z]+)(\\d+)$"));
    const QRegularExpressionMatch m = form.match(number.trimmed());
    if (!m.hasMatch() || m.captured(2).size() <= digits)
        return;
    const QString tail = m.captured(2);
    const QString key = m.captured(1) + tail.left(tail.size() - digits);
    int& last = p.series[key];
    last = std::max(last, tail.right(digits).toInt());
}

void readSeries(Writer& db, Practice& p) {
    const std::pair<const char*, int> numbered[] = {
        {"select PARTNER from PARTNER where PARTNER like 'P%'", 6},
        {"select PARTNER from PARTNER where PARTNER like 'D%'", 4},
        {"select PACIENT from PACIENT", 6},
        {"select FARMA from FARMA", 4},
        {"select VARIANTA from VARIANTA where VARIANTA like 'G%'", 4},
        {"select 'T' || PORADOVE_CISLO from PREMISTENI_ZVIRETE", 5},
        {"select DOKLAD from DOKLAD", 7},
        {"select PRODEJKA from PRODEJKA", 6}};
    for (const auto& [sql, digits] : numbered)
        db.eachRow(sql, [&](const fb::Query& q) { continueSeries(p, q.field(0).toString(), digits); });
}

void readClients(Writer& db, Practice& p) {
    QHash<int, int> partnerIndex;
    db.eachRow(
        "select ID_PARTNER, PARTNER, PARTNER_NAZEV, ULICE, PSC, OBEC, UCET_STATUS, (select first 1 FARMA "
        "from FARMA f where f.ID_PARTNER = p.ID_PARTNER order by ID_FARMA) from PARTNER p where ID_PARTNER > "
        "0 order by ID_PARTNER",
        [&](const fb::Query& q) {
            Partner partner;
            partner.id = q.field(0).toInt();
            partner.code = q.field(1).toString();
            partner.name = q.field(2).toString();
            partner.street = q.field(3).toString();
            partner.postcode = q.field(4).toString();
            partner.town = q.field(5).toString();
            partner.farm = q.field(7).toString();
            partnerIndex.insert(partner.id, int(p.partners.size()));
            if (q.field(6).toString() == QLatin1String("D"))
                p.suppliers.push_back(int(p.partners.size()));
            p.partners.push_back(partner);
        });
    db.eachRow(
        "select ID_PACIENT, ID_PARTNER, PACIENT, (select max(ID_PRIPAD) from PRIPAD c where c.ID_PACIENT = "
        "a.ID_PACIENT and c.AKTIVNI = 'O'), (select max(ID_PRIPAD) from PRIPAD c where c.ID_PACIENT = "
        "a.ID_PACIENT and c.AKTIVNI = 'A') from PACIENT a where ID_PACIENT > 0 order by ID_PACIENT",
        [&](const fb::Query& q) {
            // An animal whose owner or open case is missing is left alone.
            if (!partnerIndex.contains(q.field(1).toInt()) || q.field(3).isNull())
                return;
            Patient patient;
            patient.id = q.field(0).toInt();
            patient.partner = partnerIndex.value(q.field(1).toInt());
            patient.code = q.field(2).toString();
            patient.openCase = q.field(3).toInt();
            patient.namedCase = q.field(4).isNull() ? -1 : q.field(4).toInt();
            p.patients.push_back(patient);
        });
    db.eachRow("select ID_PRIPAD, PRIPAD from PRIPAD where AKTIVNI = 'A'", [&](const fb::Query& q) {
        for (Patient& patient : p.patients)
            if (patient.namedCase == q.field(0).toInt())
                patient.namedCaseName = q.field(1).toString();
    });
}

void readCards(Writer& db, Practice& p) {
    db.eachRow(
        "select ID_VARIANTA, VARIANTA, VARIANTA_NAZEV, MERNA_JEDNOTKA_SK, TYP, (select max(CENA) from "
        "VARIANTA_CENIK c where c.ID_VARIANTA = v.ID_VARIANTA) from VARIANTA v where ID_VARIANTA > 0 order "
        "by ID_VARIANTA",
        [&](const fb::Query& q) {
            Card card;
            card.id = q.field(0).toInt();
            card.code = q.field(1).toString();
            card.name = q.field(2).toString();
            card.unit = q.field(3).toString();
            card.kind = kindOf(q.field(4).toString());
            card.price = std::max(
                1, int(fb::coerce(fb::FieldInfo{QString(), fb::FieldType::Float}, q.field(5)).toDouble()));
            p.cardsByKind[int(card.kind)].push_back(int(p.cards.size()));
            p.cards.push_back(card);
        });
}

} // namespace

Practice readPractice(Writer& db) {
    Practice p;
    db.eachRow("select ID_ZARIZENI, ID_ODDELENI, ID_PRACOVISTE from PRACOVISTE order by ID_PRACOVISTE",
               [&](const fb::Query& q) {
                   p.places.push_back({q.field(0).toInt(), q.field(1).toInt(), q.field(2).toInt()});
               });
    p.users =
        keyed(db, "select ID_UZIVATEL, ZKRATKA from UZIVATEL_NEW where AKTIVNI = 'A' order by ID_UZIVATEL");
    for (const Keyed& right : keyed(db, "select ID_PRISTUPOVA_PRAVA, NAZEV from PRISTUPOVA_PRAVA order by 1"))
        p.rights.push_back(right.id);
    p.priceLists = keyed(db, "select ID_CENIK, CENIK from CENIK order by ID_CENIK");
    p.stores = keyed(db, "select ID_SKLAD, SKLAD from SKLAD order by ID_SKLAD");
    p.species = keyed(db, "select ID_KATEGORIE_PACIENTA, KATEGORIE_PACIENTA from KATEGORIE_PACIENTA where "
                          "ID_PREDEK = -1 order by ID_KATEGORIE_PACIENTA");
    p.imageGroups =
        keyed(db, "select ID_SKUPINA, NAZEV, TYP from SKUPINA_OBRAZOVE_DOKUMENTACE order by ID_SKUPINA");
    p.units = keyed(db, "select ID_MERNA_JEDNOTKA, MERNA_JEDNOTKA from MERNA_JEDNOTKA order by 1");
    db.eachRow("select KATASTR from KATASTR order by ID_KATASTR",
               [&](const fb::Query& q) { p.cadastres.push_back(q.field(0).toString()); });
    readClients(db, p);
    readCards(db, p);
    readSeries(db, p);
    return p;
}

} // namespace sample
