#include "ZipWriter.h"

#include "ZipErrorText.h"

#include <QFile>
#include <stdexcept>
#include <zip.h>

TZipWriter::TZipWriter(const QString& archivePath) {
    int errorCode = 0;
    archive_ = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive_)
        throw std::runtime_error(
            QStringLiteral("Archiv %1 nelze vytvořit: %2").arg(archivePath, ZipErrorText(errorCode)).toStdString());
}

TZipWriter::~TZipWriter() {
    if (archive_)
        zip_discard(archive_);
}

int TZipWriter::add(const QString& item, zip_source_t* source) {
    if (!source)
        return zip_error_code_zip(zip_get_error(archive_));
    const zip_int64_t index = zip_file_add(archive_, item.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return zip_error_code_zip(zip_get_error(archive_));
    }
    if (zip_set_file_compression(archive_, index, ZIP_CM_DEFLATE, 9) < 0)
        return zip_error_code_zip(zip_get_error(archive_));
    return 0;
}

int TZipWriter::AddFile(const QString& item, const QString& file) {
    return add(item, zip_source_file(archive_, QFile::encodeName(file).constData(), 0, -1));
}

int TZipWriter::AddData(const QString& item, const QByteArray& data) {
    data_ << data;
    return add(item, zip_source_buffer(archive_, data_.last().constData(), data_.last().size(), 0));
}

int TZipWriter::Close(const TProgress& progress) {
    zip_register_progress_callback_with_state(
        archive_, 0.01,
        [](zip_t*, double done, void* report) {
            (*static_cast<const TProgress*>(report))(static_cast<int>(done * 100));
        },
        nullptr, const_cast<TProgress*>(&progress));
    if (zip_close(archive_) == 0) {
        archive_ = nullptr;
        return 0;
    }
    const int code = zip_error_code_zip(zip_get_error(archive_));
    return code ? code : ZIP_ER_WRITE;
}
