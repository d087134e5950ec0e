#pragma once

#include "Session.h"

namespace sample {

// The practice's stock cards with their store attributes, prices and suppliers' codes, then `extra`
// further goods, the procedure templates and the laboratory links.
void createStock(Session& s, int extra);
// A computer's own additions: a stock card, a procedure template and a laboratory link.
void extendStock(Session& s);
// A new stock card of goods with its attributes; returns its index.
int newGoods(Session& s);
// The name a kind of card has in VARIANTA.TYP.
const char* kindName(words::CardKind kind);

} // namespace sample
