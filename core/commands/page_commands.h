#pragma once
// The commands that change the whole page: delete every draft layer, flatten everything but
// the text layers, crop to the selection, and turn or flip the canvas. Each answers the bits
// the main window refreshes with.
#include "core/base/progress.h"

#include <functional>

namespace kiln {

class CMangaEvent;

// Some layer is a draft (itself or by a folder holding it) and some is not, so deleting the
// drafts leaves a stack.
bool CanDraftDelete(CMangaEvent* event);
// 0xAA0 (muNaviResize | muObjectResize | muCanvasResize | muLayerResize), the top layer active;
// 0 when CanDraftDelete says no or the record could not be kept.
int EventDraftDelete(CMangaEvent* event);
// The page becomes one 32-bit layer of its composite without text, the text layers above it
// in their order; 0xAA0, 0 when memory ran short (the page as it was).
int EventMergeWithoutTextLayer(CMangaEvent* event);
// Crops (crop set) or extends every layer and selection to the bounds of the selection; a
// rectangle selection goes with the crop. Pushes no record itself: record, when given, makes the
// Edit menu's record of the page once the new layers are whole, before anything changes. 0x11
// (muLayerView | muNaviView); 0 while the event lock is set, with an empty selection, when the
// crop could not be made or was stopped, or when record answered false (the page as it is).
int EventTrim(CMangaEvent* event, bool crop, TProgressCallback progress,
              const std::function<bool()>& record = {});
// number 0 quarter turn right, 1 left, 2 mirror, 3 upside down, 4 half turn; another number
// turns nothing. 0xAA0; 0 when the record could not be kept or memory ran short.
int EventRotate(CMangaEvent* event, int number);

} // namespace kiln
