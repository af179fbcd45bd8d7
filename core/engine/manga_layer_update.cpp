#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

namespace kiln {

void CMangaLayer::OnUpdate() {
    const int w = Width(), h = Height();
    if (TypeVector()) {
        // The thumbnail below is drawn from the navigator.
        navi.Fill(TBpp32{});
        RenderObjects(&navi);
    } else if (Type32()) {
        mip32.Update();
        mip32.Optimize(0, 0, w, h);
    } else if (type == Layer8bpp) {
        UpdateMipmapFast(mip8);
        mip8.Optimize(0, 0, w, h);
    } else if (type == Layer1bpp) {
        UpdateMipmapFast(mip1);
        mip1.Optimize(0, 0, w, h);
    }
    UpdateWcEdge(nullptr);
    UpdateThumb(&thumb, &thumb8);
    UpdateHalftone();
}

void CMangaLayer::OnUpdate(int x, int y, int w, int h) {
    UpdateNavi();
    // Whole tiles, so that every level rebuilds whole tiles or quarters.
    NRECT r(x, y, w, h);
    r.Align(128);
    switch (type) {
    case Layer32bpp:
        mip32.Update(r.x, r.y, r.width, r.height, kMipmapLevels);
        mip32.Optimize(r.x, r.y, r.width, r.height);
        break;
    case Layer8bpp:
        mip8.Update(r.x, r.y, r.width, r.height, kMipmapLevels);
        mip8.Optimize(r.x, r.y, r.width, r.height);
        break;
    case Layer1bpp:
        mip1.Update(r.x, r.y, r.width, r.height, kMipmapLevels);
        mip1.Optimize(r.x, r.y, r.width, r.height);
        break;
    default:
        break;
    }
    UpdateWcEdge(&r);
    UpdateThumb(&thumb, &thumb8, r.x, r.y, r.width, r.height);
    UpdateHalftone(r.x, r.y, r.width, r.height);
}

void CMangaLayer::OnUpdateBrush(int x, int y, int w, int h) {
    switch (type) {
    case Layer32bpp:
        UpdateMipmapFast(mip32, x, y, w, h);
        break;
    case Layer8bpp:
        UpdateMipmapFast(mip8, x, y, w, h);
        break;
    case Layer1bpp:
        mip1.Update(x, y, w, h, kMipmapLevels);
        break;
    default:
        break;
    }
    const NRECT rect(x, y, w, h);
    UpdateWcEdge(&rect);
}

void CMangaLayer::OnUpdateBrushParts(const std::vector<NRECT>& parts, const NRECT& whole) {
    if (prop.effect > 0 || (type != Layer32bpp && type != Layer8bpp))
        return OnUpdateBrush(whole.x, whole.y, whole.width, whole.height);
    if (type == Layer32bpp)
        UpdateMipmapFast(mip32, parts);
    else
        UpdateMipmapFast(mip8, parts);
    UpdateWcEdge(&whole);
}

void CMangaLayer::OnUpdateBrushClose(int x, int y, int w, int h) {
    UpdateThumb(&thumb, &thumb8, x, y, w, h);
    wcWork.Clear(); // the watercolour edge's scratch tiles of the stroke
}

void CMangaLayer::OnUpdateClear() {
    navi.Fill(TBpp32{});
    if (Type32())
        mip32.Clear();
    else if (type == Layer8bpp)
        mip8.Clear();
    else if (type == Layer1bpp)
        mip1.Clear();
    if (prop.effect > 0) ClearWcEdge();
    ClearThumb();
    UpdateHalftone();
}

void CMangaLayer::AdjustSize(int w, int h) {
    if (Width() == w && Height() == h && prop.ofsx == 0 && prop.ofsy == 0) return;
    Move(0, 0);
    OnUpdate();
}

void CMangaLayer::AfterResize(int w, int h) {
    if (type == LayerFolder) {
        w = PageWidth();
        h = PageHeight();
    }
    width = w;
    height = h;
    wcEdge.Resize(w, h);
    wcWork.Resize(w, h);
    wcImage.Resize(w, h);
    wcMip.Resize();
    switch (type) {
    case Layer1bpp:
        mip1.Resize();
        break;
    case Layer8bpp:
        mip8.Resize();
        SetHalftone(prop.halftoneType, prop.halftoneLine, true);
        break;
    case Layer32bpp:
        mip32.Resize();
        break;
    default:
        break;
    }
    ResizeThumb();
    OnUpdate();
}

} // namespace kiln
