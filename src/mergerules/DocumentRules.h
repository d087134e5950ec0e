#pragma once

#include "NaturalKeyTable.h"

// What the steps of the documents and of their items share.

// How a table of documents, items or daily records is read. With one pass: its marked rows in batches over
// its own key, or all at once when the selection names no batch key. With several passes: the rows of the
// pass's documents.
struct TKombrix::TReading {
    QString table;       // whose rows the step reads are counted for the batches
    QString keyColumn;   // the batches' key in that table
    QString batchKey;    // the batches' key as the selection names it; empty: no batches
    QString documentKey; // the document key as the selection names it
    bool restInLastPass; // the last pass reads the marked rows outside every pass's range as well
};

// How a row finds its daily record as the main database knows it, in three lists from firstList on: the
// record this run inserted or took for the source's, else the main one of the same key under the same
// patient. The row's selection gives its record's patient by patientColumns(), joined on by patientJoins() to
// the row's alias; a row of a patient of its own (a request) names it in those columns, as the patient its
// record belongs to. The reference points into these lists, which are therefore never copied.
struct TDailyRecordRows {
    explicit TDailyRecordRows(int firstList);
    TDailyRecordRows(const TDailyRecordRows&) = delete;
    TDailyRecordRows& operator=(const TDailyRecordRows&) = delete;
    TCodeRef reference(bool parent) const;
    static QString patientColumns();
    static QString patientJoins(const QString& alias);

    const TNamedRows merged, ofPatients, patients;
};

// A value as the merge writes it: a text without the blanks at its ends, other values as they are.
QVariant written(const QVariant& Value);
// The main partners by their code, with the name and address a document or receipt takes from its client.
extern const QString kPartnersSql;
// The document key (documentKey) of the source columns named.
QString sourceDocumentKey(const fb::Query& Source, const char* Series, const char* Number, const char* Date);
// A value's text as the natural keys hold it, without the blanks at its ends; Null gives "".
QString keyText(const QVariant& Value);
