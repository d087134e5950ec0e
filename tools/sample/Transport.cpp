#include "Transport.h"

#include "fb/Service.h"
#include "platform/CodePage.h"

#include <QFile>
#include <zip.h>

namespace sample {

namespace {

void runJob(fb::Service& service) {
    QString line;
    while (service.nextLine(line)) {
    }
    service.detach();
}

QString zipError(zip_t* archive) {
    return QString::fromLocal8Bit(zip_strerror(archive));
}

} // namespace

void backupDatabase(const QString& database, const QString& backupFile, const QString& user,
                    const QString& password) {
    fb::Service service(QString(), user, password);
    service.attach();
    service.startBackup(database, backupFile, true, false);
    runJob(service);
}

void restoreDatabase(const QString& backupFile, const QString& database, const QString& user,
                     const QString& password) {
    fb::Service service(QString(), user, password);
    service.attach();
    service.startRestore(backupFile, database, false, 4096, false);
    runJob(service);
}

void writeArchive(const QString& archive, const QString& backupFile, const QString& station) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw SampleError(QStringLiteral("Archiv %1 nelze vytvořit (chyba %2).").arg(archive).arg(error));
    // libzip reads the buffer when the archive is closed, so it must live until then.
    const QByteArray identification = cp1250::encode(station) + "\r\n";
    zip_source_t* text =
        zip_source_buffer(zip, identification.constData(), zip_uint64_t(identification.size()), 0);
    zip_source_t* backup = zip_source_file(zip, QFile::encodeName(backupFile).constData(), 0, -1);
    const zip_int64_t textIndex = text ? zip_file_add(zip, "Identifikace.txt", text, ZIP_FL_OVERWRITE) : -1;
    const zip_int64_t backupIndex = backup ? zip_file_add(zip, "Kalmor.cb0", backup, ZIP_FL_OVERWRITE) : -1;
    if (textIndex < 0 || backupIndex < 0 || zip_set_file_compression(zip, textIndex, ZIP_CM_DEFLATE, 9) < 0 ||
        zip_set_file_compression(zip, backupIndex, ZIP_CM_DEFLATE, 9) < 0) {
        const QString message = zipError(zip);
        zip_discard(zip);
        throw SampleError(QStringLiteral("Archiv %1 nelze vytvořit: %2").arg(archive, message));
    }
    if (zip_close(zip) < 0) {
        const QString message = zipError(zip);
        zip_discard(zip);
        throw SampleError(QStringLiteral("Archiv %1 nelze zapsat: %2").arg(archive, message));
    }
}

void readArchiveBackup(const QString& archive, const QString& backupFile) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        throw SampleError(QStringLiteral("Archiv %1 nelze otevřít (chyba %2).").arg(archive).arg(error));
    zip_file_t* entry = zip_fopen(zip, "Kalmor.cb0", 0);
    QFile out(backupFile);
    bool written = entry && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    char buffer[1 << 16];
    for (zip_int64_t n = 0; written && (n = zip_fread(entry, buffer, sizeof buffer)) != 0;)
        written = n > 0 && out.write(buffer, n) == n;
    const QString message = zipError(zip);
    if (entry)
        zip_fclose(entry);
    zip_discard(zip);
    if (!written)
        throw SampleError(QStringLiteral("Zálohu z archivu %1 nelze přečíst: %2").arg(archive, message));
}

void writeSettings(const QString& file, const QString& mainFolder, const QString& mainFile,
                   const QString& backupFolder) {
    const QStringList lines = {QStringLiteral("[DATABAZE]"),
                               QStringLiteral("Path=") + mainFolder,
                               QStringLiteral("DBFileName=") + mainFile,
                               QStringLiteral("BkpPath=") + backupFolder,
                               QStringLiteral("BkpFileName=Kalmor.gbk"),
                               QString(),
                               QStringLiteral("[SERVER]"),
                               QStringLiteral("ServerName=localhost"),
                               QStringLiteral("ServerProtocol=local"),
                               QString(),
                               QStringLiteral("[PROGRAM_FLOW]"),
                               QStringLiteral("CommitAfter=900"),
                               QStringLiteral("WorkFlowCycles=1"),
                               QString(),
                               QStringLiteral("[RESULTS]"),
                               QStringLiteral("RequestForDestination=NE"),
                               QString()};
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(cp1250::encode(lines.join(QStringLiteral("\r\n")))) < 0)
        throw SampleError(QStringLiteral("Soubor %1 nelze zapsat.").arg(file));
}

QString sourcesGrid(const QVector<QPair<QString, QString>>& sources) {
    QStringList rows;
    for (const auto& [station, path] : sources)
        rows << station + QLatin1Char('|') + path;
    return rows.join(QLatin1Char(';'));
}

} // namespace sample
