#include "FileErrorText.h"

#include <QFileDevice>
#include <QFileInfo>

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
