#pragma once

#include "EngineFixture.h"
#include "platform/CodePage.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

// The main database and a source computer that share patient P1 (9 in the source, 1 in the main
// database); P2 is the main database's alone (2), P9 the source's (8). The source knows the main key of
// its user 5 (now 50) and of no other user. Differing records are written without asking.
class HistoryFixture : public EngineFixture {
protected:
    HistoryFixture() {
        engine.AutoChange = true;
        engine.AddNewIdColumns("UZIVATEL_NEW", "ID_UZIVATEL_NEW");
        engine.AddNewIdColumns("ZARIZENI", "ID_ZARIZENI_NEW");
        engine.AddNewIdColumns("ODDELENI", "ID_ODDELENI_NEW");
        engine.AddNewIdColumns("PRACOVISTE", "ID_PRACOVISTE_NEW");
        dstScript("insert into PACIENT (ID_PACIENT, PACIENT) values (1, 'P1');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (2, 'P2');");
        srcScript("insert into PACIENT (ID_PACIENT, PACIENT) values (9, 'P1');"
                  "insert into PACIENT (ID_PACIENT, PACIENT) values (8, 'P9');"
                  "insert into UZIVATEL_NEW (ID_UZIVATEL, ID_UZIVATEL_NEW) values (5, 50);"
                  "insert into UZIVATEL_NEW (ID_UZIVATEL) values (6);");
    }

    // The records the import log names as left out so far.
    int loggedSkips() { return int(importLogLines().filter(QRegularExpression("^" + kSkippedLine)).size()); }

    // A day this many days back, as an SQL date literal.
    static QString daysAgo(int days) {
        return "'" + QDate::currentDate().addDays(-days).toString("dd.MM.yyyy") + "'";
    }
};
