#include "WriteMode.h"

#include "fb/Client.h"
#include "platform/CodePage.h"

namespace sample {

void setForcedWrites(const QString& database, const QString& user, const QString& password, bool on) {
    using namespace fb::client;
    Status status;
    guarded([&] {
        Builder dpb(Firebird::IXpbBuilder::DPB);
        const QByteArray name = cp1250::encode(user);
        const QByteArray secret = cp1250::encode(password);
        dpb->insertString(&status, isc_dpb_user_name, name.constData());
        dpb->insertString(&status, isc_dpb_password, secret.constData());
        dpb->insertString(&status, isc_dpb_config, "Providers=Engine12");
        dpb->insertInt(&status, isc_dpb_force_write, on ? 1 : 0);
        const QByteArray file = database.toLocal8Bit();
        Firebird::IAttachment* attachment = provider()->attachDatabase(
            &status, file.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        attachment->detach(&status);
    });
}

} // namespace sample
