#pragma once
// The layer panel's commands on the ink of the active 1- or 8-bit layer: grow and shrink it by
// a distance (round: by discs, else by squares), and set every inked pixel of an 8-bit layer to
// one density. A selection that limits edits limits them too: only pixels under it change,
// and the record covers its painted cells (grown by the distance for grow and shrink). Each
// holds the program-wide event lock for its run and does nothing while another command holds
// it. A hidden or locked layer, or a distance below 1, changes and records nothing; other layer
// kinds are refreshed but not changed; a grow or shrink stopped through the progress leaves
// the layer and the history as they were. They answer no update bits: the panel applies its own.
#include "core/base/progress.h"

#include <cstdint>

namespace kiln {

class CMangaEvent;

// "Layer (Extend)".
void EventLayerExtend(CMangaEvent* event, int distance, bool round, TProgressCallback progress);
// "Layer (Shrink)".
void EventLayerShrink(CMangaEvent* event, int distance, bool round, TProgressCallback progress);
// "Layer (Homogenize)": empty pixels stay empty; a 1-bit layer is not changed.
void EventLayerHomogen(CMangaEvent* event, uint8_t density, TProgressCallback progress);
// Takes the event lock and gives it back; nothing else.
void EventLayerFillHole(CMangaEvent* event, TProgressCallback progress);

} // namespace kiln
