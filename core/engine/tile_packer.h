#pragma once
// A compact copy of a rectangle (or some cells) of a tiled image, so that its pixels can be put
// back later: the pixel store of the undo history and of packed layer and page snapshots.
// Inflate captures, Deflate restores. The copy is a stream of one entry per 128 x 128 cell
// captured: an empty cell costs 12 bytes, a uniform one 16, and a varied tile its pixel bytes,
// raw or compressed with snappy.
//
// Stream layout (unsigned 32-bit little-endian numbers, entries 4-byte aligned): the entry
// count N, then N entries {column, row, kind}, where kind 128 is an empty cell, 255 a uniform
// cell followed by its value (1 byte, or B, G, R, A for 32-bit) padded to 4, and 0 (raw) or 2
// (snappy) a tile followed by a byte length and that many bytes padded to 4.
//
// Deflate reads stored bytes (from undo records and document files) as untrusted: it checks
// every entry against the written bytes and the image's grid, and allocates every tile it
// needs, before it changes a pixel; a bad stream or a failed allocation leaves the image as
// it was.
#include "core/base/nrect.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kiln {

// The packing modes: varied tiles stored raw, or compressed with snappy (raw format).
enum TTilePackMode : int64_t {
    TilePackRaw = 0,
    TilePackSnappy = 2,
};

namespace tile_packer_detail {
struct TPackedWriting;
struct TPackedWritingDelete {
    void operator()(TPackedWriting* writing) const noexcept;
};
} // namespace tile_packer_detail

// A compressed copy being written in several goes (CTilePacker::CompressRawTilesApart).
using TPackedWritingPtr =
    std::unique_ptr<tile_packer_detail::TPackedWriting, tile_packer_detail::TPackedWritingDelete>;
// The writing holds every tile of its copy.
bool PackedWritingWhole(const TPackedWritingPtr& writing);

template <class Tile> class CTilePacker {
public:
    using TileType = Tile;
    explicit CTilePacker(int64_t mode = TilePackSnappy);
    ~CTilePacker();
    CTilePacker(const CTilePacker&) = delete;
    CTilePacker& operator=(const CTilePacker&) = delete;

    // Replaces the copy by one of every cell that rect (image pixels) touches, cells past the
    // image included; null rect takes the whole image. Varied tiles are packed on the worker
    // pool. False, keeping nothing, when memory runs out or the mode is unknown.
    bool Inflate(const Tile& image, const NRECT* rect);
    // The same for every cell any of rects touches, each once, in rows from the top; for a
    // change that drew into a few cells of a large rectangle.
    bool Inflate(const Tile& image, const std::vector<NRECT>& rects);
    // Writes every listed cell back; cells the copy does not list are left alone, and mipmaps
    // and caches are the caller's. The image must have the grid the copy was taken from.
    // False, with the image unchanged, when nothing was captured, the stream is malformed or
    // a tile cannot be allocated.
    bool Deflate(Tile& image) const;

    // Takes stored bytes as the packed copy, to be checked when it is restored. False,
    // keeping nothing, for fewer than 4 bytes or when memory runs out.
    bool Load(const void* bytes, int64_t n);

    // Compresses with snappy the tiles a raw capture stored, for a copy taken raw to keep its
    // capture short; the copy restores the same pixels throughout. A call compresses at most
    // maxBytes of tiles (at least one) into a new copy; the call that compresses the last makes
    // the new copy the copy, and only then does HoldsRawTiles turn false. False when memory runs
    // out: the raw copy is kept whole and can be compressed later. A raw capture may hold a warm
    // block (core/engine/warm_block.h), which goes home once the new copy is made.
    bool CompressRawTiles(size_t maxBytes = SIZE_MAX);
    // The copy holds tiles a raw capture stored.
    bool HoldsRawTiles() const { return m_rawTiles; }
    // The same compression for a thread other than the copy's owner: each call writes the next
    // maxBytes of tiles (at least one) into writing, begun when empty, and only reads the copy.
    // Meanwhile the owner may restore from the copy but neither changes nor destroys it. False
    // when the copy holds no raw tiles or memory runs out.
    bool CompressRawTilesApart(TPackedWritingPtr& writing, size_t maxBytes) const;
    // The owner's side of it, on the owner's thread: the writing CompressRawTiles left, to go on
    // with, and the writing given back, which becomes the copy when it is whole and is otherwise
    // kept for the next CompressRawTiles. False when memory runs out.
    TPackedWritingPtr TakeWriting() { return std::move(m_writing); }
    bool KeepWriting(TPackedWritingPtr writing);

    bool Packed() const { return m_stream != nullptr; }
    // The packed stream: Length() bytes from Data().
    const uint8_t* Data() const { return m_stream.get(); }
    int64_t Length() const { return m_length; }
    // The memory the copy holds: 1,024 x (n div 1,024 + 1) bytes for a stream of n.
    int64_t Size() const { return m_stream ? StreamCapacity(m_length) : 0; }

    // How varied tiles are stored by the next capture; set by the creator.
    int64_t m_mode;

private:
    using TBytes = std::unique_ptr<uint8_t, decltype(&std::free)>;
    static int64_t StreamCapacity(int64_t n) { return 1024 * (n / 1024 + 1); }
    // Makes the entries (a capture's cells, or a copy's entries read back) the copy, their raw
    // tiles stored in mode: a window of tiles at a time compressed on the pool when it pays, or
    // copied straight. The old copy stays until the new one is whole; false when memory runs
    // out.
    template <class Entries> bool Write(const Entries& entries, int64_t mode);
    // Makes a written stream the copy.
    bool KeepWritten(tile_packer_detail::TPackedWriting& w, bool rawTiles);
    // Captures the count cells that forEachCell(visit) visits, calling visit(col, row) for
    // each in the stream's order.
    template <class ForEachCell> bool Capture(const Tile& image, int64_t count, ForEachCell forEachCell);
    // Makes the n bytes at the start of a StreamCapacity(n) allocation the copy.
    void Keep(TBytes stream, int64_t n);
    void Discard();

    // Null when nothing is packed. Reads never pass the m_length bytes written.
    TBytes m_stream{nullptr, &std::free};
    int64_t m_length = 0;
    bool m_rawTiles = false;
    // The compressed copy CompressRawTiles is writing, until it is whole; let go whenever the
    // copy changes.
    TPackedWritingPtr m_writing;
};

using CTilePacker1 = CTilePacker<CImageTile1>;
using CTilePacker8 = CTilePacker<CImageTile8>;
using CTilePacker32 = CTilePacker<CImageTile32>;

extern template class CTilePacker<CImageTile1>;
extern template class CTilePacker<CImageTile8>;
extern template class CTilePacker<CImageTile32>;

} // namespace kiln
