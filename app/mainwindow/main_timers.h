#pragma once
// The decisions of the main window's three timers, apart from the windows they act on, each
// tick taking the time as a parameter: the watch timer (a full panel refresh once per change
// of the active document window, then the idle refreshes of histogram, navigator and selection
// state), the edge scroll during drags and the marching ants' cadence with auto-save after it.
// Nothing but the edge scroll runs while a stroke is being drawn: the rest waits for the release.
#include <cstdint>

namespace kiln {

// What the watch timer sees of the active document window (none: hasWindow false).
struct TWatchState {
    const void* window = nullptr;
    bool ready = false;
    bool busy = false;
    bool hasLayer = false;
    uint64_t layerEditTime = 0;
    bool histogramStale = false;
    // Edits are locked (a long operation).
    bool locked = false;
    // A pointer button or the pen is held on the canvas: the tick does nothing.
    bool pressed = false;
    // A long operation's progress window is up and pumping events: the tick does nothing.
    bool progressShown = false;
    bool hasSelection = false;
    uint64_t selectionEditTime = 0;
    bool selectionEdited = false;
};

struct TWatchActions {
    // Every panel for the window (or for none); the window's states reset and relaid out.
    bool fullRefresh = false;
    bool updateHistogram = false;
    // Each unlocked tick once the active layer rests: the navigator takes up what changed, if
    // anything.
    bool checkNavigator = false;
    bool clearSelectionEdited = false;
};

class CWatchTimer {
public:
    // The idle pauses after the last edit, each to be exceeded.
    static constexpr uint64_t kLayerIdleMs = 1000;
    static constexpr uint64_t kSelectionIdleMs = 5000;

    TWatchActions Tick(const TWatchState& state, uint64_t now);

private:
    // Equals no window and no null at first, so the first tick refreshes.
    const void* m_watched = &m_watched;
};

// What the edge-scroll timer sees.
struct TEdgeScrollState {
    bool hasWindow = false;
    bool transformMode = false;
    // One of the four scrolling drags: rectangle, polygon points, view ruler, gradient.
    bool dragging = false;
    // The pointer lies in the client area shrunk by 2 pixels on every side.
    bool cursorInside = true;
    // No button is held and the pointer rests on another window (the menu bar, a tool window):
    // the artist went there to do something else, not to scroll the page.
    bool elsewhere = false;
    // The pointer in client pixels and the client size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct TScrollStep {
    int dx = 0;
    int dy = 0;
    bool Moves() const { return dx != 0 || dy != 0; }
};

// The drags that scroll at the edge, from the tool and the window's input state.
bool ScrollingDrag(bool toolRect, bool selectable, bool toolPolygon, bool noKeyHeld, int pendingPoints,
                   bool toolViewRuler, bool toolGradient, bool pressed);
// 40 window pixels towards the page at the near edges, -40 at the far ones (which win).
TScrollStep EdgeScrollStep(const TEdgeScrollState& state);

// What the ants timer sees.
struct TAntsGate {
    bool hasWindow = false;
    bool busy = false;
    bool stroking = false;
    // The view is being panned or turned.
    bool handMode = false;
    bool progressShown = false;
};

class CAntsTimer {
public:
    static constexpr int kStartInterval = 200;

    // The interval that fits ants drawn in elapsedMs.
    static int IntervalFor(uint64_t elapsedMs);
    // Whether this tick draws a phase (and auto-save runs after it).
    static bool Runs(const TAntsGate& gate);
    // The phase to draw, counting it drawn.
    int NextPhase() { return m_phase++; }
    int Phase() const { return m_phase; }
    // After a phase drawn in elapsedMs: true when the interval changes (Interval() the new one).
    bool Drawn(uint64_t elapsedMs);
    int Interval() const { return m_interval; }

private:
    int m_phase = 0;
    int m_interval = kStartInterval;
};

} // namespace kiln
