#include "Occasions.h"

#include "Clients.h"
#include "Documents.h"
#include "LocalTables.h"
#include "Organisation.h"
#include "Visits.h"

namespace sample {

namespace {

Document invoice(Session& s, int day, int partner, double amount) {
    Document d = openDocument(s, kInvoice, "FV", day, partner);
    addItem(s, d, ItemValues::paid(text("Veterinární služby"), amount));
    closeDocument(s, d);
    return d;
}

// One statement, two payments of two invoices booked at the same moment: only their predecessors tell
// them apart.
void paymentsAtOneMoment(Session& s, int day, int partner) {
    const Document first = invoice(s, day, partner, 100 * s.random.between(2, 30));
    const Document second = invoice(s, day, partner, 100 * s.random.between(2, 30));
    Document bank = openDocument(s, kBankStatement, "BV", day, -1, &first);
    const QTime moment = s.clock();
    for (const Document* paid : {&first, &second}) {
        bank.predecessor = paid;
        ItemValues payment = ItemValues::paid(text("Platba faktury ") + paid->number, paid->total);
        payment.time = moment;
        addItem(s, bank, payment);
    }
    bank.predecessor = &first;
    bank.paid = bank.total;
    closeDocument(s, bank);
}

// A client's or an animal's code: the column bears the name of its table.
void recode(Session& s, const char* table, const char* key, int id, const QVariant& code) {
    s.db.execute(QStringLiteral("update %1 set %1 = :CODE where %2 = :ID")
                     .arg(QLatin1String(table), QLatin1String(key)),
                 {{"CODE", code}, {"ID", id}});
}

// A code as typed by hand, with blanks around it: the merge compares codes without them wherever it looks
// one up.
QString typed(const QString& code) {
    return QLatin1Char(' ') + code + QLatin1Char(' ');
}

// Rows of the kind `sql` selects by key, one of them by chance; 0 when there is none. :RECENT is a day
// recent enough for the merge to know the row by its date for years to come.
int anyOf(Session& s, const char* sql) {
    fb::Query& q = s.db.query(QString::fromUtf8(sql));
    q.prepare();
    if (q.hasParam(QStringLiteral("RECENT")))
        q.setParam(QStringLiteral("RECENT"), s.station.today.addDays(-300));
    q.open();
    QVector<int> keys;
    for (; !q.eof(); q.next())
        keys << q.field(0).toInt();
    q.close();
    return keys.isEmpty() ? 0 : keys[s.random.below(int(keys.size()))];
}

// Links a computer changes on rows every computer knows: an owner's account moved to another client, a
// daily record taken off its account, a user of a workplace left without a right.
void relink(Session& s) {
    const int account = anyOf(s, "select ID_DOKLAD from DOKLAD where ST is null and ID_PARTNER > 0 and "
                                 "TYP_DOKLADU = 'UM' and DATUM_DOKLADU > :RECENT order by 1");
    const Partner& client = s.practice.partners[s.random.below(int(s.practice.partners.size()))];
    if (account > 0)
        s.db.execute(
            QStringLiteral("update DOKLAD set ID_PARTNER = :P, PARTNER = :CODE, PARTNER_NAZEV = :NAME, "
                           "ULICE = :STREET, PSC = :POSTCODE, OBEC = :TOWN, ST = :ST where ID_DOKLAD = :D"),
            {{"P", client.id},
             {"CODE", client.code},
             {"NAME", client.name},
             {"STREET", client.street},
             {"POSTCODE", client.postcode},
             {"TOWN", client.town},
             {"ST", s.updated()},
             {"D", account}});
    const int record =
        anyOf(s, "select ID_DENNI_ZAZNAM from DENNI_ZAZNAM where ST is null and ID_DOKLAD > 0 and "
                 "CAS is not null and DATUM > :RECENT order by 1");
    if (record > 0)
        s.db.execute(
            QStringLiteral("update DENNI_ZAZNAM set ID_DOKLAD = -1, ST = :ST where ID_DENNI_ZAZNAM = :Z"),
            {{"ST", s.updated()}, {"Z", record}});
    const int user =
        anyOf(s, "select ID_PRACUZIV from PRACUZIV where ST is null and ID_PRISTPRAV > 0 order by 1");
    if (user > 0)
        s.db.execute(
            QStringLiteral("update PRACUZIV set ID_PRISTPRAV = null, ST = :ST where ID_PRACUZIV = :U"),
            {{"ST", s.updated()}, {"U", user}});
}

} // namespace

void occasions(Session& s, int day) {
    // Codes typed by hand: unique to the computer and the day, so that every week brings new ones.
    const QString mark = QStringLiteral("%1-%2").arg(s.station.number).arg(day);
    const int partner = newPartner(s, day, false);
    Partner& client = s.practice.partners[partner];
    client.code = typed(QStringLiteral("Čížek ") + mark);
    recode(s, "PARTNER", "ID_PARTNER", client.id, client.code);
    const int patient = newPatient(s, partner, day);
    Patient& animal = s.practice.patients[patient];
    animal.code = typed(QStringLiteral("Žofka ") + mark);
    recode(s, "PACIENT", "ID_PACIENT", animal.id, animal.code);

    VisitPlan untimed;
    untimed.withoutTime = true;
    visit(s, patient, day, day, untimed);
    visit(s, patient, day, day, untimed);
    paymentsAtOneMoment(s, day, partner);
    // A client whose code nobody typed, with an animal: the rows under it follow it by its key.
    const int uncoded = newPartner(s, day, false);
    s.practice.partners[uncoded].code.clear();
    recode(s, "PARTNER", "ID_PARTNER", s.practice.partners[uncoded].id, QVariant());
    newPatient(s, uncoded, day);
    queueRow(s, &animal);
    appointment(s, &animal);
    // A helper of an earlier week stays on: known by no shortcut, only by the key every computer shares.
    const int helper =
        anyOf(s, "select ID_UZIVATEL from UZIVATEL_NEW where ST is null and coalesce(ZKRATKA, '') = '' "
                 "order by 1");
    if (helper > 0)
        s.db.execute(
            QStringLiteral("update UZIVATEL_NEW set POZNAMKA = :NOTE, ST = :ST where ID_UZIVATEL = :U"),
            {{"NOTE", text("Výpomoc i příští týden")}, {"ST", s.updated()}, {"U", helper}});
    openDepartment(s, QStringLiteral("%1%2").arg(s.station.number).arg(day % 1000));
    relink(s);
}

} // namespace sample
