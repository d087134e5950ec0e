#include "Life.h"

#include "Clients.h"
#include "Documents.h"
#include "Stock.h"
#include "Visits.h"

namespace sample {

namespace {

// Daily rates of a practice of scale 1: about 500 clients, 1000 animals and 10 000 visits in three years.
constexpr double kPartnersPerDay = 0.32;
constexpr double kPatientsPerDay = 0.18; // animals of clients the practice already knows
constexpr double kVisitsPerDay = 9.3;
constexpr double kReceiptsPerDay = 0.15;
constexpr double kTransfersPerDay = 0.03;
constexpr double kTripsPerDay = 0.35;
constexpr double kSalesPerDay = 1.5;
constexpr double kAdvancesPerDay = 0.02;
constexpr double kAnimalTransfersPerDay = 0.02;
constexpr double kGoodsPerDay = 0.02;
constexpr int kClosingInterval = 91;

// A client with one to four animals.
void newClient(Session& s, int day, bool company) {
    const int partner = newPartner(s, day, company);
    const double roll = s.random.unit();
    const int animals = roll < 0.4 ? 1 : roll < 0.75 ? 2 : roll < 0.9 ? 3 : 4;
    for (int i = 0; i < animals; ++i)
        newPatient(s, partner, day);
}

int anyClient(Session& s) {
    // Suppliers are no clients of the surgery.
    for (;;) {
        const int p = s.random.below(int(s.practice.partners.size()));
        if (!s.practice.suppliers.contains(p))
            return p;
    }
}

void day(Session& s, int d, int lastDay, double scale) {
    Random& r = s.random;
    for (int n = r.count(kPartnersPerDay * scale); n > 0; --n)
        newClient(s, d, r.chance(0.05));
    for (int n = r.count(kPatientsPerDay * scale); n > 0; --n)
        newPatient(s, anyClient(s), d);
    for (int n = r.count(kVisitsPerDay * scale); n > 0; --n) {
        const int patient = r.below(int(s.practice.patients.size()));
        visit(s, patient, d, lastDay, randomVisit(r));
    }
    for (int n = r.count(kReceiptsPerDay * scale); n > 0; --n)
        stockReceipt(s, d);
    for (int n = r.count(kTransfersPerDay * scale); n > 0; --n)
        stockTransfer(s, d);
    for (int n = r.count(kTripsPerDay * scale); n > 0; --n)
        trip(s, d);
    for (int n = r.count(kSalesPerDay * scale); n > 0; --n)
        salesReceipt(s, d);
    for (int n = r.count(kAdvancesPerDay * scale); n > 0; --n)
        advance(s, anyClient(s), d);
    for (int n = r.count(kAnimalTransfersPerDay * scale); n > 0; --n)
        animalTransfer(s, anyClient(s), d);
    for (int n = r.count(kGoodsPerDay * scale); n > 0; --n)
        newGoods(s);
    if (d % kClosingInterval == kClosingInterval - 1)
        for (int store = 0; store < s.practice.stores.size(); ++store)
            stockClosing(s, d, store);
}

void everyKindOnce(Session& s, int d) {
    newClient(s, d, true);
    newClient(s, d, false);
    const int newcomer = int(s.practice.patients.size()) - 1;
    visit(s, newcomer, d, d, fullVisit(Settlement::Cash));
    visit(s, s.random.below(newcomer), d, d, fullVisit(Settlement::Bank));
    visit(s, s.random.below(newcomer), d, d, fullVisit(Settlement::Receivable));
    const VisitPlan unbilled;
    visit(s, s.random.below(newcomer), d, d, unbilled);
    stockReceipt(s, d);
    stockTransfer(s, d);
    stockClosing(s, d, 0);
    trip(s, d);
    salesReceipt(s, d);
    advance(s, anyClient(s), d);
    animalTransfer(s, anyClient(s), d);
}

} // namespace

void live(Session& s, int firstDay, int lastDay, double scale, bool everyKind) {
    for (int d = firstDay; d <= lastDay; ++d)
        day(s, d, lastDay, scale);
    if (everyKind)
        everyKindOnce(s, lastDay);
}

} // namespace sample
