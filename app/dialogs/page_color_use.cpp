/*
 * Gathers a page's colour facts for the option dialogs and turns a colour depth into a list index.
 */
#include "app/dialogs/page_color_use.h"

#include "core/engine/manga_engine.h"

namespace kiln {

TPageColorUse PageColorUse(const CMangaEngine& page) {
    return {page.LayerCount(), page.UsedColor(), page.IncludeHalftone(), page.IncludeColoredLayer()};
}

int DepthIndexFor(int usedColor) {
    return usedColor == 8 ? 1 : usedColor == 32 ? 0 : -1;
}

} // namespace kiln
