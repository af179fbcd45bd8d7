#include "core/view/manga_view_filter.h"

#include "core/base/numeric.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/tile_count.h"
#include "core/image/blt_rect.h"
#include "core/view/manga_view.h"
#include "core/view/mip_level.h"

#include <algorithm>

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
    NRECT r = ShownClientFilter();
    r.Extend(margin, margin);
    CMangaEngine* page = m_view->Page();
    CMangaLayer* layer = page ? page->ActiveLayer() : nullptr;
    if (!layer) return;
    int level = 0;
    double scale = 1.0;
    PreviewLevel(*m_view, &level, &scale);
    switch (layer->type) {
    case Layer32bpp:
        CopyShown(work32, MipLevel(&layer->img32, layer->mip32.m_level, level), r);
        break;
    case Layer8bpp:
        CopyShown(work8, MipLevel(&layer->img8, layer->mip8.m_level, level), r);
        break;
    case Layer1bpp:
        if (level >= 1 && layer->mip1.m_level[level])
            CopyShown(work8, layer->mip1.m_level[level], r);
        else
            CopyShown(work1, &layer->img1, r);
        break;
    default:
        break;
    }
}

void CMangaViewFilter::WorkClear() {
    m_shown = false;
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

uint64_t CMangaViewFilter::Size() const {
    return AllocatedTileBytes(work32) + AllocatedTileBytes(work8) + AllocatedTileBytes(work1);
}

} // namespace kiln
