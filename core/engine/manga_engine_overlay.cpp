/*
 * Fills overlay pictures, rebuilding the mipmap after each pixel change, and owns a page's
 * overlays in a fixed array whose first m_count entries are live.
 */
#include "core/engine/manga_engine_overlay.h"

#include <new>

namespace kiln {

void COverlayImage::RebuildMipmap() {
    mipmap.Resize();
    mipmap.Clear();
    mipmap.Update();
}

void COverlayImage::Set(CImage32* image) {
    CImageTile32::Copy(image);
    RebuildMipmap();
}

void COverlayImage::Copy(COverlayImage* src) {
    // Copying onto itself would let Clear below wipe the tiles before CopyTile reads them.
    if (src == this) return;
    Resize(src->Width(), src->Height());
    Clear();
    for (int row = 0; row < Rows(); ++row)
        for (int col = 0; col < Cols(); ++col) CopyTile(col, row, *src);
    RebuildMipmap();
    SetOfs(src->ofsX, src->ofsY);
}

void CMangaEngineOverlay::ClearOverlay() {
    for (int i = 0; i < m_count; ++i) {
        delete m_items[i];
        m_items[i] = nullptr;
    }
    m_count = 0;
}

COverlayImage* CMangaEngineOverlay::AddOverlay() {
    if (m_count >= kMaxOverlays) return nullptr;
    COverlayImage* overlay = new (std::nothrow) COverlayImage;
    // The count grows only after a successful allocation, so entries below m_count are never null;
    // the compositor dereferences them unchecked.
    if (overlay) m_items[m_count++] = overlay;
    return overlay;
}

COverlayImage* CMangaEngineOverlay::AddOverlay(CImage32* image) {
    COverlayImage* overlay = AddOverlay();
    if (overlay) overlay->Set(image);
    return overlay;
}

} // namespace kiln
