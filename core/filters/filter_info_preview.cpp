#include "core/filters/filter_info_preview.h"

#include "core/engine/manga_select.h"
#include "core/engine/tile_count.h"

namespace kiln {

void SetFilterInfoPreview(CFilterInfo* info, const NRECT& range, const CMangaSelect* selection,
                          CImageTile8* previewMask, int maskOfsX, int maskOfsY) {
    const bool present = selection && AllocatedTileCount(selection->m_image) > 0;
    info->rect = range;
    info->mask = present ? previewMask : nullptr;
    info->ofsX = maskOfsX;
    info->ofsY = maskOfsY;
}

} // namespace kiln
