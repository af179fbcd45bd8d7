#pragma once
// The pattern fill of the brush panel's pattern menu and the Japanese-pattern filter: the
// active raster layer filled, inside the selection's cells (or over the page without one), with
// each pattern given (32-, 8- and 1-bit, in that order) laid out by the texture settings, under
// one record "Fill (Texture)". The settings' mask position is set to the layer's offset first,
// so the selection limits the pixels under it. Only the fill rectangle changes.
#include "core/commands/texture_fill_hook.h"

namespace kiln {

class CMangaEvent;

// Nothing while events are locked, on a hidden or locked layer, on a layer without pixels of
// its own, or without a pattern.
void EventFillTexture(CMangaEvent* event, const CImageTile32* pattern32, const CImageTile8* pattern8,
                      const CImageTile1* pattern1, CFilterTextureInfo* info);

} // namespace kiln
