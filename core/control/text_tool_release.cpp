/*
 * Tests what lies under the released pointer in a fixed order, text object, then text layer, then
 * free space, and answers with the first match.
 */
#include "core/control/text_tool_release.h"

#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"

namespace kiln {

TTextToolRelease TextToolRelease(CMangaEvent& event, bool moved) {
    TTextToolRelease release;
    CMangaEngine* page = event.Page();
    if (!page || !event.Tool()->IsText()) return release;
    int layer = -1, object = -1;
    if (event.CanEditTextVector(&layer, &object, false)) {
        // Returns before SetActive, so a drag leaves the active layer as it was.
        if (moved) return release;
        page->SetActive(layer);
        return {TTextToolRelease::EditObject, 0, 0, layer, object};
    }
    if (event.CanEditTextLayer(&layer)) {
        if (moved) return release;
        page->SetActive(layer);
        return {TTextToolRelease::EditLayer, 0, 0, layer, -1};
    }
    const CVector2d p = event.Pointer();
    const CMangaLayer* active = page->ActiveLayer();
    // moved is not asked here. The point is cut to whole pixels: 12.7 becomes 12.
    if (active && active->TypeVector() && event.CanAddText(int(p.x), int(p.y)))
        return {TTextToolRelease::AddText, int(p.x), int(p.y), page->ActiveIndex(), -1};
    return release;
}

} // namespace kiln
