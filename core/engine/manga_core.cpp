/*
 * Implements the page base's serial numbers, property copy, preview exchange and key sampling.
 * Nothing here resizes a buffer; the derived page does that.
 */
#include "core/engine/manga_core.h"

#include "core/base/key_state.h"

#include <atomic>

namespace kiln {

// Counting up before returning makes 1 the first serial, so 0 never names a page.
uint64_t CMangaCore::NewSerial() {
    // Pages are made on the user-interface thread, but readers may build pages aside.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Width and height are taken as bare numbers, so a caller must size the page's buffers to them
// afterwards, as CMangaEngine::CopyProp does through OnResize.
void CMangaCore::Copy(const CMangaCore& src) {
    if (&src == this) return;
    edited = src.edited;
    title = src.title;
    comicGuide = src.comicGuide;
    guides = src.guides;
    createTime = src.createTime;
    revision = src.revision;
    width = src.width;
    height = src.height;
    dpi = src.dpi;
    checkerBG = src.checkerBG;
    bgColor = src.bgColor;
}

void CMangaCore::StorePreviewCache(CImage32& first, CImage32& second, double& scale) const {
    first.Copy(previewImage);
    second.Copy(previewPage);
    scale = previewScale;
}

void CMangaCore::RestorePreviewCache(const CImage32& first, const CImage32& second, double scale) {
    previewImage.Copy(first);
    previewPage.Copy(second);
    previewScale = scale;
}

void CMangaCore::ClearBrushTmp() {
    density.ClearDensity();
    density.ClearGauss();
}

void CMangaCore::UpdateKeyState() {
    shiftDown = IsKeydown(MK_Shift);
    ctrlDown = IsKeydown(MK_Ctrl);
}

} // namespace kiln
