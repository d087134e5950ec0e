#include "Visits.h"

#include "Clients.h"

#include "fb/Value.h"

namespace sample {

namespace {

using namespace words;

// A 1×1 transparent PNG: the thumbnail of an attached file.
const QByteArray& thumbnail() {
    static const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=");
    return png;
}

struct Record {
    int id = 0;
    int patient = 0; // index
    int day = 0;
    QTime time; // invalid when the record was written without its time
    QVariant timeValue() const { return time.isValid() ? QVariant(time) : QVariant(); }
    int caseId = 0;
    QString caseName;
};

void vitals(Session& s, const Record& r) {
    const QTime first = r.time.isValid() ? r.time : s.clock();
    for (int i = s.random.between(1, 2); i > 0; --i) {
        const int tenths = s.random.between(375, 400);
        const int pulse = s.random.between(60, 160);
        s.db.insert("DENNI_ZAZNAM_HODNOTA",
                    s.madeHere({{"ID_DENNI_ZAZNAM_HODNOTA", s.db.key("GEN_DENNI_ZAZNAM_HODNOTA")},
                                {"ID_DENNI_ZAZNAM", r.id},
                                {"CAS", first.addSecs(600 * i)},
                                {"TEPLOTA", QString::number(tenths / 10.0, 'f', 1)},
                                {"PULS", pulse},
                                {"DECH", s.random.between(15, 40)}}));
    }
}

void prescriptions(Session& s, const Record& r) {
    for (int n = 1, count = s.random.between(1, 2); n <= count; ++n) {
        const Recipe& recipe = s.base(kRecipes);
        s.db.insert("DENNI_ZAZNAM_RECEPT",
                    s.madeHere({{"ID_DENNI_ZAZNAM_RECEPT", s.db.key("GEN_DENNI_ZAZNAM_RECEPT")},
                                {"ID_DENNI_ZAZNAM", r.id},
                                {"PORADOVE_CISLO", n},
                                {"RECEPT", text(recipe.recipes[0])}}));
    }
}

void extension(Session& s, const char* table, const Record& r, const char* finding) {
    s.db.insert(table, {{"ID_DENNI_ZAZNAM", r.id},
                        {"ID_PACIENT", s.practice.patients[r.patient].id},
                        {"NALEZ", text(finding)},
                        {"ST", s.inserted()}});
}

void teeth(Session& s, const Record& r) {
    // Teeth in the veterinary triadan numbering: quadrant 1–4, tooth 01–11.
    QVector<int> done;
    for (int n = s.random.between(2, 4); n > 0; --n) {
        const int quadrant = s.random.between(1, 4);
        const int tooth = quadrant * 100 + s.random.between(1, 11);
        if (done.contains(tooth))
            continue;
        done.push_back(tooth);
        s.db.insert("DZS_ZUB", {{"ID_DENNI_ZAZNAM", r.id},
                                {"ID_ZUB", tooth},
                                {"HODNOTA", text(s.random.pick(kTeethFindings))},
                                {"HODNOTA1", s.random.chance(0.5) ? QVariant(text("ošetřeno")) : QVariant()},
                                {"ST", s.inserted()}});
    }
}

void vaccination(Session& s, const Record& r, const Card& vaccine, int billingItem) {
    s.db.insert("VAKCINACE_ODCERVENI",
                s.madeHere({{"ID_VAKCINACE_ODCERVENI", s.db.key("GEN_VAKCINACE_ODCERVENI")},
                            {"ID_PACIENT", s.practice.patients[r.patient].id},
                            {"VARIANTA", vaccine.code},
                            {"VARIANTA_NAZEV", vaccine.name},
                            {"ID_VARIANTA", vaccine.id},
                            {"DATUM", s.date(r.day)},
                            {"MNOZSTVI", 1},
                            {"MERNA_JEDNOTKA", vaccine.unit},
                            {"ID_DOKLAD_POLOZKA", billingItem}}));
}

void coprology(Session& s, const Record& r, int billingItem) {
    s.db.insert("KOPROLOGIE", s.madeHere({{"ID_KOPROLOGIE", s.db.key("GEN_KOPROLOGIE")},
                                          {"ID_PACIENT", s.practice.patients[r.patient].id},
                                          {"ZALOZENI_ZAZNAMU", s.stamp(r.day)},
                                          {"DATUM", s.date(r.day)},
                                          {"VYSLEDEK", text(s.random.pick(kCoprology))},
                                          {"ID_DOKLAD_POLOZKA", billingItem}}));
}

void laboratory(Session& s, const Record& r) {
    const int header = s.db.key("GEN_LABVH");
    const char* panel = s.random.pick(kLabPanels);
    s.db.insert("LABVH", {{"ID_LABVH", header},
                          {"ID_PACIENT", s.practice.patients[r.patient].id},
                          {"NAZEV", text(panel)},
                          {"ZKR", text(panel).left(3).toUpper()},
                          {"DATUM", s.date(r.day)},
                          {"CAS", s.clock()},
                          {"ST", s.inserted()}});
    const int first = s.random.below(int(std::size(kLabTests)));
    for (int i = 0, count = s.random.between(3, 8); i < count; ++i) {
        const LabTest& test = kLabTests[(first + i) % std::size(kLabTests)];
        s.db.insert("LABVD", {{"ID_LABVD", s.db.key("GEN_LABVD")},
                              {"ID_LABVH", header},
                              {"KOD", text(test.code)},
                              {"VYSL", s.random.chance(0.8) ? text(test.low) : text(test.high)},
                              {"ST", s.inserted()}});
    }
}

void imaging(Session& s, const Record& r) {
    const Keyed& group = s.practice.imageGroups[s.random.below(int(s.practice.imageGroups.size()))];
    const int author = s.user();
    const QDateTime when = s.stamp(r.day);
    s.db.insert("OBRAZOVA_DOKUMENTACE",
                s.madeHere({{"ID_OBRAZOVA_DOKUMENTACE", s.db.key("GEN_OBRAZOVA_DOKUMENTACE")},
                            {"ID_PACIENT", s.practice.patients[r.patient].id},
                            {"ID_SKUPINA", group.id},
                            {"TYP_ZAZNAMU", group.number},
                            {"NAZEV", text(s.random.pick(kImageNames))},
                            {"TYP_SOUBORU", text(s.random.pick(kFileTypes))},
                            {"DATUM", s.date(r.day)},
                            {"POPIS", text(s.random.pick(kFindings))},
                            {"ID_ZALOZIL", author},
                            {"ID_MODIFIKOVAL", author},
                            {"ZALOZENI_ZAZNAMU", when},
                            {"POSLEDNI_MODIFIKACE", when}}));
}

void request(Session& s, const Record& r, int id) {
    const OrgUnit ordering = s.unit();
    const OrgUnit performing = s.unit();
    const Keyed& sender = s.staff();
    const Keyed& performer = s.staff();
    s.db.insert("ZADANKA", {{"ID_ZADANKA", id},
                            {"ID_PACIENT", s.practice.patients[r.patient].id},
                            {"ZADANKA", text(s.random.pick(kRequests)) + QLatin1Char(' ') +
                                            s.date(r.day).toString(QStringLiteral("dd.MM.yyyy"))},
                            {"ID_PRIPAD", r.caseId},
                            {"PRIPAD", r.caseName.isEmpty() ? QVariant() : QVariant(r.caseName)},
                            {"ID_DENNI_ZAZNAM", r.id},
                            {"DATUM", s.date(r.day)},
                            {"CAS", r.timeValue()},
                            {"ODESILATEL", sender.name},
                            {"VYRIZENO", s.random.chance(0.7) ? QStringLiteral("A") : QStringLiteral("N")},
                            {"ID_ZALOZIL", sender.id},
                            {"ID_MODIFIKOVAL", sender.id},
                            {"ID_ZARIZENI_PRO", ordering.device},
                            {"ID_ODDELENI_PRO", ordering.department},
                            {"ID_PRACOVISTE_PRO", ordering.workplace},
                            {"ID_ORG_JEDNOTKA_PRO", sender.id},
                            {"ID_ZARIZENI_PROVEDL", performing.device},
                            {"ID_ODDELENI_PROVEDL", performing.department},
                            {"ID_PRACOVISTE_PROVEDL", performing.workplace},
                            {"ID_ORG_JEDNOTKA_PROVEDL", performer.id},
                            {"ID_ZARIZENI", ordering.device},
                            {"ID_ODDELENI", ordering.department},
                            {"ID_PRACOVISTE", ordering.workplace},
                            {"ST", s.inserted()}});
}

void report(Session& s, const Record& r, const QString& body) {
    s.db.insert("ZPRAVA", {{"ID_ZPRAVA", s.db.key("GEN_ZPRAVA")},
                           {"ID_PACIENT", s.practice.patients[r.patient].id},
                           {"DATUM", s.date(r.day)},
                           {"HLAVICKA", text(s.random.pick(kReportHeadings))},
                           {"TEXT", body},
                           {"ST", s.inserted()}});
}

void attachment(Session& s, const Record& r) {
    const QString description = text(s.random.pick(kFileDescriptions));
    s.db.insert("SOUBOR",
                s.madeHere({{"ID_SOUBOR", s.db.key("GEN_SOUBOR")},
                            {"ID_PACIENT", s.practice.patients[r.patient].id},
                            {"POPIS", description},
                            {"DATUM", s.date(r.day)},
                            {"GRAPHIC", thumbnail()},
                            {"SOUBOR", description.toUtf8() + QByteArray("\n") + QByteArray::number(r.id)},
                            {"DODATEK", s.random.chance(0.3) ? QVariant(text("Originál předán majiteli"))
                                                             : QVariant()}}));
}

// Bills the visit on an owner's account; returns the item of the vaccine (or -1) and of the service.
std::pair<int, int> bill(Session& s, Document& account, const Record& r, const VisitPlan& plan,
                         const Card* vaccine) {
    const Card* service = &s.card(CardKind::Service);
    const int serviceItem = addItem(s, account, ItemValues::sold(*service, 1, service->price, r.id));
    int vaccineItem = -1;
    QVector<std::pair<const Card*, double>> issued;
    if (vaccine) {
        vaccineItem = addItem(s, account, ItemValues::sold(*vaccine, 1, vaccine->price, r.id));
        issued.push_back({vaccine, 1});
    }
    if (plan.drug) {
        const Card* drug = &s.card(CardKind::Drug);
        const double quantity = s.random.between(1, 20);
        addItem(s, account, ItemValues::sold(*drug, quantity, drug->price, r.id));
        issued.push_back({drug, quantity});
    }
    if (!issued.isEmpty()) {
        Document issue = openDocument(s, kStockIssue, "VY", r.day, account.partner, &account);
        issue.store = int(s.practice.stores.size()) > 1 ? 1 : 0;
        for (const auto& [card, quantity] : issued)
            addItem(s, issue, ItemValues::sold(*card, quantity, card->price * 0.6, r.id));
        closeDocument(s, issue);
    }
    return {vaccineItem, serviceItem};
}

} // namespace

VisitPlan randomVisit(Random& r) {
    VisitPlan p;
    p.newCase = r.chance(0.06);
    p.vitals = r.chance(0.4);
    p.prescription = r.chance(0.15);
    p.ophthalmology = r.chance(0.02);
    p.orthopaedics = r.chance(0.02);
    p.stomatology = r.chance(0.03);
    p.softTissue = r.chance(0.02);
    p.vaccination = r.chance(0.15);
    p.coprology = r.chance(0.03);
    p.laboratory = r.chance(0.05);
    p.imaging = r.chance(0.03);
    p.request = r.chance(0.03);
    p.report = r.chance(0.03);
    p.file = r.chance(0.01);
    p.rabies = r.chance(0.01);
    p.tumour = r.chance(0.005);
    p.histology = r.chance(0.005);
    p.consent = r.chance(0.01);
    p.certificate = r.chance(0.005);
    // Follow-ups within a treatment are mostly covered by the first visit's fee.
    p.billed = r.chance(0.4);
    p.drug = r.chance(0.2);
    return p;
}

VisitPlan fullVisit(Settlement settlement) {
    VisitPlan p;
    p.settlement = settlement;
    p.newCase = p.vitals = p.prescription = true;
    p.ophthalmology = p.orthopaedics = p.stomatology = p.softTissue = true;
    p.vaccination = p.coprology = p.laboratory = p.imaging = true;
    p.request = p.report = p.file = true;
    p.rabies = p.tumour = p.histology = p.consent = p.certificate = true;
    p.billed = p.drug = true;
    return p;
}

void visit(Session& s, int patient, int day, int lastDay, const VisitPlan& plan) {
    Random& rnd = s.random;
    Patient& p = s.practice.patients[patient];
    Record r;
    r.patient = patient;
    r.day = day;
    if (plan.newCase) {
        r.caseId = newCase(s, p, day);
        r.caseName = p.namedCaseName;
    } else if (p.namedCase > 0 && rnd.chance(0.5)) {
        r.caseId = p.namedCase;
        r.caseName = p.namedCaseName;
    } else {
        r.caseId = p.openCase;
        if (rnd.chance(0.3))
            r.caseName = text("Nezařazené návštěvy");
    }
    // Now and then a record is written without its time.
    if (!plan.withoutTime && !rnd.chance(0.01))
        r.time = s.clock();
    Document account;
    if (plan.billed)
        account = openDocument(s, kOwnerAccount, "UM", day, p.partner);
    const int requestId = plan.request ? s.db.key("GEN_ZADANKA") : 0;
    const Diagnosis& diagnosis = s.base(kDiagnoses);
    const char* history = rnd.pick(kHistory);
    const char* finding = rnd.pick(kFindings);
    const char* therapy = rnd.pick(kTherapy);
    const QString body = text(history) + QLatin1Char(' ') + text(finding) + QLatin1Char(' ') + text(therapy);
    r.id = s.db.key("GEN_DENNI_ZAZNAM");
    s.db.insert("DENNI_ZAZNAM",
                s.madeHere({{"ID_DENNI_ZAZNAM", r.id},
                            {"ID_PACIENT", p.id},
                            {"DATUM", s.date(day)},
                            {"CAS", r.timeValue()},
                            {"ID_DOKLAD", plan.billed ? account.id : -1},
                            {"ID_PRIPAD", r.caseId},
                            {"PRIPAD", r.caseName.isEmpty() ? QVariant() : QVariant(r.caseName)},
                            {"DEKURS", body},
                            {"DIAGNOZA", text(diagnosis.code)},
                            {"DIAGNOZA_NAZEV", text(diagnosis.name)},
                            {"DIAGNOZA_POPIS", text(finding)},
                            {"HODNOCENI", text(s.base(kAssessments))},
                            {"ID_ZADANKA", requestId ? QVariant(requestId) : QVariant()}}));
    s.journal("DENNI_ZAZNAM", r.id, "I",
              fb::timestamp(s.date(day), r.time.isValid() ? r.time : QTime(12, 0)));

    const Card* vaccine = plan.vaccination ? &s.card(CardKind::Vaccine) : nullptr;
    int vaccineItem = -1, serviceItem = -1;
    if (plan.billed) {
        std::tie(vaccineItem, serviceItem) = bill(s, account, r, plan, vaccine);
        closeDocument(s, account);
        settleAccount(s, account, lastDay, plan.settlement);
    }
    if (plan.vitals)
        vitals(s, r);
    if (plan.prescription)
        prescriptions(s, r);
    if (plan.ophthalmology)
        extension(s, "DENNI_ZAZNAM_OFTALMO", r, rnd.pick(kOphthalmo));
    if (plan.orthopaedics)
        extension(s, "DENNI_ZAZNAM_ORTOPED", r, rnd.pick(kOrthopaedic));
    if (plan.stomatology) {
        extension(s, "DENNI_ZAZNAM_STOMATO", r, rnd.pick(kStomatology));
        teeth(s, r);
    }
    if (plan.softTissue)
        extension(s, "DENNI_ZAZNAM_MEKKE_TKANE", r, rnd.pick(kSoftTissue));
    if (vaccine)
        vaccination(s, r, *vaccine, vaccineItem);
    if (plan.coprology)
        coprology(s, r, serviceItem);
    if (plan.laboratory)
        laboratory(s, r);
    if (plan.imaging)
        imaging(s, r);
    if (plan.request)
        request(s, r, requestId);
    if (plan.report)
        report(s, r, body);
    if (plan.file)
        attachment(s, r);
    if (plan.rabies)
        rabiesExamination(s, p, day);
    if (plan.tumour)
        tumourExamination(s, p, day);
    if (plan.histology)
        histologyExamination(s, p, day);
    if (plan.consent)
        consentForm(s, p, day);
    if (plan.certificate)
        certificate(s, p, day);
}

} // namespace sample
