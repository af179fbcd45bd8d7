#include "core/engine/tile_packer.h"

#include <snappy.h>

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

template <class Tile> bool WriteValue(CBitStream& out, typename Tile::PixelType v) {
    if constexpr (kWideValue<Tile>)
        return out.WriteBufferByte(&v, 4); // B, G, R, A as the pixel holds them
    else
        return out.WriteBYTE(v.v) && out.WriteAlignDWORD(false);
}

} // namespace

template <class Tile> bool CTilePacker<Tile>::Inflate(const Tile& image, const NRECT* rect) {
    Discard();
    if (m_mode != TilePackRaw && m_mode != TilePackSnappy) return false;
    NRECT cells = rect ? *rect : NRECT(0, 0, image.Width(), image.Height());
    cells.Align(Tile::kSide, Tile::kSide);
    cells.Div(Tile::kSide);
    const int64_t count = int64_t{cells.width} * cells.height;
    if (count < 0 || count > int64_t{UINT32_MAX}) return false;

    constexpr size_t kRaw = Tile::kTileBytes;
    std::unique_ptr<char[]> scratch;
    if (m_mode == TilePackSnappy) {
        scratch.reset(new (std::nothrow) char[snappy::MaxCompressedLength(kRaw)]);
        if (!scratch) return false;
    }
    // Large captures grow in big steps; Keep then copies them into a stream of exact size.
    CBitStream out(0x100000);
    bool ok = out.WriteDWORD(uint32_t(count));
    for (int row = cells.y; ok && row < cells.y + cells.height; ++row) {
        for (int col = cells.x; ok && col < cells.x + cells.width; ++col) {
            const auto* tile = image.Tile(col, row);
            typename Tile::PixelType v = image.Flat(col, row);
            ok = out.WriteDWORD(uint32_t(col)) && out.WriteDWORD(uint32_t(row));
            if (!ok) break;
            if (tile && !tile->IsFlat(&v)) {
                const char* pixels = reinterpret_cast<const char*>(tile->pixels);
                size_t n = kRaw;
                if (m_mode == TilePackSnappy) {
                    snappy::RawCompress(pixels, kRaw, scratch.get(), &n);
                    pixels = scratch.get();
                }
                ok = out.WriteDWORD(uint32_t(m_mode)) && out.WriteDWORD(uint32_t(n)) &&
                     out.WriteBufferByte(pixels, int64_t(n)) && out.WriteAlignDWORD(false);
            } else if (tile || !(v == typename Tile::PixelType{})) {
                ok = out.WriteDWORD(kEntryFlat) && WriteValue<Tile>(out, v);
            } else {
                ok = out.WriteDWORD(kEntryEmpty);
            }
        }
    }
    return ok && Keep(out.Buffer(), out.Length());
}

template <class Tile> bool CTilePacker<Tile>::Deflate(Tile& image) const {
    if (!m_packed) return false;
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
    return n >= 4 && Keep(bytes, n);
}

template <class Tile> bool CTilePacker<Tile>::Keep(const void* bytes, int64_t n) {
    // A step of 1,024 makes the capacity 1,024 x (n div 1,024 + 1): the figure the undo cap counts.
    std::unique_ptr<CBitStream> stream(new (std::nothrow) CBitStream(1024));
    if (!stream || !stream->WriteBufferByte(bytes, n)) return false;
    m_stream = std::move(stream);
    m_length = n;
    m_packed = true;
    return true;
}

template <class Tile> void CTilePacker<Tile>::Discard() {
    m_stream.reset();
    m_length = 0;
    m_packed = false;
}

template class CTilePacker<CImageTile1>;
template class CTilePacker<CImageTile8>;
template class CTilePacker<CImageTile32>;

} // namespace kiln
