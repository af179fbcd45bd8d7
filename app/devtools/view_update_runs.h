#pragma once
// "UpdateView M" and "UpdateView SC": full repaints of the active document, timed with the
// page's merged-image cache and the view's scroll cache off and on, single-threaded and on the
// worker pool. Each span holds only the switch change and the repaint, read from the tick
// without the wait cursor (the cursor change would repaint too).
#include <string>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaSystem;
class CMangaView;
class CViewWindow;

// The active document's page and view, the window the view presents to, and the program-wide
// settings whose scroll-cache switch the view reads.
struct TViewUpdateTarget {
    CMangaEngine& page;
    CMangaView& view;
    CViewWindow& window;
    CMangaSystem& system;
};

// Without a target "No Active Child". Else "merged: " (the cache built tile by tile), then
// "no cache: ", "cached: " single-threaded and "no cache (MT): ", "cached (MT): " on the pool;
// the cache and multithreading switches are given back and the window repainted once more.
std::vector<std::string> RunUpdateViewMBench(const TViewUpdateTarget* target);
// Without a target "No Active Child"; a page showing a vector object "Bad Test Data", nothing
// changed. Else "Single Thread" and four repaints, "", "Multi Thread" and four more: all caches
// dirty ("No SC: "), twice from the scroll cache ("SC: "), and with it off ("SC Disabled: ").
// The multithreading switch is given back; the scroll cache is left on.
std::vector<std::string> RunUpdateViewSCBench(const TViewUpdateTarget* target);

} // namespace kiln
