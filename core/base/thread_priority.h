#pragma once
// Priorities of the program's background threads, so that their work never delays the pen, the
// window or the display server.

namespace kiln {

// Moves the calling thread to the lowest ordinary priority: it gets a small share of a busy
// processor and yields to everything else. For work nobody waits for in the middle of a stroke.
void LowerThreadPriority();

// Moves the calling thread to the batch class at the ordinary priority: the scheduler never lets
// it preempt a thread that wakes (the pen's, the window's), yet it keeps a fair share of a busy
// processor. For work another thread may have to wait for: at the lowest priority, processors
// kept busy by other programs starved it for seconds at a time while the window waited.
void BatchThreadPriority();

} // namespace kiln
