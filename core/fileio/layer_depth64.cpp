/*
 * Narrows a tile store to 8 bits a channel, sizing the target before any pixel is converted.
 */
#include "core/fileio/layer_depth64.h"

#include "core/engine/layer_store_convert.h"

namespace kiln {

bool Store64To32(const CImageTile64& src, CImageTile32& dst) {
    if (!dst.Resize(src.Width(), src.Height())) return false;
    ConvertStore(
        src, dst,
        [](TBpp64 p) {
            // No rounding: 0x12FF gives 0x12.
            return TBpp32{uint8_t(p.b >> 8), uint8_t(p.g >> 8), uint8_t(p.r >> 8), uint8_t(p.a >> 8)};
        },
        nullptr);
    return true;
}

} // namespace kiln
