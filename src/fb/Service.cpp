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
int lengthAt(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

// Asks the service manager to answer within a second: a short timeout keeps the caller responsive while
// the engine works on a long step.
const unsigned char kWithinASecond[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0, isc_info_end};

// Reads a 4-byte little-endian number.
int integerAt(const unsigned char* p) {
    return lengthAt(p) | (lengthAt(p + 2) << 16);
}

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
    const QString managerName =
        isThisComputer(server_) ? QStringLiteral("service_mgr") : server_ + QStringLiteral(":service_mgr");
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
        return client::provider()->attachServiceManager(
            &status, name.constData(), spb->getBufferLength(&status), spb->getBuffer(&status));
    }));
}

void Service::detach() {
    if (!attached())
        return;
    if (running_)
        awaitJobEnd();
    running_ = false;
    Status status;
    try {
        service_->detach(&status);
        service_.release(); // a successful detach releases the interface
    } catch (const Firebird::FbException& e) {
        service_.reset();
        throw Error(client::describe(e));
    }
}

// Attaches when needed and starts the job whose action block `fill` writes; every job names its
// database and its backup file (under the action's own tag) and may ask for verbose output.
void Service::start(int action, const QString& databaseFile, const QString& backupFile, bool verbose,
                    const std::function<void(Firebird::IXpbBuilder*, Firebird::ThrowStatusWrapper*)>& fill,
                    int backupFileTag) {
    attach();
    const QByteArray db = databaseFile.toLocal8Bit();
    const QByteArray backup = backupFile.toLocal8Bit();
    client::Builder spb(Firebird::IXpbBuilder::SPB_START);
    Status status;
    guarded([&] {
        spb->insertTag(&status, action);
        spb->insertString(&status, isc_spb_dbname, db.constData());
        spb->insertString(&status, backupFileTag, backup.constData());
        fill(spb.operator->(), &status);
        if (verbose)
            spb->insertTag(&status, isc_spb_verbose);
        service_->start(&status, spb->getBufferLength(&status), spb->getBuffer(&status));
    });
    running_ = true;
}

void Service::startBackup(const QString& databaseFile, const QString& backupFile, bool ignoreLimbo,
                          bool verbose, bool collectGarbage) {
    start(
        isc_action_svc_backup, databaseFile, backupFile, verbose,
        [&](auto* spb, auto* status) {
            spb->insertInt(status, isc_spb_options,
                           (ignoreLimbo ? isc_spb_bkp_ignore_limbo : 0) |
                               (collectGarbage ? 0 : isc_spb_bkp_no_garbage_collect));
        },
        isc_spb_bkp_file);
}

void Service::startRestore(const QString& backupFile, const QString& databaseFile, bool replace, int pageSize,
                           bool verbose) {
    start(
        isc_action_svc_restore, databaseFile, backupFile, verbose,
        [&](auto* spb, auto* status) {
            spb->insertInt(status, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
            spb->insertInt(status, isc_spb_res_page_size, pageSize > 0 ? pageSize : 4096);
        },
        isc_spb_bkp_file);
}

void Service::startFileRestore(const QString& copyFile, const QString& databaseFile) {
    start(
        isc_action_svc_nrest, databaseFile, copyFile, false, [](auto*, auto*) {}, isc_spb_nbk_file);
}

// A job left before the end of its output (it failed, or its reader did) may still work in the engine: a
// failed restore detaches and drops the database it made. Its files are the caller's again only once
// the job has ended, and an embedded engine must not be torn down at exit under a job still running.
// The output is taken meanwhile, since a job with a full output buffer waits for its reader.
void Service::awaitJobEnd() {
    const unsigned char running[] = {isc_info_svc_running};
    const unsigned char output[] = {isc_info_svc_to_eof};
    unsigned char buffer[16384];
    for (;;) {
        Status status;
        try {
            service_->query(&status, 0, nullptr, sizeof running, running, sizeof buffer, buffer);
            if (buffer[0] != isc_info_svc_running || integerAt(buffer + 1) == 0)
                return;
            service_->query(&status, sizeof kWithinASecond, kWithinASecond, sizeof output, output,
                            sizeof buffer, buffer);
        } catch (const Firebird::FbException&) {
            return; // the service manager no longer answers for the job
        }
    }
}

bool Service::nextLine(QString& line) {
    if (!running_)
        return false;
    const unsigned char receive[] = {isc_info_svc_line};
    unsigned char buffer[16384];
    for (;;) {
        Status status;
        guarded([&] {
            service_->query(&status, sizeof kWithinASecond, kWithinASecond, sizeof receive, receive,
                            sizeof buffer, buffer);
        });
        const unsigned char* p = buffer;
        if (*p == isc_info_svc_timeout || *p == isc_info_data_not_ready)
            continue;
        if (*p != isc_info_svc_line)
            throw Error(QStringLiteral("Nečekaná odpověď správce služeb databázového serveru."));
        const int length = lengthAt(p + 1);
        if (length == 0) {
            // An empty line is the end of the job's output only when the engine marks it neither as not
            // ready nor as timed out: a step that writes nothing for longer than the timeout (any job
            // without verbose output, a large index) is still running.
            if (p[3] == isc_info_data_not_ready || p[3] == isc_info_svc_timeout)
                continue;
            running_ = false;
            return false;
        }
        line = cp1250::decode(reinterpret_cast<const char*>(p + 3), length);
        return true;
    }
}

} // namespace fb
