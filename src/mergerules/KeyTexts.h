#pragma once

#include "fb/Query.h"
#include "mergefw/TLookupRows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// How the merge writes values into the natural keys it compares with the texts the main database's
// key selects build, and the values the table steps share.

// The value of the column Name in the current record of Source.
inline QVariant field(const fb::Query& source, const char* name) {
    return source.field(QLatin1String(name));
}

// A date or timestamp as the day the main-side keys give for it; empty for Null.
QString dayText(const QVariant& value);

// A time as the database casts it to char(13); empty for Null.
QString timeText(const QVariant& value);

// A natural key of several parts as both sides build it: each part without the blanks at its ends (Null as
// the empty text) and the parts joined by a character that no text of the practice holds, so that parts
// never run into each other ("1" and "23" against "12" and "3").
QString naturalKey(const QStringList& parts);
// True for a key whose parts are all empty.
bool namesNothing(const QString& key);
// The main database's side of naturalKey, over text expressions.
QString naturalKeySql(const QStringList& expressions);
// The rows of Table by their code (the column named like the table) as naturalKey holds it, in the column of
// that name, with their key Key in column 1 and the columns More ("A, B") after it.
QString codesSql(const QString& table, const QString& key, const QString& more = {});
// The day of a date or timestamp as "dd.mm.yyyy" in a select of the main database; Null for Null.
QString dayTextSql(const QString& expression);
// The rows of Table merged in this run, by the source key they came with (ID), with Columns: a list over
// the whole table would read every row the earlier runs left with no source key.
QString mergedRowsSql(const QString& table, const QString& columns);
// The condition that picks the rows merged in this run: those with a source key (ID).
QString mergedRowsCondition();
// A value as a part of a natural key: a moment by its day alone, anything else by its text.
QString keyPartText(const QVariant& value);
// naturalKey of the named columns of Source's current record.
QString naturalKeyOf(const fb::Query& source, const QStringList& columns);

// A text without the blanks at its ends, as the database's trim() leaves it.
QString trimmedAsTheDatabase(const QString& text);
// A condition, which an index of Column serves, that holds for every row whose text in Column is, without
// its blanks at the ends, the text of the parameter Param (given so), and for few others: the rows of that
// text with blanks after it, and the few with blanks before it (a blank sorts before every printable
// character).
QString textCandidatesSql(const QString& column, const QString& param);

// A key list searched key by key, by the part Part of the key (counted from 0), which the select gives
// untrimmed in its column Column, a text or a whole number, over an index. A key whose part is empty is
// looked for in the whole list.
TKeySearch searchByText(const QString& column, int part);
TKeySearch searchByNumber(const QString& column, int part);

// A document is its series and number in its own year: series start again every year.
QString documentKey(const QVariant& series, const QVariant& number, const QVariant& date);
// The same over the columns of the document table aliased Alias.
QString documentKeySql(const QString& alias);
// The main documents Where picks (" where ..." over D, or empty) by their key (column DOKLAD) with their main
// key in column 1, searched for by their number.
QString documentKeysSql(const QString& where = {});
TKeySearch documentSearch();
