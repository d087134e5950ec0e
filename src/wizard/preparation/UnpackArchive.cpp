#include "SourcePreparation.h"
#include "platform/FileErrorText.h"

#include "ZipReader.h"
#include "dbaccess/DMKombrix.h"
#include "platform/CodePage.h"
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <stdexcept>

namespace {

// A station's identification is a name; anything longer is a damaged or forged archive, which must not
// fill the memory or the messages.
constexpr qsizetype kMaxIdentification = 64 * 1024;

// The text without the blanks and control characters around it.
QString trimmedText(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) <= QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) <= QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

} // namespace

bool TSourcePreparation::UnpackArchive(const QString& archivePath, const QString& backupPath) {
    dm_.ShowWorkingStatus(QStringLiteral("Rozzipování archivu.."), archivePath);
    QCoreApplication::processEvents();
    const auto closeWindow = qScopeGuard([this] {
        dm_.EndWorkingProgress();
        dm_.HideWorkingStatus();
    });
    TZipReader archive(archivePath);
    const auto progress = [this](int percent) { ZipEvents.ItemProgress(percent); };

    dm_.SetWorkingText(QStringLiteral("Kontrola identifikace..."));
    ZipEvents.FirstItemProgress = true;
    QByteArray id;
    bool tooLong = false;
    archive.extract(
        IdentificationItem,
        [&](const char* data, qint64 size) {
            tooLong = id.size() + size > kMaxIdentification;
            if (!tooLong)
                id.append(data, size);
            return !tooLong;
        },
        progress,
        [&](int code) {
            if (!tooLong)
                ZipEvents.ItemFailure(IdentificationItem, TZipEvents::TProcessType::Extract, code);
        });
    if (tooLong)
        fail(QStringLiteral("Archiv %1 je poškozený: jeho identifikace stanice (%2) je delší než 64 KiB.")
                 .arg(archivePath, IdentificationItem));
    if (!identificationAccepted(trimmedText(cp1250::decode(id))))
        return false;

    dm_.SetWorkingText(QStringLiteral("Rozbaluji : ") + archivePath);
    ZipEvents.FirstItemProgress = true;
    if (!archive.contains(BackupItem))
        fail(QStringLiteral("Archiv %1 neobsahuje zálohu databáze (%2), a proto jej nelze sehrát.")
                 .arg(archivePath, BackupItem));
    QFile backup(backupPath);
    if (!backup.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("Soubor %1 nelze vytvořit: %2").arg(backupPath, FileErrorText(backup, FileAccess::Write)));
    archive.extract(
        BackupItem, [&backup](const char* data, qint64 size) { return backup.write(data, size) == size; },
        progress,
        [&](int code) { ZipEvents.ItemFailure(backupPath, TZipEvents::TProcessType::Extract, code); });
    backup.close();
    return true;
}

bool TSourcePreparation::identificationAccepted(const QString& archiveId) {
    if (archiveId.isEmpty() || archiveId.compare(CurrentStationId, Qt::CaseInsensitive) == 0)
        return true;
    return prompt_.askYesNo(
        QStringLiteral("Identifikace archivu: \"%1\" neodpovídá identifikaci vyplněné v úvodní "
                       "tabulce: \"%2\"\r\n%3Přejete si přesto sehrát tento archiv?")
            .arg(archiveId, CurrentStationId, QString(26, QLatin1Char(' '))));
}
