#include "core/base/display_profile.h"

#include <mutex>

namespace kiln {

namespace {

// Written once at start-up, read later from document windows and file readers, possibly on
// other threads; the lock keeps those reads from seeing a half-written path.
std::mutex g_profileMutex;
std::filesystem::path g_displayProfilePath;
DisplayProfileLookup g_displayProfileLookup;

} // namespace

void NSetDisplayProfileLookup(DisplayProfileLookup lookup) {
    std::lock_guard lock(g_profileMutex);
    g_displayProfileLookup = std::move(lookup);
}

void NSetDisplayProfilePath(const std::filesystem::path& path) {
    std::lock_guard lock(g_profileMutex);
    g_displayProfilePath = path;
}

void NSetDisplayProfilePathAuto() {
    DisplayProfileLookup lookup;
    {
        std::lock_guard lock(g_profileMutex);
        lookup = g_displayProfileLookup;
    }
    if (!lookup) return;
    const std::filesystem::path found = lookup();
    if (!found.empty()) NSetDisplayProfilePath(found);
}

std::filesystem::path NDisplayProfilePath() {
    std::lock_guard lock(g_profileMutex);
    return g_displayProfilePath;
}

} // namespace kiln
