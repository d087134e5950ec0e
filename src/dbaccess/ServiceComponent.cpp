#include "DMKombrix.h"

#include "fb/Error.h"
#include "fb/Service.h"

TDMKombrix::TServiceComponent::TServiceComponent(TKind kind) : Kind(kind) {}

TDMKombrix::TServiceComponent::~TServiceComponent() { SetActive(false); }

QString TDMKombrix::TServiceComponent::param(const QString& name) const {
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
    auto service = std::make_unique<fb::Service>(server, param(QStringLiteral("user_name=")),
                                                 param(QStringLiteral("password=")));
    service->attach();
    service_ = std::move(service);
}

bool TDMKombrix::TServiceComponent::Active() const { return service_ && service_->attached(); }

void TDMKombrix::TServiceComponent::ServiceStart() {
    if (!Active())
        throw fb::Error(QStringLiteral("Služba databázového serveru není připojena."));
    const QString database = DatabaseFiles.value(0);
    const QString backup = BackupFiles.value(0);
    if (Kind == TKind::Backup)
        service_->startBackup(database, backup, BackupOptions.count(TBackupOption::IgnoreLimbo) > 0, Verbose);
    else
        service_->startRestore(backup, database, RestoreOptions.count(TRestoreOption::Replace) > 0, PageSize,
                               Verbose);
}

bool TDMKombrix::TServiceComponent::GetNextLine(QString& line) {
    if (!Active())
        return false;
    return service_->nextLine(line);
}
