/*
 * Copies a selection, sizes and clears its thumbnail and counts its tile memory.
 */
#include "core/engine/manga_select.h"

#include "core/base/rect_fit.h"
#include "core/engine/tile_count.h"

namespace kiln {

void CMangaSelect::Copy(const CMangaSelect* source) {
    if (!source || source == this) return;
    m_image.Copy(source->m_image);
    m_ants.data = source->m_ants.data;
    m_ants.width = source->m_ants.width;
    m_ants.height = source->m_ants.height;
    // The levels and thumbnail are copied rather than rebuilt from the mask, so they are only as
    // current as the source's own.
    m_mipmap.Copy(source->m_mipmap);
    m_thumb.Copy(source->m_thumb);
    m_type = source->m_type;
}

bool CMangaSelect::ResizeThumb() {
    const NRECT fit = FitRect(kThumbSide, kThumbSide, m_image.Width(), m_image.Height());
    return m_thumb.Resize(fit.width, fit.height);
}

void CMangaSelect::ClearThumb() {
    m_thumb.Fill(TBpp8{});
}

uint64_t CMangaSelect::Size() const {
    return AllocatedTileBytes(m_image) + MipmapTileBytes(m_mipmap);
}

} // namespace kiln
