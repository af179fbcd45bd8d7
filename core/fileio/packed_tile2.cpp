#include "core/fileio/packed_tile2.h"

#include "core/base/byte_fields.h"
#include "core/base/parallel.h"
#include "core/base/parallel_lanes.h"
#include "core/base/worker_pool.h"
#include "core/base/zlib_codec.h"
#include "core/image/row_kernels.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include <snappy.h>

namespace kiln {
namespace {

constexpr uint32_t kTileSideWord = 128;
constexpr uint32_t kCodecZlib = 0;
constexpr uint32_t kCodecSnappy = 1;
constexpr uint64_t kRecordHeader = 16;
// Tiles compressed in one run of the pool: while the writer writes one window, the pool
// compresses the next, so the buffers stay a few MiB for 32-bit tiles.
constexpr size_t kWindow = size_t(kParallelBatchSize) * 8;

template <class Image> constexpr size_t kRaw = Image::kTileBytes;
// Room of a compressed tile: zlib's and snappy's worst case both fit in twice the raw size.
template <class Image> constexpr size_t kPackedRoom = 2 * kRaw<Image>;
static_assert(kRaw<CImageTile1> == 2048 && kRaw<CImageTile8> == 16384 && kRaw<CImageTile32> == 65536);

uint64_t Padding(uint64_t length) {
    return (4 - length % 4) % 4;
}

std::unique_ptr<unsigned char[]> NewBytes(size_t n) {
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[n]);
}

// --- Writing ------------------------------------------------------------------------------

struct TPackJob {
    int col, row;
    unsigned char* packed;
    size_t packedLength;
    bool ok;
};

// Compresses one raw tile into the job's room.
template <class Image> void PackRaw(const unsigned char* raw, bool zlib, TPackJob& job) {
    if (zlib) {
        job.ok = ZlibEncode(raw, kRaw<Image>, job.packed, &job.packedLength, kPackedRoom<Image>);
    } else {
        static_assert(32 + kRaw<Image> + kRaw<Image> / 6 <= kPackedRoom<Image>, "snappy's worst case");
        snappy::RawCompress(reinterpret_cast<const char*>(raw), kRaw<Image>,
                            reinterpret_cast<char*>(job.packed), &job.packedLength);
        job.ok = true;
    }
}

// expand: a raw tile's room of the worker's own, for the bytes of a flat cell.
template <class Image> void PackTile(const Image& image, bool zlib, TPackJob& job, unsigned char* expand) {
    const unsigned char* raw = expand;
    if (const auto* tile = image.Tile(job.col, job.row))
        raw = tile->pixels;
    else
        FillTileLine(expand, int(kRaw<Image>), image.Flat(job.col, job.row));
    PackRaw<Image>(raw, zlib, job);
}

template <class Image> bool HasStoredCell(const Image& image, int col, int row) {
    return image.Tile(col, row) || !(image.Flat(col, row) == typename Image::PixelType{});
}

// Compresses windows of tiles on the pool ahead of the thread that writes them: window w may
// be compressed once window w - 2 is written, as the two share buffers. Without a thread of
// its own (or inside a pool job, whose pool it could not use) each window is compressed right
// before it is written.
class CPackPipeline {
public:
    CPackPipeline(size_t windows, std::function<void(size_t)> compress)
        : m_windows(windows), m_compress(std::move(compress)) {
        if (windows < 2 || CWorkerPool::CurrentSlot() >= 0) return;
        try {
            m_helper = std::thread([this] { Produce(); });
        } catch (const std::system_error&) {
        }
    }
    ~CPackPipeline() {
        if (!m_helper.joinable()) return;
        Written(m_windows); // a writer that stopped early lets the helper run out
        m_helper.join();
    }
    // Blocks until window w is compressed (compressing it here without a helper).
    void Await(size_t w) {
        if (!m_helper.joinable()) return m_compress(w);
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_compressed > w; });
    }
    void Written(size_t windows) {
        {
            std::lock_guard lock(m_mutex);
            m_written = std::max(m_written, windows);
        }
        m_changed.notify_all();
    }

