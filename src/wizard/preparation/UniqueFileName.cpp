#include "UniqueFileName.h"

#include <QFileInfo>

namespace {

QString beforeFirstDot(const QString& fileName) {
    return fileName.left(fileName.indexOf(QLatin1Char('.')));
}

QString fileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The base with its counter: "_1" appended, or the number after its last "_" counted up.
QString nextBase(const QString& base) {
    const qsizetype underscore = base.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0)
        return base + QStringLiteral("_1");
    bool isNumber = false;
    const int n = base.mid(underscore + 1).toInt(&isNumber);
    if (!isNumber)
        return base + QStringLiteral("_1");
    return base.left(underscore + 1) + QString::number(n + 1);
}

} // namespace

QString UniqueFileName(const QString& path, const std::function<bool(const QString&)>& taken) {
    const auto inUse = taken ? taken : [](const QString& p) { return QFileInfo::exists(p); };
    if (!inUse(path))
        return path;
    const QString dir = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString fileName = fileNameOf(path);
    const qsizetype lastDot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = lastDot < 0 ? QString() : fileName.mid(lastDot);
    QString base = beforeFirstDot(fileName);
    QString candidate = path;
    while (inUse(candidate)) {
        candidate = dir + nextBase(base) + ext;
        base = beforeFirstDot(fileNameOf(candidate));
    }
    return candidate;
}
