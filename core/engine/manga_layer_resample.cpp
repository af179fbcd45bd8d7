// Scaling one layer: the whole page changing pixel size, or the layer stretch command.
#include "core/engine/manga_layer_resample.h"

#include "core/base/numeric.h"
#include "core/base/parallel.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/geometry/stretch_tile.h"
#include "core/image/image_malloc.h"
#include "core/image/stretch.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// The area-average stretch of every pixel format: tile-parallel when multithreading is on;
// 1-bit ink always takes the nearest pixel. False when the progress asked to stop.
bool StretchStore(CImageTile32& dst, const CImageTile32& src, const NRECT& r, bool parallel,
                  TProgressCallback progress) {
    return parallel ? Stretch32Tile(&dst, &src, r.x, r.y, r.width, r.height, StretchAverage, progress)
                    : Stretch32(&dst, &src, r.x, r.y, r.width, r.height, StretchAverage, progress);
}

bool StretchStore(CImageTile8& dst, const CImageTile8& src, const NRECT& r, bool parallel,
                  TProgressCallback progress) {
    return parallel ? Stretch8Tile(&dst, &src, r.x, r.y, r.width, r.height, StretchAverage, progress)
                    : Stretch8(&dst, &src, r.x, r.y, r.width, r.height, StretchAverage, progress);
}

bool StretchStore(CImageTile1& dst, const CImageTile1& src, const NRECT& r, bool,
                  TProgressCallback progress) {
    return Stretch1(&dst, &src, r.x, r.y, r.width, r.height, progress);
}

// A side scaled to the nearest whole pixel, halves away from zero; never below 1.
int ScaledSide(int side, double scale) {
    return std::max(1, RoundToInt(side * scale));
}

// src scaled into a store of exactly the scaled size (page) or laid at the origin of one at
// least as large as src. Only the part under src's allocated cells is computed. False when
// memory ran out or the progress asked to stop.
template <class Tile>
bool BuildScaled(const Tile& src, Tile& out, double sx, double sy, bool page, bool parallel,
                 TProgressCallback progress) {
    const CAllocationWatch watch;
    const int w = src.Width(), h = src.Height();
    const int W = ScaledSide(w, sx), H = ScaledSide(h, sy);
    Tile aside;
    Tile& scaled = page ? out : aside;
    if (!scaled.Resize(W, H)) return false;
    const NRECT content = src.AllocatedRect();
    if (!content.IsNull() && w > 0 && h > 0) {
        const double fx = double(W) / w, fy = double(H) / h;
        NRECT rect(TruncToInt(content.x * fx), TruncToInt(content.y * fy), TruncToInt(content.width * fx) + 1,
                   TruncToInt(content.height * fy) + 1);
        rect.GetAnd(rect, NRECT(0, 0, W, H));
        if (!rect.IsNull() && !StretchStore(scaled, src, rect, parallel, progress)) return false;
    }
    if (!page) {
        if (!out.Resize(std::max(W, w), std::max(H, h))) return false;
        CBltInfo<typename Tile::PixelType> info;
        info.op = BltOr; // onto an empty image, a copy
        out.Blt(&info, 0, 0, aside, 0, 0, W, H);
    }
    OptimizeAll(out);
    return !watch.Failed();
}

// The materials' composite stays page-sized, whatever the scale did to it.
void FitMaterialsToPage(CMangaLayer& layer, int pageW, int pageH) {
    CMangaLayerOverlay& materials = layer.materials;
    if (materials.composite.Width() == pageW && materials.composite.Height() == pageH) return;
    materials.Resize(pageW, pageH);
    if (materials.Exists()) materials.Update();
}

// The picture of text drawn at the layer's page resolution into out; false when it cannot be.
bool DrawText(const CMangaLayer& layer, const CTextBalloon& text, CImageTile32& out) {
    CImage32 image;
    const CAllocationWatch watch;
    return text.UpdateImage(&image, layer.page ? layer.page->Dpi() : CMangaCore::kDefaultDpi) &&
           out.Copy(&image) && !watch.Failed();
}