private:
    void Produce() {
        for (size_t w = 0; w < m_windows; ++w) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return w < m_written + 2; });
                if (m_written >= m_windows) return;
            }
            m_compress(w);
            {
                std::lock_guard lock(m_mutex);
                m_compressed = w + 1;
            }
            m_changed.notify_all();
        }
    }

    const size_t m_windows;
    const std::function<void(size_t)> m_compress;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_compressed = 0;
    size_t m_written = 0;
    std::thread m_helper;
};

} // namespace

namespace {

// The cells a block stores, in file order.
template <class Image> std::vector<TPackJob> StoredCells(const Image& image) {
    std::vector<TPackJob> jobs;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            if (HasStoredCell(image, col, row)) jobs.push_back({col, row, nullptr, 0, false});
    return jobs;
}

// The block's first words: the count and, when it is not 0, the tile side.
void WriteBlockStart(CFileSeek* out, size_t count) {
    out->WriteDWORD(uint32_t(count));
    if (count) out->WriteDWORD(kTileSideWord);
}

// Compresses jobs[first, first + count) on the pool, each worker expanding flat cells into its
// own raw tile's room of expand.
template <class Image>
void CompressJobs(const Image& image, bool zlib, std::vector<TPackJob>& jobs, size_t first, size_t count,
                  unsigned char* expand) {
    RunLanes(count, [&](size_t i, int slot) {
        PackTile(image, zlib, jobs[first + i], expand + size_t(slot) * kRaw<Image>);
    });
}

// Writes the records of jobs[first, last); false when one of them did not compress.
bool WriteRecords(CFileSeek* out, const std::vector<TPackJob>& jobs, size_t first, size_t last, bool zlib) {
    static constexpr unsigned char kZeros[4] = {};
    bool compressed = true;
    for (size_t i = first; i < last; ++i) {
        const TPackJob& job = jobs[i];
        // A zlib tile that did not fit still gets its record, so the block stays readable.
        compressed = compressed && job.ok;
        const size_t length = job.ok ? job.packedLength : 0;
        out->WriteDWORD(uint32_t(job.col));
        out->WriteDWORD(uint32_t(job.row));
        out->WriteDWORD(zlib ? kCodecZlib : kCodecSnappy);
        out->WriteDWORD(uint32_t(length));
        out->Write(job.packed, int64_t(length));
        out->Write(kZeros, int64_t(Padding(length)));
    }
    return compressed;
}

} // namespace

template <class Image> bool GetPackedTile2(const Image& image, CFileSeek* out, bool zlib) {
    std::vector<TPackJob> jobs = StoredCells(image);
    WriteBlockStart(out, jobs.size());
    if (jobs.empty()) return true;

    const size_t window = std::min(jobs.size(), kWindow), windows = (jobs.size() + window - 1) / window;
    const auto packed = NewBytes(std::min<size_t>(windows, 2) * window * kPackedRoom<Image>);
    const auto expand = NewBytes(size_t(kParallelBatchSize) * kRaw<Image>);
    if (!packed || !expand) return false;
    for (size_t i = 0; i < jobs.size(); ++i)
        jobs[i].packed = packed.get() + ((i / window) % 2 * window + i % window) * kPackedRoom<Image>;
    const auto compress = [&](size_t w) {
        const size_t first = w * window;
        CompressJobs(image, zlib, jobs, first, std::min(window, jobs.size() - first), expand.get());
    };
    CPackPipeline pipeline(windows, compress);
    bool compressed = true;
    for (size_t w = 0; w < windows; ++w) {
        pipeline.Await(w);
        compressed &= WriteRecords(out, jobs, w * window, std::min(jobs.size(), (w + 1) * window), zlib);
        pipeline.Written(w + 1);
    }
    return compressed;
}

