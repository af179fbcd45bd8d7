#pragma once
// The pattern fill on a document: the fill centre, the area the size question counts, the live
// preview on the canvas view's work images at its mipmap level, and the fill itself as one
// "Fill (Texture)" step.
#include "core/base/nrect.h"

#include <cstdint>

namespace kiln {

class CCurrentPattern;
class CDitherSource;
class CMangaEngine;
class CMangaEvent;
class CMangaLayer;
class CMangaView;
class CTextureFillSettings;

// The layer may take a pattern: a visible, unlocked layer that is neither vector nor folder.
bool TextureFillAllowed(const CMangaEngine& page, const CMangaLayer* layer);
// The page point the pattern turns and grows about: the middle of the selection's painted
// pixels when it holds any, else the page point at the middle of the canvas.
void TextureFillCentre(const CMangaView& view, int* x, int* y);
// What the fill covers for the size question: the selection's cells when it holds any, else
// the whole active layer; the null rectangle without a layer.
NRECT TextureFillArea(const CMangaEngine& page);

// The durations of one preview's copy and fill, in milliseconds.
struct TTexturePreviewTimes {
    uint64_t copy = 0;
    uint64_t fill = 0;
};
// The visible part of the active layer copied again into the view's work images and the
// pattern laid over it (inside the selection when the settings use it); the caller repaints.
// Nothing is laid on layers of other kinds, nor at a zoom too small for any mipmap level.
TTexturePreviewTimes TexturePreview(CMangaView& view, const CCurrentPattern& pattern,
                                    const CTextureFillSettings& settings, int centreX, int centreY,
                                    bool dragging, const CDitherSource* dither);
// The fill of the active layer, inside the selection, as one undo step (nothing on a layer the
// command refuses); answers the debug log's label of its duration.
const wchar_t* TextureFill(CMangaEvent* event, const CCurrentPattern& pattern,
                           const CTextureFillSettings& settings, int centreX, int centreY);

} // namespace kiln