// A text layer scaled by (sx, sy): its text drawn again, keeping the picture's centre where the
// scale takes it; (1, 1) after a resolution change. Point sizes are physical and follow the
// page's resolution, so a page resample (page) keeps them; pixel sizes, and every size under
// the layer stretch command, scale with the layer. A layer without lines builds nothing.
bool BuildText(const CMangaLayer& layer, double sx, double sy, bool page, CLayerNewStore& out) {
    CTextBalloon text = layer.text;
    if (text.LineNum() == 0) return true;
    if (!page || text.unit == 1) {
        const double s = std::sqrt(sx * sy);
        text.cs *= s;
        text.cm *= s;
        text.lm *= s;
        text.edgePixel = RoundToInt(text.edgePixel * s);
    }
    if (!DrawText(layer, text, out.img32)) return false;
    const double cx = layer.tofsx + layer.img32.Width() * 0.5, cy = layer.tofsy + layer.img32.Height() * 0.5;
    out.text = true;
    out.balloon = text;
    out.tofsx = TruncToInt(cx * sx - out.img32.Width() * 0.5);
    out.tofsy = TruncToInt(cy * sy - out.img32.Height() * 0.5);
    return true;
}

// Puts a text picture built aside in place, with its text and position.
void TakeText(CMangaLayer& layer, CLayerNewStore& built) {
    layer.img32.Swap(built.img32);
    layer.text = built.balloon;
    layer.tofsx = built.tofsx;
    layer.tofsy = built.tofsy;
    layer.mip32.Resize();
    layer.mip32.Update();
    layer.ResizeThumb();
    layer.UpdateThumb();
}

} // namespace

void RedrawTextLayer(CMangaLayer& layer) {
    CLayerNewStore built;
    if (BuildText(layer, 1.0, 1.0, true, built) && built.text) TakeText(layer, built);
}

bool BuildResampledStore(CMangaLayer& layer, double sx, double sy, bool page, CLayerNewStore& out,
                         TProgressCallback progress) {
    const bool parallel = NMultiThread();
    switch (layer.type) {
    case LayerText:
        return BuildText(layer, sx, sy, page, out);
    case Layer32bpp:
        return BuildScaled(layer.img32, out.img32, sx, sy, page, parallel, progress);
    case Layer8bpp:
        return BuildScaled(layer.img8, out.img8, sx, sy, page, parallel, progress);
    case Layer1bpp:
        return BuildScaled(layer.img1, out.img1, sx, sy, page, parallel, progress);
    default:
        return true;
    }
}

void TakeStore(CMangaLayer& layer, CLayerNewStore& built) {
    const auto take = [&](auto& store, auto& from) {
        // The other stores and caches take the new size first; the store then swaps its cells.
        layer.InitializeOnMove(from.Width(), from.Height());
        store.Swap(from);
    };
    switch (layer.type) {
    case Layer32bpp:
        take(layer.img32, built.img32);
        break;
    case Layer8bpp:
        take(layer.img8, built.img8);
        break;
    case Layer1bpp:
        take(layer.img1, built.img1);
        break;
    default:
        return;
    }
    if (built.placed) layer.SetOffset(built.ofsx, built.ofsy);
}

void FinishResample(CMangaLayer& layer, CLayerNewStore& built, double sx, double sy) {
    const int pageW = layer.page ? layer.page->width : layer.Width();
    const int pageH = layer.page ? layer.page->height : layer.Height();
    if (layer.TypeBitmap()) layer.SetOffset(TruncToInt(layer.OfsX() * sx), TruncToInt(layer.OfsY() * sy));
    if (built.text) {
        TakeText(layer, built);
    } else if (layer.type == LayerText) {
        layer.tofsx = TruncToInt(layer.tofsx * sx);
        layer.tofsy = TruncToInt(layer.tofsy * sy);
    }
    for (int i = 0; i < layer.vectors.count(); ++i) layer.vectors[i]->Resample(sx, sy, false);
    if (layer.materials.Exists()) layer.materials.Resolution(sx, sy);
    FitMaterialsToPage(layer, pageW, pageH);
    // Layers without pixels of their own (vector, text, 64-bit, folders) are page-sized.
    if (layer.TypeBitmap())
        layer.AfterResize(layer.Width(), layer.Height());
    else
        layer.AfterResize(pageW, pageH);
    layer.Edit();
}

bool CMangaLayer::Resample(double sx, double sy, bool page, TProgressCallback progress,
                           const std::function<bool()>& record) {
    CLayerNewStore built;
    if (!BuildResampledStore(*this, sx, sy, page, built, progress)) return false;
    if (record && !record()) return false;
    TakeStore(*this, built);
    FinishResample(*this, built, sx, sy);
    return true;
}

} // namespace kiln
