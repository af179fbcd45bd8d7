#pragma once
// The window-system services that long operations of the core ask for: pumping the calling
// thread's pending events and showing the wait cursor. The window side installs its
// implementation at start-up; without one (tests, tools) the calls do nothing.
#include <cstdint>

namespace kiln {

// Whatever the window side needs to put the previous cursor back.
using TCursor = intptr_t;

class CUiServices {
public:
    virtual ~CUiServices() = default;
    // Handles the calling thread's pending events until none is left.
    virtual void ProcessMessages() = 0;
    // Shows the wait cursor and returns the cursor shown before.
    virtual TCursor BeginWaitCursor() = 0;
    // Shows the given cursor again.
    virtual void EndWaitCursor(TCursor previous) = 0;
};

// Installs the window side's services (not owned); nullptr removes them.
void NSetUiServices(CUiServices* services);

void ProcessMessages();
TCursor BeginWaitCursor();
void EndWaitCursor(TCursor previous);

} // namespace kiln
