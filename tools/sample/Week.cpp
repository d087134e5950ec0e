#include "Week.h"

#include "Edits.h"
#include "Life.h"
#include "LocalTables.h"
#include "PracticeReader.h"
#include "Transport.h"
#include "WriteMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sample {

namespace {

constexpr int kWeekDays = 7;

QStringList column(Writer& db, const char* sql) {
    QStringList values;
    db.eachRow(sql, [&](const fb::Query& q) { values << q.field(0).toString(); });
    return values;
}

WorkDone nothing(const QString& station) {
    WorkDone done;
    done.station = station;
    return done;
}

// What the computer's marks say it did.
WorkDone ledgerOf(Writer& db, const QString& station) {
    WorkDone done;
    done.station = station;
    done.partners = column(db, "select PARTNER from PARTNER where ST = 'I'");
    done.patients = column(db, "select PACIENT from PACIENT where ST = 'I'");
    done.documents = column(db, "select TYP_DOKLADU || ' ' || DOKLAD from DOKLAD where ST = 'I'");
    db.eachRow(
        "select d.TYP_DOKLADU || ' ' || d.DOKLAD, count(*) from DOKLAD_POLOZKA_SK i join DOKLAD d on "
        "d.ID_DOKLAD = i.ID_DOKLAD where d.ST = 'I' group by 1",
        [&](const fb::Query& q) { done.stockItems.insert(q.field(0).toString(), q.field(1).toInt()); });
    db.eachRow(
        "select p.PACIENT, count(*) from DENNI_ZAZNAM z join PACIENT p on p.ID_PACIENT = z.ID_PACIENT where "
        "p.ST = 'I' group by 1",
        [&](const fb::Query& q) { done.dailyRecords.insert(q.field(0).toString(), q.field(1).toInt()); });
    db.eachRow("select PARTNER, ULICE from PARTNER where ST = 'U'", [&](const fb::Query& q) {
        done.streets.insert(q.field(0).toString(), q.field(1).toString());
    });
    db.eachRow(
        "select v.VARIANTA || '|' || s.SKLAD from DOKLAD_POLOZKA_SK i join VARIANTA v on v.ID_VARIANTA = "
        "i.ID_VARIANTA join SKLAD s on s.ID_SKLAD = i.ID_SKLAD where i.ST is not null",
        [&](const fb::Query& q) { done.stockPairs.insert(q.field(0).toString()); });
    return done;
}

// One computer's week in its database; the main computer's edits are handed on to the sources.
WorkDone work(const Options& o, const QString& database, int number, int week,
              QHash<QString, QVector<MainEdit>>& mainEdits) {
    Writer w(database, connection(o));
    Practice practice = readPractice(w);
    practice.mainEdits = mainEdits;
    Random random(Random::mix(o.seed, quint64(1000 * week + number)));
    Session s(w, practice, random, station(o, number, true, kWeekDays * week));
    live(s, s.lastDay() - kWeekDays + 1, s.lastDay(), o.activity > 0 ? o.activity : o.scale, true);
    if (number == 1) {
        editMain(s);
        mainEdits = practice.mainEdits;
    } else {
        editSource(s);
    }
    changeLocalTables(s);
    WorkDone done = ledgerOf(w, s.station.name);
    w.finish();
    return done;
}

} // namespace

Ledger playWeek(const Options& o, const Sample& sample, int week, const QStringList& idle) {
    Ledger ledger;
    QHash<QString, QVector<MainEdit>> mainEdits;
    const QString main = QStringLiteral("Počítač 1");
    ledger << (idle.contains(main) ? nothing(main) : work(o, sample.mainDatabase, 1, week, mainEdits));
    const QDir folder = QFileInfo(sample.mainDatabase).dir();
    for (int i = 0; i < sample.sources.size(); ++i) {
        const Source& source = sample.sources[i];
        if (idle.contains(source.station)) {
            ledger << nothing(source.station);
            continue;
        }
        const QString database = folder.filePath(QStringLiteral("tyden-%1.fdb").arg(i + 2));
        const QString backup = source.archive.isEmpty() ? source.backup : database + QStringLiteral(".fbk");
        if (!source.archive.isEmpty())
            readArchiveBackup(source.archive, backup);
        QFile::remove(database);
        restoreDatabase(backup, database, o.user, o.password);
        setForcedWrites(database, o.user, o.password, false);
        ledger << work(o, database, i + 2, week, mainEdits);
        setForcedWrites(database, o.user, o.password, true);
        QFile::remove(backup);
        backupDatabase(database, backup, o.user, o.password);
        QFile::remove(database);
        if (!source.archive.isEmpty()) {
            writeArchive(source.archive, backup, source.station);
            QFile::remove(backup);
        }
    }
    return ledger;
}

} // namespace sample
