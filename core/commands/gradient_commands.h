#pragma once
// The gradation tool's commands: a gradient along the dragged line from the press to the
// release (page pixels) over the active raster layer, inside the selection, honouring
// protect-alpha. EventFillGrad draws the two colours of the drawing state by its colour mode,
// shape and wrap (on an 8-bit layer their ink densities, on a 1-bit one dithered by the
// program's binarisation rule), EventFillGrad2 the custom gradient map by its own shape and
// wrap. Each runs as a long operation with canvas events locked, under the progress window with
// its Cancel, draws into a work image first and changes the layer only once the drawing
// completes, with one record ("Gradation", "Gradation2") of the range: the whole layer, or the
// selection's cells. A stop asked by the progress callback while it draws leaves the layer, the
// page's copy and the history as they were; Cancel is greyed for the record and the change.
#include "core/base/progress.h"

namespace kiln {

class CMangaEvent;

// Nothing when the press and release are the same pixel, while events are locked, or on a
// hidden or locked layer.
void EventFillGrad(CMangaEvent* event, int x0, int y0, int x1, int y1, TProgressCallback progress);
void EventFillGrad2(CMangaEvent* event, int x0, int y0, int x1, int y1, TProgressCallback progress);

} // namespace kiln
