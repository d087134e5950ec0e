#pragma once

#include "Documents.h"

namespace sample {

// What happens at one visit besides the daily record itself.
struct VisitPlan {
    bool newCase = false;
    bool vitals = false, prescription = false;
    bool ophthalmology = false, orthopaedics = false, stomatology = false, softTissue = false;
    bool vaccination = false, coprology = false, laboratory = false, imaging = false;
    bool request = false, report = false, file = false;
    bool rabies = false, tumour = false, histology = false, consent = false, certificate = false;
    bool billed = false, drug = false;
    bool withoutTime = false; // the daily record is written without its time
    Settlement settlement = Settlement::ByChance;
};

VisitPlan randomVisit(Random& r);
// A visit that has every kind of record, paid as chosen.
VisitPlan fullVisit(Settlement settlement);

// A visit of a patient on a day: the daily record with what the plan asks for, billed on the owner's
// account and settled; payments fall on days up to `lastDay`.
void visit(Session& s, int patient, int day, int lastDay, const VisitPlan& plan);

} // namespace sample
