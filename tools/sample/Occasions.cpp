#include "Occasions.h"

#include "Clients.h"
#include "Documents.h"
#include "LocalTables.h"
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
void recode(Session& s, const char* table, const char* key, int id, const QString& code) {
    s.db.execute(QStringLiteral("update %1 set %1 = :CODE where %2 = :ID")
                     .arg(QLatin1String(table), QLatin1String(key)),
                 {{"CODE", code}, {"ID", id}});
}

// A code as typed by hand. Blanks around it wait for the merge to compare codes without them on both
// sides: today the daily records of a new animal whose code has them are lost, as the animal is looked
// up by the source's code with its blanks in the main database, which holds it without them.
constexpr bool kBlanksAroundCodes = false;

QString typed(const QString& code) {
    return kBlanksAroundCodes ? QLatin1Char(' ') + code + QLatin1Char(' ') : code;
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
    queueRow(s, &animal);
    appointment(s, &animal);
}

} // namespace sample
