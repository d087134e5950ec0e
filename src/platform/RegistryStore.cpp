#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString keyOf(const QString& section, const QString& name) {
    return section + '/' + name;
}

} // namespace

RegistryStore::RegistryStore(QString organisation, QString application)
    : organisation_(std::move(organisation)), application_(std::move(application)) {}

QString RegistryStore::PracticeRoot() {
    return OrganisationExists("Oxlund") ? "Oxlund" : "Tesmar";
}

bool RegistryStore::OrganisationExists(const QString& organisation) {
    // The native store keeps an organisation's keys as files in a folder named after it; the folder
    // is the organisation's key.
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, organisation, "Kalmor");
    return QFileInfo(probe.fileName()).dir().exists();
}

QString RegistryStore::ReadString(const QString& section, const QString& name,
                                  const QString& defaultValue) const {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, organisation_, application_);
    return store.value(keyOf(section, name), defaultValue).toString();
}

int RegistryStore::ReadInteger(const QString& section, const QString& name, int defaultValue) const {
    bool ok = false;
    const int value = ReadString(section, name).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

QByteArray RegistryStore::ReadBytes(const QString& section, const QString& name) const {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, organisation_, application_);
    return store.value(keyOf(section, name)).toByteArray();
}

void RegistryStore::WriteString(const QString& section, const QString& name, const QString& value) const {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, organisation_, application_);
    store.setValue(keyOf(section, name), value);
}

void RegistryStore::WriteInteger(const QString& section, const QString& name, int value) const {
    WriteString(section, name, QString::number(value));
}

void RegistryStore::WriteBytes(const QString& section, const QString& name, const QByteArray& value) const {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, organisation_, application_);
    store.setValue(keyOf(section, name), value);
}
