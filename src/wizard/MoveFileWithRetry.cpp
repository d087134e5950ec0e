#include "MoveFileWithRetry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// Repeats `attempt` while `pending` holds, until the deadline; a short pause spares the processor
// while another program holds the file.
template <typename Pending, typename Attempt>
void retry(const QDeadlineTimer& deadline, Pending pending, Attempt attempt) {
    while (pending() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        if (!attempt())
            QThread::msleep(20);
    }
}

} // namespace

void MoveFileWithRetry(const QString& from, const QString& to, int seconds) {
    const QDeadlineTimer deadline(seconds * 1000);
    retry(
        deadline, [&] { return QFileInfo::exists(to); }, [&] { return QFile::remove(to); });
    retry(
        deadline, [&] { return QFileInfo::exists(from); }, [&] { return QFile::rename(from, to); });
}

QString OldFileName(const QString& path) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return file.dir().filePath((dot < 0 ? name : name.left(dot)) + QStringLiteral(".old"));
}
