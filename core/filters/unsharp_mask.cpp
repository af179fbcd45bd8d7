#include "core/filters/unsharp_mask.h"

#include "core/base/parallel.h"
#include "core/filters/gauss_blur.h"
#include "core/image/image_malloc.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace kiln {

namespace {

// The blurred copy: every cell of image, blurred within info. False when a tile of it or of the
// blur's work images could not be had.
template <class Tile>
bool BlurredCopy(const CFilterInfo& info, const Tile& image, double radius, Tile& copy) {
    const CAllocationWatch watch;
    if (!copy.Copy(image)) return false;
    GaussBlurBoxMT(&info, &copy, radius);
    return !watch.Failed();
}

// The cells of the range that lie inside the image's grid.
template <class Tile, class Visit>
void ForRangeCells(const CFilterInfo& info, const Tile& image, Visit visit) {
    int tileX = 0, tileY = 0, columns = 0, rows = 0;
    GetFilterRange(info.rect, &tileX, &tileY, &columns, &rows);
    for (int row = tileY; row < tileY + rows; ++row)
        for (int col = tileX; col < tileX + columns; ++col)
            if (image.CellInGrid(col, row)) visit(col, row);
}

// One tile of the layer and the cell it is, sharpened against the blurred copy.
struct TUnsharpTile {
    CImageTile32* image;
    const CImageTile32* blurred;
    int col, row, amount;

    static void Func(void* param) {
        int slot = 0, batch = 0, sequence = 0;
        const auto* t = static_cast<TUnsharpTile*>(GetParallelFuncParam(param, slot, batch, sequence));
        const int x0 = t->col * kLayerTileSide, y0 = t->row * kLayerTileSide;
        const int w = std::min(kLayerTileSide, t->image->Width() - x0),
                  h = std::min(kLayerTileSide, t->image->Height() - y0);
        const TBpp32 flat = t->blurred->Flat(t->col, t->row);
        for (int y = 0; y < h; ++y) {
            auto* o = reinterpret_cast<TBpp32*>(t->image->TileRowNC(t->col, y0 + y));
            const auto* b = reinterpret_cast<const TBpp32*>(t->blurred->TileRowNC(t->col, y0 + y));
            for (int x = 0; x < w; ++x) {
                const TBpp32 bx = b ? b[x] : flat;
                if (bx == o[x]) continue;
                o[x] =
                    TBpp32{UnsharpChannel(o[x].b, bx.b, t->amount), UnsharpChannel(o[x].g, bx.g, t->amount),
                           UnsharpChannel(o[x].r, bx.r, t->amount), o[x].a};
            }
        }
    }
};

} // namespace

uint8_t UnsharpChannel(int o, int b, int amount) {
    // C++ division truncates toward zero: -150 / 100 is -1.
    return uint8_t(std::clamp(o + (o - b) * amount / 100, 0, 255));
}

bool FilterUnsharpMask(const CFilterInfo& info, CImageTile32& image, double radius, int amount) {
    CImageTile32 blurred;
    std::vector<TUnsharpTile> tiles;
    std::vector<void*> items;
    try {
        if (!BlurredCopy(info, image, radius, blurred)) return false;
        // Tiles are made before any pixel changes: a flat cell becomes a tile of its own value,
        // so a tile that cannot be had leaves every pixel as it was.
        bool allocated = true;
        ForRangeCells(info, image, [&](int col, int row) {
            if (!image.Tile(col, row) && image.Flat(col, row) == TBpp32{}) return;
            if (!image.TileAllocNC(col, row)) allocated = false;
            tiles.push_back(TUnsharpTile{&image, &blurred, col, row, amount});
        });
        if (!allocated) return false;
        items.reserve(tiles.size());
        for (TUnsharpTile& t : tiles) items.push_back(&t);
    } catch (const std::bad_alloc&) {
        return false;
    }
    NRun(&TUnsharpTile::Func, items, info.callback);
    return true;
}

bool FilterUnsharpMask(const CFilterInfo& info, CImageTile8& image, double radius, int amount) {
    CImageTile8 blurred;
    if (!BlurredCopy(info, image, radius, blurred)) return false;
    ForRangeCells(info, image, [&](int col, int row) {
        if (!image.Tile(col, row)) return;
        const int x0 = col * kLayerTileSide, y0 = row * kLayerTileSide;
        const int w = std::min(kLayerTileSide, image.Width() - x0),
                  h = std::min(kLayerTileSide, image.Height() - y0);
        const TBpp8 flat = blurred.Flat(col, row);
        for (int y = 0; y < h; ++y) {
            auto* o = reinterpret_cast<TBpp8*>(image.TileRowNC(col, y0 + y));
            const auto* b = reinterpret_cast<const TBpp8*>(blurred.TileRowNC(col, y0 + y));
            for (int x = 0; x < w; ++x) {
                const TBpp8 bx = b ? b[x] : flat;
                if (bx.v != o[x].v) o[x].v = UnsharpChannel(o[x].v, bx.v, amount);
            }
        }
    });
    return true;
}

} // namespace kiln
