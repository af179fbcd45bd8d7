// Cutting one layer to a new canvas rectangle, and turning its pixels by any angle.
#include "core/engine/manga_layer_resample.h"

#include "core/base/numeric.h"
#include "core/base/rect_fit.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/geometry/blt_rot_slow.h"
#include "core/image/image_malloc.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// store drawn at (x, y) of an empty rw x rh image, a row of cells at a time; false when the
// progress asked to stop.
template <class Tile>
bool BuildCropped(Tile& store, Tile& out, int64_t x, int64_t y, int rw, int rh, TProgressCallback progress) {
    if (!out.Resize(rw, rh)) return false;
    const CAllocationWatch watch;
    // A store that lies wholly off the new canvas leaves it empty.
    if (x < rw && y < rh && x + store.Width() > 0 && y + store.Height() > 0) {
        CBltInfo<typename Tile::PixelType> info;
        info.op = BltOr; // onto an empty image, a copy
        const int h = store.Height();
        for (int top = 0; top < h; top += Tile::kSide) {
            const int rows = std::min(int(Tile::kSide), h - top);
            out.Blt(&info, int(x), int(y + top), store, 0, top, store.Width(), rows);
            if (!CallbackPercent(progress, top + rows, h)) return false;
        }
        OptimizeAll(out);
    }
    return !watch.Failed();
}

// store turned by angle about its centre into an empty W x H image at page offset (x, y), then
// placed on the page's tile grid as a move places it.
template <class Tile>
bool BuildTurned(const CMangaLayer& layer, Tile& store, Tile& out, double angle, bool smooth, int W, int H,
                 int x, int y, CLayerNewStore& placed, TProgressCallback progress) {
    Tile turned;
    if (!turned.Resize(W, H)) return false;
    const CAllocationWatch watch;
    const CVector2<double> axis(1.0, 1.0);
    if (!BltRotSlow(&turned, &store, angle, 1.0, smooth, &axis, 0, 0, W, H, store.Width() / 2,
                    store.Height() / 2, progress) ||
        watch.Failed())
        return false;
    const int pageW = layer.page ? layer.page->width : W, pageH = layer.page ? layer.page->height : H;
    return BuildMovedTile(turned, x, y, 0, 0, pageW, pageH, out, placed);
}

bool RightAngle(double a) {
    constexpr double pi = std::numbers::pi;
    return a == pi / 2 || a == -pi / 2 || a == pi || a == -pi;
}

} // namespace

bool BuildTrimmedStore(CMangaLayer& layer, const NRECT& r, CLayerNewStore& out, TProgressCallback progress) {
    const int64_t x = int64_t{layer.OfsX()} - r.x, y = int64_t{layer.OfsY()} - r.y;
    // The cropped store is the new page's own, at its origin.
    out.placed = true;
    out.ofsx = out.ofsy = 0;
    switch (layer.type) {
    case Layer32bpp:
        return BuildCropped(layer.img32, out.img32, x, y, r.width, r.height, progress);
    case Layer8bpp:
        return BuildCropped(layer.img8, out.img8, x, y, r.width, r.height, progress);
    case Layer1bpp:
        return BuildCropped(layer.img1, out.img1, x, y, r.width, r.height, progress);
    default:
        return true;
    }
}

void FinishTrim(CMangaLayer& layer, const NRECT& r) {
    if (layer.type == LayerText) {
        layer.tofsx -= r.x;
        layer.tofsy -= r.y;
    }
    for (int i = 0; i < layer.vectors.count(); ++i) {
        layer.vectors[i]->MoveOffset(-r.x, -r.y);
        layer.vectors[i]->ResizeThumb();
    }
    const int pageW = layer.page ? layer.page->width : r.width;
    const int pageH = layer.page ? layer.page->height : r.height;
    layer.materials.Trim(-r.x, -r.y, pageW, pageH);
    // Layers without pixels of their own (vector, text, 64-bit, folders) are page-sized.
    if (layer.TypeBitmap())
        layer.AfterResize(layer.Width(), layer.Height());
    else
        layer.AfterResize(pageW, pageH);
    layer.Edit();
}

bool CMangaLayer::Trim(const NRECT* rect, bool crop) {
    if (!rect || rect->width <= 0 || rect->height <= 0) return false;
    CLayerNewStore built;
    if (crop ? !BuildTrimmedStore(*this, *rect, built, nullptr)
             : !BuildMovedStore(*this, -rect->x, -rect->y, rect->width, rect->height, built))
        return false;
    TakeStore(*this, built);
    FinishTrim(*this, *rect);
    return true;
}

bool CMangaLayer::Rotate(double angle, bool smooth, TProgressCallback progress,
                         const std::function<bool()>& record) {
    // Only raster pixels turn: a text picture is drawn upright from its text, and a 64-bit
    // layer's pixels are not edited here.
    if (!TypeBitmap()) return true;
    if (RightAngle(angle)) smooth = false; // right angles copy pixels without blending
    const int w = Width(), h = Height();
    double bw = 0.0, bh = 0.0;
    MinRotRect(NRECT(0, 0, w, h), angle, &bw, &bh);
    // Two pixels of margin on each side.
    const int W = TruncToInt(bw + 4.0), H = TruncToInt(bh + 4.0);
    // The centre stays in place; the store goes back on the page's tile grid. The edited flag
    // is the command's to set.
    const int x = OfsX() - TruncToInt((bw + 4.0 - w) * 0.5), y = OfsY() - TruncToInt((bh + 4.0 - h) * 0.5);
    CLayerNewStore built;
    bool ok = false;
    switch (type) {
    case Layer32bpp:
        ok = BuildTurned(*this, img32, built.img32, angle, smooth, W, H, x, y, built, progress);
        break;
    case Layer8bpp:
        ok = BuildTurned(*this, img8, built.img8, angle, smooth, W, H, x, y, built, progress);
        break;
    default:
        ok = BuildTurned(*this, img1, built.img1, angle, smooth, W, H, x, y, built, progress);
        break;
    }
    if (!ok || (record && !record())) return false;
    TakeStore(*this, built);
    OnUpdate();
    AfterResize(Width(), Height());
    return true;
}

} // namespace kiln
