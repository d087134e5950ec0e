#include "Service.h"

#include "Database.h"
#include "platform/CodePage.h"

#include <ibase.h>

namespace fb {
namespace {

using client::guarded;
using client::Status;

bool isThisComputer(const QString& server) {
    return server.trimmed().isEmpty();
}

// Reads a 2-byte little-endian length.
int lengthAt(const unsigned char* p) { return p[0] | (p[1] << 8); }

} // namespace

Service::Service(const QString& server, const QString& user, const QString& password)
    : server_(server), user_(user), password_(password) {}

Service::~Service() {
    try {
        detach();
    } catch (const Error&) {
        // The service manager drops the attachment with the process.
    }
}

void Service::attach() {
    if (attached())
        return;
    const QString managerName = isThisComputer(server_) ? QStringLiteral("service_mgr") : server_ + QStringLiteral(":service_mgr");
    const QByteArray name = managerName.toLocal8Bit();
    const QByteArray user = cp1250::encode(user_);
    const QByteArray password = cp1250::encode(password_);
    client::Builder spb(Firebird::IXpbBuilder::SPB_ATTACH);
    Status status;
    service_.reset(guarded([&] {
        spb->insertString(&status, isc_spb_user_name, user.constData());
        spb->insertString(&status, isc_spb_password, password.constData());
        spb->insertString(&status, isc_spb_config,
                          isThisComputer(server_) ? "Providers=Engine12" : "Providers=Remote");
        return client::provider()->attachServiceManager(&status, name.constData(), spb->getBufferLength(&status),
                                                        spb->getBuffer(&status));
    }));
}

void Service::detach() {
    running_ = false;
    if (!attached())
        return;
    Status status;
    try {
        service_->detach(&status);
        service_.release(); // a successful detach releases the interface
    } catch (const Firebird::FbException& e) {
        service_.reset();
        throw Error(client::describe(e));
    }
}

void Service::start(const QByteArray& spb) {
    Status status;
    guarded([&] {
        service_->start(&status, spb.size(), reinterpret_cast<const unsigned char*>(spb.constData()));
    });
    running_ = true;
}

void Service::startBackup(const QString& databaseFile, const QString& backupFile, bool ignoreLimbo, bool verbose) {
    attach();
    const QByteArray db = databaseFile.toLocal8Bit();
    const QByteArray backup = backupFile.toLocal8Bit();
    client::Builder spb(Firebird::IXpbBuilder::SPB_START);
    Status status;
    const QByteArray block = guarded([&] {
        spb->insertTag(&status, isc_action_svc_backup);
        spb->insertString(&status, isc_spb_dbname, db.constData());
        spb->insertString(&status, isc_spb_bkp_file, backup.constData());
        spb->insertInt(&status, isc_spb_options, ignoreLimbo ? isc_spb_bkp_ignore_limbo : 0);
        if (verbose)
            spb->insertTag(&status, isc_spb_verbose);
        return QByteArray(reinterpret_cast<const char*>(spb->getBuffer(&status)), spb->getBufferLength(&status));
    });
    start(block);
}

void Service::startRestore(const QString& backupFile, const QString& databaseFile, bool replace, int pageSize,
                           bool verbose) {
    attach();
    const QByteArray db = databaseFile.toLocal8Bit();
    const QByteArray backup = backupFile.toLocal8Bit();
    client::Builder spb(Firebird::IXpbBuilder::SPB_START);
    Status status;
    const QByteArray block = guarded([&] {
        spb->insertTag(&status, isc_action_svc_restore);
        spb->insertString(&status, isc_spb_bkp_file, backup.constData());
        spb->insertString(&status, isc_spb_dbname, db.constData());
        spb->insertInt(&status, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
        spb->insertInt(&status, isc_spb_res_page_size, pageSize > 0 ? pageSize : 4096);
        if (verbose)
            spb->insertTag(&status, isc_spb_verbose);
        return QByteArray(reinterpret_cast<const char*>(spb->getBuffer(&status)), spb->getBufferLength(&status));
    });
    start(block);
}

bool Service::nextLine(QString& line) {
    if (!running_)
        return false;
    // A short timeout keeps the caller responsive while the engine works on a long step.
    const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0, isc_info_end};
    const unsigned char receive[] = {isc_info_svc_line};
    unsigned char buffer[16384];
    for (;;) {
        Status status;
        guarded([&] {
            service_->query(&status, sizeof send, send, sizeof receive, receive, sizeof buffer, buffer);
        });
        const unsigned char* p = buffer;
        if (*p == isc_info_svc_timeout || *p == isc_info_data_not_ready)
            continue;
        if (*p != isc_info_svc_line)
            throw Error(QStringLiteral("Nečekaná odpověď správce služeb databázového serveru."));
        const int length = lengthAt(p + 1);
        if (length == 0) {
            // An empty line with no more data pending is the end of the job's output.
            if (p[3] == isc_info_data_not_ready)
                continue;
            running_ = false;
            return false;
        }
        line = cp1250::decode(reinterpret_cast<const char*>(p + 3), length);
        return true;
    }
}

} // namespace fb
