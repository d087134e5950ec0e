#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// How the change marks of a table are cleared after its step when the documents are merged in several
// passes: on the whole table, on the pass's document range, or on that range and, in the last pass, the
// rows that belong to no document.
enum class TStRange { Whole, Documents, DocumentsOrNone };

// Which of the source's rows a table's step reads.
enum class TSourceRows {
    Marked, // those its computer changed since the last completion
    All, // every row: one its computer left unchanged is read to recognise rows and map keys, never written
};

// How the merge tells that a row of the source and a row of the main database are the same entity when a
// reference of another table names it. Keys differ between the databases; what a row is made of does not.
struct TIdentity {
    QString key{}; // none: the merge maps no references to the table's rows
    // Expressions over the table that together tell the row; a reference among them is compared by the main
    // key of what it names. Empty: only the source's new-id column (key + "_NEW") tells the row, the main key
    // the merge noted for it.
    QStringList columns{};
    // Rows that existed at the last completion have the same key in every copy (organisation units, rights,
    // users): a source key the merge has no main key for names that row.
    bool sameKeys = false;
};

// A column whose name does not say the table whose rows it names (ID_ followed by that table's name).
struct TColumnReference {
    QString column;
    QString table;
};

// What a record whose main row is not there means.
enum class TMiss {
    Fails,   // the merge stops: the main database lost a row it was just found to have
    LeftOut, // the record is left out with a log line
    New,     // the natural key was coarser than the record: it is a record of its own
};

// How a record that the main database already has is compared with its main row and written there. Its
// references are written as the main database knows what they name, so a comparison says nothing about
// them.
struct TComparison {
    // Source columns never written to the main row ("A,B"), and the fields the comparison never takes over
    // (matched as a substring of the text).
    QString leaveOut{};
    QString keepText{};
    // The comparison's caption and the fields it shows ("Label;FIELD|..."); a table without a caption is
    // never compared.
    QString caption{};
    QString captions{};
    TMiss miss = TMiss::LeftOut;
    // The columns the main row is written back by; by default those it was picked by.
    QStringList writeKey{};
};

// One table of a merge step, declared once: the source rows the step reads, the marks cleared after the
// step, how other tables' references tell its rows, what its own references name where their names do not
// say it, and how a record the main database has is compared.
struct TTableDeclaration {
    QString table;
    TSourceRows reads = TSourceRows::Marked;
    TStRange range = TStRange::Whole;
    TIdentity identity{};
    QVector<TColumnReference> references{};
    TComparison comparison{};
};

// The declaration of Table in the run order; nullptr when no step declares it.
const TTableDeclaration* DeclarationOf(const QString& Table);

// How the condition on the source rows a table's step reads joins the step's select: as its where clause,
// or after the conditions the select has.
enum class TJoin { Where, And };
// The end of a select of Table's source rows, the table's columns under Alias (none: unqualified), that
// picks the rows its declaration says the step reads: " where ST is not NULL", " and A.ST is not NULL", or
// nothing for every row.
QString SourceRowsSql(const QString& Table, TJoin Join = TJoin::Where, const QString& Alias = {});
