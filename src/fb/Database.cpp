#include "Database.h"

#include "Value.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <ibase.h>

namespace fb {

Database::~Database() {
    try {
        disconnect();
    } catch (...) {
        // A destructor cannot report a failed detach; the engine drops the attachment with the process.
    }
}

bool Database::isRemote(const QString& name) {
    if (name.startsWith(QLatin1String("inet://"), Qt::CaseInsensitive))
        return true;
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon > 1 && !name.startsWith(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

QString Database::param(const char* key) const {
    const QString prefix = QLatin1String(key) + QLatin1Char('=');
    for (const QString& line : params_)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

QByteArray Database::parameterBlock(bool creating, int pageSize, std::optional<bool> forcedWrites) const {
    client::Status status;
    return client::guarded([&] {
        client::Builder builder(Firebird::IXpbBuilder::DPB);
        const QByteArray user = cp1250::encode(param("user_name"));
        const QByteArray password = cp1250::encode(param("password"));
        const QByteArray charset = param("lc_ctype").isEmpty() ? QByteArray("WIN1250") : param("lc_ctype").toLatin1();
        // Pin the route: a local path must not silently fall back to a network connection.
        const QByteArray providers = isRemote(name_) ? "Providers=Remote" : "Providers=Engine12";
        builder->insertString(&status, isc_dpb_user_name, user.constData());
        builder->insertString(&status, isc_dpb_password, password.constData());
        builder->insertString(&status, isc_dpb_lc_ctype, charset.constData());
        builder->insertInt(&status, isc_dpb_sql_dialect, 3);
        builder->insertString(&status, isc_dpb_config, providers.constData());
        if (forcedWrites)
            builder->insertInt(&status, isc_dpb_force_write, *forcedWrites ? 1 : 0);
        if (creating) {
            builder->insertInt(&status, isc_dpb_page_size, pageSize);
            builder->insertString(&status, isc_dpb_set_db_charset, "WIN1250");
        }
        QByteArray block(reinterpret_cast<const char*>(builder->getBuffer(&status)),
                         static_cast<int>(builder->getBufferLength(&status)));
        return block;
    });
}

void Database::connect() {
    if (connected()) {
        // The connection serves the file it was opened on; another file named meanwhile would silently
        // be read and written in its stead.
        if (name_ != attachedName_)
            throw Error(QStringLiteral("Databáze %1 nelze připojit: spojení je stále připojeno k databázi %2.")
                            .arg(name_, attachedName_));
        return;
    }
    writes_.noteAnywhere(); // another connection may have changed anything meanwhile
    registerTypes();
    attachment_ = attach(parameterBlock(false, 0));
    attachedName_ = name_;
}

client::Ref<Firebird::IAttachment> Database::attach(const QByteArray& dpb) const {
    const QByteArray file = name_.toLocal8Bit();
    client::Status status;
    return client::Ref<Firebird::IAttachment>(client::guarded([&] {
        return client::provider()->attachDatabase(&status, file.constData(), dpb.size(),
                                                  reinterpret_cast<const unsigned char*>(dpb.constData()));
    }));
}

void Database::create(int pageSize) {
    if (connected())
        throw Error(QStringLiteral("Databáze je již připojena."));
    registerTypes();
    const QByteArray dpb = parameterBlock(true, pageSize);
    const QByteArray file = name_.toLocal8Bit();
    client::Status status;
    attachment_.reset(client::guarded([&] {
        return client::provider()->createDatabase(&status, file.constData(), dpb.size(),
                                                  reinterpret_cast<const unsigned char*>(dpb.constData()));
    }));
    attachedName_ = name_;
}

void Database::disconnect() {
    if (!connected())
        return;
    const auto users = users_; // users may unregister while closing
    for (DatabaseUser* user : users)
        user->databaseClosing();
    client::Status status;
    client::guarded([&] { attachment_->detach(&status); });
    attachment_.release(); // a successful detach releases the interface
}

void Database::drop() {
    attachment(); // raises when not connected
    const auto users = users_;
    for (DatabaseUser* user : users)
        user->databaseClosing();
    client::Status status;
    client::guarded([&] { attachment_->dropDatabase(&status); });
    attachment_.release(); // a successful drop releases the interface
}

Firebird::IAttachment* Database::attachment() const {
    if (!attachment_)
        throw Error(QStringLiteral("Databáze není připojena."));
    return attachment_.get();
}

bool Database::forcedWrites() const {
    const unsigned char items[] = {isc_info_forced_writes, isc_info_end};
    unsigned char buffer[16] = {};
    client::Status status;
    client::guarded([&] { attachment()->getInfo(&status, sizeof items, items, sizeof buffer, buffer); });
    if (buffer[0] != isc_info_forced_writes)
        throw Error(QStringLiteral("Databázový server neodpověděl, zda zapisuje na disk synchronně."));
    const int length = buffer[1] | (buffer[2] << 8);
    return length > 0 && buffer[3] != 0;
}

void Database::setForcedWrites(bool on) {
    if (connected())
        throw Error(QStringLiteral("Režim zápisu databáze lze změnit, jen když k ní není nic připojeno."));
    client::Ref<Firebird::IAttachment> changer = attach(parameterBlock(false, 0, on));
    client::Status status;
    client::guarded([&] { changer->detach(&status); });
    changer.release(); // a successful detach releases the interface
}

void Database::addUser(DatabaseUser* user) { users_.push_back(user); }

void Database::removeUser(DatabaseUser* user) { users_.erase(std::remove(users_.begin(), users_.end(), user), users_.end()); }

} // namespace fb
