#pragma once
// The wait cursor for the length of a scope: repaints and page operations that the artist
// waits for show it, and the cursor shown before comes back when the scope ends.
#include "core/base/ui_services.h"

namespace kiln {

class CWaitCursor {
public:
    CWaitCursor() : m_previous(BeginWaitCursor()) {}
    ~CWaitCursor() { EndWaitCursor(m_previous); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    TCursor m_previous;
};

} // namespace kiln
