/*
 * Renders a text balloon into its object's own picture: 1-bit when the text has no smoothing, edge
 * or turn, otherwise 32-bit in the object's colour.
 */
#include "core/engine/manga_core.h"
#include "core/engine/manga_vector.h"

namespace kiln {

bool UpdateText(CMangaVector* object, CTextBalloon& text) {
    const int dpi = object->m_parent ? object->m_parent->Dpi() : CMangaCore::kDefaultDpi;
    const int x = object->OfsX(), y = object->OfsY();
    bool stored = false;
    if (!object->m_prop.m_aa && text.edgePixel == 0 && text.rotRad == 0.0) {
        CImage1 image;
        if (!text.UpdateImage(&image, dpi)) return false;
        stored = object->SetImg1(&image, VectorText);
    } else {
        text.textColor = object->m_prop.m_color;
        text.antiAlias = object->m_prop.m_aa;
        CImage32 image;
        if (!text.UpdateImage(&image, dpi)) return false;
        stored = object->SetImg32(&image, VectorText);
    }
    // The offset read on entry is put back even when storing failed.
    object->SetOffset(x, y);
    return stored;
}

} // namespace kiln
