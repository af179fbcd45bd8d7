#include "app/mainwindow/main_timers.h"

namespace kiln {

namespace {

constexpr int kEdgeStep = 40;

int AxisStep(int position, int size) {
    int step = 0;
    if (position < 3) step = kEdgeStep;
    if (position >= size - 2) step = -kEdgeStep;
    return step;
}

} // namespace

TWatchActions CWatchTimer::Tick(const TWatchState& state, uint64_t now) {
    TWatchActions actions;
    // A window being set up, busy or drawn on is left alone: what falls due meanwhile runs at the
    // first tick after, so that no refresh holds up the pen. Inside a long operation's report
    // nothing runs at all: the operation may be reading or changing what a refresh would show.
    if (state.progressShown) return actions;
    if (state.window && (!state.ready || state.busy || state.pressed)) return actions;
    if (state.window != m_watched) {
        actions.fullRefresh = true;
        m_watched = state.window;
    }
    if (!state.window || !state.hasLayer) return actions;
    const bool idle = now - state.layerEditTime > kLayerIdleMs;
    actions.updateHistogram = idle && state.histogramStale && !state.locked;
    actions.checkNavigator = idle && !state.locked;
    actions.clearSelectionEdited = state.hasSelection && state.selectionEdited && !state.locked &&
                                   now - state.selectionEditTime > kSelectionIdleMs;
    return actions;
}

bool ScrollingDrag(bool toolRect, bool selectable, bool toolPolygon, bool noKeyHeld, int pendingPoints,
                   bool toolViewRuler, bool toolGradient, bool pressed) {
    return (toolRect && pressed && selectable) || (toolPolygon && noKeyHeld && pendingPoints > 0) ||
           (toolViewRuler && pressed) || (toolGradient && pressed);
}

TScrollStep EdgeScrollStep(const TEdgeScrollState& state) {
    if (!state.hasWindow || state.transformMode || !state.dragging || state.cursorInside || state.elsewhere)
        return {};
    return {AxisStep(state.x, state.width), AxisStep(state.y, state.height)};
}

int CAntsTimer::IntervalFor(uint64_t elapsedMs) {
    if (elapsedMs <= 100) return 200;
    if (elapsedMs <= 200) return 500;
    if (elapsedMs <= 300) return 1000;
    return 1500;
}

bool CAntsTimer::Runs(const TAntsGate& gate) {
    return gate.hasWindow && !gate.busy && !gate.stroking && !gate.handMode && !gate.progressShown;
}

bool CAntsTimer::Drawn(uint64_t elapsedMs) {
    const int interval = IntervalFor(elapsedMs);
    if (interval == m_interval) return false;
    m_interval = interval;
    return true;
}

} // namespace kiln
