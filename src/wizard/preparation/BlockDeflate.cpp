#include "BlockDeflate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <future>
#include <thread>
#include <zip.h>
#include <zlib.h>

void TDeflateProgress::Start(const TReport& report) {
    report_ = report;
    done_ = 0;
    reported_ = -1;
    this->report(0);
}

void TDeflateProgress::Advance(qint64 bytes) {
    done_ += bytes;
    if (total_ > 0 && done_ < total_)
        report(static_cast<int>(done_ * 100 / total_));
}

void TDeflateProgress::Finish() {
    report(100);
}

void TDeflateProgress::report(int percent) {
    if (percent == reported_ || !report_)
        return;
    reported_ = percent;
    report_(percent);
}

namespace blockdeflate {
namespace {

// How much of what came before a block its deflate may refer to: the whole window of a deflate stream.
constexpr qsizetype kDictionary = 32 * 1024;
// Deflate's bits for "maximum compression" among an item's general purpose flags.
constexpr zip_uint16_t kMaximumCompression = 0x0002;
constexpr zip_uint16_t kCompressionBits = 0x0006;

struct TBlock {
    QByteArray deflated;
    uLong crc = 0;
    qint64 size = 0;
    bool failed = false;
};

// One block as raw deflate at level 9, primed with the bytes before it. A block that is not the last is
// ended by a sync flush, which leaves its stream open and at a byte boundary, so that the next block's
// stream can follow it; the last one ends the stream.
TBlock deflateBlock(const QByteArray& input, const QByteArray& dictionary, bool last) {
    TBlock block;
    block.size = input.size();
    block.crc = crc32(0, reinterpret_cast<const Bytef*>(input.constData()), static_cast<uInt>(input.size()));
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        block.failed = true;
        return block;
    }
    if (!dictionary.isEmpty())
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.constData()),
                             static_cast<uInt>(dictionary.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = static_cast<uInt>(input.size());
    // The bound holds the stream's end; the sync flush's empty block comes on top of it.
    block.deflated.resize(static_cast<qsizetype>(deflateBound(&stream, stream.avail_in)) + 16);
    qsizetype written = 0;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(block.deflated.data() + written);
        stream.avail_out = static_cast<uInt>(block.deflated.size() - written);
        const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        written = block.deflated.size() - stream.avail_out;
        if (status == Z_STREAM_ERROR) {
            block.failed = true;
            break;
        }
        // A flush is complete once deflate leaves room in its output.
        if (last ? status == Z_STREAM_END : stream.avail_out > 0)
            break;
        block.deflated.resize(block.deflated.size() * 2);
    }
    deflateEnd(&stream);
    block.deflated.resize(written);
    return block;
}

class TBlockSource {
public:
    TBlockSource(std::unique_ptr<QIODevice> input, qint64 size, const TItemStat& stat,
                 TDeflateProgress& progress)
        : input_(std::move(input)), size_(size), stat_(stat), progress_(progress),
          ahead_(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 16)) {
        zip_error_init(&error_);
    }
    ~TBlockSource() { zip_error_fini(&error_); }

    static zip_int64_t Command(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<TBlockSource*>(self)->command(data, length, command);
    }

