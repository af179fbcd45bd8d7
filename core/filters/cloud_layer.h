#pragma once
// The cloud or sand of the active 32- or 8-bit layer in the two colours of control, inside
// the selection when it has cells, as one undo step "Filter (Cloud)". The noise is worked out
// aside first, stopping when the progress callback asks; the layer is recorded and changed only
// once it is whole, and nothing at all happens after a stop, a shortage of memory or on another
// layer kind.
#include "core/base/progress.h"

namespace kiln {

class CMangaControl;
class CMangaEvent;
struct CValueNoiseInfo;

// True when the layer took the noise.
bool CloudActiveLayer(CMangaEvent* event, const CMangaControl& control, const CValueNoiseInfo& settings,
                      TProgressCallback progress);

} // namespace kiln
