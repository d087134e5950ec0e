#include "Transaction.h"

#include <ibase.h>

namespace fb {

Transaction::Transaction(Database& database) : database_(database) { database_.addUser(this); }

Transaction::~Transaction() {
    databaseClosing();
    database_.removeUser(this);
}

void Transaction::databaseClosing() {
    if (!active())
        return;
    try {
        rollback();
    } catch (const Error&) {
        handle_.reset(); // the connection is going away; the engine rolls the work back with it
    }
}

void Transaction::start() {
    if (active())
        throw Error(QStringLiteral("Transakce je již aktivní."));
    client::Builder tpb(Firebird::IXpbBuilder::TPB);
    client::Status status;
    handle_.reset(client::guarded([&] {
        tpb->insertTag(&status, isc_tpb_write);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_wait);
        return database_.attachment()->startTransaction(&status, tpb->getBufferLength(&status),
                                                       tpb->getBuffer(&status));
    }));
    ++starts_;
}

Firebird::ITransaction* Transaction::handle() const {
    if (!handle_)
        throw Error(QStringLiteral("Transakce není aktivní."));
    return handle_.get();
}

void Transaction::commit() {
    client::Status status;
    client::guarded([&] { handle()->commit(&status); });
    handle_.release(); // a successful commit releases the interface
}

void Transaction::commitRetaining() {
    client::Status status;
    client::guarded([&] { handle()->commitRetaining(&status); });
}

void Transaction::rollback() {
    client::Status status;
    client::guarded([&] { handle()->rollback(&status); });
    handle_.release();
    database_.writes().noteAnywhere(); // rows written since the last commit are gone again
}

void Transaction::rollbackRetaining() {
    client::Status status;
    client::guarded([&] { handle()->rollbackRetaining(&status); });
    database_.writes().noteAnywhere();
}

} // namespace fb
