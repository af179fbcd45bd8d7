#pragma once
// Priorities of the program's background threads, so that their work never delays the pen, the
// window or the display server.

namespace kiln {

// Moves the calling thread to the idle scheduling class, where it runs only while a processor
// has nothing else to do; where that class is refused, to the lowest ordinary priority. For work
// nobody ever waits for: such a thread can be kept off the processors for as long as other
// programs keep them busy.
void LowerThreadPriority();
// Moves the calling thread to the batch class: it keeps its fair share of the processors but
// never preempts a thread that wakes up, such as the window's at a pen sample. For work another
// thread may have to wait for.
void BatchThreadPriority();

} // namespace kiln
