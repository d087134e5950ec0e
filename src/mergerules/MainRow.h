#pragma once

#include "TKombrix.h"

// How a record whose natural key the main database knows is found there: a select of the keys of the
// matching main rows, the first of them the one compared, and how that row is compared and written.
struct TKombrix::TMainRow {
    QString table{};
    QString keyField{};
    QString findSql{};
    TKeyValues params{};
    QString repoint{};
    QString leaveOut{};
    QString keepText{};
    QString caption{};
    QString captions{};
};

// "Expr = :Param" with Value bound, or "Expr is null" for a Null value.
QString sameValue(const QString& expr, const QString& param, const QVariant& value,
                  TKombrix::TKeyValues& params);
