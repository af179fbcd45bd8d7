#pragma once
// The bracket every image filter of the active layer runs in: EventFilterBefore records the
// part of the layer the filter may change (the whole layer, or the cells of a selection that
// limits it), the filter runs on the layer's store through a CFilterInfo bound to the same
// selection, and EventFilterAfter turns uniform tiles flat and refreshes that part. Layers
// without a 1-, 8- or 32-bit store record and refresh nothing.
#include <string>

namespace kiln {

class CMangaEvent;

// False when the record could not be kept: the filter must not run, or its change would be
// one the history does not know of.
bool EventFilterBefore(CMangaEvent* event, const std::string& label);
void EventFilterAfter(CMangaEvent* event);

} // namespace kiln
