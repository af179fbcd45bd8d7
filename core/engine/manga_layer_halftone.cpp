#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

#include <algorithm>

namespace kiln {

void CMangaLayer::SetHalftone(THalftoneType halftoneType, int lines, bool build) {
    if (type != Layer8bpp) return;
    prop.halftoneType = halftoneType;
    prop.halftoneLine = std::max(lines, 5);
    if (!halftone) return;
    if (halftoneType == HalftoneNone) {
        halftone->Clear();
        return;
    }
    halftone->Create(halftoneType, prop.halftoneLine, PageDpi());
    if (build) {
        img1.Resize(img8.Width(), img8.Height());
        mip1.Resize();
    }
}

void CMangaLayer::UpdateHalftone() {
    if (type != Layer8bpp) return;
    img1.Clear();
    mip1.Clear();
}

} // namespace kiln
