#pragma once
// The layer panel's whole-layer commands that take more than one call, without a window: the
// Convert menu's conversions with their questions, rasterising a vector layer or a folder into
// a new colour layer, stretching a layer to a size, and the mask and stencil switches. Each
// works on the active layer of the event's page under one undo record and does nothing, and
// records nothing, on a page without layers. The caller refreshes the windows.
#include "core/base/progress.h"
#include "core/image/pixel_types.h"

#include <optional>
#include <string>

namespace kiln {

class CMangaEvent;

enum class TLayerConversion { To1bpp, To8bpp, To32bpp, FixHalftone, Opaque, Lineart };

// Asks the artist (naming the layer) and converts; a 1-bit layer in a colour other than black
// is also asked whether its colour goes into the density. True when the page changed.
bool ConvertActiveLayer(CMangaEvent& event, TLayerConversion kind, TBpp32 foreground,
                        TProgressCallback progress);

// A vector layer's objects, or a folder's composite, become a new 32-bit layer above it, at
// the folder's own level for a folder ("Layer (Rasterize)"); the source stays. False for other
// kinds and when the stack is full.
bool RasterizeActiveLayer(CMangaEvent& event);

// The size a stretch dialog's pixel sizes give: rounded half away from zero, within the page
// size limits.
struct TStretchSize {
    int width = 0;
    int height = 0;
};
TStretchSize StretchSize(double width, double height);
// The question asked before a stretch from old to new that grows the area; none otherwise.
std::optional<std::wstring> StretchQuestion(TStretchSize before, TStretchSize after);
// The active layer scaled from its size to the new one ("Layer (Resize)"), asking first when
// it grows; false when the size is the same, the artist declined or the scaling failed (the
// layer and the history then as they were).
bool StretchActiveLayer(CMangaEvent& event, TStretchSize size, TProgressCallback progress);

// The mask switch (stencil false) or the stencil switch of the active layer ("Mask"): off
// turns it on of its kind, on of the other kind changes the kind, on of its kind turns it off.
// The whole page is repainted. False on a page without layers.
bool SwitchLayerMask(CMangaEvent& event, bool stencil);

} // namespace kiln
