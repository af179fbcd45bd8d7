// The timers' decisions on a stepped clock: the watch timer's full refresh and idle refreshes,
// the edge scroll and the ants' cadence.
#include "app/mainwindow/main_timers.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TWatchState Window(const void* id) {
    TWatchState state;
    state.window = id;
    state.ready = true;
    return state;
}

TEST(WatchTimerTest, OneFullRefreshPerChangeOfActiveWindow) {
    CWatchTimer timer;
    const int a = 0;
    const int b = 0;
    // The first tick refreshes, also for no window.
    EXPECT_TRUE(timer.Tick({}, 0).fullRefresh);
    EXPECT_FALSE(timer.Tick({}, 50).fullRefresh);
    // A window still being set up, or busy, is not looked at until it is ready.
    TWatchState unready = Window(&a);
    unready.ready = false;
    EXPECT_FALSE(timer.Tick(unready, 100).fullRefresh);
    TWatchState busy = Window(&a);
    busy.busy = true;
    EXPECT_FALSE(timer.Tick(busy, 150).fullRefresh);
    EXPECT_TRUE(timer.Tick(Window(&a), 200).fullRefresh);
    EXPECT_FALSE(timer.Tick(Window(&a), 250).fullRefresh);
    // A window drawn on is not refreshed under the pen, but at the first tick after the release.
    TWatchState held = Window(&b);
    held.pressed = true;
    EXPECT_FALSE(timer.Tick(held, 300).fullRefresh);
    EXPECT_TRUE(timer.Tick(Window(&b), 350).fullRefresh);
    // The last window closed: one refresh for none.
    EXPECT_TRUE(timer.Tick({}, 400).fullRefresh);
    EXPECT_FALSE(timer.Tick({}, 450).fullRefresh);
}

TEST(WatchTimerTest, HistogramAndNavigatorAfterMoreThanASecondsPause) {
    CWatchTimer timer;
    const int a = 0;
    TWatchState state = Window(&a);
    state.hasLayer = true;
    state.layerEditTime = 10000;
    state.histogramStale = true;
    struct Case {
        uint64_t now;
        bool pressed;
        bool locked;
        bool histogram;
        bool navigator;
    };
    const Case cases[] = {
        {11000, false, false, false, false},
        {11001, false, false, true, true},
        {12000, true, false, false, false},
        {12000, false, true, false, false},
        // Held back by the pen, not dropped: both come once it is lifted.
        {12050, false, false, true, true},
    };
    for (const Case& c : cases) {
        state.pressed = c.pressed;
        state.locked = c.locked;
        const TWatchActions actions = timer.Tick(state, c.now);
        EXPECT_EQ(actions.updateHistogram, c.histogram) << c.now;
        EXPECT_EQ(actions.checkNavigator, c.navigator) << c.now;
    }
    // The navigator is asked at every resting tick: a change it could not take up then (a
    // floating transform) is taken at a later one; it does nothing while nothing changed.
    state.layerEditTime = 13000;
    EXPECT_FALSE(timer.Tick(state, 14000).checkNavigator);
    EXPECT_TRUE(timer.Tick(state, 14001).checkNavigator);
    EXPECT_TRUE(timer.Tick(state, 14051).checkNavigator);
    state.histogramStale = false;
    EXPECT_FALSE(timer.Tick(state, 20000).updateHistogram);
    state.hasLayer = false;
    state.layerEditTime = 19000;
    EXPECT_FALSE(timer.Tick(state, 21000).checkNavigator);
}

TEST(WatchTimerTest, TheSelectionsEditedFlagClearsAfterMoreThanFiveSeconds) {
    CWatchTimer timer;
    const int a = 0;
    TWatchState state = Window(&a);
    state.hasLayer = true;
    state.hasSelection = true;
    state.selectionEdited = true;
    state.selectionEditTime = 1000;
    EXPECT_FALSE(timer.Tick(state, 6000).clearSelectionEdited);
    EXPECT_TRUE(timer.Tick(state, 6001).clearSelectionEdited);
    state.pressed = true;
    EXPECT_FALSE(timer.Tick(state, 9000).clearSelectionEdited);
    state.pressed = false;
    state.selectionEdited = false;
    EXPECT_FALSE(timer.Tick(state, 9000).clearSelectionEdited);
}

