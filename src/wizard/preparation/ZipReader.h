#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct zip;

// A zip archive opened for reading. Items are found by their bare names without regard to letter
// case, as archives written on the practice computers name them.
class TZipReader {
public:
    // Called as an item is read, with the percentage done, and once when reading it fails, with the
    // zip library's error code.
    using TProgress = std::function<void(int percent)>;
    using TFailure = std::function<void(int errorCode)>;
    // Takes the bytes read, in order; false when they cannot be stored.
    using TSink = std::function<bool(const char* data, qint64 size)>;

    // Raises an error with a Czech message when the file is missing or not a zip archive.
    explicit TZipReader(const QString& archivePath);
    ~TZipReader();
    TZipReader(const TZipReader&) = delete;
    TZipReader& operator=(const TZipReader&) = delete;

    bool contains(const QString& item) const;
    // Reads the item into `sink`, reporting progress; false when the archive has no such item. A failure
    // is reported through `failure` and ends the reading.
    bool extract(const QString& item, const TSink& sink, const TProgress& progress, const TFailure& failure);

private:
    qint64 indexOf(const QString& item) const;

    zip* archive_ = nullptr;
};
