#include "DMKombrix.h"

#include "fb/Error.h"
#include "platform/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

// A restore over a database empties the old file before it writes the new one, so a restore that fails
// half way (a full disk, a killed process, a backup the engine rejects) would leave no database at all.
// The replacement restores beside the database instead and swaps the checked result in.

namespace {

int versionOf(fb::Database& db) {
    db.connect();
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql(QStringLiteral("select VERZE from VERZE"));
    q.open();
    return q.recordCount() > 0 ? q.field(0).toInt() : 0;
}

} // namespace

QString TDMKombrix::FreshName(const QString& DatabaseFile) {
    return safefiles::RealPath(DatabaseFile) + QStringLiteral(".new");
}

QString TDMKombrix::ReplacedName(const QString& DatabaseFile) {
    return safefiles::RealPath(DatabaseFile) + QStringLiteral(".old");
}

bool TDMKombrix::ReplaceDatabase(const QString& DatabaseFile, const QString& BackupFile, int ExpectedVersion,
                                 const QString& Caption) {
    RequireClosedConnections();
    // A rename over a link would put the new database in the link's place and leave the old one where
    // the link pointed.
    const QString real = safefiles::RealPath(DatabaseFile);
    const QString fresh = FreshName(real);
    QFile::remove(fresh); // left over by a replacement that was cut short
    auto dropFresh = qScopeGuard([&] { QFile::remove(fresh); });
    Checkpoint(QStringLiteral("restore"));
    if (!RestoreDatabase(fresh, BackupFile, MainServer, Caption, ShowLog))
        return false;

    fb::Database check;
    check.setDatabaseName(ServerProtocol == TServerProtocol::Local ? fresh
                                                                   : ServerName + QLatin1Char(':') + fresh);
    check.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + AdminPassword(),
                     QStringLiteral("lc_ctype=WIN1250")});
    const int version = versionOf(check);
    check.disconnect();
    if (version != ExpectedVersion)
        throw fb::Error(
            QStringLiteral("Obnovená databáze %1 má verzi %2 místo očekávané %3. Hlavní databáze %4 "
                           "zůstala beze změny.")
                .arg(fresh)
                .arg(version)
                .arg(ExpectedVersion)
                .arg(DatabaseFile));

    QFile::setPermissions(fresh, QFileInfo(real).permissions());
    safefiles::SyncFile(fresh);
    Checkpoint(QStringLiteral("swap"));
    const QString failure = safefiles::Exchange(fresh, real);
    if (!failure.isEmpty())
        throw fb::Error(
            QStringLiteral("Sehranou databázi %1 se nepodařilo vyměnit za hlavní databázi %2: %3. "
                           "Hlavní databáze zůstala beze změny.")
                .arg(fresh, DatabaseFile, failure));
    dropFresh.dismiss();
    Checkpoint(QStringLiteral("swapped"));
    // The database that was replaced stays beside the new one until the next replacement.
    const QString old = ReplacedName(real);
    QFile::remove(old);
    QFile::rename(fresh, old);
    safefiles::SyncFolder(QFileInfo(real).absolutePath());
    return true;
}

void TDMKombrix::RequireClosedConnections() const {
    for (const fb::Database* db : {&Src, &Dst, &IBDatabaseKalmor})
        if (db->connected())
            throw fb::Error(QStringLiteral("Databáze %1 je stále otevřená, a proto ji nelze nahradit.")
                                .arg(db->databaseName()));
}
