#pragma once
// The provisional ink of a stroke over the page: round-capped, anti-aliased, each segment as
// wide as the ink at its ends, painted once where segments overlap so that a translucent ink
// keeps one opacity. Called from a paint event, never on a window outside one.
#include "core/control/manga_event_display.h"

class QPainter;

namespace kiln {

// The ink in client pixels; nothing for an empty one.
void ViewDrawInk(QPainter* painter, const TProvisionalInk& ink);

} // namespace kiln
