/*
 * Sets up the starting brushes, swaps or resets the colours, and works out the stroke taper from
 * the tool and normal brush.
 */
#include "core/control/manga_control.h"

#include "core/control/manga_tool.h"

#include <utility>

namespace kiln {

CMangaControl::CMangaControl() : brushNormal(&brush) {
    stroke.SetInfo(&brush);
    eraser.SetErase();
    eraser.minRatio = 0.0;
    stamp.SetPattern();
    stamp.size = stamp.registeredSize = kStampSize;
}

void CMangaControl::SwapColor() {
    std::swap(color, colorBG);
}

void CMangaControl::InitColor() {
    color = Bpp32(0xFF000000);
    colorBG = Bpp32(0xFFFFFFFF);
}

void CMangaControl::UpdateIriNuki(const CMangaTool& tool) {
    const bool taper =
        tool.IsBrushBrush() && brushNormal && brushNormal->type == BrushPen && brushNormal->iriNuki;
    // Both flags are rewritten on every call, so no taper lingers from an earlier tool.
    taperIn = taperOut = taper ? 1 : 0;
}

} // namespace kiln
