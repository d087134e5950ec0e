#include "Client.h"

#include "Error.h"
#include "platform/CodePage.h"

namespace fb::client {

Firebird::IMaster* master() {
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IProvider* provider() {
    static Firebird::IProvider* const instance = master()->getDispatcher();
    return instance;
}

Firebird::IUtil* util() { return master()->getUtilInterface(); }

Builder::Builder(unsigned kind) {
    Status status;
    builder_ = guarded([&] { return util()->getXpbBuilder(&status, kind, nullptr, 0); });
}

QString describe(const Firebird::FbException& e) {
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, e.getStatus());
    // Engine messages may quote data in the connection's code page.
    return cp1250::decode(QByteArray(buffer)).trimmed();
}

} // namespace fb::client
