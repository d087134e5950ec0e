#pragma once

#include <QMap>
#include <QStringList>

namespace fb {
class Database;
}

// What a database holds at a moment, so that a later look can tell whether anybody wrote to it since:
// per table of its own data the number of rows and the newest record version (the number of the
// transaction that wrote it). A row inserted or changed later carries a newer transaction, a row deleted
// lowers its table's count, and reads change neither.
class TWriteStamp {
public:
    // Stamps the database that `db` is connected to.
    static TWriteStamp Take(fb::Database& db);
    // The tables in which the database that `db` is connected to differs from the stamp, by name.
    QStringList ChangedTables(fb::Database& db) const;

private:
    struct TTable {
        qint64 rows = 0;
        qint64 newest = 0;
        bool operator==(const TTable&) const = default;
    };
    static QMap<QString, TTable> tablesOf(fb::Database& db);

    QMap<QString, TTable> tables_;
};

// The other connections to the database that `db` is connected to, each described for the user by its
// user, address and program; the engine's own helpers are left out.
QStringList OtherConnections(fb::Database& db);
