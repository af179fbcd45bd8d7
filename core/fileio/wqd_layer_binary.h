#pragma once
// Writes one layer's pixel block into the document's packer: layout 2 (tiles, the layout of
// layers) streamed straight into the packer file as a stored record, or layout 1 (rows, zlib
// compressed as one record). 32-, 8- and 1-bit layers store their own image; a 64-bit layer its
// image at 8 bits a channel, as a 32-bit layer; a text layer stores its rendered 32-bit image,
// in layout 2 only; other kinds have no pixels to store.
#include "core/base/packer.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/packed_tile2.h"
#include "core/fileio/wqd_save_info.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace kiln {

constexpr int kLayoutRows = 1;
constexpr int kLayoutTiles = 2;

// True, writing nothing, when the options switch blocks off, skip the unedited layer, or the
// layer has nothing to store in that layout. False when the block could not be written whole;
// a layout-2 record is finished even then, so the packer stays readable.
bool SaveWQDLayerBinary(CPackerEncode& packer, int layout, std::string_view name, const CMangaLayer* layer,
                        const CWQDSaveInfo* info);

// One layer's layout-2 record written a part at a time into the packer, the same bytes
// SaveWQDLayerBinary writes: Begin opens the record (a layer with nothing to store is done at
// once), each WritePart copies the next part's tiles for the pool to compress and a thread of
// their own to write off the caller's thread (CPackedTile2Parts), and the one after the last
// part finishes the record. The packer is the part's while Busy. The cells the layer stores must not change
// while parts remain; a 64-bit layer is converted once, at Begin.
class CLayerBlockParts {
public:
    // False, the record left unfinished, when memory ran out.
    bool Begin(CPackerEncode& packer, std::string_view name, const CMangaLayer* layer,
               const CWQDSaveInfo* info);
    // False once the record could not be written whole (a tile that did not compress, a name
    // or size the header cannot hold); the record is finished even then.
    bool WritePart(CPackerEncode& packer);
    // A part is being compressed and written: WritePart would do nothing yet.
    bool Busy() const;
    bool Done() const { return m_done; }

private:
    template <class Image> bool BeginImage(CPackerEncode& packer, const Image& image, bool zlib);

    std::variant<std::monostate, CPackedTile2Parts<CImageTile32>, CPackedTile2Parts<CImageTile8>,
                 CPackedTile2Parts<CImageTile1>>
        m_parts;
    std::unique_ptr<CImageTile32> m_converted;
    std::string m_name;
    int64_t m_start = 0;
    int64_t m_payload = 0;
    bool m_done = true;
};

} // namespace kiln
