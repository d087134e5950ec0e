#pragma once

#include "Client.h"
#include "WriteLog.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace fb {

class Transaction;

// Something bound to an open connection (a transaction, a prepared statement) that must let go of its
// engine handles before the connection closes.
class DatabaseUser {
public:
    virtual ~DatabaseUser() = default;
    virtual void databaseClosing() = 0;
};

// A connection. The database text is a local path (opened in this process by the embedded engine) or
// "server:path" / "server/port:path" (a server over TCP). The parameter list holds "name=value" lines:
// user_name, password and lc_ctype.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setDatabaseName(const QString& name) { name_ = name; }
    const QString& databaseName() const { return name_; }
    void setParams(const QStringList& params) { params_ = params; }
    const QStringList& params() const { return params_; }

    // Opens the connection; an open one stays as it is, unless it serves another file than the one now
    // named, which is an error.
    void connect();
    // Ends every active transaction with a rollback and releases the statements, then detaches.
    void disconnect();
    bool connected() const { return static_cast<bool>(attachment_); }
    // Deletes the database this connection serves (its server deletes the file) and ends the connection.
    void drop();

    // Creates a new, empty database with character set WIN1250 and stays connected to it.
    void create(int pageSize = 4096);

    Firebird::IAttachment* attachment() const;

    // Whether the engine waits for the disk on every page it writes. The setting is kept in the database
    // and holds for every connection to it.
    bool forcedWrites() const;
    // Only the opening of a connection changes the setting, and the engine then closes and reopens the
    // file: a read or write of another connection still in flight keeps the old file locked, the reopening
    // fails and leaves that connection without its file. So the change goes through a short connection
    // of its own while nothing else is attached to the database, and a Database still connected refuses it.
    void setForcedWrites(bool on);

    void addUser(DatabaseUser* user);
    void removeUser(DatabaseUser* user);

    // True for a database text that names a server.
    static bool isRemote(const QString& name);

    // What has been written through this connection since it was opened.
    WriteLog& writes() { return writes_; }
    const WriteLog& writes() const { return writes_; }

private:
    QByteArray parameterBlock(bool creating, int pageSize, std::optional<bool> forcedWrites = {}) const;
    QString param(const char* name) const;
    client::Ref<Firebird::IAttachment> attach(const QByteArray& dpb) const;

    QString name_;
    QString attachedName_; // the file the open connection serves
    QStringList params_;
    client::Ref<Firebird::IAttachment> attachment_;
    std::vector<DatabaseUser*> users_;
    WriteLog writes_;
};

} // namespace fb
