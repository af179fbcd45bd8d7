/*
 * Brings what is derived from a layer's pixels back in line after a change: mipmap levels,
 * watercolour edge, thumbnail and halftone. A change of the whole layer rebuilds all of it, a
 * rectangle only the tiles it touches, and a brush step leaves the thumbnail to the end of the
 * stroke. After a read the levels and thumbnail can wait: levelsDeferred marks them as pending
 * until BuildDeferredLevels or a full update makes them.
 */
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

namespace kiln {

void CMangaLayer::RebuildLevels() {
    const int w = Width(), h = Height();
    if (Type32()) {
        mip32.Update();
        mip32.Optimize(0, 0, w, h);
    } else if (type == Layer8bpp) {
        UpdateMipmapFast(mip8);
        mip8.Optimize(0, 0, w, h);
    } else if (type == Layer1bpp) {
        UpdateMipmapFast(mip1);
        mip1.Optimize(0, 0, w, h);
    }
}

// The flag is dropped first because UpdateThumb calls BuildDeferredLevels, which would otherwise
// build the same levels a second time.
void CMangaLayer::OnUpdate() {
    levelsDeferred.store(false, std::memory_order_release);
    RebuildLevels();
    UpdateFromLevels();
}

void CMangaLayer::OnUpdateCells(const std::vector<uint8_t>& changed) {
    levelsDeferred.store(false, std::memory_order_release);
    // When the levels cannot be updated by cells, the full update does the work instead.
    if (type != Layer32bpp || !mip32.UpdateCells(changed)) return OnUpdate();
    UpdateFromLevels();
}

// The levels must be current before this runs, since the thumbnail of a large layer is drawn from
// them.
void CMangaLayer::UpdateFromLevels() {
    UpdateWcEdge(nullptr);
    UpdateThumb(&thumb, &thumb8);
    UpdateHalftone();
}

void CMangaLayer::OnPixelsRead() {
    if (!Type32() && type != Layer8bpp && type != Layer1bpp) return OnUpdate();
    levelsDeferred.store(true, std::memory_order_release);
    // A watercolour edge and a screen tone are built from the pixels with levels of their own,
    // which the canvas shows in place of the store's: they are built now.
    UpdateWcEdge(nullptr);
    UpdateHalftone();
}

void CMangaLayer::BuildDeferredLevels() const {
    if (!LevelsDeferred()) return;
    std::lock_guard<std::mutex> lock(levelsBuild);
    // Checked again under the lock: a thread that waited here finds the work already done by the
    // one before it.
    if (!levelsDeferred.load(std::memory_order_relaxed)) return;
    // The levels and thumbnail only mirror the pixels: building them leaves the layer as it was.
    auto& self = const_cast<CMangaLayer&>(*this);
    self.RebuildLevels();
    // Drawn directly, not through UpdateThumb, which would come back here and lock the same mutex
    // again.
    self.DrawThumbRect(&self.thumb, &self.thumb8, 0, 0, Width(), Height());
    // Cleared last, so that no other thread skips the build while the levels or thumbnail are
    // still half made.
    levelsDeferred.store(false, std::memory_order_release);
}

void CMangaLayer::OnUpdate(int x, int y, int w, int h) {
    UpdateNavi();
    // Whole tiles, so that every level rebuilds whole tiles or quarters.
    NRECT r(x, y, w, h);
    r.Align(128);
    switch (type) {
    case Layer32bpp:
        // A pending flag stays set, as only this rectangle's levels become current here.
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
    // Deferred levels bring the whole thumbnail with them when they are built.
    if (!LevelsDeferred()) DrawThumbRect(&thumb, &thumb8, r.x, r.y, r.width, r.height);
    UpdateHalftone(r.x, r.y, r.width, r.height);
}

// Runs at each step of a stroke, so it leaves out the flattening of level tiles, the thumbnail and
// the halftone. OnUpdateBrushClose draws the thumbnail afterwards.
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
    // The edge effect works on one rectangle and the 1-bit levels have no update by parts, so both
    // take the whole rectangle.
    if (prop.effect > 0 || (type != Layer32bpp && type != Layer8bpp))
        return OnUpdateBrush(whole.x, whole.y, whole.width, whole.height);
    if (type == Layer32bpp)
        UpdateMipmapFast(mip32, parts);
    else
        UpdateMipmapFast(mip8, parts);
    UpdateWcEdge(&whole);
}

void CMangaLayer::OnUpdateBrushClose(int x, int y, int w, int h) {
    if (!LevelsDeferred()) DrawThumbRect(&thumb, &thumb8, x, y, w, h);
    wcWork.Clear(); // the watercolour edge's scratch tiles of the stroke
}

void CMangaLayer::OnUpdateClear() {
    levelsDeferred.store(false, std::memory_order_release);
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
    // w and h only decide whether there is work; moving by nothing re-tiles the content to the
    // page and renews the offsets.
    Move(0, 0);
    OnUpdate();
}

// The pixel store must have its new size already: the levels and thumbnail are sized from it, and
// only then can OnUpdate fill them.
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
