/*
 * Fills a filter context for a live preview. The view form gathers range, offset, preview mask and
 * selection, then hands them to the other form, which does the assigning.
 */
#include "core/filters/filter_info_preview.h"

#include "core/control/select_limits.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_select.h"
#include "core/view/manga_view.h"

namespace kiln {

void SetFilterInfoPreview(CFilterInfo* info, const NRECT& range, const CMangaSelect* selection,
                          CImageTile8* previewMask, int maskOfsX, int maskOfsY) {
    // The selection's own image decides whether a mask applies; the preview mask only supplies the
    // values.
    const bool present = selection && SelectLimits(selection->m_image);
    info->rect = range;
    info->mask = present ? previewMask : nullptr;
    info->ofsX = maskOfsX;
    info->ofsY = maskOfsY;
}

void SetFilterInfoPreview(CMangaView* view, CFilterInfo* info) {
    if (!view || !info) return;
    CMangaViewFilter& filter = view->Filter();
    const NRECT range = filter.ShownClientFilter();
    int ofsX = 0, ofsY = 0;
    filter.MaskOfs(&ofsX, &ofsY);
    // Without a page there is no selection, so the preview runs unmasked.
    const CMangaEngine* page = view->Page();
    SetFilterInfoPreview(info, range, page ? page->ActiveSelect() : nullptr, filter.PreviewMask(), ofsX,
                         ofsY);
}

} // namespace kiln
