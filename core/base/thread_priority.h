#pragma once
// Priorities of the program's background threads, so that their work never delays the pen, the
// window or the display server.

namespace kiln {

// Moves the calling thread to the lowest ordinary priority: it gets a small share of a busy
// processor and yields to everything else. For work nobody waits for in the middle of a stroke.
void LowerThreadPriority();

} // namespace kiln
