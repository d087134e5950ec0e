#pragma once

#include <QByteArray>
#include <QString>

// One key of the current user's settings store (organisation = root, application = key below it), in
// QSettings' native format. Sections are groups; integers are stored as decimal text. Every call opens
// the key, reads or writes one value and closes it again, so another program sees a write at once.
class RegistryStore {
public:
    RegistryStore(QString organisation, QString application);

    // The root under which the practice programs keep their keys: "Oxlund" where that organisation
    // already has settings of the current user, "Tesmar" otherwise.
    static QString PracticeRoot();
    static bool OrganisationExists(const QString& organisation);

    const QString& Organisation() const { return organisation_; }
    const QString& Application() const { return application_; }

    QString ReadString(const QString& section, const QString& name, const QString& defaultValue = {}) const;
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    QByteArray ReadBytes(const QString& section, const QString& name) const;

    void WriteString(const QString& section, const QString& name, const QString& value) const;
    void WriteInteger(const QString& section, const QString& name, int value) const;
    void WriteBytes(const QString& section, const QString& name, const QByteArray& value) const;

private:
    QString organisation_;
    QString application_;
};
