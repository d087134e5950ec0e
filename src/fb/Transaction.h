#pragma once

#include "Database.h"

namespace fb {

// A read-committed transaction on one connection. A transaction that lives through a whole merge is
// committed with commit retaining after each piece of work and ended with a plain commit at the end.
class Transaction : public DatabaseUser {
public:
    explicit Transaction(Database& database);
    ~Transaction() override;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    bool active() const { return static_cast<bool>(handle_); }
    // Counts the starts: result sets read within one start are stale once it has changed, since a plain
    // commit or rollback ends the snapshot they came from.
    quint64 starts() const { return starts_; }
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();

    Database& database() const { return database_; }
    Firebird::ITransaction* handle() const;

    void databaseClosing() override;

private:
    Database& database_;
    client::Ref<Firebird::ITransaction> handle_;
    quint64 starts_ = 0;
};

} // namespace fb
