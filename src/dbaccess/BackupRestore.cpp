#include "DMKombrix.h"

#include "fb/Error.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

const QString kLocalhost = QStringLiteral("localhost");

// The jobs keep the windows alive by letting pending window messages run between output lines.
void processMessages() {
    QCoreApplication::processEvents();
}

bool validShowMode(int showMode) {
    return showMode >= TDMKombrix::ShowSilent && showMode <= TDMKombrix::ShowBar;
}

} // namespace

bool TDMKombrix::BackupDatabase(const QString& DatabaseFile, const QString& BackupFile, char ServerSel,
                                const QString& Caption, int ShowMode, bool CollectGarbage) {
    if (!validShowMode(ShowMode))
        return false;
    TBackUpDatabaseSetings& s = BackUpDatabaseSetings;
    fillServer(ServerSel, s.ServerName, s.Protocol);
    s.LoginPrompt = false;
    s.Active = true;
    s.Verbose = ShowMode != ShowSilent;
    s.Options = {TBackupOption::IgnoreLimbo};
    if (!CollectGarbage)
        s.Options.insert(TBackupOption::NoGarbageCollection);
    s.DatabaseName = DatabaseFile;
    s.BackupFile = BackupFile;
    TServiceComponent& component = ServerSel == MainServer ? IBBackupService : IBBackupService1;
    configureBackup(component);
    try {
        return runJob(component, Caption, ShowMode, QStringLiteral("Zazálohováno: %1 objektů"), 800000);
    } catch (const fb::Error& e) {
        throw fb::Error(QStringLiteral("Zálohování databáze %1 do souboru %2 skončilo chybou:\n%3")
                            .arg(DatabaseFile, BackupFile, e.message()));
    }
}

bool TDMKombrix::RestoreDatabase(const QString& DatabaseFile, const QString& BackupFile, char ServerSel,
                                 const QString& Caption, int ShowMode) {
    if (!validShowMode(ShowMode))
        return false;
    fillRestore(RestoreDatabaseSettings, DatabaseFile, BackupFile, ServerSel, ShowMode != ShowSilent);
    TServiceComponent& component = ServerSel == MainServer ? IBRestoreService : IBRestoreService1;
    configureRestore(component, RestoreDatabaseSettings);
    try {
        return runJob(component, Caption, ShowMode, QStringLiteral("Rozbaleno: %1 objektů"), 650000);
    } catch (const fb::Error& e) {
        throw fb::Error(QStringLiteral("Obnovení databáze %1 ze zálohy %2 skončilo chybou:\n%3")
                            .arg(DatabaseFile, BackupFile, e.message()));
    }
}

std::unique_ptr<TDMKombrix::TServiceComponent> TDMKombrix::RestoreJob(const QString& DatabaseFile,
                                                                      const QString& BackupFile) {
    TRestoreDatabaseSettings s = RestoreDatabaseSettings;
    fillRestore(s, DatabaseFile, BackupFile, ThisComputer, false);
    s.Active = false;
    auto job = std::make_unique<TServiceComponent>(TServiceComponent::TKind::Restore);
    configureRestore(*job, s);
    return job;
}

void TDMKombrix::fillRestore(TRestoreDatabaseSettings& s, const QString& DatabaseFile,
                             const QString& BackupFile, char ServerSel, bool Verbose) const {
    fillServer(ServerSel, s.ServerName, s.Protocol);
    s.LoginPrompt = false;
    s.DatabaseName = DatabaseFile;
    s.BackupFile = BackupFile;
    s.PageSize = 0;
    s.PageBuffers = 0;
    s.Options = {TRestoreOption::Replace};
    s.Active = true;
    s.Verbose = Verbose;
}

void TDMKombrix::fillServer(char serverSel, QString& serverName, TServerProtocol& protocol) const {
    if (serverSel == MainServer) {
        serverName = ServerName;
        protocol = ServerProtocol;
    } else {
        serverName = kLocalhost;
        protocol = TServerProtocol::Local;
    }
}

void TDMKombrix::configureBackup(TServiceComponent& component) {
    const TBackUpDatabaseSetings& s = BackUpDatabaseSetings;
    configureService(component, s.ServerName, s.Protocol, s.UserName, s.Password);
    component.DatabaseFiles = {s.DatabaseName};
    component.BackupFiles = {s.BackupFile};
    component.LoginPrompt = s.LoginPrompt;
    component.Verbose = s.Verbose;
    component.BackupOptions = s.Options;
    activate(component, s.Active);
}

