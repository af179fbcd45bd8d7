/*
 * Clears the page's brush buffers around a stroke, with the tool's keep-edge flag carrying the
 * decision from one call to the next.
 */
#include "core/control/brush_density_clear.h"

#include "core/base/key_state.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"

namespace kiln {

namespace {

bool EdgeKept(const CMangaTool* tool) {
    return tool->keepEdge && ModifierKeydown(MK_Ctrl);
}

} // namespace

void ClearDensityInBrush_Begin(CMangaEngine* page, const CBrushInfo* brush, CMangaTool* tool) {
    if (!page) return;
    // Tests the flag the previous stroke left, so it must run before the flag is reset and decided
    // anew below.
    if (!EdgeKept(tool)) page->density.ClearEdge();
    tool->keepEdge = false;
    if (brush && brush->TypeEdge() && brush->CanKeepEdge()) tool->keepEdge = ModifierKeydown(MK_Ctrl);
}

void ClearDensityInBrush_Close(CMangaEngine* page, CMangaTool* tool) {
    if (!page) return;
    if (!EdgeKept(tool)) {
        page->density.ClearEdge();
        tool->keepEdge = false;
    }
    page->density.density8.Clear();
    page->density.density16.Clear();
    page->density.density32.Clear();
    page->density.density64.Clear();
}

} // namespace kiln
