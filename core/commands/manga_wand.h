#pragma once
// The magic wand: the region around a clicked page point, searched like the bucket fill's on
// the merged image, the active layer's own pixels or a vector layer's drawn objects, with a
// tolerance and optional gap closing, is combined into the current selection (new, add or
// subtract) as one undo step "Select (Auto)", "Select (+Auto)" or "Select (-Auto)". Unlike the
// bucket it searches hidden and locked layers too. A search that runs out of memory leaves the
// selection as it was and records nothing.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"

namespace kiln {

class CMangaEvent;
class CMangaLayer;

// The wand's click at page point (x, y) with the combine mode (0 new, 1 add, 2 subtract; any
// other adds under the label of new) and the grow (positive) or shrink (negative) in pixels.
void EventSelectWand(CMangaEvent* event, int x, int y, int operation, int extend, TProgressCallback progress);

class CMangaWand {
public:
    CMangaWand() = delete;

    // Gap closing on the merged image into the page-sized region mask; with useSelection the
    // current selection counts as different, so that the region stops at its edge.
    static bool CanvasLeak(CMangaEvent* event, int x, int y, CMangaLayer* layer, CImageTile8& region,
                           bool useSelection);
    // Gap closing on the layer's own pixels, in its own coordinates (x, y); the region mask is
    // sized like the layer's image.
    static bool LayerLeak(CMangaEvent* event, int x, int y, const CMangaLayer* layer, const NRECT* limit,
                          CImageTile8& region);
    // The difference mask of the layer's own pixels (its materials laid over a 32-bit layer)
    // in its own coordinates; other layer types leave d empty. False when memory ran out.
    static bool GetLayerDensity(const CMangaLayer* layer, CImageTile8& d, int x, int y, int tolerance);
};

} // namespace kiln
