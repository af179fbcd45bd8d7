/*
 * Builds an RGB split by sampling red and blue from two shifted places in an image that stays
 * constant during the run. FilterChromaticAberration makes sure source and destination are
 * different objects, copying when they are not; Split then visits the destination's tiles and
 * fetches its samples through SourceAt.
 */
#include "core/filters/chromatic_aberration.h"

#include "core/filters/mask_mix.h"
#include "core/filters/range_tiles_mt.h"
#include "core/geometry/grad_mask.h"

#include <cstdint>

namespace kiln {

namespace {

// The source pixel at (x, y), from its tile or its cell's flat value; 0 outside the source.
TBpp32 SourceAt(const CImageTile32& source, int64_t x, int64_t y) {
    // The 64-bit coordinates are tested before they are narrowed to int, so a large shift can
    // neither wrap round nor index a wrong tile.
    if (x < 0 || y < 0 || x >= source.Width() || y >= source.Height()) return TBpp32{};
    const int col = int(x) / kLayerTileSide, row = int(y) / kLayerTileSide;
    const CImage32* tile = source.Tile(col, row);
    return tile ? tile->PixelGetNC(int(x) % kLayerTileSide, int(y) % kLayerTileSide) : source.Flat(col, row);
}

bool Split(const CFilterInfo& info, CImageTile32& destination, const CImageTile32& source, int dx, int dy) {
    return ForRangeTilesMT(info, destination, [&](CImage32& tile, int left, int top) {
        for (int y = 0; y < kLayerTileSide; ++y) {
            const int64_t py = int64_t(top) + y;
            // The destination may reach past the source; rows and columns beyond it are left
            // alone.
            if (py >= source.Height()) break;
            TBpp32* row = tile.PixelAddressNC(0, y);
            for (int x = 0; x < kLayerTileSide; ++x) {
                const int64_t px = int64_t(left) + x;
                if (px >= source.Width()) break;
                const TBpp32 c = SourceAt(source, px, py);
                if (c.a == 0) continue;
                // The mask is read at the layer position plus the layer's offset.
                const int m = GradMaskAt(info.mask, px + info.ofsX, py + info.ofsY);
                if (m == 0) continue;
                // With dx = 3, the pixel at x = 10 takes red from x = 13 and blue from x = 7, both
                // from row y + dy.
                const uint8_t red = SourceAt(source, px + dx, py + dy).r;
                const uint8_t blue = SourceAt(source, px - dx, py + dy).b;
                // A half-selected pixel with m = 128, own blue 100 and sampled blue 200 gets
                // (25600 + 12700) / 255 = 150.
                row[x] = m == 255 ? TBpp32{blue, c.g, red, c.a}
                                  : TBpp32{MixByMask(blue, c.b, m), c.g, MixByMask(red, c.r, m), c.a};
            }
        }
    });
}

} // namespace

bool FilterChromaticAberration(const CFilterInfo& info, CImageTile32& destination, const CImageTile32& source,
                               int dx, int dy) {
    if (&destination != &source) return Split(info, destination, source, dx, dy);
    // Read in place, a tile would see its neighbours' new pixels, varying with the order of the workers.
    CImageTile32 unchanged;
    // If the copy fails, Split is not run and the image keeps its pixels.
    return unchanged.Copy(source) && Split(info, destination, unchanged, dx, dy);
}

} // namespace kiln