// Tiles copied and compressed at a time by a block written in parts: a few milliseconds of
// copying for the caller, and buffers of a few tens of MiB for 32-bit tiles.
constexpr size_t kPartTiles = kWindow * 2;

template <class Image> struct CPackedTile2Parts<Image>::TState {
    ~TState() {
        if (helper.joinable()) helper.join();
    }
    // Compresses the copies of jobs[first, first + count) on the pool, a pool's batch at a time
    // so that the caller's own work on the pool gets its turn between them, and writes their
    // records to out, which the caller leaves alone until ready.
    void CompressAndWrite(CFileSeek* out, size_t first, size_t count) {
        for (size_t done = 0; done < count; done += kParallelBatchSize) {
            const size_t n = std::min<size_t>(kParallelBatchSize, count - done);
            RunLanes(n, [&](size_t i, int) {
                PackRaw<Image>(raw.get() + (done + i) * kRaw<Image>, zlib, jobs[first + done + i]);
            });
        }
        compressed &= WriteRecords(out, jobs, first, first + count, zlib);
        written = first + count;
        ready = true;
    }

    const Image* image = nullptr;
    bool zlib = true;
    std::vector<TPackJob> jobs;
    size_t taken = 0;             // jobs copied for compression
    size_t written = 0;           // jobs whose records are written, as the helper counts them
    size_t landed = 0;            // the same as the caller last took it, after joining the helper
    bool compressed = true;       // as the helper keeps it
    bool landedCompressed = true; // as the caller last took it
    std::unique_ptr<unsigned char[]> raw, packed;
    std::thread helper;
    std::atomic<bool> ready{true};
};

template <class Image> CPackedTile2Parts<Image>::CPackedTile2Parts() = default;
template <class Image> CPackedTile2Parts<Image>::~CPackedTile2Parts() = default;

template <class Image> bool CPackedTile2Parts<Image>::Begin(const Image& image, CFileSeek* out, bool zlib) {
    m_state.reset(new (std::nothrow) TState);
    if (!m_state) return false;
    TState& s = *m_state;
    s.image = &image;
    s.zlib = zlib;
    s.jobs = StoredCells(image);
    const size_t part = std::min(s.jobs.size(), kPartTiles);
    s.raw = NewBytes(part * kRaw<Image>);
    s.packed = NewBytes(part * kPackedRoom<Image>);
    if (!s.raw || !s.packed) {
        m_state.reset();
        return false;
    }
    for (size_t i = 0; i < s.jobs.size(); ++i)
        s.jobs[i].packed = s.packed.get() + i % kPartTiles * kPackedRoom<Image>;
    WriteBlockStart(out, s.jobs.size());
    return true;
}

template <class Image> void CPackedTile2Parts<Image>::WritePart(CFileSeek* out) {
    if (Done() || Busy()) return;
    TState& s = *m_state;
    if (s.helper.joinable()) s.helper.join();
    s.landed = s.written;
    s.landedCompressed = s.compressed;
    if (s.landed == s.jobs.size()) return;
    // The next part's cells as they read now: the image may change once this call returns.
    const size_t first = s.taken, count = std::min(kPartTiles, s.jobs.size() - first);
    for (size_t i = 0; i < count; ++i) {
        const TPackJob& job = s.jobs[first + i];
        unsigned char* raw = s.raw.get() + i * kRaw<Image>;
        if (const auto* tile = s.image->Tile(job.col, job.row))
            std::memcpy(raw, tile->pixels, kRaw<Image>);
        else
            FillTileLine(raw, int(kRaw<Image>), s.image->Flat(job.col, job.row));
    }
    s.taken += count;
    s.ready = false;
    try {
        s.helper = std::thread([&s, out, first, count] { s.CompressAndWrite(out, first, count); });
    } catch (const std::system_error&) {
        s.CompressAndWrite(out, first, count);
    }
}

template <class Image> bool CPackedTile2Parts<Image>::Busy() const {
    return m_state && !m_state->ready;
}

