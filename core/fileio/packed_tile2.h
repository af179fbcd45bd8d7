#pragma once
// The tiled layout of a layer's pixel block: a word with the number of stored tiles and, when it
// is not 0, the tile side 128, then one record per tile that is allocated or has a non-zero flat
// value, row by row and column by column: column, row, codec (0 zlib, 1 snappy), compressed
// length C, the compressed raw tile (its rows top-down, 512, 128 or 16 bytes each for 32-, 8-
// and 1-bit) and zero bytes up to the next multiple of 4 from the block's start. Every word is
// unsigned 32-bit little-endian. A layer without stored tiles is the single word 0.
//
// Tiles are compressed on the worker pool a group at a time, each into a buffer of its own, and
// written in file order. Reading, workers decode each record straight into a tile of its own
// and test it for a flat value; the tiles are then put into the image in record order, so the
// image is the same as one record after another would give it.
#include "core/base/file_seek.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <memory>

namespace kiln {

// Writes the block at out's position; false when a tile did not compress into twice its raw
// size or a buffer could not be allocated. The block is written whole either way.
template <class Image> bool GetPackedTile2(const Image& image, CFileSeek* out, bool zlib);

// A block written a part at a time by a caller that must return between parts (auto-save runs
// between input events): the same bytes GetPackedTile2 writes. Begin lists the stored cells and
// writes the block's first words. Each WritePart copies the cells of the next part, which the
// pool compresses and a thread of the part's own writes to out while the caller goes on; so the
// image may change between calls, but not the cells it stores (the caller starts over then), and
// out is the part's until it is no longer Busy. While it is, WritePart does nothing; the call
// after the last part has been written finds the block Done.
template <class Image> class CPackedTile2Parts {
public:
    CPackedTile2Parts();
    // Waits for a part under compression.
    ~CPackedTile2Parts();
    // False, writing nothing, when the buffers could not be allocated.
    bool Begin(const Image& image, CFileSeek* out, bool zlib);
    void WritePart(CFileSeek* out);
    // A part is being compressed and written.
    bool Busy() const;
    bool Done() const;
    // False once a tile of the parts found written so far did not compress; its record is
    // written empty, so the block stays readable.
    bool Compressed() const;

private:
    struct TState;
    std::unique_ptr<TState> m_state;
};

// Decodes a block into image, already sized to the layer; every decoded tile that turns out
// uniform becomes a flat value. False for a malformed block: a length of 1 to 3, a tile side
// other than 128, a record cut short or reaching past the block, a tile outside the image's
// grid, a payload that does not decode or would be larger than a raw tile. The tiles of the
// records before the failing one stay in the image; the failing one changes nothing. A codec
// other than 0 and 1 leaves its tile as it was.
template <class Image> bool ExtractPackedTile2(Image& image, const void* block, int64_t length);

extern template class CPackedTile2Parts<CImageTile32>;
extern template class CPackedTile2Parts<CImageTile8>;
extern template class CPackedTile2Parts<CImageTile1>;
extern template bool GetPackedTile2(const CImageTile32&, CFileSeek*, bool);
extern template bool GetPackedTile2(const CImageTile8&, CFileSeek*, bool);
extern template bool GetPackedTile2(const CImageTile1&, CFileSeek*, bool);
extern template bool ExtractPackedTile2(CImageTile32&, const void*, int64_t);
extern template bool ExtractPackedTile2(CImageTile8&, const void*, int64_t);
extern template bool ExtractPackedTile2(CImageTile1&, const void*, int64_t);

} // namespace kiln
