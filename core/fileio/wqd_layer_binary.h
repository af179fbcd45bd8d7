#pragma once
// Writes one layer's pixel block into the document's packer: layout 2 (tiles, the layout of
// layers) streamed straight into the packer file as a stored record, or layout 1 (rows, zlib
// compressed as one record). 32-, 8- and 1-bit layers store their own image; a 64-bit layer its
// image at 8 bits a channel, as a 32-bit layer; a text layer stores its rendered 32-bit image,
// in layout 2 only; other kinds have no pixels to store.
#include "core/base/packer.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_save_info.h"

#include <string_view>

namespace kiln {

constexpr int kLayoutRows = 1;
constexpr int kLayoutTiles = 2;

// True, writing nothing, when the options switch blocks off, skip the unedited layer, or the
// layer has nothing to store in that layout. False when the block could not be written whole;
// a layout-2 record is finished even then, so the packer stays readable.
bool SaveWQDLayerBinary(CPackerEncode& packer, int layout, std::string_view name, const CMangaLayer* layer,
                        const CWQDSaveInfo* info);

} // namespace kiln
