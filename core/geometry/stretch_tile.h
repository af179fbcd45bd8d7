#pragma once
// Stretching of whole tiled layers onto tiled layers of another size. The whole source maps
// onto the whole destination; (x, y, width, height) only picks the destination pixels written.
// The area average runs one parallel work item per destination tile, each tile allocated
// before the run, so workers never share a tile; the nearest pixel runs on the calling thread.
// Positions and scale factors are 64-bit 16.16, so no layer size overflows them. All answer
// true, or false once the progress asked to stop (between batches of tiles or rows, the part
// written so far left as it is); callers optimise the destination afterwards.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"
#include "core/image/stretch.h"

#include <cstdint>

namespace kiln {

// Nearest pixel, always.
bool Stretch1(CImageTile1* dst, const CImageTile1* src, int x, int y, int width, int height,
              TProgressCallback progress);
// The type holds while both source / destination ratios exceed 0.5; from twice the size on
// the nearest pixel is used.
bool Stretch8Tile(CImageTile8* dst, const CImageTile8* src, int x, int y, int width, int height,
                  TStretchType type, TProgressCallback progress);
bool Stretch32Tile(CImageTile32* dst, const CImageTile32* src, int x, int y, int width, int height,
                   TStretchType type, TProgressCallback progress);

// One destination tile of an area-average stretch.
template <class Tile> class CStretchTileThread {
public:
    struct Param {
        typename Tile::TileType* tile; // allocated before the run
        int32_t originX, originY;      // the tile's first destination pixel
        const Tile* src;
        NRECT rect;     // the clipped destination rectangle
        int64_t fx, fy; // source pixels per destination pixel, 16.16
    };
    // The worker run by NRun; writes the tile's pixels inside rect, whatever they held.
    static void Func(void* record);
};

using CStretch8Thread = CStretchTileThread<CImageTile8>;
using CStretch32Thread = CStretchTileThread<CImageTile32>;

extern template class CStretchTileThread<CImageTile8>;
extern template class CStretchTileThread<CImageTile32>;

} // namespace kiln
