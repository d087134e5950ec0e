#include "Client.h"

#include "EngineErrorText.h"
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
    const QString engineText = cp1250::decode(QByteArray(buffer)).trimmed();
    // The engine speaks English; the user is told in Czech what happened, and the engine's own words
    // stay for whoever has to look closer.
    const QString reason = EngineErrorReason(e.getStatus()->getErrors());
    if (reason.isEmpty())
        return QStringLiteral("Chyba databázového serveru: %1").arg(engineText);
    return QStringLiteral("%1\nHlášení databázového serveru: %2").arg(reason, engineText);
}

} // namespace fb::client
