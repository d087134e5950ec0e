#pragma once

#include "Words.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

namespace sample {

// The organisation-unit triple a row was made in.
struct OrgUnit {
    int device = 0;
    int department = 0;
    int workplace = 0;
};

struct Partner {
    int id = 0;
    QString code, name, street, postcode, town;
    QString farm; // the farm code of a company that keeps livestock
};

struct Patient {
    int id = 0;
    int partner = 0; // index into Practice::partners
    QString code;
    int openCase = 0;   // the case "Nezařazené návštěvy"
    int namedCase = -1; // the latest named case, -1 none
    QString namedCaseName;
};

struct Card {
    int id = 0;
    QString code, name, unit;
    words::CardKind kind = words::CardKind::Goods;
    int price = 0;
};

struct Keyed {
    int id = 0;
    QString name;
    int number = 0; // the row's type or level where it has one
};

// A row of the main database that was changed after the other computers took their copies: its key
// values and the value it got.
struct MainEdit {
    QVector<QVariant> keys;
    QVariant value;
};

// What exists in a practice database, as far as further rows need to refer to it. A source computer
// starts with a copy of the main computer's model, as its database started as a copy of the main one.
struct Practice {
    QVector<OrgUnit> places; // every workplace with its department and device
    QVector<Keyed> users;    // by abbreviation
    QVector<int> rights;
    QVector<Keyed> priceLists, stores, species, imageGroups, units;
    QVector<QString> cadastres;
    QVector<Partner> partners;
    QVector<int> suppliers; // indexes into partners
    QVector<Patient> patients;
    QVector<Card> cards;
    QHash<int, QVector<int>> cardsByKind;        // indexes into cards by words::CardKind
    QHash<QString, int> series;                  // last number issued per number series and station
    QHash<QString, QVector<MainEdit>> mainEdits; // by "TABLE.COLUMN"
};

} // namespace sample
