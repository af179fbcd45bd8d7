// Cutting one layer to a new canvas rectangle, and turning its pixels by any angle.
#include "core/engine/manga_layer_resample.h"

#include "core/base/numeric.h"
#include "core/base/rect_fit.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/geometry/blt_rot_slow.h"

#include <cmath>
#include <numbers>

namespace kiln {

namespace {

// store drawn at (x, y) of an empty rw x rh image.
template <class Tile> bool BuildCropped(Tile& store, Tile& out, int64_t x, int64_t y, int rw, int rh) {
    if (!out.Resize(rw, rh)) return false;
    // A store that lies wholly off the new canvas leaves it empty.
    if (x < rw && y < rh && x + store.Width() > 0 && y + store.Height() > 0) {
        CBltInfo<typename Tile::PixelType> info;
        info.op = BltOr; // onto an empty image, a copy
        out.Blt(&info, int(x), int(y), store, 0, 0, store.Width(), store.Height());
        OptimizeAll(out);
    }
    return true;
}

// store turned by angle about its centre into an empty W x H image.
template <class Tile>
bool BuildTurned(const Tile& store, Tile& out, double angle, bool smooth, int W, int H,
                 TProgressCallback progress) {
    if (!out.Resize(W, H)) return false;
    const CVector2<double> axis(1.0, 1.0);
    BltRotSlow(&out, &store, angle, 1.0, smooth, &axis, 0, 0, W, H, store.Width() / 2, store.Height() / 2,
               progress);
    OptimizeAll(out);
    return true;
}

bool RightAngle(double a) {
    constexpr double pi = std::numbers::pi;
    return a == pi / 2 || a == -pi / 2 || a == pi || a == -pi;
}

} // namespace

bool BuildTrimmedStore(CMangaLayer& layer, const NRECT& r, CLayerNewStore& out) {
    const int64_t x = int64_t{layer.OfsX()} - r.x, y = int64_t{layer.OfsY()} - r.y;
    switch (layer.type) {
    case Layer32bpp:
        return BuildCropped(layer.img32, out.img32, x, y, r.width, r.height);
    case Layer8bpp:
        return BuildCropped(layer.img8, out.img8, x, y, r.width, r.height);
    case Layer1bpp:
        return BuildCropped(layer.img1, out.img1, x, y, r.width, r.height);
    default:
        return true;
    }
}

void FinishTrim(CMangaLayer& layer, const NRECT& r, bool crop) {
    if (layer.TypeBitmap()) {
        if (crop)
            layer.SetOffset(0, 0);
        else
            layer.Move(-r.x, -r.y);
    } else if (layer.type == LayerText) {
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
    if (crop) {
        CLayerNewStore built;
        if (!BuildTrimmedStore(*this, *rect, built) || !TakeStore(*this, built)) return false;
    }
    FinishTrim(*this, *rect, crop);
    return true;
}

bool CMangaLayer::Rotate(double angle, bool smooth, TProgressCallback progress) {
    // Only raster pixels turn: a text picture is drawn upright from its text, and a 64-bit
    // layer's pixels are not edited here.
    if (!TypeBitmap()) return true;
    if (RightAngle(angle)) smooth = false; // right angles copy pixels without blending
    const int w = Width(), h = Height();
    double bw = 0.0, bh = 0.0;
    MinRotRect(NRECT(0, 0, w, h), angle, &bw, &bh);
    // Two pixels of margin on each side.
    const int W = TruncToInt(bw + 4.0), H = TruncToInt(bh + 4.0);
    CLayerNewStore built;
    bool ok = false;
    switch (type) {
    case Layer32bpp:
        ok = BuildTurned(img32, built.img32, angle, smooth, W, H, progress);
        break;
    case Layer8bpp:
        ok = BuildTurned(img8, built.img8, angle, smooth, W, H, progress);
        break;
    default:
        ok = BuildTurned(img1, built.img1, angle, smooth, W, H, progress);
        break;
    }
    if (!ok || !TakeStore(*this, built)) return false;
    // The centre stays in place.
    SetOffset(OfsX() - TruncToInt((bw + 4.0 - w) * 0.5), OfsY() - TruncToInt((bh + 4.0 - h) * 0.5));
    // Back on the page's tile grid; the edited flag is the command's to set.
    Move(0, 0);
    AfterResize(Width(), Height());
    return true;
}

} // namespace kiln
