#pragma once

#include <QString>
#include <QStringList>

class TKombrix;
class TargetField;
namespace fb {
class Query;
}

// How the merge tells that a row of the source and a row of the main database are the same entity, and
// which columns of a table name such entities. Keys differ between the databases; what a row is made of
// does not.
struct TIdentity {
    const char* table;
    const char* key;
    // Expressions over the table that together tell the row; a reference among them is compared by the main
    // key of what it names. Empty: only the source's new-id column (key + "_NEW") tells the row, the main key
    // the merge noted for it.
    QStringList columns;
    // Rows that existed at the last completion have the same key in every copy (organisation units, rights,
    // users): a source key the merge has no main key for names that row.
    bool sameKeys = false;
};

// The identity of the rows of Table; nullptr when the merge does not map references to them.
const TIdentity* IdentityOf(const QString& Table);

// The table that the column Column of Table names, as ID_ followed by its name or by one of the names the
// practice database gives such references; empty when the column names nothing the merge maps.
QString ReferencedTable(const QString& Table, const QString& Column);

// Gives the field the main key of the row its source value names, when the main database has that row;
// false, leaving the field to be copied, when the field is no reference or the row cannot be found.
bool RepointToMainRow(TKombrix& Engine, TargetField& Field, const fb::Query& Source);