void TDMKombrix::configureRestore(TServiceComponent& component, const TRestoreDatabaseSettings& s) {
    configureService(component, s.ServerName, s.Protocol, s.UserName, s.Password);
    component.DatabaseFiles = {s.DatabaseName};
    component.LoginPrompt = s.LoginPrompt;
    component.RestoreOptions = s.Options;
    component.BackupFiles = {s.BackupFile};
    // The engine's default page buffers are the only ones this program asks for (PageBuffers is 0).
    component.PageSize = s.PageSize > 0 ? s.PageSize : 4096;
    component.Verbose = s.Verbose;
    activate(component, s.Active);
}

void TDMKombrix::configureService(TServiceComponent& component, const QString& serverName,
                                  TServerProtocol protocol, const QString& userName,
                                  const QString& password) const {
    component.DatabaseFiles.clear();
    component.BackupFiles.clear();
    component.Params.clear();
    component.ServerName = serverName.trimmed().isEmpty() ? kLocalhost : serverName;
    component.Protocol = protocol;
    component.Params << (userName.trimmed().isEmpty() ? QStringLiteral("user_name=sysdba") : userName);
    component.Params << (password.isEmpty() ? QStringLiteral("password=") + AdminPassword() : password);
}

void TDMKombrix::activate(TServiceComponent& component, bool active) {
    try {
        component.SetActive(active);
    } catch (const fb::Error& e) {
        component.SetActive(false);
        throw fb::Error(
            QStringLiteral("Připojení ke správci služeb databázového serveru %1 skončilo chybou:\n%2")
                .arg(component.ServerName, e.message()));
    }
}

bool TDMKombrix::runJob(TServiceComponent& component, const QString& caption, int showMode,
                        const QString& countText, int linesPerStep) {
    JobWindow& window = showMode == ShowLog ? static_cast<JobWindow&>(*frmPracujiMemo_) : *frmPracuji_;
    window.setCaption(caption);
    window.showWindow();
    const auto hide = qScopeGuard([&] { window.hideWindow(); });
    switch (showMode) {
    case ShowSilent:
        runSilent(component);
        break;
    case ShowStatus:
        runStatus(component, countText);
        break;
    case ShowLog:
        runLog(component);
        break;
    default:
        runBar(component, static_cast<int>(qMax<qint64>(1, JobSize / linesPerStep)));
        break;
    }
    return true;
}

void TDMKombrix::runSilent(TServiceComponent& component) {
    const auto deactivate = qScopeGuard([&] { component.SetActive(false); });
    component.ServiceStart();
    QString block;
    while (component.GetNextLine(block))
        processMessages();
}

void TDMKombrix::runStatus(TServiceComponent& component, const QString& countText) {
    frmPracuji_->setStatusVisible(true);
    const auto hideStatus = qScopeGuard([&] { frmPracuji_->setStatusVisible(false); });
    const auto deactivate = qScopeGuard([&] { component.SetActive(false); });
    component.ServiceStart();
    int counter = 0;
    QString line;
    while (component.GetNextLine(line)) {
        if (++counter % 10 == 0) {
            frmPracuji_->setStatusText(countText.arg(counter));
            frmPracuji_->repaintWindow();
            processMessages();
        }
    }
}

void TDMKombrix::runLog(TServiceComponent& component) {
    frmPracujiMemo_->clearLog();
    const auto deactivate = qScopeGuard([&] { component.SetActive(false); });
    component.ServiceStart();
    int counter = 0;
    QString line;
    while (component.GetNextLine(line)) {
        frmPracujiMemo_->appendLine(line);
        if (++counter % 10 == 0) {
            frmPracujiMemo_->repaintLog();
            processMessages();
        }
    }
}

void TDMKombrix::runBar(TServiceComponent& component, int linesPerStep) {
    frmPracuji_->setProgress(0);
    const auto reset = qScopeGuard([&] { frmPracuji_->setProgress(0); });
    const auto deactivate = qScopeGuard([&] { component.SetActive(false); });
    component.ServiceStart();
    int counter = 0;
    QString line;
    while (component.GetNextLine(line)) {
        if (++counter % linesPerStep == 0) {
            frmPracuji_->stepProgress();
            processMessages();
        }
    }
}
