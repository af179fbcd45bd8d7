// The transform preview's flat source: the lifted 32-bit pixels of one mipmap level copied out
// of their tiles into one block, which the preview samples without a grid lookup per pixel.
#include "core/image/mipmap_size.h"
#include "core/view/manga_view_floating.h"
#include "core/view/mip_level.h"

#include <algorithm>
#include <cstring>

namespace kiln {

void CMangaViewFloating::PrepareFlatLevel32(int level) {
    if (!transformMode || level == m_flatLevel || level < 0 || level > kMipmapLevels) return;
    DropFlatLevel32();
    const CImageTile32* source = MipLevel(&floating32, mip32.m_level, level);
    if (!source || source->Width() <= 0 || source->Height() <= 0 ||
        int64_t{source->Width()} * source->Height() > kMaxFlatPixels ||
        !m_flat32.Resize(source->Width(), source->Height()))
        return;
    constexpr int side = CImageTile32::kSide;
    for (int row = 0; row < source->Rows(); ++row)
        for (int col = 0; col < source->Cols(); ++col) {
            const int x = col * side, y0 = row * side;
            const int w = std::min(side, source->Width() - x), y1 = std::min(y0 + side, source->Height());
            if (!source->Tile(col, row)) {
                m_flat32.Fill(x, y0, w, y1 - y0, source->Flat(col, row));
                continue;
            }
            for (int y = y0; y < y1; ++y)
                std::memcpy(m_flat32.PixelAddressNC(x, y), source->TileRowNC(col, y),
                            size_t(w) * sizeof(TBpp32));
        }
    m_flatLevel = level;
}

void CMangaViewFloating::DropFlatLevel32() {
    m_flatLevel = -1;
    m_flat32.Resize(1, 1);
}

} // namespace kiln
