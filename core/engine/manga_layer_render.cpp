// A vector layer's objects drawn as pixels: into an image of the whole page (the navigator),
// into page-sized tiles band by band (rasterising, the magic wand, PSD), and into a
// compositor window on a worker slot. Also the layer-wide edits of its objects that end in a
// redraw: the rotating drag and resampling.
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"
#include "core/image/blt_rect.h"
#include "core/image/stretch.h"

namespace kiln {

namespace {

constexpr int kRenderBand = 256;

// The mapping of a page of pageW x pageH onto an image of w x h, for output (no screen guides).
CRenderVectorInfo PageInfo(TLayerAA aa, int pageW, int pageH, int w, int h) {
    CRenderVectorInfo info;
    info.m_scaleX = double(w) / pageW;
    info.m_scaleY = double(h) / pageH;
    info.m_aaMode = aa;
    info.m_simple = true;
    return info;
}

} // namespace

void CMangaLayer::AddRoting(double angle, double cx, double cy) {
    if (!TypeVector()) return;
    for (int i = 0; i < vectors.count(); ++i) {
        if (!vectors.selected(i)) continue;
        vectors[i]->AddRoting(angle, cx, cy);
        vectors[i]->m_rotating += angle;
    }
}

void CMangaLayer::ResampleVector(double sx, double sy, bool selectedOnly, bool keepPosition) {
    if (!TypeVector()) return;
    for (int i = 0; i < vectors.count(); ++i)
        if (!selectedOnly || vectors.selected(i)) vectors[i]->Resample(sx, sy, keepPosition);
    OnUpdate();
}

void CMangaLayer::RenderObjects(CImage32* image) {
    if (!TypeVector() || vectors.empty()) return;
    const CRenderVectorInfo info = PageInfo(prop.aa, PageWidth(), PageHeight(), image->width, image->height);
    for (int i = 0; i < vectors.count(); ++i)
        if (vectors[i]->m_prop.m_visible) vectors[i]->RenderObject(image, &info);
}

bool CMangaLayer::RenderObjects(CImageTile32& tile, TProgressCallback progress) {
    if (!TypeVector()) return true;
    CImage32 band;
    if (!band.Resize(PageWidth(), kRenderBand)) return false;
    CRenderVectorInfo info = PageInfo(prop.aa, PageWidth(), PageHeight(), tile.Width(), tile.Height());
    CBltInfo<TBpp32> store;
    store.op = BltOr;
    const int last = PageHeight() / kRenderBand;
    for (int i = 0; i <= last; ++i) {
        band.Fill(TBpp32{});
        info.m_offsetY = -double(kRenderBand) * i;
        for (int k = 0; k < vectors.count(); ++k)
            if (vectors[k]->m_prop.m_visible) vectors[k]->RenderObject(&band, &info);
        BltRect(&store, tile, 0, kRenderBand * i, band, 0, 0, band.width, band.height);
        CallbackStep(progress, i, last);
    }
    const NRECT all(0, 0, tile.Width(), tile.Height());
    tile.Optimize(&all);
    return true;
}

void CMangaLayer::RenderObjectsMT(CImage32* image, const CRenderVectorInfo& info, int slot) {
    if (!TypeVector()) return;
    // Every worker builds outlines of its own; the objects themselves are only read.
    CMangaVectorCache cache;
    for (int i = 0; i < vectors.count(); ++i) {
        CMangaVector* object = vectors[i];
        if (!object->m_prop.m_visible) continue;
        object->UpdateEdgeCache(cache, image->width, image->height, &info);
        object->RenderObjectMT(image, &info, cache, slot);
    }
}

void CMangaLayer::UpdateNavi() {
    if (TypeVector()) UpdateThumb();
}

void CMangaLayer::DrawNavi() {
    // At the page's overview size: a layer read from a file or put back by an undo has not been
    // sized by the navigator yet.
    if (page) navi.Resize(page->previewPage.width, page->previewPage.height);
    navi.Fill(TBpp32{});
    RenderObjects(&navi);
}

} // namespace kiln
