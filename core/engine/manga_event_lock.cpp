/*
 * Keeps one flag that starts clear and doesn't nest: one clear releases it.
 */
#include "core/engine/manga_event_lock.h"

namespace kiln {

namespace {
bool g_eventLocked = false;
} // namespace

void SetEventLocked(bool locked) {
    g_eventLocked = locked;
}

bool EventLocked() {
    return g_eventLocked;
}

} // namespace kiln