template <class Image> bool CPackedTile2Parts<Image>::Done() const {
    return !m_state || m_state->landed == m_state->jobs.size();
}

template <class Image> bool CPackedTile2Parts<Image>::Compressed() const {
    return m_state && m_state->landedCompressed;
}

namespace {

// --- Reading ------------------------------------------------------------------------------

// One record, decoded by a worker into a tile of its own that the image adopts afterwards.
template <class Image> struct TUnpackJob {
    using Tile = typename Image::TileType;
    using Pixel = typename Image::PixelType;
    uint32_t col, row, codec;
    const unsigned char* data;
    uint64_t length;
    Tile* tile = nullptr;
    Pixel flat{};
    bool isFlat = false;
    bool ok = false;
};

bool KnownCodec(uint32_t codec) {
    return codec == kCodecZlib || codec == kCodecSnappy;
}

// Decodes the payload into raw (kRaw bytes of room); the number of bytes made, or -1.
int64_t DecodePayload(uint32_t codec, const unsigned char* data, uint64_t length, unsigned char* raw,
                      size_t room) {
    if (codec == kCodecZlib) {
        size_t made = 0;
        return ZlibDecode(data, size_t(length), raw, &made, room) ? int64_t(made) : -1;
    }
    // The stated size is checked first: a tile never grows past its raw size.
    const auto* packed = reinterpret_cast<const char*>(data);
    size_t size = 0;
    const bool ok = snappy::GetUncompressedLength(packed, size_t(length), &size) && size <= room &&
                    snappy::RawUncompress(packed, size_t(length), reinterpret_cast<char*>(raw));
    return ok ? int64_t(size) : -1;
}

// A worker's part of a record: a new tile holding what the cell will read as, and whether it is
// uniform. A payload shorter than a raw tile leaves the rest as the cell reads now. Reads the
// image only; no other job of the same run has this cell.
template <class Image> void UnpackTile(const Image& image, TUnpackJob<Image>& job) {
    if (!KnownCodec(job.codec)) {
        job.ok = true;
        return;
    }
    job.tile = Image::NewTile();
    if (!job.tile) return;
    unsigned char* raw = job.tile->pixels;
    const int64_t made = DecodePayload(job.codec, job.data, job.length, raw, kRaw<Image>);
    if (made < 0) {
        delete job.tile;
        job.tile = nullptr;
        return;
    }
    if (size_t(made) < kRaw<Image>) {
        if (const auto* before = image.Tile(int(job.col), int(job.row))) {
            std::memcpy(raw + made, before->pixels + made, kRaw<Image> - size_t(made));
        } else {
            // The flat value's bytes at the same offsets: the pattern repeats per pixel.
            const auto whole = NewBytes(kRaw<Image>);
            if (!whole) {
                delete job.tile;
                job.tile = nullptr;
                return;
            }
            FillTileLine(whole.get(), int(kRaw<Image>), image.Flat(int(job.col), int(job.row)));
            std::memcpy(raw + made, whole.get() + made, kRaw<Image> - size_t(made));
        }
    }
    job.isFlat = job.tile->IsFlat(&job.flat);
    job.ok = true;
}

// Decodes jobs[first, last) on the pool and puts them into the image in record order; on the
// first failing record the rest are dropped and false is answered.
template <class Image>
bool UnpackRun(Image& image, std::vector<TUnpackJob<Image>>& jobs, size_t first, size_t last) {
    RunLanes(last - first, [&](size_t i, int) { UnpackTile(image, jobs[first + i]); });
    bool ok = true;
    for (size_t i = first; i < last; ++i) {
        TUnpackJob<Image>& job = jobs[i];
        ok = ok && job.ok;
        if (!ok || !job.tile) {
            delete job.tile;
            continue;
        }
        if (job.isFlat) {
            image.SetFlat(int(job.col), int(job.row), job.flat);
            delete job.tile;
        } else {
            image.AdoptTile(int(job.col), int(job.row), job.tile);
        }
    }
    return ok;
}

// Where the next run must end so that no cell comes twice in it: a later record of a cell
// builds on what the earlier one left.
template <class Image>
size_t RunEnd(const Image& image, const std::vector<TUnpackJob<Image>>& jobs, size_t first) {
    std::unordered_set<uint64_t> cells;
    size_t last = first;
    for (; last < jobs.size(); ++last) {
        const uint64_t cell = uint64_t(jobs[last].row) * uint64_t(image.Cols()) + jobs[last].col;
        if (!cells.insert(cell).second) break;
    }
    return last;
}

template <class Image> bool InCellOrder(const std::vector<TUnpackJob<Image>>& jobs) {
    for (size_t i = 1; i < jobs.size(); ++i) {
        const auto& a = jobs[i - 1];
        const auto& b = jobs[i];
        if (b.row < a.row || (b.row == a.row && b.col <= a.col)) return false;
    }
    return true;
}

} // namespace

