/*
 * Implements the shared settings that need more than a plain assignment: the zoom steps, the copy
 * source, the display paths and the panel colour. The copy source is kept as a page's serial and
 * compared by value, so no page pointer is stored.
 */
#include "core/control/manga_system.h"

#include "core/base/system_services.h"
#include "core/engine/manga_engine.h"

namespace kiln {

CMangaSystem::CMangaSystem() {
    SetZoomConstant();
    SetDisplayMode(0);
}

void CMangaSystem::SetZoomConstant() {
    zoomSteps = {0.015625, 0.02078125, 0.03125, 0.0415625, 0.0625, 0.083125, 0.125, 0.16625, 0.25,
                 0.3325,   0.5,        0.665,   1.0,       1.5,    2.0,      3.0,   4.0,     6.0,
                 8.0,      12.0,       16.0,    24.0,      32.0,   48.0,     64.0};
}

void CMangaSystem::SetCopySource(const CMangaEngine* page) {
    copySource = page ? page->Serial() : 0;
}

bool CMangaSystem::IsCopySource(const CMangaEngine* page) const {
    return page && copySource != 0 && page->Serial() == copySource;
}

void CMangaSystem::GetCopyPos(int* x, int* y, const CMangaEngine* page) const {
    const bool samePage = IsCopySource(page);
    *x = samePage ? copyX : 0;
    *y = samePage ? copyY : 0;
}

void CMangaSystem::SetDisplayMode(int mode) {
    switch (mode) {
    case 0:
        useMarginBitmap = true;
        useScrollCache = true;
        useTileCache = false;
        break;
    case 1:
        useMarginBitmap = false;
        useScrollCache = true;
        useTileCache = false;
        break;
    case 2:
        useMarginBitmap = false;
        useScrollCache = false;
        useTileCache = false;
        break;
    // The other two switches keep their values, so the outcome depends on the mode before: after
    // mode 1 the scroll cache stays on beside the tile cache.
    case 3:
        useTileCache = true;
        break;
    default:
        break;
    }
}

TBpp32 CMangaSystem::FormColor() const {
    CSystemServices* services = SystemServices();
    // The OR sets the top byte, making the menu bar's colour opaque; without system services the
    // default is used unchanged.
    return Bpp32(services ? services->MenuBarColor() | 0xFF000000u : CSystemServices::kDefaultMenuBarColor);
}

} // namespace kiln
