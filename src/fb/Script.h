#pragma once

#include "Transaction.h"

namespace fb {

// Runs a script of statements as the command-line tool would: statements end with the current
// terminator (";" until a "SET TERM" changes it), each is committed (retaining) as it succeeds, so
// later statements see the objects earlier ones created. Other tool commands ("SET NAMES", "SET SQL
// DIALECT", …) and "COMMIT" are honoured without being sent to the engine.
void runScript(Transaction& transaction, const QString& script);

// The statements of a script, without the tool commands.
QStringList splitScript(const QString& script);

} // namespace fb
