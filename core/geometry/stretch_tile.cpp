/*
 * Splits an area-average stretch into one job per destination tile and hands other stretches to a
 * serial routine. StretchTiled clips the rectangle, picks the route from the type and scale,
 * allocates the tiles and collects the job records before the run starts. Func then fills the part
 * of its tile inside the rectangle, reading the shared source.
 */
#include "core/geometry/stretch_tile.h"

#include "core/base/parallel.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <vector>

namespace kiln {

template <class Tile> void CStretchTileThread<Tile>::Func(void* record) {
    int index, batchSize, sequence;
    const Param* p = static_cast<const Param*>(GetParallelFuncParam(record, index, batchSize, sequence));
    // Intersects the tile with the rectangle in layer coordinates, so a tile on the border is
    // written only in part. The source lookup takes these coordinates; the tile write subtracts
    // the tile's origin.
    const int x0 = std::max(p->originX, p->rect.x), y0 = std::max(p->originY, p->rect.y);
    const int x1 = std::min(p->originX + Tile::kSide, p->rect.x + p->rect.width);
    const int y1 = std::min(p->originY + Tile::kSide, p->rect.y + p->rect.height);
    for (int i = y0; i < y1; ++i) {
        for (int j = x0; j < x1; ++j) {
            if constexpr (std::is_same_v<typename Tile::PixelType, TBpp32>)
                p->tile->PixelSetNC(j - p->originX, i - p->originY,
                                    CoveredPixel32(p->src, p->fx, p->fy, j, i));
            else
                p->tile->PixelSetNC(j - p->originX, i - p->originY,
                                    CoveredPixel8(p->src, p->fx, p->fy, j, i));
        }
    }
}

// Func's body is visible only here and the header declares these instantiations extern, so another
// tile type needs a line in both places.
template class CStretchTileThread<CImageTile8>;
template class CStretchTileThread<CImageTile32>;

namespace {

template <class Tile, class Serial>
bool StretchTiled(Tile* dst, const Tile* src, int x, int y, int width, int height, TStretchType type,
                  TProgressCallback progress, Serial serial) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // A negative x shortens the width: x = -10 and width = 100 leave x0 = 0 and w = 90. The 64-bit
    // sums cannot overflow.
    const int w = int(std::min<int64_t>(int64_t{width} + std::min(x, 0), int64_t{dst->Width()} - x0));
    const int h = int(std::min<int64_t>(int64_t{height} + std::min(y, 0), int64_t{dst->Height()} - y0));
    if (w <= 0 || h <= 0) return true;
    // The ratios come from whole layer sizes, not from the rectangle, so clipping never shifts the
    // picture.
    const double rx = double(src->Width()) / dst->Width(), ry = double(src->Height()) / dst->Height();
    if (type != StretchAverage || rx <= 0.5 || ry <= 0.5)
        return serial(dst, src, x, y, width, height, type, progress);

    using Param = typename CStretchTileThread<Tile>::Param;
    const NRECT rect(x0, y0, w, h);
    // 16.16 steps, truncated: 300 source pixels onto 200 give rx = 1.5 and fx = 98304.
    const int64_t fx = int64_t(rx * 65536), fy = int64_t(ry * 65536);
    try {
        std::vector<Param> params;
        for (int row = y0 / Tile::kSide; row <= (y0 + h - 1) / Tile::kSide; ++row)
            for (int col = x0 / Tile::kSide; col <= (x0 + w - 1) / Tile::kSide; ++col)
                if (auto* tile = dst->TileAlloc(col, row)) // a tile that cannot be allocated is passed over
                    params.push_back({tile, col * Tile::kSide, row * Tile::kSide, src, rect, fx, fy});
        // Pointers are taken only once params is complete, as its growth would move the records.
        std::vector<void*> items;
        items.reserve(params.size());
        for (Param& p : params) items.push_back(&p);
        return NRunUntilCancelled(&CStretchTileThread<Tile>::Func, items, progress);
    } catch (const std::bad_alloc&) { // no room for the work list: the same result on this thread
        return serial(dst, src, x, y, width, height, type, progress);
    }
}

} // namespace

bool Stretch1(CImageTile1* dst, const CImageTile1* src, int x, int y, int width, int height,
              TProgressCallback progress) {
    // Nearest pixel never asks for an average.
    return stretch_detail::Stretch(dst, src, x, y, width, height, StretchNearest, progress,
                                   [](const CImageTile1*, int64_t, int64_t, int, int) { return TBpp1{}; });
}

bool Stretch8Tile(CImageTile8* dst, const CImageTile8* src, int x, int y, int width, int height,
                  TStretchType type, TProgressCallback progress) {
    return StretchTiled(dst, src, x, y, width, height, type, progress, Stretch8<CImageTile8, CImageTile8>);
}

bool Stretch32Tile(CImageTile32* dst, const CImageTile32* src, int x, int y, int width, int height,
                   TStretchType type, TProgressCallback progress) {
    return StretchTiled(dst, src, x, y, width, height, type, progress, Stretch32<CImageTile32, CImageTile32>);
}

} // namespace kiln
