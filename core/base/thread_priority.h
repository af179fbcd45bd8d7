#pragma once
// Priorities of the program's background threads, so that their work never delays the pen, the
// window or the display server.

namespace kiln {

// Moves the calling thread to the lowest ordinary priority: it gets a small share of a busy
// processor and yields to everything else. For work nobody waits for in the middle of a stroke.
void LowerThreadPriority();
// Moves the calling thread to the batch class: it keeps its fair share of the processors but
// never preempts a thread that wakes up, such as the window's at a pen sample. For work another
// thread may have to wait for.
void BatchThreadPriority();

} // namespace kiln
