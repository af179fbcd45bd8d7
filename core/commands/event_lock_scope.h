#pragma once
// Holds the program-wide event lock for a command's run, so that canvas input arriving while its
// progress window shows is ignored.
#include "core/engine/manga_event_lock.h"

namespace kiln {

class CEventLockScope {
public:
    CEventLockScope() { SetEventLocked(true); }
    ~CEventLockScope() { SetEventLocked(false); }
    CEventLockScope(const CEventLockScope&) = delete;
    CEventLockScope& operator=(const CEventLockScope&) = delete;
};

} // namespace kiln
