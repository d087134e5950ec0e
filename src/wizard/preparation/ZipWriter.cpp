#include "ZipWriter.h"

#include "ZipErrorText.h"

#include <QBuffer>
#include <QFile>
#include <stdexcept>
#include <sys/stat.h>
#include <zip.h>

TZipWriter::TZipWriter(const QString& archivePath) {
    int errorCode = 0;
    archive_ = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive_)
        throw std::runtime_error(QStringLiteral("Archiv %1 nelze vytvořit: %2")
                                     .arg(archivePath, ZipErrorText(errorCode))
                                     .toStdString());
}

TZipWriter::~TZipWriter() {
    if (archive_)
        zip_discard(archive_);
}

int TZipWriter::add(const QString& item, std::unique_ptr<QIODevice> input,
                    const blockdeflate::TItemStat& stat) {
    const qint64 size = input->size();
    zip_source_t* source = blockdeflate::Source(archive_, std::move(input), size, stat, progress_);
    if (!source)
        return zip_error_code_zip(zip_get_error(archive_));
    // The source's data is deflated already: the zip library writes it as it comes.
    if (zip_file_add(archive_, item.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        return zip_error_code_zip(zip_get_error(archive_));
    }
    return 0;
}

int TZipWriter::AddFile(const QString& item, const QString& file) {
    auto input = std::make_unique<QFile>(file);
    struct stat status {};
    if (!input->open(QIODevice::ReadOnly) || fstat(input->handle(), &status) != 0)
        return ZIP_ER_OPEN;
    return add(item, std::move(input), {status.st_mtime, status.st_mode});
}

int TZipWriter::AddData(const QString& item, const QByteArray& data) {
    auto input = std::make_unique<QBuffer>();
    input->setData(data);
    input->open(QIODevice::ReadOnly);
    return add(item, std::move(input), {});
}

int TZipWriter::Close(const TProgress& progress) {
    progress_.Start(progress);
    if (zip_close(archive_) == 0) {
        archive_ = nullptr;
        progress_.Finish();
        return 0;
    }
    const int code = zip_error_code_zip(zip_get_error(archive_));
    return code ? code : ZIP_ER_WRITE;
}
