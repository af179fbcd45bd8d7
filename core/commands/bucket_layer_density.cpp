// The difference masks of a layer's own pixels, for the gap-closing search on the active layer:
// 255 where a pixel differs from the seed pixel beyond the tolerance, 0 where it matches, cell
// by cell, a flat source cell deciding its whole cell at once.
#include "core/commands/layer_page_copy.h"
#include "core/commands/manga_bucket.h"
#include "core/commands/manga_wand.h"
#include "core/commands/tile_pixels.h"
#include "core/engine/manga_layer.h"
#include "core/geometry/bucket_pixel.h"
#include "core/image/image_malloc.h"
#include "core/view/stage_timer.h"

namespace kiln {

namespace {

// Where a pixel of a format parts from the seed.
template <class Pixel> struct TBreaks {
    Pixel seed;
    int tolerance;
    bool operator()(Pixel p) const { return !BucketContinues(p, seed, tolerance); }
};

// The grid of d sets the loop, so the caller must size d first; the source may have fewer cells. A
// false return can leave d partly written.
template <class Tile, class Breaks> bool LayerDif(const Tile& source, CImageTile8& d, Breaks breaks) {
    const CAllocationWatch watch;
    for (int row = 0; row < d.Rows(); ++row)
        for (int col = 0; col < d.Cols(); ++col) {
            const auto* tile = source.CellInGrid(col, row) ? source.Tile(col, row) : nullptr;
            if (!tile) {
                // A cell past the source's grid is judged by the source's default value, so a
                // store smaller than the mask still gives every cell of d a value.
                const auto flat = source.CellInGrid(col, row) ? source.Flat(col, row) : source.DefaultValue();
                d.SetFlat(col, row, TBpp8{uint8_t(breaks(flat) ? 255 : 0)});
                continue;
            }
            // Every pixel of the tile is written below, so what it held before does not matter.
            CImage8* out = d.TileAlloc(col, row);
            if (!out) return false;
            for (int y = 0; y < kLayerTileSide; ++y) {
                uint8_t* line = &out->PixelAddressNC(0, y)->v;
                for (int x = 0; x < kLayerTileSide; ++x) line[x] = breaks(TilePixel(*tile, x, y)) ? 255 : 0;
            }
        }
    // SetFlat gives no result to test here, so the watch, alive since before the loop, also has a
    // say in the answer.
    return !watch.Failed();
}

// The bounds test comes before PixelGet; a seed outside the source is a value-initialised pixel,
// not the source's default value.
template <class Tile> auto Seed(const Tile& source, int x, int y) {
    using Pixel = typename Tile::PixelType;
    return x >= 0 && y >= 0 && x < source.Width() && y < source.Height() ? source.PixelGet(x, y) : Pixel{};
}

} // namespace

// Only the 32-bit seed is normalised before the comparison, and this happens once, not per pixel.
bool CMangaBucket::LayerDif32(const CImageTile32* source, CImageTile8& d, int x, int y, int tolerance) {
    return LayerDif(*source, d, TBreaks<TBpp32>{BucketNormalise(Seed(*source, x, y)), tolerance});
}

bool CMangaBucket::LayerDif8(const CImageTile8* source, CImageTile8& d, int x, int y, int tolerance) {
    return LayerDif(*source, d, TBreaks<TBpp8>{Seed(*source, x, y), tolerance});
}

// One-bit pixels take no tolerance from the caller: it is fixed at 0.
bool CMangaBucket::LayerDif1(const CImageTile1* source, CImageTile8& d, int x, int y) {
    return LayerDif(*source, d, TBreaks<TBpp1>{Seed(*source, x, y), 0});
}

// The size of d is passed on as the page size, so d must already have its dimensions. For other
// layer types d stays untouched and the answer is still true.
bool CMangaBucket::GetLayerDensity(const CMangaLayer* layer, CImageTile8& d, int x, int y, int tolerance) {
    const CStageTimer stage(61);
    const int w = d.Width(), h = d.Height();
    switch (layer->type) {
    case Layer32bpp:
        return WithPagePixels(*layer, layer->img32, w, h, [&](const CImageTile32& pixels) {
            return LayerDif32(&pixels, d, x, y, tolerance);
        });
    case Layer8bpp:
        return WithPagePixels(*layer, layer->img8, w, h, [&](const CImageTile8& pixels) {
            return LayerDif8(&pixels, d, x, y, tolerance);
        });
    case Layer1bpp:
        return WithPagePixels(*layer, layer->img1, w, h,
                              [&](const CImageTile1& pixels) { return LayerDif1(&pixels, d, x, y); });
    default:
        return true;
    }
}

// Unlike the bucket's version, this reads the layer's store directly, so x and y index store
// pixels and d is not used to size a page copy.
bool CMangaWand::GetLayerDensity(const CMangaLayer* layer, CImageTile8& d, int x, int y, int tolerance) {
    const CStageTimer stage(61);
    switch (layer->type) {
    case Layer32bpp: {
        // The copy is made only when there are materials to include; if making it fails, the &&
        // skips the comparison and d is left as it was.
        if (!layer->materials.Exists()) return CMangaBucket::LayerDif32(&layer->img32, d, x, y, tolerance);
        CImageTile32 copy;
        return LayerWithMaterials(*layer, copy) && CMangaBucket::LayerDif32(&copy, d, x, y, tolerance);
    }
    case Layer8bpp:
        return CMangaBucket::LayerDif8(&layer->img8, d, x, y, tolerance);
    case Layer1bpp:
        return CMangaBucket::LayerDif1(&layer->img1, d, x, y);
    default:
        return true;
    }
}

} // namespace kiln
