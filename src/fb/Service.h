#pragma once

#include "Client.h"

#include <QString>
#include <functional>

namespace fb {

// A job of the engine's service manager: backup of a database into a backup file, or restore of a
// backup file into a database, with its verbose output read line by line. File names are paths on the
// machine of the engine that runs the job.
class Service {
public:
    // `server` empty (or "localhost" with the local protocol) runs the job in this process through the
    // embedded engine; otherwise "host" or "host/port" names a server reached over TCP.
    Service(const QString& server, const QString& user, const QString& password);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    void attach();
    void detach();
    bool attached() const { return static_cast<bool>(service_); }

    // Without collectGarbage the backup only reads the database: record versions nobody needs any more are
    // left where they are instead of being removed on the way.
    void startBackup(const QString& databaseFile, const QString& backupFile, bool ignoreLimbo, bool verbose,
                     bool collectGarbage = true);
    void startRestore(const QString& backupFile, const QString& databaseFile, bool replace, int pageSize,
                      bool verbose);
    // Makes `databaseFile` (which must not exist) from a copy of a database file taken while that database
    // was held in its backup state: the engine copies the file and clears the backup state of the copy,
    // which would otherwise look for the changes made meanwhile beside it.
    void startFileRestore(const QString& copyFile, const QString& databaseFile);

    // The next line of the running job's output; false when the job has ended. Errors of the job are
    // raised here, so read to the end.
    bool nextLine(QString& line);

private:
    void start(int action, const QString& databaseFile, const QString& backupFile, bool verbose,
               const std::function<void(Firebird::IXpbBuilder*, Firebird::ThrowStatusWrapper*)>& fill,
               int backupFileTag);
    void awaitJobEnd();

    QString server_, user_, password_;
    client::Ref<Firebird::IService> service_;
    bool running_ = false;
};

} // namespace fb
