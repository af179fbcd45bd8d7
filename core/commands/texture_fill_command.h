#pragma once
// The pattern fill of the brush panel's pattern menu and the Japanese-pattern filter: the
// active raster layer filled, inside the selection's cells (or over the page without one), with
// each pattern given (32-, 8- and 1-bit, in that order) laid out by the texture settings, under
// one record "Fill (Texture)". The settings' mask position is set to the layer's offset first,
// so the selection limits the pixels under it. Only the fill rectangle changes. The patterns are
// laid aside first, through the settings' progress callback, which may stop them: then nothing
// changes and nothing is recorded.
#include "core/commands/texture_fill_hook.h"

#include <functional>

namespace kiln {

class CMangaEvent;

// A record a caller pushes just before the fill's own (false: it could not be kept, and the
// fill does not happen).
using TRecordFirst = std::function<bool()>;

// Nothing while events are locked, on a hidden or locked layer, on a layer without pixels of
// its own, or without a pattern; recordFirst is still pushed, alone, for a layer that takes no
// fill. False when the fill was stopped, ran out of memory or its records could not be kept.
bool EventFillTexture(CMangaEvent* event, const CImageTile32* pattern32, const CImageTile8* pattern8,
                      const CImageTile1* pattern1, CFilterTextureInfo* info,
                      const TRecordFirst& recordFirst = {});

} // namespace kiln
