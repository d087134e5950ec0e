#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString WizardProgramDir(const QString& given, const QString& applicationDir) {
    if (!given.isEmpty())
        return given;
    if (QFileInfo::exists(QDir(applicationDir).filePath(QStringLiteral("Kombrix.ini"))))
        return applicationDir;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(own);
    return own;
}

QString ProgramLockFile(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("Kombrix.lock"));
}
