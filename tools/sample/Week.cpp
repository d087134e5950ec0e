#include "Week.h"

#include "Edits.h"
#include "Life.h"
#include "LocalTables.h"
#include "Occasions.h"
#include "PracticeReader.h"
#include "Transport.h"
#include "WriteMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sample {

namespace {

constexpr int kWeekDays = 7;
const QString kMainStation = QStringLiteral("Počítač 1");

WorkDone nothing(const QString& station) {
    WorkDone done;
    done.station = station;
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
    occasions(s, s.lastDay());
    if (number == 1) {
        editMain(s, true);
        mainEdits = practice.mainEdits;
    } else {
        editSource(s, true);
    }
    changeLocalTables(s);
    WorkDone done = ledgerOf(w, s.station.name);
    w.finish();
    return done;
}

// Hands the database of source `index` to `use`, restored from its backup or archive; with `writeBack`
// its backup or archive is then made anew from it.
void onSource(const Options& o, const Sample& sample, int index, bool writeBack,
              const std::function<void(const QString&)>& use) {
    const Source& source = sample.sources[index];
    const QString database =
        QFileInfo(sample.mainDatabase).dir().filePath(QStringLiteral("tyden-%1.fdb").arg(index + 2));
    const QString backup = source.archive.isEmpty() ? source.backup : database + QStringLiteral(".fbk");
    if (!source.archive.isEmpty())
        readArchiveBackup(source.archive, backup);
    QFile::remove(database);
    restoreDatabase(backup, database, o.user, o.password);
    if (!source.archive.isEmpty())
        QFile::remove(backup);
    setForcedWrites(database, o.user, o.password, false);
    use(database);
    if (writeBack) {
        setForcedWrites(database, o.user, o.password, true);
        QFile::remove(backup);
        backupDatabase(database, backup, o.user, o.password);
        if (!source.archive.isEmpty()) {
            writeArchive(source.archive, backup, source.station);
            QFile::remove(backup);
        }
    }
    QFile::remove(database);
}

QHash<QString, int> rowsPerTable(const Options& o, const QString& database) {
    Writer w(database, connection(o));
    return rowsPerTable(w);
}

} // namespace

Week playWeek(const Options& o, const Sample& sample, int week, const QStringList& idle) {
    Week played;
    played.mainRowsBefore = rowsPerTable(o, sample.mainDatabase);
    QHash<QString, QVector<MainEdit>> mainEdits;
    played.computers << (idle.contains(kMainStation) ? nothing(kMainStation)
                                                     : work(o, sample.mainDatabase, 1, week, mainEdits));
    for (int i = 0; i < sample.sources.size(); ++i) {
        const QString& station = sample.sources[i].station;
        if (idle.contains(station)) {
            played.computers << nothing(station);
            continue;
        }
        onSource(o, sample, i, true, [&](const QString& database) {
            played.computers << work(o, database, i + 2, week, mainEdits);
        });
    }
    return played;
}

QVector<Facts> localFactsOfEveryComputer(const Options& o, const Sample& sample) {
    QVector<Facts> facts;
    {
        Writer main(sample.mainDatabase, connection(o));
        facts << localFactsOf(main);
    }
    for (int i = 0; i < sample.sources.size(); ++i)
        onSource(o, sample, i, false, [&](const QString& database) {
            Writer w(database, connection(o));
            facts << localFactsOf(w);
        });
    return facts;
}

} // namespace sample
