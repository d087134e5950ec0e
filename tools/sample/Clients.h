#pragma once

#include "Session.h"

namespace sample {

// A new client with contacts, bank account and farm where they have them; returns its index.
int newPartner(Session& s, int day, bool company);
// A supplier of stock (a company partner); returns its index.
int newSupplier(Session& s, const char* name, const char* ico);
// A new animal of a client, with its open case "Nezařazené návštěvy"; returns its index.
int newPatient(Session& s, int partner, int day);
// A named case of a patient; returns its key.
int newCase(Session& s, Patient& patient, int day);

// Examinations and forms that hang under a patient or a client.
void rabiesExamination(Session& s, const Patient& patient, int day);
void tumourExamination(Session& s, const Patient& patient, int day);
void histologyExamination(Session& s, const Patient& patient, int day);
void consentForm(Session& s, const Patient& patient, int day);
void certificate(Session& s, const Patient& patient, int day);
// A transfer of animals of a client, with its examinations and animals.
void animalTransfer(Session& s, int partner, int day);

} // namespace sample
