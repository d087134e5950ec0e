#pragma once

#include <QHash>
#include <QString>

// A read-only INI file in UTF-8 when it is valid UTF-8, otherwise in Windows-1250. Sections and names are matched without regard to letter case,
// as the settings files written on the practice computers expect; values come back trimmed.
class IniFile {
public:
    // A missing or unreadable file gives an empty settings file: every lookup returns its default.
    static IniFile load(const QString& path);

    bool exists() const { return exists_; }
    bool contains(const QString& section, const QString& name) const;
    QString value(const QString& section, const QString& name, const QString& defaultValue = {}) const;

private:
    static QString keyOf(const QString& section, const QString& name);
    QString decode(const char* text) const;

    bool exists_ = false;
    bool utf8_ = false;
    QHash<QString, QString> values_;
};
