#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

namespace sample {

// A failure while writing a sample; the message is Czech and UTF-8.
class SampleError : public std::runtime_error {
public:
    explicit SampleError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Backs a database up into a server backup file, or restores one, through the embedded engine.
void backupDatabase(const QString& database, const QString& backupFile, const QString& user,
                    const QString& password);
void restoreDatabase(const QString& backupFile, const QString& database, const QString& user,
                     const QString& password);

// Writes a transport archive: "Identifikace.txt" (the station in Windows-1250, one line ended by CR LF)
// and "Kalmor.cb0" (the backup), both without folders and with maximum compression.
void writeArchive(const QString& archive, const QString& backupFile, const QString& station);
// Writes the backup a transport archive holds into `backupFile`.
void readArchiveBackup(const QString& archive, const QString& backupFile);

// The wizard's settings file, in Windows-1250, pointing at the main database and its backup folder.
void writeSettings(const QString& file, const QString& mainFolder, const QString& mainFile,
                   const QString& backupFolder);

// Station identifications and paths in the wizard's stored sources-grid format: "id|path;id|path".
QString sourcesGrid(const QVector<QPair<QString, QString>>& sources);

} // namespace sample
