#pragma once

#include "ExistingRow.h"
#include "KeyTexts.h"

#include "mergefw/ValueText.h"

#include <QDate>

// Rows of the main database found by their natural key, in the column `keyColumn` of `sql`; column 1 of a
// found row is its main key. `list` numbers the engine's lookup list that holds them while a table is
// merged (1 for Lookup1 ...).
struct TNamedRows {
    int list;
    const char* keyColumn;
    QString sql;
    TKeySearch search{};
};

// What a reference gets when the main database lacks the row it names.
enum class TMissing { DropRow, Null, None };

// A reference pointed at the main row that the source columns in `name` ("A,B") name, or at the one whose
// main key the source notes in a new-id column.
struct TCodeRef {
    const char* field;
    const TNamedRows* rows;
    const char* name;
    TMissing missing = TMissing::DropRow;
    bool keepsNone = false; // -1 ("none") stays as it is
    // A key made otherwise than of the columns `name`; the merge gives it what it has found so far, and the
    // reference the rows of keyRows where the key needs them.
    QString (*key)(TKombrix& merge, const TCodeRef& ref, const fb::Query& source) = nullptr;
    const TNamedRows* keyRows = nullptr;
    // The rows merged in this run, looked among first by the source's own key in `field` (their ID).
    const TNamedRows* merged = nullptr;
    // The row hangs under the one this names: the main key found is also the first part of the row's
    // natural key, and a row without a key field of its own is recognised on this field. Without its parent
    // it is left out with a log line.
    bool parent = false;
    // A row an earlier step of this run merged: the source's table newIdOf notes its main key in the column
    // newIdKey + "_NEW", which the table's source rows are read with (by default). Without a noted key the
    // source's own key stays: a row that step recognised kept its key. An optional one may name no row.
    const char* newIdOf = nullptr;
    const char* newIdKey = nullptr;
    bool optional = false;
    // Columns the row takes from the row found, as it stands there: (column, its index in the found row).
    QVector<QPair<const char*, int>> takes{};
};

// The card of a row written by hand, which is also what a row of a card the main database lacks is written
// with.
QString byHand();
// The card a row of the main database names by its code in the expression Code, as the merge knows such a
// row again: the code where the main database has the card, else byHand().
QString mainCardSql(const QString& code);
// Whether the row Alias was written by hand under the name bound to :VARIANTA_NAZEV, as the merge writes a
// row of a card the main database lacks.
QString byHandUnderNameSql(const QString& alias);

// A reference of a record that the main database knows under its own key. On the visit of `trigger` the
// field hook writes every field `resolve` gives; the fields of `fills` are left to it. An existing main
// row that the merge updates is given the same keys.
struct TKombrix::TMainReference {
    QString trigger;
    QStringList fills;
    std::function<TKeyValues(const fb::Query&)> resolve;
};

// The main patients by their code, in Lookup1, as TKombrix::patientField reads them: a row of a patient the
// main database does not know is left out with a log line.
TLookupQuery patientsByCode(TKombrix& merge);

// A table whose rows the main database knows by a natural key: what one such table says; everything else is
// the same for all of them. A row the main database does not know is inserted under a new key, issued from
// GEN_ + table; every field not named here is copied.
struct TKombrix::TNaturalKeyTable {
    QString caption{}; // empty: a further run of the step begun by the run before
    QString table;
    // By default the rows of the table (aliased t) that its step reads, with the main keys their new-id
    // references note.
    QString sourceSql{};
    QString keyField{};  // none: no key is issued and every column is copied
    QString generator{}; // by default GEN_ + table
    bool journalMap = false;
    // The source row notes the main key of its row in the column keyField + "_NEW", for the references of
    // later steps: a new row the key it was given, a known one the key in the column mainKeyColumn of the
    // key list (none: a known row keeps its key).
    bool notesNewIds = false;
    int mainKeyColumn = -1;

    // The natural key: the main database's keys, in the column `code` of keysSql (by default naturalKeySql
    // of keyColumns over the table, with the row's key in column 1), and the source columns whose texts make
    // the same key (naturalKeyOf; by default the code; a new-id reference by its main key), or a key made
    // otherwise. When keysSql reads the
    // table with its key, `follows` names both, so that the rows the step writes are read again alone.
    QString code;
    QStringList keyColumns{};
    // A natural key made of the keys both databases share since the last completion names no row that a
    // computer created since then: such a row has a key of its own computer's, which the main database may
    // have given to another row meanwhile.
    bool keyedAtCompletion = false;
    // How such a row, or one without a code, that its computer created since the last completion is known:
    // by what these columns say (a reference as the main database knows it), as the row the same source
    // brought in an earlier merge is. Without them it is new.
    QStringList createdAs{};
    QString keysSql{};
    TFollowedTable follows{};
    TKeySearch keySearch{};    // for a large table: the keys are searched for, not read whole
    TUnderParents keysUnder{}; // for a large table under parents: the keys under the source rows' parents
    std::function<QString(const fb::Query& source)> sourceKey{};
    // The row is looked up when its code is filled, which is then copied, instead of on its key (a table
    // without a key has no other choice, unless it hangs under a parent: then on the parent's field). The
    // key of a row under a parent is its parent's main key followed by the key its own columns make.
    bool recogniseOnCode = false;

    // The references: the fields `field` decides before any other (false for a field it leaves), those
    // pointed at the main rows their codes name, the organisation units, and with mapsIdentities every
    // other reference the merge tells, at the main row of the same entity. Lookups are the further lists
    // `field` reads.
    std::function<bool(TargetField& field, fb::Query& source)> field{};
    QVector<TMainReference> resolved{}; // written alike into a new row and over the main row of a known one
    QVector<TCodeRef> references{};
    QVector<TLookupQuery> lookups{};
    bool orgUnits = false;
    bool mapsIdentities = false;

    // What becomes of a row the main database knows: compared with its main row as the table's declaration
    // says (the one `search` finds, or the one whose column compareBy holds the source's value, else the one
    // of the key found with the natural key; under a parent, also the one of the parent's main key), or else
    // given to onKnown; by default it is dropped with a log line. `changed` follows a main row that took the
    // source's values, given what picked it.
    bool compared = false;
    QString compareBy{};
    bool pickedByKey = false; // the one whose keyColumns hold the values of the natural key
    TMainRowSearch search{};  // none (no select): the key found with the natural key
    std::function<void(fb::Query& source, const QVariant& id)> changed{};
    // The same for a row its computer changed whose compared columns the main row already has.
    std::function<void(fb::Query& source, const QVariant& id)> same{};
    std::function<void(fb::Query& source)> onKnown{};
    // A row the main database does not know by its natural key, before it is inserted: it may still be
    // dropped or found otherwise.
    std::function<void(fb::Query& source)> onNew{};

    // The reference the rows hang under; none for rows of their own.
    const TCodeRef* parent() const;
};