private:
    zip_int64_t command(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            return open();
        case ZIP_SOURCE_READ:
            return read(static_cast<char*>(data), length);
        case ZIP_SOURCE_CLOSE:
            blocks_.clear();
            return 0;
        case ZIP_SOURCE_STAT:
            return this->stat(data, length);
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES:
            return attributes(data, length);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE:
            delete this;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_GET_FILE_ATTRIBUTES,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    zip_int64_t open() {
        blocks_.clear();
        if (!input_->seek(0))
            return fail(ZIP_ER_SEEK);
        read_ = 0;
        lastRead_ = false;
        previous_.clear();
        out_.clear();
        outDone_ = 0;
        crc_ = crc32(0, nullptr, 0);
        ended_ = false;
        // The workers start on the first blocks while the zip library writes the item's header.
        while (static_cast<int>(blocks_.size()) < ahead_ && !lastRead_)
            if (!readBlock())
                return -1;
        return 0;
    }

    // The next block of the input goes to a worker, with the end of the block before it.
    bool readBlock() {
        QByteArray input(static_cast<qsizetype>(std::min(BlockSize, size_ - read_)), Qt::Uninitialized);
        if (input_->read(input.data(), input.size()) != input.size()) {
            fail(ZIP_ER_READ, EIO);
            return false;
        }
        read_ += input.size();
        // An empty item is one last block with nothing in it.
        lastRead_ = read_ == size_;
        const QByteArray dictionary = previous_.right(kDictionary);
        blocks_.push_back(std::async(std::launch::async, deflateBlock, input, dictionary, lastRead_));
        previous_ = input;
        return true;
    }

    zip_int64_t read(char* data, zip_uint64_t length) {
        zip_uint64_t given = 0;
        while (given < length) {
            if (outDone_ == out_.size()) {
                if (blocks_.empty())
                    break;
                TBlock block = blocks_.front().get();
                blocks_.pop_front();
                if (block.failed)
                    return fail(ZIP_ER_MEMORY);
                crc_ = crc32_combine(crc_, block.crc, block.size);
                out_ = std::move(block.deflated);
                outDone_ = 0;
                ended_ = blocks_.empty() && lastRead_;
                progress_.Advance(block.size);
                if (!lastRead_ && !readBlock())
                    return -1;
                continue;
            }
            const qsizetype part = std::min<qsizetype>(out_.size() - outDone_, length - given);
            std::memcpy(data + given, out_.constData() + outDone_, part);
            outDone_ += part;
            given += part;
        }
        return static_cast<zip_int64_t>(given);
    }

    zip_int64_t stat(void* data, zip_uint64_t length) {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = static_cast<zip_uint64_t>(size_);
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        // The checksum is known once the zip library has read the whole stream, and it asks again then.
        if (ended_) {
            st->valid |= ZIP_STAT_CRC;
            st->crc = static_cast<zip_uint32_t>(crc_);
        }
        if (stat_.modified) {
            st->valid |= ZIP_STAT_MTIME;
            st->mtime = *stat_.modified;
        }
        return sizeof(*st);
    }

    zip_int64_t attributes(void* data, zip_uint64_t length) {
        if (length < sizeof(zip_file_attributes_t))
            return fail(ZIP_ER_INVAL);
        auto* attributes = static_cast<zip_file_attributes_t*>(data);
        attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->general_purpose_bit_flags = kMaximumCompression;
        attributes->general_purpose_bit_mask = kCompressionBits;
        if (stat_.mode) {
            attributes->valid |=
                ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
            attributes->host_system = ZIP_OPSYS_UNIX;
            attributes->external_file_attributes = static_cast<zip_uint32_t>(*stat_.mode) << 16;
        }
        return 0;
    }

    zip_int64_t fail(int code, int systemError = 0) {
        zip_error_set(&error_, code, systemError);
        return -1;
    }

    const std::unique_ptr<QIODevice> input_;
    const qint64 size_;
    const TItemStat stat_;
    TDeflateProgress& progress_;
    // Blocks deflated ahead of the one handed out, enough to keep every core busy.
    const int ahead_;
    std::deque<std::future<TBlock>> blocks_;
    qint64 read_ = 0;
    bool lastRead_ = false;
    QByteArray previous_;
    QByteArray out_;
    qsizetype outDone_ = 0;
    uLong crc_ = 0;
    bool ended_ = false;
    zip_error_t error_;
};

} // namespace

zip_source* Source(zip* archive, std::unique_ptr<QIODevice> input, qint64 size, const TItemStat& stat,
                   TDeflateProgress& progress) {
    progress.Expect(size);
    auto* source = new TBlockSource(std::move(input), size, stat, progress);
    zip_source_t* made = zip_source_function(archive, &TBlockSource::Command, source);
    if (!made)
        delete source;
    return made;
}

} // namespace blockdeflate
