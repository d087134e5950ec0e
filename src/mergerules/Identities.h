#pragma once

#include "TableDeclaration.h"

#include <QString>
#include <QStringList>

class TKombrix;
class TargetField;
namespace fb {
class Query;
}

// The declaration of Table when the merge maps references to its rows (it has an identity); else nullptr.
const TTableDeclaration* IdentityOf(const QString& Table);

// The table that the column Column of Table names, as ID_ followed by its name or by one of the names the
// practice database gives such references; empty when the column names nothing the merge maps.
QString ReferencedTable(const QString& Table, const QString& Column);

// Gives the field the main key of the row its source value names, when the main database has that row;
// false, leaving the field to be copied, when the field is no reference or the row cannot be found.
bool RepointToMainRow(TKombrix& Engine, TargetField& Field, const fb::Query& Source);
