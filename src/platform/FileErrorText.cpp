#include "FileErrorText.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

QString FileErrorText(const QFileDevice& file, FileAccess access) {
    const QFileInfo info(file.fileName());
    const QFileInfo folder(info.absolutePath());
    if (info.isDir())
        return QStringLiteral("na místě souboru je složka");
    if (!folder.isDir())
        return QStringLiteral("složka %1 neexistuje").arg(folder.filePath());
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("na disku došlo volné místo");
    case QFileDevice::ReadError:
        return QStringLiteral("soubor nelze přečíst, soubor nebo disk je poškozený");
    case QFileDevice::WriteError:
        return QStringLiteral("zápis se nezdařil, na disku možná došlo volné místo");
    default:
        break;
    }
    if (access == FileAccess::Read)
        return info.exists() ? QStringLiteral("soubor nelze číst, chybí oprávnění")
                             : QStringLiteral("soubor neexistuje");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("do souboru nelze zapisovat, chybí oprávnění");
    if (!folder.isWritable())
        return QStringLiteral("do složky %1 nelze zapisovat, chybí oprávnění").arg(folder.filePath());
    return QStringLiteral("soubor nelze otevřít");
}

QString SystemErrorText(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("soubor nebo složka neexistuje");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění");
    case EROFS:
        return QStringLiteral("disk je jen pro čtení");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("na disku došlo volné místo");
    case EISDIR:
        return QStringLiteral("na místě souboru je složka");
    case ENOTDIR:
        return QStringLiteral("v cestě je místo složky soubor");
    case EXDEV:
        return QStringLiteral("soubory leží na různých discích");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("soubor právě používá jiný program");
    case EIO:
        return QStringLiteral("čtení nebo zápis na disk selhal, disk je možná poškozený");
    default:
        return QStringLiteral("chyba systému %1").arg(error);
    }
}
