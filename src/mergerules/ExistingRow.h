#pragma once

#include "TKombrix.h"

// How a record that the main database already has is compared with its main row and written there: the
// one path every table step takes for such a record. Its references are written as the main database knows
// what they name (mapReferences), so a table says nothing about them here.
struct TKombrix::TExistingRow {
    QString table;
    // Source columns never written to the main row ("A,B"), and the fields the comparison never takes over
    // (matched as a substring of the text).
    QString leaveOut{};
    QString keepText{};
    // The comparison's caption and the fields it shows ("Label;FIELD|...").
    QString caption{};
    QString captions{};
    // What a record whose main row is not there means.
    enum class TMiss {
        Fails,   // the merge stops: the main database lost a row it was just found to have
        LeftOut, // the record is left out with a log line
        New,     // the natural key was coarser than the record: it is a record of its own
    } miss = TMiss::LeftOut;
    // The columns the main row is written back by; by default those it was picked by.
    QStringList writeKey{};
};

// How the main row of a known record is found where its natural key keeps less than the row (only the day
// of a time, or texts without their blanks): a select of the main database giving the row's key, with the
// source's values of the named columns bound to the parameters of the same name.
struct TKombrix::TMainRowSearch {
    QString sql{};
    QStringList texts{};     // bound as text, the empty text for Null
    QStringList values = {}; // bound as they are
    // The row is one of the key list's rows with the record's natural key (their main keys in column 1),
    // which are tried one by one by their key: the table has no index that would serve the search.
    bool amongKeyRows = false;
};

// "Expr = :Param" with Value bound, or "Expr is null" for a Null value.
QString sameValue(const QString& expr, const QString& param, const QVariant& value,
                  TKombrix::TKeyValues& params);
