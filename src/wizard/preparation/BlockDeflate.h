#pragma once

#include <QIODevice>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

struct zip;
struct zip_source;

// The bytes of an archive's items deflated so far against all of them, reported in whole percentages as
// they grow: 0 when the writing starts, 100 when every item is written.
class TDeflateProgress {
public:
    using TReport = std::function<void(int percent)>;

    void Expect(qint64 bytes) { total_ += bytes; }
    void Start(const TReport& report);
    void Advance(qint64 bytes);
    void Finish();

private:
    void report(int percent);

    TReport report_;
    qint64 total_ = 0;
    qint64 done_ = 0;
    int reported_ = -1;
};

// An item given to the zip library already deflated at maximum compression, so that its deflate uses every
// core of the machine: the item is cut into blocks of BlockSize bytes, each deflated raw at level 9 on a
// worker thread with the last 32 KiB before it as its dictionary, ended by a sync flush (the last block by
// the stream's end), and the blocks are joined in order into one deflate stream with one CRC-32. Any unzip
// reads it as an ordinary deflated item.
namespace blockdeflate {

constexpr qint64 BlockSize = qint64(1) << 20;

// What the archive records about the item besides its bytes.
struct TItemStat {
    std::optional<time_t> modified; // the time of writing when absent
    std::optional<mode_t> mode;     // the zip library's default for data when absent
};

// A source reading `size` bytes from `input` (open for reading); null when the zip library cannot make it.
// The source owns `input` and reports its bytes to `progress` as they are handed to the archive.
zip_source* Source(zip* archive, std::unique_ptr<QIODevice> input, qint64 size, const TItemStat& stat,
                   TDeflateProgress& progress);

} // namespace blockdeflate
