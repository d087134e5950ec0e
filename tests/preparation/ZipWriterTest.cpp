#include "ZipWriter.h"
#include "ZipReader.h"

#include "TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

namespace {

constexpr qint64 kBlock = blockdeflate::BlockSize;

// Random bytes that repeat every 20 KiB with a byte changed here and there: most of the item deflates
// to references, and the ones at the start of a block reach back into the block before it.
QByteArray repeating(qint64 size) {
    QRandomGenerator random(7);
    QByteArray period(20 * 1024, Qt::Uninitialized);
    for (char& byte : period)
        byte = static_cast<char>(random.generate());
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        period[random.bounded(static_cast<int>(period.size()))] = static_cast<char>(random.generate());
        bytes += period.left(size - bytes.size());
    }
    return bytes;
}

// What one serial raw deflate at level 9 makes of the bytes, with the settings the zip library uses.
qint64 serialDeflatedSize(const QByteArray& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, bytes.size())), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    deflateEnd(&stream);
    return static_cast<qint64>(stream.total_out);
}

QByteArray readBack(const QString& archive, const QString& item) {
    QByteArray bytes;
    TZipReader reader(archive);
    const bool found = reader.extract(
        item,
        [&](const char* data, qint64 size) {
            bytes.append(data, size);
            return true;
        },
        [](int) {}, [&](int code) { ADD_FAILURE() << "our reader failed with code " << code; });
    EXPECT_TRUE(found) << item.toStdString();
    return bytes;
}

// Info-ZIP's unzip: -t inflates every item and compares its CRC, -p writes an item to standard output.
QByteArray unzip(const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(QStringLiteral("unzip"), arguments);
    EXPECT_TRUE(process.waitForFinished(60'000));
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

// The zip library's own archive of the same items, deflated by it at level 9 on one core.
void writeWithTheLibrarysDeflate(const QString& archive, const QStringList& files, const QByteArray& data) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const QString& file : files) {
        const zip_int64_t index =
            zip_file_add(zip, QFileInfo(file).fileName().toUtf8().constData(),
                         zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1), 0);
        zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 9);
    }
    const zip_int64_t index =
        zip_file_add(zip, "Identifikace.txt", zip_source_buffer(zip, data.constData(), data.size(), 0), 0);
    zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 9);
    ASSERT_EQ(zip_close(zip), 0);
}

// What zipinfo says of each item, its time left out: rights, version, system, size, kind, method, name.
std::string itemHeaders(const QString& archive) {
    QStringList headers;
    const QStringList lines = QString::fromUtf8(unzip({"-Z", "-s", archive})).split('\n');
    for (const QString& line : lines) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() == 9 && line.startsWith('-'))
            headers << (fields.mid(0, 6) + fields.mid(8)).join(' ');
    }
    return headers.join('\n').toStdString();
}

zip_stat_t statOf(const QString& archive, const QString& item) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_stat_t st;
    zip_stat_init(&st);
    EXPECT_NE(zip, nullptr) << "error " << error;
    if (zip) {
        EXPECT_EQ(zip_stat(zip, item.toUtf8().constData(), 0, &st), 0);
        zip_close(zip);
    }
    return st;
}

// Every item comes back whole through our reader and through unzip, deflated as one stream no larger
// than a serial deflate's, whatever its size against the block (the dictionary carried from block to
// block is what keeps the size), under the same headers as the zip library's own deflate writes.
TEST(ZipWriter, AnItemDeflatedInBlocksIsAnOrdinaryDeflatedItemForEveryReader) {
    TestDir dir;
    const struct {
        const char* item;
        qint64 size;
    } cases[] = {
        {"prazdna.bin", 0},
        {"mala.bin", 1000},
        {"jeden-blok.bin", kBlock},
        {"dva-bloky.bin", 2 * kBlock},
        {"vice-bloku.bin", 5 * kBlock / 2 + 17},
    };
    const QString archive = dir.file("archiv.zip");
    QList<int> percents;
    const QByteArray identification = "Počítač 2\r\n";
    QStringList files;
    {
        TZipWriter writer(archive);
        for (const auto& c : cases) {
            files << dir.file(c.item);
            QFile out(files.last());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(repeating(c.size));
            out.close();
            ASSERT_EQ(writer.AddFile(c.item, files.last()), 0) << c.item;
        }
        ASSERT_EQ(writer.AddData("Identifikace.txt", identification), 0);
        ASSERT_EQ(writer.Close([&](int percent) { percents << percent; }), 0);
    }
    writeWithTheLibrarysDeflate(dir.file("knihovna.zip"), files, identification);
    const std::string headers = itemHeaders(archive);
    EXPECT_EQ(std::count(headers.begin(), headers.end(), 'X'), 6) << headers; // method defX: maximum
    EXPECT_EQ(headers, itemHeaders(dir.file("knihovna.zip")));

    int tested = -1;
    const QByteArray report = unzip({"-t", archive}, &tested);
    EXPECT_EQ(tested, 0) << report.toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QByteArray bytes = repeating(c.size);
        EXPECT_EQ(readBack(archive, c.item), bytes);
        EXPECT_EQ(unzip({"-p", archive, c.item}), bytes);
        const zip_stat_t st = statOf(archive, c.item);
        EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
        EXPECT_EQ(st.crc, crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
        const qint64 blocks = c.size / kBlock + 1;
        EXPECT_LE(static_cast<qint64>(st.comp_size), serialDeflatedSize(bytes) + 16 * blocks);
    }
    EXPECT_EQ(readBack(archive, "Identifikace.txt"), identification);

    ASSERT_GE(percents.size(), 3);
    EXPECT_EQ(percents.first(), 0);
    EXPECT_EQ(percents.last(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
}

// A file that loses bytes between being added and being written fails the archive with the zip library's
// read error, and no archive is left under its name.
TEST(ZipWriter, AnItemCutShortWhileWrittenFailsTheArchive) {
    TestDir dir;
    const QString file = dir.file("zaloha.fbk");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(repeating(3 * kBlock));
    out.close();
    const QString archive = dir.file("archiv.zip");
    TZipWriter writer(archive);
    ASSERT_EQ(writer.AddFile("Kalmor.cb0", file), 0);
    ASSERT_TRUE(QFile::resize(file, kBlock + 5));
    EXPECT_EQ(writer.Close([](int) {}), ZIP_ER_READ);
    EXPECT_FALSE(QFile::exists(archive));

    TZipWriter another(dir.file("jiny.zip"));
    EXPECT_EQ(another.AddFile("Kalmor.cb0", dir.file("chybi.fbk")), ZIP_ER_OPEN);
}

} // namespace
