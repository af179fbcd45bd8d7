#include "core/view/manga_view_filter.h"

#include "core/base/numeric.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/tile_count.h"
#include "core/image/blt_rect.h"
#include "core/view/manga_view.h"
#include "core/view/mip_level.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// The level the display composites at for the view's zoom, and its scale.
void PreviewLevel(const CMangaView& view, int* level, double* scale) {
    const TMipInfo mip = view.Info().MipInfo();
    *level = std::max(mip.level, 0);
    *scale = mip.mipScale;
}

// A page rectangle in the level pixels of a layer at (ox, oy): the position scaled, the size
// grown by a tile first so that the edges of the visible area are always covered.
NRECT ToLevel(const NRECT& r, int ox, int oy, double scale) {
    return NRECT(TruncToInt((r.x - ox) * scale), TruncToInt((r.y - oy) * scale),
                 TruncToInt((r.width + 128) * scale), TruncToInt((r.height + 128) * scale));
}

// Copies rectangle r of src into work, resized to src's size (which empties it) so that only
// the tiles under r are allocated.
template <class Tile> void CopyShown(Tile& work, Tile* src, const NRECT& r) {
    if (!src) return;
    work.Resize(src->Width(), src->Height());
    CBltInfo<typename Tile::PixelType> info;
    info.op = BltOr;
    BltRect(&info, work, r.x, r.y, *src, r.x, r.y, r.width, r.height);
}

// A page rectangle in the level pixels of a layer at (ox, oy), its edges rounded outward.
NRECT ToLevelOutward(const NRECT& r, int ox, int oy, double scale) {
    const int x0 = int(std::floor((r.x - ox) * scale)), y0 = int(std::floor((r.y - oy) * scale));
    const int x1 = int(std::ceil(double(r.Right() - ox) * scale));
    const int y1 = int(std::ceil(double(r.Bottom() - oy) * scale));
    return NRECT(x0, y0, x1 - x0, y1 - y0);
}

// Runs f(work, source) with the work image of the layer's depth and the layer's image it shows
// at the level (source may be null); nothing for other kinds of layer.
template <class F> void ForLayerDepth(CMangaViewFilter& filter, CMangaLayer& layer, int level, F&& f) {
    switch (layer.type) {
    case Layer32bpp:
        f(filter.work32, layer.Img32Level(level));
        break;
    case Layer8bpp:
        f(filter.work8, layer.Img8Level(level));
        break;
    case Layer1bpp:
        if (CImageTile8* coverage = layer.Img1Level(level))
            f(filter.work8, coverage);
        else
            f(filter.work1, &layer.img1);
        break;
    default:
        break;
    }
}

} // namespace

NRECT CMangaViewFilter::ShownClientFilter() {
    CMangaEngine* page = m_view->Page();
    const NRECT shown = m_view->ShownClient();
    int level = 0;
    double scale = 1.0;
    PreviewLevel(*m_view, &level, &scale);
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    const int ox = layer ? layer->OfsX() : 0, oy = layer ? layer->OfsY() : 0;
    CMangaSelect* select = page ? page->ActiveSelect() : nullptr;
    m_previewMask = select ? MipLevel(&select->m_image, select->m_mipmap.m_level, level) : nullptr;
    m_previewScale = scale;
    m_maskOfsX = TruncToInt(ox * scale);
    m_maskOfsY = TruncToInt(oy * scale);
    return ToLevel(shown, ox, oy, scale);
}

void CMangaViewFilter::WorkUpdate(int margin) {
    m_shown = true;
    m_restoredFrom = nullptr;
    NRECT r = ShownClientFilter();
    r.Extend(margin, margin);
    CMangaEngine* page = m_view->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return;
    int level = 0;
    double scale = 1.0;
    PreviewLevel(*m_view, &level, &scale);
    ForLayerDepth(*this, *layer, level, [&r](auto& work, auto* source) { CopyShown(work, source, r); });
}

NRECT CMangaViewFilter::WorkRestore(int reach) {
    m_shown = true;
    const NRECT around = ShownAround(reach);
    CMangaEngine* page = m_view->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    int level = 0;
    double scale = 1.0;
    PreviewLevel(*m_view, &level, &scale);
    if (layer) {
        ForLayerDepth(*this, *layer, level, [&](auto& work, auto* source) {
            if (!source) return;
            const bool same = source == m_restoredFrom && work.Width() == source->Width() &&
                              work.Height() == source->Height() && m_restored.Inside(around);
            if (same) {
                work.Sync(*source, &m_handedOut);
                return;
            }
            CopyShown(work, source, around);
            m_restoredFrom = source;
            m_restored = around;
        });
    }
    NRECT range = around;
    const CMangaSelect* select = page ? page->ActiveSelect() : nullptr;
    if (select && SelectLimits(select->m_image)) {
        const int ox = layer ? layer->OfsX() : 0, oy = layer ? layer->OfsY() : 0;
        range.GetAnd(range, ToLevelOutward(select->m_image.AllocatedRect(), ox, oy, scale));
    }
    m_handedOut = range;
    return range;
}

void CMangaViewFilter::WorkClear() {
    m_shown = false;
    m_restoredFrom = nullptr;
    work32.Clear();
    work8.Clear();
    work1.Clear();
}

NRECT CMangaViewFilter::FilterRect() const {
    CMangaEngine* page = m_view->Page();
    NRECT r = m_view->ShownClient();
    const CMangaSelect* select = page ? page->ActiveSelect() : nullptr;
    if (select && SelectLimits(select->m_image)) r.GetAnd(r, select->m_image.AllocatedRect());
    int level = 0;
    double scale = 1.0;
    PreviewLevel(*m_view, &level, &scale);
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    return ToLevel(r, layer ? layer->OfsX() : 0, layer ? layer->OfsY() : 0, scale);
}

NRECT CMangaViewFilter::ShownAround(int reach) const {
    CMangaEngine* page = m_view->Page();
    const CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    int level = 0;
    double scale = 1.0;
    PreviewLevel(*m_view, &level, &scale);
    NRECT r =
        ToLevelOutward(m_view->ShownClient(), layer ? layer->OfsX() : 0, layer ? layer->OfsY() : 0, scale);
    // The visible rectangle's edges are truncated, and a smoothed display reads a pixel beyond.
    constexpr int kEdge = 3;
    r.Extend(reach + kEdge, reach + kEdge);
    return r;
}

uint64_t CMangaViewFilter::Size() const {
    return AllocatedTileBytes(work32) + AllocatedTileBytes(work8) + AllocatedTileBytes(work1);
}

} // namespace kiln