template <class Image> bool ExtractPackedTile2(Image& image, const void* block, int64_t length) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    if (length == 0) return true;
    if (length < 4 || !bytes) return false;
    const uint64_t size = uint64_t(length);
    const uint32_t count = Le32(bytes);
    if (count == 0) return true;
    if (size < 8 || Le32(bytes + 4) != kTileSideWord) return false;

    // The records in stretches of at most one per cell of the grid (a block our writer made is
    // one stretch), so a block of many small records costs no more memory than the layer's
    // tiles; each stretch ends early at the first record that is cut short or lies outside.
    const uint64_t stretch = std::max<uint64_t>(1, uint64_t(image.Cols()) * uint64_t(image.Rows()));
    std::vector<TUnpackJob<Image>> jobs;
    uint64_t pos = 8, done = 0;
    bool broken = false;
    try {
        jobs.reserve(std::min({uint64_t(count), (size - 8) / kRecordHeader, stretch}));
        while (done < count && !broken) {
            jobs.clear();
            while (done + jobs.size() < count && jobs.size() < stretch) {
                if (pos + kRecordHeader > size) {
                    broken = true;
                    break;
                }
                const unsigned char* header = bytes + pos;
                TUnpackJob<Image> job;
                job.col = Le32(header);
                job.row = Le32(header + 4);
                job.codec = Le32(header + 8);
                job.data = header + kRecordHeader;
                job.length = Le32(header + 12);
                if (job.col >= uint32_t(image.Cols()) || job.row >= uint32_t(image.Rows()) ||
                    job.length > size - pos - kRecordHeader) {
                    broken = true;
                    break;
                }
                jobs.push_back(job);
                pos += kRecordHeader + job.length + Padding(job.length);
            }
            done += jobs.size();
            // Cells in writing order: one run. Other orders are split where a cell comes again.
            if (InCellOrder(jobs)) {
                if (!UnpackRun(image, jobs, 0, jobs.size())) return false;
            } else {
                for (size_t first = 0; first < jobs.size();) {
                    const size_t last = RunEnd(image, jobs, first);
                    if (!UnpackRun(image, jobs, first, last)) return false;
                    first = last;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return false; // the tiles of the runs before stay, as after any failing record
    }
    return !broken;
}

template class CPackedTile2Parts<CImageTile32>;
template class CPackedTile2Parts<CImageTile8>;
template class CPackedTile2Parts<CImageTile1>;
template bool GetPackedTile2(const CImageTile32&, CFileSeek*, bool);
template bool GetPackedTile2(const CImageTile8&, CFileSeek*, bool);
template bool GetPackedTile2(const CImageTile1&, CFileSeek*, bool);
template bool ExtractPackedTile2(CImageTile32&, const void*, int64_t);
template bool ExtractPackedTile2(CImageTile8&, const void*, int64_t);
template bool ExtractPackedTile2(CImageTile1&, const void*, int64_t);

} // namespace kiln
