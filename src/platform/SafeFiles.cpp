#include "SafeFiles.h"

#include "FileErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefiles {
namespace {

bool syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

QString lastError() {
    return SystemErrorText(errno);
}

bool identity(const QString& path, struct stat& file) {
    return ::stat(QFile::encodeName(path).constData(), &file) == 0;
}

} // namespace

QString RealPath(const QString& path) {
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    if (!real.isEmpty())
        return real;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
}

bool SameFile(const QString& a, const QString& b) {
    if (RealPath(a) == RealPath(b))
        return true;
    struct stat fileA, fileB;
    return identity(a, fileA) && identity(b, fileB) && fileA.st_dev == fileB.st_dev &&
           fileA.st_ino == fileB.st_ino;
}

bool MakePrivate(const QString& path) {
    return ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0;
}

bool SyncFile(const QString& path) {
    return syncPath(path, O_RDONLY);
}

bool SyncFolder(const QString& path) {
    return syncPath(path, O_RDONLY | O_DIRECTORY);
}

QString Exchange(const QString& a, const QString& b) {
    const QByteArray from = QFile::encodeName(a);
    const QByteArray to = QFile::encodeName(b);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return lastError();
    // Without the swap: a second name keeps the old file while the new one takes its place in one rename.
    const QByteArray keep = QFile::encodeName(a + QStringLiteral(".swap"));
    if (::link(to.constData(), keep.constData()) != 0)
        return lastError();
    if (::rename(from.constData(), to.constData()) != 0 || ::rename(keep.constData(), from.constData()) != 0)
        return lastError();
    return {};
}

} // namespace safefiles
