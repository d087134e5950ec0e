#include "JobTestSupport.h"

#include <QFile>
#include <stdexcept>

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test file");
}

IniFile settingsFile(const QString& path, const QByteArray& text) {
    writeFile(path, text);
    return IniFile::load(path);
}

DataModuleWithWindows::DataModuleWithWindows(const IniFile& settings) : dm(settings, prompt) {
    dm.SetWorkingWindows(&frmPracuji, &frmPracujiMemo);
}
