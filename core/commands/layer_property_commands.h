#pragma once
// The layer panel's property switches and depth conversions, each one record: clipping,
// protect-alpha and lock toggled on the active layer or on every selected layer (all take the
// negation of the active layer's value), their opacity set, and the active layer converted to
// 1, 8 or 32 bits per pixel. Without an active layer each does nothing.
#include "core/base/progress.h"

#include <cstdint>

namespace kiln {

class CMangaEvent;

// Clipping is written only to layers whose rows the panel shows (every folder holding them
// open); the page is then repainted and edited.
void EventLayerClipping(CMangaEvent* event);
void EventLayerProtectAlpha(CMangaEvent* event);
void EventLayerLocked(CMangaEvent* event);
// The caller repaints and marks the page edited.
void EventLayerAlpha(CMangaEvent* event, uint8_t opacity);
// The conversions report once per row of cells; stopped, or out of memory, the layer and the
// history stay as they were.
void EventLayerConvert1(CMangaEvent* event, TProgressCallback progress);
// keepColour lays a 1-bit layer's display colour into the density, which then shows black.
void EventLayerConvert8(CMangaEvent* event, bool keepColour, TProgressCallback progress);
void EventLayerConvert32(CMangaEvent* event, TProgressCallback progress);

} // namespace kiln
