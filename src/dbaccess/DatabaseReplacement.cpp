#include "DMKombrix.h"

#include "fb/Error.h"
#include "platform/FileErrorText.h"
#include "platform/SafeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

// A restore over a database empties the old file before it writes the new one, so a restore that fails
// half way (a full disk, a killed process, a backup the engine rejects) would leave no database at all.
// The replacement makes the new database beside the old one instead, by a restore or as a copy of a closed
// database, and swaps the checked result in.

namespace {

int versionOf(fb::Database& db) {
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql(QStringLiteral("select VERZE from VERZE"));
    q.open();
    return q.recordCount() > 0 ? q.field(0).toInt() : 0;
}

// A failure of the copy names the file as well as the reason.
fb::Error copyFailure(const QFile& file, FileAccess access) {
    return fb::Error((access == FileAccess::Read ? QStringLiteral("Soubor %1 nelze přečíst: %2")
                                                 : QStringLiteral("Soubor %1 nelze zapsat: %2"))
                         .arg(file.fileName(), FileErrorText(file, access)));
}

} // namespace

QString TDMKombrix::FreshName(const QString& DatabaseFile) {
    return safefiles::RealPath(DatabaseFile) + QStringLiteral(".new");
}

QString TDMKombrix::ReplacedName(const QString& DatabaseFile) {
    return safefiles::RealPath(DatabaseFile) + QStringLiteral(".old");
}

// A database as the main database's server sees it, opened through that server.
void TDMKombrix::OpenOnMainServer(fb::Database& db, const QString& DatabaseFile) const {
    db.setDatabaseName(ServerProtocol == TServerProtocol::Local ? DatabaseFile
                                                                : ServerName + QLatin1Char(':') + DatabaseFile);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + AdminPassword(),
                  QStringLiteral("lc_ctype=WIN1250")});
    db.connect();
}

bool TDMKombrix::RestoreChecked(const QString& DatabaseFile, const QString& BackupFile, int ExpectedVersion,
                                const QString& Caption, const QString& MainDatabase) {
    // The restore itself refuses a database it left unfinished (offline).
    if (!RestoreDatabase(DatabaseFile, BackupFile, MainServer, Caption, ShowLog))
        return false;
    checkVersion(DatabaseFile, ExpectedVersion, MainDatabase);
    return true;
}

void TDMKombrix::checkVersion(const QString& DatabaseFile, int ExpectedVersion, const QString& MainDatabase) {
    fb::Database check;
    OpenOnMainServer(check, DatabaseFile);
    const int version = versionOf(check);
    check.disconnect();
    if (version != ExpectedVersion)
        throw fb::Error(
            QStringLiteral("Obnovená databáze %1 má verzi %2 místo očekávané %3. Hlavní databáze %4 "
                           "zůstala beze změny.")
                .arg(DatabaseFile)
                .arg(version)
                .arg(ExpectedVersion)
                .arg(MainDatabase));
}

void TDMKombrix::DropDatabase(const QString& DatabaseFile) {
    fb::Database db;
    OpenOnMainServer(db, DatabaseFile);
    db.drop();
}

QString TDMKombrix::CreationStamp(const QString& DatabaseFile) {
    fb::Database db;
    OpenOnMainServer(db, DatabaseFile);
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql(QStringLiteral("select MON$CREATION_DATE from MON$DATABASE"));
    q.open();
    return q.field(0).toString();
}

bool TDMKombrix::ReplaceDatabase(const QString& DatabaseFile, const QString& BackupFile, int ExpectedVersion,
                                 const QString& Caption) {
    return replaceDatabaseWith(DatabaseFile, ExpectedVersion, [&](const QString& fresh) {
        return RestoreDatabase(fresh, BackupFile, MainServer, Caption, ShowLog);
    });
}

bool TDMKombrix::ReplaceDatabaseByCopy(const QString& DatabaseFile, const QString& ClosedDatabase,
                                       int ExpectedVersion, const QString& Caption) {
    return replaceDatabaseWith(DatabaseFile, ExpectedVersion, [&](const QString& fresh) {
        CopyClosedDatabase(ClosedDatabase, fresh, Caption);
        return true;
    });
}

bool TDMKombrix::replaceDatabaseWith(const QString& DatabaseFile, int ExpectedVersion,
                                     const std::function<bool(const QString& fresh)>& MakeFresh) {
    RequireClosedConnections();
    // A rename over a link would put the new database in the link's place and leave the old one where
    // the link pointed.
    const QString real = safefiles::RealPath(DatabaseFile);
    const QString fresh = FreshName(real);
    QFile::remove(fresh); // left over by a replacement that was cut short
    auto dropFresh = qScopeGuard([&] { QFile::remove(fresh); });
    Checkpoint(QStringLiteral("restore"));
    if (!MakeFresh(fresh))
        return false;
    checkVersion(fresh, ExpectedVersion, DatabaseFile);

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

// Copies in blocks, letting pending window messages run between them, as a restore does between its lines.
void TDMKombrix::CopyClosedDatabase(const QString& ClosedDatabase, const QString& Copy,
                                    const QString& Caption) {
    constexpr qint64 kBlock = 8 << 20;
    QFile from(ClosedDatabase);
    QFile to(Copy);
    if (!from.open(QIODevice::ReadOnly))
        throw copyFailure(from, FileAccess::Read);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw copyFailure(to, FileAccess::Write);
    ShowWorkingStatus(Caption, Copy);
    const auto hide = qScopeGuard([&] {
        EndWorkingProgress();
        HideWorkingStatus();
    });
    BeginWorkingProgress(qint32(from.size() / kBlock + 1));
    for (qint32 block = 1;; ++block) {
        const QByteArray data = from.read(kBlock);
        if (data.isEmpty()) {
            if (!from.atEnd())
                throw copyFailure(from, FileAccess::Read);
            break;
        }
        if (to.write(data) != data.size())
            throw copyFailure(to, FileAccess::Write);
        SetWorkingProgress(block);
    }
    if (!to.flush())
        throw copyFailure(to, FileAccess::Write);
}

void TDMKombrix::RequireClosedConnections() const {
    for (const fb::Database* db : {&Src, &Dst, &IBDatabaseKalmor})
        if (db->connected())
            throw fb::Error(QStringLiteral("Databáze %1 je stále otevřená, a proto ji nelze nahradit.")
                                .arg(db->databaseName()));
}
