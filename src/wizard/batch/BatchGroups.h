#pragma once

#include <QStringList>

class TFrmKombrixMain;

// The table groups of the merge as the command line names them: "zaklad", "expartner", "expacient",
// "karty", "doklady", "ciselniky" and "uzaverky", in the order of the groups page.
namespace BatchGroups {

const QStringList& Words();

// The groups of a comma list ("zaklad,karty" or "all"), in the order of Words(). A wrong word, an
// empty list or a group without the group it builds on (the page would never let it be ticked) gives
// a Czech message in `error`.
QStringList Parse(const QString& list, QString& error);

// Ticks exactly the given groups on the groups page and applies the page's rules between them.
void Apply(TFrmKombrixMain& wizard, const QStringList& groups);

} // namespace BatchGroups
