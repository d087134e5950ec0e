#include "IniFile.h"

#include "CodePage.h"

#include <QFile>
#include <QStringDecoder>
#include <ini.h>

IniFile IniFile::load(const QString& path) {
    IniFile ini;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ini;
    const QByteArray bytes = file.readAll();
    ini.exists_ = true;
    // A file saved on this system is UTF-8; the practice computers write Windows-1250, whose Czech
    // letters are almost never valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    ini.utf8_ = !utf8.hasError();
    auto handler = [](void* user, const char* section, const char* name, const char* value) -> int {
        auto* self = static_cast<IniFile*>(user);
        const QString key = keyOf(self->decode(section), self->decode(name));
        if (!self->values_.contains(key)) // the first occurrence wins, as on Windows
            self->values_.insert(key, self->decode(value).trimmed());
        return 1;
    };
    ini_parse_string(bytes.constData(), handler, &ini);
    return ini;
}

QString IniFile::decode(const char* text) const {
    return utf8_ ? QString::fromUtf8(text) : cp1250::decode(QByteArray(text));
}

QString IniFile::keyOf(const QString& section, const QString& name) {
    return section.trimmed().toLower() + QChar(0) + name.trimmed().toLower();
}

bool IniFile::contains(const QString& section, const QString& name) const {
    return values_.contains(keyOf(section, name));
}

QString IniFile::value(const QString& section, const QString& name, const QString& defaultValue) const {
    const auto it = values_.constFind(keyOf(section, name));
    return it == values_.constEnd() ? defaultValue : *it;
}
