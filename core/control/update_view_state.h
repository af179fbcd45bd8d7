#pragma once
// How one repaint of the canvas runs: eight switches, and on the way out the client rectangle it
// repainted. A default-made state is the standard one that whole-window repaints, brush strokes
// and undo steps use: not interactive, not rotating, the margin bitmap kept, full quality,
// guides drawn and the result shown.
#include "core/base/nrect.h"

namespace kiln {

struct CUpdateViewState {
    // An interactive repaint (hand scroll, rotation drag): cheap paths, no handles or template.
    bool quick = false;
    // A rotation is being shown: no margin bitmap, no anti-aliasing.
    bool rotating = false;
    // Render the margin bitmap afresh even when it could be shifted.
    bool renewMargin = false;
    // Full quality: vector layers drawn, anti-aliasing allowed, vector caches refreshed.
    bool refresh = true;
    // The curve ruler and the guides are drawn after the transfer.
    bool guides = true;
    // The result is shown on the window.
    bool present = true;
    // Out: the client rectangle that was repainted.
    NRECT updated;
    // A partial repaint whose area covers the transform handles where they were and where they
    // go draws them too (a whole repaint always does).
    bool transformHandles = false;
    // A stroke's own repaint: nothing but the inked layer changed since the last one, so the
    // composite of the layers under it may be reused. Every other repaint drops what was kept.
    bool strokeOnly = false;
};

} // namespace kiln
