#include "core/engine/tile_packer.h"

#include "core/base/parallel_lanes.h"
#include "core/engine/warm_block.h"

#include <snappy.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace kiln {

namespace {

constexpr uint32_t kEntryEmpty = 128;
constexpr uint32_t kEntryFlat = 255;

template <class Tile> constexpr bool kWideValue = std::is_same_v<typename Tile::PixelType, TBpp32>;

// One entry of a packed stream as read: a cell and what it holds.
template <class Tile> struct TPackedEntry {
    uint32_t col = 0;
    uint32_t row = 0;
    uint32_t kind = 0;
    typename Tile::PixelType value{}; // kEntryFlat
    const uint8_t* data = nullptr;    // TilePackRaw and TilePackSnappy
    uint32_t length = 0;
};

// Little-endian reads that never pass the n bytes they are given.
class CPackedReader {
public:
    CPackedReader(const uint8_t* p, int64_t n) : m_p(p), m_n(n) {}
    bool U32(uint32_t* v) {
        const uint8_t* b = Bytes(4);
        if (!b) return false;
        *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    // The next n bytes, null when fewer remain.
    const uint8_t* Bytes(int64_t n) {
        if (n < 0 || n > m_n - m_pos) return nullptr;
        const uint8_t* b = m_p + m_pos;
        m_pos += n;
        return b;
    }
    // Skips the padding up to the next multiple of 4; false when it is cut short.
    bool Align4() { return Bytes((4 - m_pos % 4) % 4) != nullptr; }

private:
    const uint8_t* m_p;
    int64_t m_n;
    int64_t m_pos = 0;
};

template <class Tile> bool ReadEntry(CPackedReader& in, bool checkData, TPackedEntry<Tile>* e) {
    if (!in.U32(&e->col) || !in.U32(&e->row) || !in.U32(&e->kind)) return false;
    switch (e->kind) {
    case kEntryEmpty:
        return true;
    case kEntryFlat: {
        const uint8_t* b = in.Bytes(4); // the value and its padding
        if (!b) return false;
        if constexpr (kWideValue<Tile>)
            std::memcpy(&e->value, b, 4);
        else
            e->value.v = b[0];
        return true;
    }
    case TilePackRaw:
    case TilePackSnappy: {
        if (!in.U32(&e->length) || !(e->data = in.Bytes(e->length)) || !in.Align4()) return false;
        if (e->kind == TilePackRaw) return e->length == Tile::kTileBytes;
        // The block must decode to exactly one tile, so decoding can neither overrun the
        // tile nor leave part of it stale.
        const char* block = reinterpret_cast<const char*>(e->data);
        size_t size = 0;
        if (!snappy::GetUncompressedLength(block, e->length, &size) || size != Tile::kTileBytes) return false;
        return !checkData || snappy::IsValidCompressedBuffer(block, e->length);
    }
    default:
        return false;
    }
}

// Calls f for every entry of the n bytes at p; false when an entry is malformed or f says so.
// With checkData every compressed block is decoded once to prove that it is whole.
template <class Tile, class F> bool ForEachEntry(const uint8_t* p, int64_t n, bool checkData, F&& f) {
    CPackedReader in(p, n);
    uint32_t count = 0;
    if (!in.U32(&count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        TPackedEntry<Tile> e;
        if (!ReadEntry(in, checkData, &e) || !f(e)) return false;
    }
    return true;
}

// What the check pass learnt of a cell of the grid.
enum : uint8_t { CellUnlisted = 0, CellListed = 1, CellNewTile = 2 };

// Returns every tile the check pass created to the flat value it was filled with.
template <class Tile> void DropNewTiles(Tile& image, const std::vector<uint8_t>& cells) {
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col)
            if (cells[size_t(row) * size_t(image.Cols()) + size_t(col)] == CellNewTile)
                image.SetFlat(col, row, image.Flat(col, row));
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

int64_t Padded(int64_t n) {
    return (n + 3) / 4 * 4;
}

// The zeros that pad n bytes ending at p to a multiple of 4.
void PutPadding(uint8_t* p, int64_t n) {
    std::memset(p, 0, size_t(Padded(n) - n));
}

} // namespace

namespace tile_packer_detail {

// The stream as a capture writes it: one C allocation of the most the capture can write, never
// zero-filled (nothing reads past the bytes written; pages never written are never touched),
// trimmed in place when the capture is done. The first write to each fresh page costs a fault,
// which dominates a large capture: a large block starts on a huge-page boundary and asks for
// huge pages, a fault per 2 MiB instead of per 4 KiB where the system grants them. A raw capture,
// which is compressed later, writes into the warm block instead when it is free and large enough,
// and keeps it whole until then.
class CPackedWriter {
public:
    // Reserves bound bytes, from the warm block when warm is set and it can be had; false when
    // memory runs out.
    bool Reserve(int64_t bound, bool warm = false) {
        if (uint8_t* block = warm ? LendWarmBlock(size_t(bound)) : nullptr) {
            m_bytes = {block, &ReturnWarmBlock};
            return true;
        }
        void* p = nullptr;
        if (bound >= kHugePage) {
            if (posix_memalign(&p, size_t(kHugePage), size_t(bound)) != 0) return false;
            madvise(p, size_t(bound / kHugePage * kHugePage), MADV_HUGEPAGE);
        } else {
            p = std::malloc(size_t(bound));
        }
        m_bytes = {static_cast<uint8_t*>(p), &std::free};
        return p != nullptr;
    }
    // Where the next byte goes.
    uint8_t* End() { return m_bytes.get() + m_length; }
    // A little-endian number; the n bytes written at End() and zeros up to a multiple of 4.
    void U32(uint32_t v) {
        PutU32(End(), v);
        m_length += 4;
    }
    void Pad4(int64_t n) {
        PutPadding(End() + n, n);
        m_length += Padded(n);
    }
    // Leaves n bytes to be written later.
    void Skip(int64_t n) { m_length += n; }
    int64_t Length() const { return m_length; }
    // The bytes in an allocation of the given size, or in the warm block they were written to;
    // null when it cannot be made.
    std::unique_ptr<uint8_t, decltype(&std::free)> Release(int64_t capacity) {
        if (m_bytes.get_deleter() == &ReturnWarmBlock) return std::move(m_bytes);
        auto* kept = static_cast<uint8_t*>(std::realloc(m_bytes.get(), size_t(capacity)));
        if (kept) m_bytes.release();
        return {kept, &std::free};
    }

private:
    static constexpr int64_t kHugePage = int64_t{2} << 20;
    std::unique_ptr<uint8_t, decltype(&std::free)> m_bytes{nullptr, &std::free};
    int64_t m_length = 0;
};

// A new copy being written in several goes: the stream so far, the next entry to write and the
// next of the tiles to pack.
struct TPackedWriting {
    CPackedWriter out;
    size_t nextEntry = 0;
    size_t nextTile = 0;
    bool whole = false;
};

void TPackedWritingDelete::operator()(TPackedWriting* writing) const noexcept {
    delete writing;
}

} // namespace tile_packer_detail

using tile_packer_detail::CPackedWriter;
using tile_packer_detail::TPackedWriting;

namespace {

// The flat value's bytes, B, G, R, A as a 32-bit pixel holds them or one byte, padded to 4.
template <class Tile> void WriteValue(CPackedWriter& out, typename Tile::PixelType v) {
    if constexpr (kWideValue<Tile>)
        std::memcpy(out.End(), &v, 4);
    else
        *out.End() = v.v;
    out.Pad4(kWideValue<Tile> ? 4 : 1);
}

// The room a packed tile takes at most, padding included.
template <class Tile> size_t TileRoom(int64_t mode) {
    return size_t(Padded(
        int64_t(mode == TilePackSnappy ? snappy::MaxCompressedLength(Tile::kTileBytes) : Tile::kTileBytes)));
}

// Tiles packed at a time. Each is packed into a room of a scratch block that the thread keeps
// from one capture to the next, so that packing writes to memory already in use; the entries
// are then copied into the stream side by side.
constexpr size_t kWindowTiles = 8 * kParallelBatchSize;
// Below these counts a window's tiles are packed, and its entries copied, on the calling thread:
// ringing each pool worker costs the caller more than a tile's packing (a stroke's undo record
// at pen-up is a handful of tiles), and far more than copying a packed tile.
constexpr size_t kSerialPackBelow = kParallelBatchSize;
constexpr size_t kSerialCopyBelow = 3 * kParallelBatchSize;

// The calling thread's scratch block of at least n bytes; null when memory runs out.
uint8_t* ScratchRooms(size_t n) {
    thread_local std::unique_ptr<uint8_t[]> rooms;
    thread_local size_t size = 0;
    if (n > size) {
        rooms.reset(new (std::nothrow) uint8_t[n]);
        size = rooms ? n : 0;
    }
    return rooms.get();
}

// Compresses n tiles with snappy, tile(k) the pixels of the k-th, each into its room of the
// block (room bytes apart) and its length into lengths[k]; on the pool when it pays.
template <class Tile, class TileData>
void CompressTiles(size_t n, TileData tile, uint8_t* rooms, size_t room, size_t* lengths) {
    RunLanes(
        n,
        [&](size_t k, int) {
            snappy::RawCompress(reinterpret_cast<const char*>(tile(k)), Tile::kTileBytes,
                                reinterpret_cast<char*>(rooms + k * room), &lengths[k]);
        },
        kSerialPackBelow);
}

// The varied tiles a stream of entries packs in mode (its raw entries), and the most bytes the
// stream can take.
template <class Tile, class Entries>
bool PlanStream(const Entries& entries, int64_t mode, std::vector<size_t>& tiles, int64_t& bound) {
    const int64_t room = int64_t(TileRoom<Tile>(mode));
    bound = 4;
    try {
        for (size_t i = 0; i < entries.size(); ++i) {
            bound += 16;
            if (entries[i].kind == TilePackRaw) {
                tiles.push_back(i);
                bound += room;
            } else if (entries[i].kind == TilePackSnappy) {
                bound += Padded(int64_t(entries[i].length));
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Packs up to maxTiles more of the tiles (at least one) into w's stream in mode, a window at a
// time, each window with the entries before it; after the last tile, the entries to the end.
// Raw tiles go straight from their bytes into their entries, compressed ones through the
// scratch rooms. False, with w as its last whole window left it, when memory runs out.
template <class Tile, class Entries>
bool WriteEntries(const Entries& entries, const std::vector<size_t>& tiles, int64_t mode, size_t maxTiles,
                  TPackedWriting& w) {
    const size_t room = TileRoom<Tile>(mode);
    const bool compress = mode == TilePackSnappy;
    const size_t end = tiles.size() - w.nextTile > maxTiles ? w.nextTile + maxTiles : tiles.size();
    const size_t window = std::min(end - w.nextTile, kWindowTiles);
    uint8_t* rooms = window && compress ? ScratchRooms(window * room) : nullptr;
    std::vector<size_t> lengths;
    std::vector<uint8_t*> slots;
    try {
        lengths.resize(window);
        slots.resize(window);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (window && compress && !rooms) return false;
    CPackedWriter& out = w.out;
    do {
        const size_t first = w.nextTile, n = std::min(window, end - first);
        const auto tileOf = [&](size_t k) -> const TPackedEntry<Tile>& { return entries[tiles[first + k]]; };
        std::fill_n(lengths.begin(), n, size_t(Tile::kTileBytes));
        if (compress)
            CompressTiles<Tile>(
                n, [&](size_t k) { return tileOf(k).data; }, rooms, room, lengths.data());
        // The entries up to the window's last tile, or to the end after the last window; each
        // tile's entry is left to its lane.
        const size_t last = first + n < tiles.size() ? tiles[first + n - 1] + 1 : entries.size();
        for (size_t k = 0; w.nextEntry < last; ++w.nextEntry) {
            const TPackedEntry<Tile>& e = entries[w.nextEntry];
            if (e.kind == TilePackRaw) {
                slots[k] = out.End();
                out.Skip(16 + Padded(int64_t(lengths[k++])));
                continue;
            }
            out.U32(e.col);
            out.U32(e.row);
            out.U32(e.kind);
            if (e.kind == kEntryFlat) {
                WriteValue<Tile>(out, e.value);
            } else if (e.kind == TilePackSnappy) {
                out.U32(e.length);
                std::memcpy(out.End(), e.data, e.length);
                out.Pad4(int64_t(e.length));
            }
        }
        RunLanes(
            n,
            [&](size_t k, int) {
                const TPackedEntry<Tile>& e = tileOf(k);
                const size_t length = lengths[k];
                uint8_t* entry = slots[k];
                PutU32(entry, e.col);
                PutU32(entry + 4, e.row);
                PutU32(entry + 8, uint32_t(mode));
                PutU32(entry + 12, uint32_t(length));
                std::memcpy(entry + 16, compress ? rooms + k * room : e.data, length);
                PutPadding(entry + 16 + length, int64_t(length));
            },
            kSerialCopyBelow);
        w.nextTile += n;
    } while (w.nextTile < end);
    return true;
}

} // namespace

template <class Tile> CTilePacker<Tile>::CTilePacker(int64_t mode) : m_mode(mode) {}

template <class Tile> CTilePacker<Tile>::~CTilePacker() = default;

template <class Tile>
template <class Entries>
bool CTilePacker<Tile>::Write(const Entries& entries, int64_t mode) {
    std::vector<size_t> tiles;
    int64_t bound = 0;
    TPackedWriting w;
    if (!PlanStream<Tile>(entries, mode, tiles, bound)) return false;
    // Tiles kept raw are compressed later: until then they may hold the warm block.
    const bool rawTiles = mode == TilePackRaw && !tiles.empty();
    if (!w.out.Reserve(bound, rawTiles)) return false;
    w.out.U32(uint32_t(entries.size()));
    return WriteEntries<Tile>(entries, tiles, mode, SIZE_MAX, w) && KeepWritten(w, rawTiles);
}

template <class Tile> bool CTilePacker<Tile>::KeepWritten(TPackedWriting& w, bool rawTiles) {
    const int64_t length = w.out.Length();
    TBytes stream = w.out.Release(StreamCapacity(length));
    if (!stream) return false;
    Keep(std::move(stream), length);
    m_rawTiles = rawTiles;
    return true;
}

template <class Tile>
template <class ForEachCell>
bool CTilePacker<Tile>::Capture(const Tile& image, int64_t count, ForEachCell forEachCell) {
    Discard();
    if (m_mode != TilePackRaw && m_mode != TilePackSnappy) return false;
    if (count < 0 || count > int64_t{UINT32_MAX}) return false;
    // Each cell as its entry will say, a varied tile as a raw one holding the image's pixels.
    std::vector<TPackedEntry<Tile>> entries;
    try {
        entries.reserve(size_t(count));
        forEachCell([&](int col, int row) {
            TPackedEntry<Tile>& e = entries.emplace_back();
            const auto* tile = image.Tile(col, row);
            e.col = uint32_t(col);
            e.row = uint32_t(row);
            e.value = image.Flat(col, row);
            if (tile && !tile->IsFlat(&e.value)) {
                e.kind = TilePackRaw;
                e.data = tile->pixels;
                e.length = Tile::kTileBytes;
            } else {
                e.kind = tile || !(e.value == typename Tile::PixelType{}) ? kEntryFlat : kEntryEmpty;
            }
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return Write(entries, m_mode);
}

template <class Tile> bool CTilePacker<Tile>::Inflate(const Tile& image, const NRECT* rect) {
    NRECT area = rect ? *rect : NRECT(0, 0, image.Width(), image.Height());
    area.Align(Tile::kSide, Tile::kSide);
    area.Div(Tile::kSide);
    return Capture(image, int64_t{area.width} * area.height, [&](const auto& visit) {
        for (int row = area.y; row < area.y + area.height; ++row)
            for (int col = area.x; col < area.x + area.width; ++col) visit(col, row);
    });
}

template <class Tile> bool CTilePacker<Tile>::Inflate(const Tile& image, const std::vector<NRECT>& rects) {
    std::vector<std::pair<int, int>> cells; // row, column
    try {
        for (NRECT r : rects) {
            if (r.IsNull()) continue;
            r.Align(Tile::kSide, Tile::kSide);
            r.Div(Tile::kSide);
            for (int row = r.y; row < r.y + r.height; ++row)
                for (int col = r.x; col < r.x + r.width; ++col) cells.emplace_back(row, col);
        }
    } catch (const std::bad_alloc&) {
        Discard();
        return false;
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return Capture(image, int64_t(cells.size()), [&](const auto& visit) {
        for (const auto& [row, col] : cells) visit(col, row);
    });
}

template <class Tile>
bool CTilePacker<Tile>::CompressRawTilesApart(TPackedWritingPtr& writing, size_t maxBytes) const {
    if (!m_rawTiles) return false;
    std::vector<TPackedEntry<Tile>> entries;
    std::vector<size_t> tiles;
    int64_t bound = 0;
    try {
        const bool whole = ForEachEntry<Tile>(Data(), m_length, false, [&](const TPackedEntry<Tile>& e) {
            entries.push_back(e);
            return true;
        });
        if (!whole) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!PlanStream<Tile>(entries, TilePackSnappy, tiles, bound)) return false;
    // The entries point into the raw copy, which stays until the new copy is whole; the new
    // copy is written a share at a time, so that its pages, too, are touched a share at a time.
    if (!writing) {
        TPackedWritingPtr w(new (std::nothrow) TPackedWriting);
        if (!w || !w->out.Reserve(bound)) return false;
        w->out.U32(uint32_t(entries.size()));
        writing = std::move(w);
    }
    const size_t share = std::max<size_t>(1, maxBytes / Tile::kTileBytes);
    if (!WriteEntries<Tile>(entries, tiles, TilePackSnappy, share, *writing)) return false;
    writing->whole = writing->nextTile >= tiles.size();
    return true;
}

template <class Tile> bool CTilePacker<Tile>::CompressRawTiles(size_t maxBytes) {
    if (!m_rawTiles) return true;
    return CompressRawTilesApart(m_writing, maxBytes) && KeepWriting(std::move(m_writing));
}

template <class Tile> bool CTilePacker<Tile>::KeepWriting(TPackedWritingPtr writing) {
    if (!writing || !writing->whole) {
        m_writing = std::move(writing);
        return true;
    }
    return KeepWritten(*writing, false);
}

template <class Tile> bool CTilePacker<Tile>::Deflate(Tile& image) const {
    if (!Packed()) return false;
    const uint8_t* data = Data();
    std::vector<uint8_t> cells;
    try {
        cells.assign(size_t(image.Cols()) * size_t(image.Rows()), CellUnlisted);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Check pass: the whole stream is sound, every listed cell lies in the grid (empty cells
    // outside it are passed over) and is listed once, and every tile to be written exists.
    const bool sound = ForEachEntry<Tile>(data, m_length, true, [&](const TPackedEntry<Tile>& e) {
        if (!image.CellInGrid(int(e.col), int(e.row))) return e.kind == kEntryEmpty;
        uint8_t& cell = cells[size_t(e.row) * size_t(image.Cols()) + e.col];
        if (cell != CellUnlisted) return false;
        cell = CellListed;
        if (e.kind != TilePackRaw && e.kind != TilePackSnappy) return true;
        if (image.Tile(int(e.col), int(e.row))) return true;
        if (!image.TileAlloc(int(e.col), int(e.row))) return false;
        cell = CellNewTile;
        return true;
    });
    if (!sound) {
        DropNewTiles(image, cells);
        return false;
    }
    // Write pass: nothing can fail any more.
    ForEachEntry<Tile>(data, m_length, false, [&](const TPackedEntry<Tile>& e) {
        const int col = int(e.col), row = int(e.row);
        if (e.kind == kEntryEmpty)
            image.SetFlat(col, row, image.DefaultValue());
        else if (e.kind == kEntryFlat)
            image.SetFlat(col, row, e.value);
        else if (e.kind == TilePackRaw)
            std::memcpy(image.Tile(col, row)->pixels, e.data, e.length);
        else
            snappy::RawUncompress(reinterpret_cast<const char*>(e.data), e.length,
                                  reinterpret_cast<char*>(image.Tile(col, row)->pixels));
        return true;
    });
    return true;
}

template <class Tile> bool CTilePacker<Tile>::Load(const void* bytes, int64_t n) {
    Discard();
    if (!bytes || n < 4) return false;
    TBytes stream(static_cast<uint8_t*>(std::malloc(size_t(StreamCapacity(n)))), &std::free);
    if (!stream) return false;
    std::memcpy(stream.get(), bytes, size_t(n));
    Keep(std::move(stream), n);
    return true;
}

template <class Tile> void CTilePacker<Tile>::Keep(TBytes stream, int64_t n) {
    m_stream = std::move(stream);
    m_length = n;
    m_writing.reset();
}

template <class Tile> void CTilePacker<Tile>::Discard() {
    m_stream.reset();
    m_length = 0;
    m_rawTiles = false;
    m_writing.reset();
}

bool PackedWritingWhole(const TPackedWritingPtr& writing) {
    return writing && writing->whole;
}

template class CTilePacker<CImageTile1>;
template class CTilePacker<CImageTile8>;
template class CTilePacker<CImageTile32>;

} // namespace kiln
