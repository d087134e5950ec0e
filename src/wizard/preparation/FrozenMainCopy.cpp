#include "SourcePreparation.h"

#include "dbaccess/DMKombrix.h"
#include "fb/Database.h"
#include "fb/Error.h"
#include "fb/Query.h"
#include "fb/Service.h"
#include "fb/Transaction.h"

#include <QFile>
#include <stdexcept>

// On this computer the working copy of the main database is a copy of its file rather than a restore of
// its backup, which costs as much again as the backup. The engine's backup lock freezes the main file
// (changes meanwhile go to a file beside it and are merged back when the lock ends), so the copy taken
// under it is the whole database at that moment. A note in the work folder says that the lock is ours
// while it lasts: a run killed under the lock ends it at the next preparation, and a lock taken by
// anybody else is left alone.

namespace {

void run(fb::Database& db, const QString& sql) {
    fb::Transaction transaction(db);
    transaction.start();
    fb::Query statement(db, transaction);
    statement.setSql(sql);
    statement.execute();
    transaction.commit();
}

bool backupLocked(fb::Database& db) {
    fb::Transaction transaction(db);
    transaction.start();
    fb::Query state(db, transaction);
    state.setSql(QStringLiteral("select MON$BACKUP_STATE from MON$DATABASE"));
    state.open();
    const bool locked = state.field(0).toInt() != 0;
    transaction.commit();
    return locked;
}

// A restore builds every index anew and so gives the optimiser their present selectivity; a copy keeps
// what was last measured, which may be nothing at all, and the merge's lookups would then read whole tables.
void measureIndexes(fb::Database& db) {
    fb::Transaction transaction(db);
    transaction.start();
    fb::Query names(db, transaction);
    names.setSql(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$SYSTEM_FLAG = 0"));
    names.open();
    QStringList indexes;
    for (; !names.eof(); names.next())
        indexes << names.field(0).toString();
    names.close();
    transaction.commit();
    for (const QString& index : indexes)
        run(db, QStringLiteral("set statistics index \"%1\"")
                    .arg(QString(index).replace(u'"', QStringLiteral("\"\""))));
}

void endBackupLock(fb::Database& main) {
    run(main, QStringLiteral("alter database end backup"));
}

} // namespace

QString TSourcePreparation::backupLockNote() const {
    return workDir_ + QLatin1Char('/') + MainWorkingCopyName + QStringLiteral(".zamek");
}

void TSourcePreparation::endBackupLockLeftByUs(fb::Database& main) const {
    if (!QFile::exists(backupLockNote()))
        return;
    if (backupLocked(main))
        endBackupLock(main);
    QFile::remove(backupLockNote());
}

bool TSourcePreparation::canCopyMainDatabase(fb::Database& main) const {
    return dm_.ServerProtocol == TDMKombrix::TServerProtocol::Local && !backupLocked(main);
}

// Empty when the main database cannot be locked.
QString TSourcePreparation::copyMainDatabase(fb::Database& main, const QString& mainDatabase) const {
    const QString copy = workDir_ + QLatin1Char('/') + MainWorkingCopyName + QStringLiteral(".kopie");
    QFile::remove(copy);
    QFile note(backupLockNote());
    if (!note.open(QIODevice::WriteOnly) || note.write(mainDatabase.toUtf8()) < 0 || !note.flush())
        throw std::runtime_error(QStringLiteral("Do pracovního adresáře %1 nelze zapsat soubor %2.")
                                     .arg(workDir_, backupLockNote())
                                     .toStdString());
    note.close();
    try {
        run(main, QStringLiteral("alter database begin backup"));
    } catch (const fb::Error&) {
        // The lock needs a file for the changes beside the main database, which a folder the user may only
        // read does not take: the working copy is then restored from the backup.
        if (backupLocked(main))
            endBackupLock(main);
        QFile::remove(backupLockNote());
        return {};
    }
    QFile file(mainDatabase);
    const bool copied = file.copy(copy);
    endBackupLock(main);
    QFile::remove(backupLockNote());
    if (!copied) {
        QFile::remove(copy);
        throw std::runtime_error(QStringLiteral("Hlavní databázi %1 se nepodařilo zkopírovat do %2:\n%3\n"
                                                "Hlavní databáze zůstala beze změny.")
                                     .arg(mainDatabase, copy, file.errorString())
                                     .toStdString());
    }
    return copy;
}

void TSourcePreparation::makeWorkingCopyFrom(const QString& copy, const QString& workingCopy) const {
    QFile::remove(workingCopy);
    fb::Service job(QString(), QStringLiteral("SYSDBA"), dm_.AdminPassword());
    try {
        job.startFileRestore(copy, workingCopy);
        QString line;
        while (job.nextLine(line)) {
        }
        job.detach();
    } catch (const fb::Error& e) {
        throw std::runtime_error(QStringLiteral("Z kopie hlavní databáze %1 se nepodařilo vytvořit pracovní "
                                                "databázi %2:\n%3")
                                     .arg(copy, workingCopy, e.message())
                                     .toStdString());
    }
    QFile::remove(copy);
    fb::Database made;
    made.setDatabaseName(workingCopy);
    made.setParams(dm_.AdminParams());
    made.connect();
    measureIndexes(made);
}
