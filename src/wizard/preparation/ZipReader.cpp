#include "ZipReader.h"

#include "ZipErrorText.h"

#include <QFile>
#include <stdexcept>
#include <zip.h>

namespace {

constexpr qint64 kChunk = 256 * 1024;

// Closes an item however its reading ends.
struct ItemFile {
    zip_file_t* file;
    ~ItemFile() {
        if (file)
            zip_fclose(file);
    }
};

} // namespace

TZipReader::TZipReader(const QString& archivePath) {
    int errorCode = 0;
    archive_ = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &errorCode);
    if (!archive_)
        throw std::runtime_error(QStringLiteral("Soubor %1 nelze otevřít jako archiv ZIP: %2")
                                     .arg(archivePath, ZipErrorText(errorCode))
                                     .toStdString());
}

TZipReader::~TZipReader() {
    zip_discard(archive_);
}

qint64 TZipReader::indexOf(const QString& item) const {
    return zip_name_locate(archive_, item.toUtf8().constData(), ZIP_FL_NOCASE);
}

bool TZipReader::contains(const QString& item) const {
    return indexOf(item) >= 0;
}

bool TZipReader::extract(const QString& item, const TSink& sink, const TProgress& progress,
                         const TFailure& failure) {
    const qint64 index = indexOf(item);
    if (index < 0)
        return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(archive_, index, 0, &stat);
    const qint64 size = (stat.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(stat.size) : 0;
    const ItemFile file{zip_fopen_index(archive_, index, 0)};
    if (!file.file) {
        failure(zip_error_code_zip(zip_get_error(archive_)));
        return true;
    }
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 done = 0;
    int shown = -1;
    for (;;) {
        const zip_int64_t n = zip_fread(file.file, buffer.data(), kChunk);
        if (n < 0) {
            failure(zip_error_code_zip(zip_file_get_error(file.file)));
            return true;
        }
        if (n > 0 && !sink(buffer.constData(), n)) {
            failure(ZIP_ER_WRITE);
            return true;
        }
        done += n;
        const int percent = size > 0 ? static_cast<int>(done * 100 / size) : 100;
        if (percent != shown) {
            shown = percent;
            progress(percent);
        }
        if (n == 0)
            return true;
    }
}
