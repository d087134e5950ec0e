#include "RunLock.h"

#include "FileErrorText.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 processIdIn(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    return n > 0 ? QByteArray(text, int(n)).trimmed().toLongLong() : 0;
}

// Whether the open file is still the one the path names: a run that ends removes its lock file, and a
// lock taken on the removed file would keep nobody out.
bool stillNamed(int fd, const QByteArray& path) {
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

TRunLock::TRunLock(const QString& lockFile) : path_(lockFile) {
    const QByteArray path = QFile::encodeName(lockFile);
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            problem_ = QStringLiteral("Zámek %1 nelze vytvořit: %2")
                           .arg(lockFile, SystemErrorText(errno));
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const qint64 owner = processIdIn(fd);
            ::close(fd);
            problem_ = QStringLiteral("Se složkou programu již pracuje jiné spuštění programu Kombrix "
                                      "(proces %1). Počkejte, až skončí.")
                           .arg(owner);
            return;
        }
        if (!stillNamed(fd, path)) {
            ::close(fd);
            continue;
        }
        // A file left with a process id is the lock of a run that ended without giving it back.
        takenOverFrom_ = processIdIn(fd);
        const QByteArray id = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, id.constData(), size_t(id.size()), 0) != id.size()) {
            problem_ = QStringLiteral("Do zámku %1 nelze zapsat: %2")
                           .arg(lockFile, SystemErrorText(errno));
            ::close(fd);
            return;
        }
        fd_ = fd;
        return;
    }
}

QString TRunLock::TakeOverNotice() const {
    if (!takenOverFrom_)
        return {};
    return QStringLiteral("Předchozí spuštění programu Kombrix (proces %1) skončilo, aniž uvolnilo zámek %2; "
                          "toto spuštění jej převzalo.")
        .arg(takenOverFrom_)
        .arg(path_);
}

TRunLock::~TRunLock() {
    if (fd_ < 0)
        return;
    // Removed while still locked, so no other run can lock the name in between.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}
