#pragma once
// What the navigator panel decides, without Qt: the repaint-time ring behind its frames-per-second
// caption, the texts and enabled buttons of its tool strip and status bar, when it takes up the
// page's changes, and the timing lines it writes to the debug log after a drag.
#include <array>
#include <string>
#include <vector>

namespace kiln {

class CMangaBench;
class CMangaUndo;

// The last eight repaint times of a view drag.
class CNaviFrameRing {
public:
    void Clear() { *this = CNaviFrameRing(); }
    // Records one repaint; answers the caption to show, empty while the mean is below 1 ms (the
    // caption shown stays then).
    std::wstring Add(unsigned long long ms);

private:
    std::array<unsigned long long, 8> m_ms{};
    int m_index = 0;
};

// The tool strip and status bar of the navigator for the active document.
struct TNaviControls {
    bool zoomDefault = false;
    bool rotationDefault = false;
    std::wstring undoText;
    std::wstring redoText;
};
// Without a history (no document) every button greys and both panels are empty.
TNaviControls NaviControls(const CMangaUndo* history, double zoom, bool rotatedOrMirrored);

// What CheckDirty sees of the active document.
struct TNaviDirtyState {
    bool document = false;
    bool busy = false;
    bool transformFloating = false;
    bool dirty = false;
};
// Whether the overview is composited again now; otherwise a later tick tries again.
bool NaviTakesChanges(const TNaviDirtyState& state);

// The repaint timings of the view's slots after a drag, one entry per log line (the last empty);
// the slots are cleared whether or not the lines are logged.
std::vector<std::wstring> TakeHandLog(CMangaBench& bench);

} // namespace kiln
