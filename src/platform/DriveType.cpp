#include "DriveType.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The nearest existing folder of a path that may not exist yet.
QStorageInfo storageOf(const QString& path) {
    QFileInfo info(path);
    while (!info.exists() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    return QStorageInfo(info.absoluteFilePath());
}

} // namespace

bool IsOpticalDrive(const QString& path) {
    const QByteArray type = storageOf(path).fileSystemType().toLower();
    return type == "iso9660" || type == "udf";
}

QString DriveOf(const QString& path) {
    return storageOf(path).rootPath();
}
