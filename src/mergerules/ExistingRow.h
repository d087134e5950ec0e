#pragma once

#include "TKombrix.h"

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