TEST(EdgeScrollTest, StepsAtTheEdgesDuringTheFourDrags) {
    TEdgeScrollState state;
    state.hasWindow = true;
    state.dragging = true;
    state.cursorInside = false;
    state.width = 400;
    state.height = 300;
    struct Case {
        int x, y, dx, dy;
    };
    const Case cases[] = {{1, 150, 40, 0},  {2, 150, 40, 0}, {3, 150, 0, 0},     {398, 150, -40, 0},
                          {397, 150, 0, 0}, {200, 0, 0, 40}, {200, 298, 0, -40}, {-5, 310, 40, -40}};
    for (const Case& c : cases) {
        state.x = c.x;
        state.y = c.y;
        const TScrollStep step = EdgeScrollStep(state);
        EXPECT_EQ(step.dx, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(step.dy, c.dy) << c.x << "," << c.y;
    }
    // A client no wider than 4 pixels: both tests hold, the far edge wins.
    state.width = 4;
    state.x = 2;
    EXPECT_EQ(EdgeScrollStep(state).dx, -40);
    state.x = 1;
    for (auto mend : {+[](TEdgeScrollState& s) { s.dragging = false; },
                      +[](TEdgeScrollState& s) { s.cursorInside = true; },
                      +[](TEdgeScrollState& s) { s.transformMode = true; },
                      +[](TEdgeScrollState& s) { s.elsewhere = true; },
                      +[](TEdgeScrollState& s) { s.hasWindow = false; }}) {
        TEdgeScrollState quiet = state;
        mend(quiet);
        EXPECT_FALSE(EdgeScrollStep(quiet).Moves());
    }
}

TEST(EdgeScrollTest, TheDragsThatScroll) {
    // rect, selectable, polygon, no key, points, ruler, gradient, pressed
    EXPECT_TRUE(ScrollingDrag(true, true, false, false, 0, false, false, true));
    EXPECT_FALSE(ScrollingDrag(true, false, false, false, 0, false, false, true));
    EXPECT_FALSE(ScrollingDrag(true, true, false, false, 0, false, false, false));
    EXPECT_TRUE(ScrollingDrag(false, false, true, true, 1, false, false, false));
    EXPECT_FALSE(ScrollingDrag(false, false, true, false, 1, false, false, false));
    EXPECT_FALSE(ScrollingDrag(false, false, true, true, 0, false, false, false));
    EXPECT_TRUE(ScrollingDrag(false, false, false, false, 0, true, false, true));
    EXPECT_TRUE(ScrollingDrag(false, false, false, false, 0, false, true, true));
    EXPECT_FALSE(ScrollingDrag(false, false, false, false, 0, true, true, false));
}

TEST(AntsTimerTest, TheIntervalFitsTheDrawingTime) {
    CAntsTimer timer;
    EXPECT_EQ(timer.Interval(), 200);
    struct Case {
        uint64_t elapsed;
        int interval;
        bool changed;
    };
    const Case cases[] = {{100, 200, false},  {101, 500, true},  {200, 500, false},   {201, 1000, true},
                          {300, 1000, false}, {301, 1500, true}, {5000, 1500, false}, {0, 200, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(timer.Drawn(c.elapsed), c.changed) << c.elapsed;
        EXPECT_EQ(timer.Interval(), c.interval) << c.elapsed;
    }
    EXPECT_EQ(timer.NextPhase(), 0);
    EXPECT_EQ(timer.NextPhase(), 1);
}

TEST(AntsTimerTest, NoPhaseWhileBusyStrokingPanningOrShowingProgress) {
    TAntsGate gate;
    EXPECT_FALSE(CAntsTimer::Runs(gate));
    gate.hasWindow = true;
    EXPECT_TRUE(CAntsTimer::Runs(gate));
    for (bool TAntsGate::*flag :
         {&TAntsGate::busy, &TAntsGate::stroking, &TAntsGate::handMode, &TAntsGate::progressShown}) {
        TAntsGate blocked = gate;
        blocked.*flag = true;
        EXPECT_FALSE(CAntsTimer::Runs(blocked));
    }
}

} // namespace
} // namespace kiln
