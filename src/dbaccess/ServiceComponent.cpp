#include "DMKombrix.h"

#include "fb/Error.h"
#include "fb/Query.h"
#include "fb/Service.h"

TDMKombrix::TServiceComponent::TServiceComponent(TKind kind) : Kind(kind) {}

TDMKombrix::TServiceComponent::~TServiceComponent() {
    SetActive(false);
}

QString TDMKombrix::TServiceComponent::Param(const QString& name) const {
    for (const QString& p : Params) {
        if (p.startsWith(name, Qt::CaseInsensitive))
            return p.mid(name.size());
    }
    return {};
}

void TDMKombrix::TServiceComponent::SetActive(bool active) {
    if (!active) {
        if (!service_)
            return;
        const std::unique_ptr<fb::Service> service = std::move(service_);
        try {
            service->detach();
        } catch (const fb::Error&) {
            // Deactivating also ends failed jobs; the service manager drops an attachment it lost anyway.
        }
        return;
    }
    if (Active())
        return;
    // The local protocol reaches this computer's engine whatever the server is called; the others reach
    // the named server over TCP, the only network protocol of this platform.
    const QString server = Protocol == TServerProtocol::Local ? QString() : ServerName;
    auto service = std::make_unique<fb::Service>(server, Param(QStringLiteral("user_name=")),
                                                 Param(QStringLiteral("password=")));
    service->attach();
    service_ = std::move(service);
}

bool TDMKombrix::TServiceComponent::Active() const {
    return service_ && service_->attached();
}

void TDMKombrix::TServiceComponent::ServiceStart() {
    if (!Active())
        throw fb::Error(QStringLiteral("Služba databázového serveru není připojena."));
    const QString database = DatabaseFiles.value(0);
    const QString backup = BackupFiles.value(0);
    if (Kind == TKind::Backup)
        service_->startBackup(database, backup, BackupOptions.count(TBackupOption::IgnoreLimbo) > 0, Verbose,
                              BackupOptions.count(TBackupOption::NoGarbageCollection) == 0);
    else
        service_->startRestore(backup, database, RestoreOptions.count(TRestoreOption::Replace) > 0, PageSize,
                               Verbose);
}

bool TDMKombrix::TServiceComponent::GetNextLine(QString& line) {
    if (!Active())
        return false;
    if (service_->nextLine(line))
        return true;
    if (Kind == TKind::Restore)
        CheckRestoredDatabase();
    return false;
}

// A restore that runs out of a truncated backup asks the console for the next volume, gets none, and
// ends as if it had succeeded, leaving a partial database in shutdown mode. Only a database that is
// online counts as restored.
void TDMKombrix::TServiceComponent::CheckRestoredDatabase() const {
    const QString database = DatabaseFiles.value(0);
    fb::Database db;
    db.setDatabaseName(Protocol == TServerProtocol::Local ? database
                                                          : ServerName + QLatin1Char(':') + database);
    db.setParams({QStringLiteral("user_name=") + Param(QStringLiteral("user_name=")),
                  QStringLiteral("password=") + Param(QStringLiteral("password=")),
                  QStringLiteral("lc_ctype=WIN1250")});
    db.connect();
    fb::Transaction tr(db);
    tr.start();
    fb::Query q(db, tr);
    q.setSql(QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE"));
    q.open();
    if (q.field(0).toInt() != 0)
        throw fb::Error(
            QStringLiteral("Záloha je neúplná nebo poškozená, obnova databáze nebyla dokončena."));
}
