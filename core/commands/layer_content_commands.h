#pragma once
// The commands that change the active layer's pixels as a whole or through the selection:
// fill with a colour, fill a band along the selection's edge, and clear (also every selected
// layer at once). A selection limits them when it has content and is not the whole page; its
// painted cells then bound the record and the change. Colours go into 8-bit layers as ink
// density (255 minus the luma) and into 1-bit layers as ink whatever the colour.
#include "core/base/progress.h"
#include "core/image/pixel_types.h"

namespace kiln {

class CMangaEvent;

// 0x221 (muLayerView | muNaviResize | muCanvasResize) once past the guards; 0 for a hidden or
// locked active layer, while a press runs, or when the record could not be kept.
int EventLayerFill(CMangaEvent* event, TBpp32 colour);
// With the foreground colour.
int EventLayerFill(CMangaEvent* event);
// Border kinds: 0 a band of the width just inside the selection's edge, 1 just outside,
// 2 across it ((width + 1) / 2 outside, width / 2 inside); round grows and shrinks by discs.
// 0 also without a limiting selection, on a vector layer, or when the progress stopped it.
int EventLayerFillBorder(CMangaEvent* event, TBpp32 colour, int kind, int width, bool round,
                         TProgressCallback progress);
// The one-layer form unless two or more layers are selected, whose form answers 0; 0 while a
// press runs.
int EventLayerClear(CMangaEvent* event);
int EventLayerClear_One(CMangaEvent* event);
// Hidden and locked layers are passed over (their content is still in the one record).
int EventLayerClear_Many(CMangaEvent* event);

} // namespace kiln
