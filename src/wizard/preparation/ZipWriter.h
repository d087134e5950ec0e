#pragma once

#include "BlockDeflate.h"

#include <QString>
#include <functional>

struct zip;

// A zip archive being written. Nothing reaches the disk before Close, which writes the whole archive
// under a temporary name beside it and renames it into place, so a cut-short writing never leaves a
// partial archive under its name. Items are stored under bare names with maximum compression, deflated on
// every core of the machine.
class TZipWriter {
public:
    using TProgress = std::function<void(int percent)>;

    // Raises an error with a Czech message when the archive cannot be started.
    explicit TZipWriter(const QString& archivePath);
    // Discards an archive that was not closed.
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // Each returns 0, or the zip library's error code when the item cannot be added.
    int AddFile(const QString& item, const QString& file);
    int AddData(const QString& item, const QByteArray& data);
    // Writes the archive, reporting the percentage done; 0 or the zip library's error code.
    int Close(const TProgress& progress);

private:
    int add(const QString& item, std::unique_ptr<QIODevice> input, const blockdeflate::TItemStat& stat);

    zip* archive_ = nullptr;
    TDeflateProgress progress_;
};
