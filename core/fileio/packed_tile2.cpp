#include "core/fileio/packed_tile2.h"

#include "core/base/parallel.h"
#include "core/base/zlib_codec.h"
#include "core/image/byte_fields.h"
#include "core/image/row_kernels.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <snappy.h>

namespace kiln {
namespace {

constexpr uint32_t kTileSideWord = 128;
constexpr uint32_t kCodecZlib = 0;
constexpr uint32_t kCodecSnappy = 1;
constexpr uint64_t kRecordHeader = 16;
// Tiles handed to the pool at a time: two batches, so the workers stay busy while the buffers
// stay small (a few MiB for 32-bit tiles).
constexpr size_t kGroup = size_t(kParallelBatchSize) * 2;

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

// Runs job(items[i]) for every item on the pool (or serially, as the runner decides).
template <class Job> void RunJobs(void (*job)(void*), std::vector<Job>& jobs) {
    std::vector<void*> items;
    items.reserve(jobs.size());
    for (Job& j : jobs) items.push_back(&j);
    NRun(job, items, nullptr);
}

// --- Writing ------------------------------------------------------------------------------

template <class Image> struct TPackJob {
    const Image* image;
    int col, row;
    bool zlib;
    unsigned char* expand; // the raw tile of a flat cell
    unsigned char* packed;
    size_t packedLength;
    bool ok;
};

template <class Image> void PackTile(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* job = static_cast<TPackJob<Image>*>(GetParallelFuncParam(param, slot, batch, sequence));
    const unsigned char* raw = job->expand;
    if (const auto* tile = job->image->Tile(job->col, job->row))
        raw = tile->pixels;
    else
        FillTileLine(job->expand, int(kRaw<Image>), job->image->Flat(job->col, job->row));
    if (job->zlib) {
        job->ok = ZlibEncode(raw, kRaw<Image>, job->packed, &job->packedLength, kPackedRoom<Image>);
    } else {
        static_assert(32 + kRaw<Image> + kRaw<Image> / 6 <= kPackedRoom<Image>, "snappy's worst case");
        snappy::RawCompress(reinterpret_cast<const char*>(raw), kRaw<Image>,
                            reinterpret_cast<char*>(job->packed), &job->packedLength);
        job->ok = true;
    }
}

template <class Image> bool HasStoredCell(const Image& image, int col, int row) {
    return image.Tile(col, row) || !(image.Flat(col, row) == typename Image::PixelType{});
}

} // namespace

template <class Image> bool GetPackedTile2(const Image& image, CFileSeek* out, bool zlib) {
    std::vector<TPackJob<Image>> cells;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            if (HasStoredCell(image, col, row))
                cells.push_back({&image, col, row, zlib, nullptr, nullptr, 0, false});
    out->WriteDWORD(uint32_t(cells.size()));
    if (cells.empty()) return true;
    out->WriteDWORD(kTileSideWord);

    const size_t group = std::min(cells.size(), kGroup);
    const size_t room = kRaw<Image> + kPackedRoom<Image>;
    const auto buffers = NewBytes(group * room);
    if (!buffers) return false;
    bool compressed = true;
    static constexpr unsigned char kZeros[4] = {};
    for (size_t first = 0; first < cells.size(); first += group) {
        std::vector<TPackJob<Image>> jobs(cells.begin() + first,
                                          cells.begin() + std::min(first + group, cells.size()));
        for (size_t i = 0; i < jobs.size(); ++i) {
            jobs[i].expand = buffers.get() + i * room;
            jobs[i].packed = jobs[i].expand + kRaw<Image>;
        }
        RunJobs(PackTile<Image>, jobs);
        for (const TPackJob<Image>& job : jobs) {
            // A zlib tile that did not fit still gets its record, so the block stays readable.
            compressed = compressed && job.ok;
            const size_t length = job.ok ? job.packedLength : 0;
            out->WriteDWORD(uint32_t(job.col));
            out->WriteDWORD(uint32_t(job.row));
            out->WriteDWORD(job.zlib ? kCodecZlib : kCodecSnappy);
            out->WriteDWORD(uint32_t(length));
            out->Write(job.packed, int64_t(length));
            out->Write(kZeros, int64_t(Padding(length)));
        }
    }
    return compressed;
}

namespace {

// --- Reading ------------------------------------------------------------------------------

struct TUnpackJob {
    uint32_t col, row, codec;
    const unsigned char* data;
    uint64_t length;
    size_t room;
    unsigned char* raw;
    size_t made;
    bool ok;
};

void UnpackTile(void* param) {
    int slot = 0, batch = 0, sequence = 0;
    auto* job = static_cast<TUnpackJob*>(GetParallelFuncParam(param, slot, batch, sequence));
    job->made = 0;
    if (job->codec == kCodecZlib) {
        job->ok = ZlibDecode(job->data, size_t(job->length), job->raw, &job->made, job->room);
    } else if (job->codec == kCodecSnappy) {
        // The stated size is checked first: a tile never grows past its raw size.
        const auto* data = reinterpret_cast<const char*>(job->data);
        size_t size = 0;
        job->ok = snappy::GetUncompressedLength(data, size_t(job->length), &size) && size <= job->room &&
                  snappy::RawUncompress(data, size_t(job->length), reinterpret_cast<char*>(job->raw));
        if (job->ok) job->made = size;
    } else {
        job->ok = true;
    }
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

    const size_t group = std::min<size_t>(count, kGroup);
    const auto buffers = NewBytes(group * kRaw<Image>);
    if (!buffers) return false;
    uint64_t pos = 8;
    for (uint32_t done = 0; done < count;) {
        // The records of the next group, up to the first that is cut short or lies outside.
        std::vector<TUnpackJob> jobs;
        bool broken = false;
        while (jobs.size() < group && done + jobs.size() < count) {
            if (pos + kRecordHeader > size) {
                broken = true;
                break;
            }
            const unsigned char* header = bytes + pos;
            TUnpackJob job{Le32(header),
                           Le32(header + 4),
                           Le32(header + 8),
                           header + kRecordHeader,
                           Le32(header + 12),
                           kRaw<Image>,
                           buffers.get() + jobs.size() * kRaw<Image>,
                           0,
                           false};
            if (job.col >= uint32_t(image.Cols()) || job.row >= uint32_t(image.Rows()) ||
                job.length > size - pos - kRecordHeader) {
                broken = true;
                break;
            }
            jobs.push_back(job);
            pos += kRecordHeader + job.length + Padding(job.length);
        }
        RunJobs(UnpackTile, jobs);
        for (const TUnpackJob& job : jobs) {
            if (!job.ok) return false;
            if (job.codec != kCodecZlib && job.codec != kCodecSnappy) continue;
            auto* tile = image.TileAlloc(int(job.col), int(job.row));
            if (!tile) return false;
            // A shorter payload leaves the rest of the tile at the cell's flat value.
            std::memcpy(tile->pixels, job.raw, job.made);
            image.Optimize(int(job.col), int(job.row));
        }
        if (broken) return false;
        done += uint32_t(jobs.size());
    }
    return true;
}

template bool GetPackedTile2(const CImageTile32&, CFileSeek*, bool);
template bool GetPackedTile2(const CImageTile8&, CFileSeek*, bool);
template bool GetPackedTile2(const CImageTile1&, CFileSeek*, bool);
template bool ExtractPackedTile2(CImageTile32&, const void*, int64_t);
template bool ExtractPackedTile2(CImageTile8&, const void*, int64_t);
template bool ExtractPackedTile2(CImageTile1&, const void*, int64_t);

} // namespace kiln
