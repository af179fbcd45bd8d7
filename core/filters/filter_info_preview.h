#pragma once
// The filter context of a dialog's live preview: the filter runs on the view's work copy of the
// visible part of the active layer at the preview's mipmap level, so the range is that visible
// part in level pixels, and the selection mask is the current selection's mask at that level,
// placed by the layer's offset at that level. The selection governs as it does when the filter
// runs on the layer (CFilterInfo::Set): when it has content and is not everything, whether its
// cells are painted or flat. The progress callback stays as the caller set it.
#include "core/filters/filter_info.h"

namespace kiln {

class CMangaSelect;
class CMangaView;

// range, previewMask and the mask offset are what the view's filter-preview part answers for the
// visible area (ShownClientFilter, its preview mask and MaskOfs); selection is the page's current
// selection, which may be null.
void SetFilterInfoPreview(CFilterInfo* info, const NRECT& range, const CMangaSelect* selection,
                          CImageTile8* previewMask, int maskOfsX, int maskOfsY);
// The same for a dialog previewing on a view: the range, preview mask and mask offset from the
// view's filter-preview part for what the window shows now, the selection from its page.
void SetFilterInfoPreview(CMangaView* view, CFilterInfo* info);

} // namespace kiln
