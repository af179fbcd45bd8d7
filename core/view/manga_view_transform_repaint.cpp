// The repaint of one transform drag step: only the page box the preview left and the one it
// entered, with the reach of the handles around both, is composited again, at the level the
// zoom draws from and with the preview sampled by the nearest pixel.
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/view/manga_view.h"
#include "core/view/transform_preview_bounds.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {

// How far the handles' boxes and double lines reach past the points they mark, window pixels.
constexpr double kHandleReach = 6.0;
// Level pixels the preview may spill past its bounds: it maps the level image, whose last pixel
// may stand for fewer page pixels, and rounds to whole pixels.
constexpr double kLevelSpill = 2.0;

// The page box the window shows, unclipped by the page: the handles show past its edges.
NRECT WindowPageBox(const CMangaView& view) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const double cx : {0.0, double(view.ClientWidth())})
        for (const double cy : {0.0, double(view.ClientHeight())}) {
            double ix = 0, iy = 0;
            view.ClientToImage(cx, cy, &ix, &iy);
            x0 = first ? ix : std::min(x0, ix);
            y0 = first ? iy : std::min(y0, iy);
            x1 = first ? ix : std::max(x1, ix);
            y1 = first ? iy : std::max(y1, iy);
            first = false;
        }
    const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
    return NRECT(left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top);
}

} // namespace

void CMangaView::UpdateViewTransforming(CViewWindow* window) {
    const int sampling = m_draw->transformFilter;
    m_draw->transformFilter = 0;
    if (!UpdateTransformStep(window)) {
        AddDirty();
        UpdateView(window);
    }
    m_draw->transformFilter = sampling;
}

bool CMangaView::UpdateTransformStep(CViewWindow* window) {
    CMangaViewFloating& f = *m_floating;
    const NRECT now = TransformPreviewBounds(f);
    // A layer preview card over the canvas goes with a whole repaint, as before any drag.
    if (!m_page || m_page->busy || !m_overlay.IsNull() || f.previewShown.IsNull() || now.IsNull())
        return false;
    const double zoom = m_info->Zoom();
    const double scale = f.TypeRotZoom() ? std::max({1.0, f.zoomX, f.zoomY}) : 1.0;
    const int reach = int(std::ceil(kHandleReach / zoom + kLevelSpill * scale / std::min(zoom, 1.0)));
    NRECT part = f.previewShown;
    part.Add(now);
    part.Extend(reach, reach);
    part.GetAnd(part, WindowPageBox(*this));
    f.previewShown = now;
    // Off the window both before and after: nothing shown changes.
    if (part.IsNull()) return true;
    NRECT onPage;
    onPage.GetAnd(part, NRECT(0, 0, PageWidth(), PageHeight()));
    // The handles over the outside are repainted from the intermediate image, which the
    // tile-cache path does not always keep.
    if (onPage.IsNull() || (System().useTileCache && !(onPage == part))) return false;
    AddDirty(onPage.x, onPage.y, onPage.width, onPage.height);
    CUpdateViewState state;
    state.transformHandles = true;
    UpdateViewPart(window, part.x, part.y, part.width, part.height, state);
    return !state.updated.IsNull();
}

} // namespace kiln
