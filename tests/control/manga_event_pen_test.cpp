#include "control/event_fixture.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

using test::EventFixture;

// A pen stroke as the tablet reader delivers it: the tool state machine pressed (the window's
// press while the pen is near draws nothing), then samples along y = 100.
struct PenFixture : EventFixture {
    PenFixture() {
        tablet.Open(true);
        tablet.Near(true);
        event.OnMouseDown(window, ButtonLeft, 100, 100, 1.0);
    }
    int Sample(double x, double pressure, bool* closed = nullptr) {
        Step();
        bool ignored = false;
        return event.OnWintabMove(window, x, 100, pressure, 1.0, closed ? closed : &ignored);
    }
};

TEST(PenRoadTest, APenStrokeStartsAtPressureZeroAndClosesAtTheFirstSampleOfZero) {
    PenFixture f;
    EXPECT_EQ(f.control.stroke.Count(), 0);
    for (double x : {100.0, 110.0, 120.0, 130.0}) EXPECT_EQ(f.Sample(x, 0.6), 0);
    ASSERT_EQ(f.control.stroke.Count(), 4);
    EXPECT_EQ(f.control.stroke.points[0].pressure, 0.0);
    EXPECT_EQ(f.control.stroke.lastInput.pressure, 0.6);
    EXPECT_TRUE(f.event.WintabStroke());
    bool closed = false;
    EXPECT_EQ(f.Sample(130, 0.0, &closed), 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f.event.Brush().drawing);
    EXPECT_TRUE(f.undo.CanUndo());
    EXPECT_TRUE(f.Painted32(NRECT(105, 95, 20, 10)));
    // The window's release afterwards has nothing left to close.
    EXPECT_EQ(f.event.OnMouseUp(f.window, ButtonLeft, 130, 100, 1.0), 0);
}

TEST(PenRoadTest, AReleaseBeforeThePenLiftsLeavesThePenToCloseItsStroke) {
    PenFixture f;
    for (double x : {100.0, 110.0, 120.0, 130.0, 140.0}) f.Sample(x, 0.6);
    EXPECT_EQ(f.event.OnMouseUp(f.window, ButtonLeft, 140, 100, 1.0), 0);
    EXPECT_TRUE(f.event.Brush().drawing);
    bool closed = false;
    f.Sample(140, 0.0, &closed);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(f.undo.CanUndo());
    EXPECT_TRUE(f.Painted32(NRECT(105, 95, 20, 10)));
}

TEST(PenRoadTest, WithoutPressureEverySampleDrawsAtFullPressureAndZeroStillCloses) {
    PenFixture f;
    f.control.pressure = false;
    for (double x : {100.0, 110.0, 120.0, 130.0}) f.Sample(x, 0.3);
    for (const TStrokePoint& p : f.control.stroke.points) EXPECT_EQ(p.pressure, 1.0);
    bool closed = false;
    f.Sample(130, 0.0, &closed);
    EXPECT_TRUE(closed);
}

TEST(PenRoadTest, WideBrushesAndTheBlurDrawFromTheMouse) {
    for (bool blur : {false, true}) {
        PenFixture f;
        if (blur)
            f.control.brushNormal->SetBlur();
        else
            f.control.brushNormal->size = 150;
        EXPECT_TRUE(f.event.UseMouseMoveEvent());
        for (double x : {100.0, 110.0, 120.0}) EXPECT_EQ(f.Sample(x, 0.6), 0);
        EXPECT_EQ(f.control.stroke.Count(), 0);
        f.event.OnMouseUp(f.window, ButtonLeft, 100, 100, 1.0);
        f.Drag(EventFixture::Line(100, 200, 150));
        EXPECT_TRUE(f.undo.CanUndo()) << blur;
    }
}

TEST(PenRoadTest, MouseSamplesOfABrushThePenDrawsAreDroppedWhileAPenOwnsTheInput) {
    for (bool pointerPen : {false, true}) {
        EventFixture f;
        if (pointerPen) {
            f.control.penOverDocument = true;
        } else {
            f.tablet.Open(true);
            f.tablet.Near(true);
        }
        f.Drag(EventFixture::Line(100, 200, 100));
        EXPECT_FALSE(f.Painted32(NRECT(0, 0, 512, 384))) << pointerPen;
    }
}

TEST(PenRoadTest, TheReadersTwistAndAzimuthRideAlongWithEverySample) {
    PenFixture f;
    f.tablet.Press(0.6, 1.0, 0.25, 0.75);
    for (double x : {100.0, 110.0, 120.0}) f.Sample(x, 0.6);
    ASSERT_EQ(f.control.stroke.Count(), 3);
    for (const TStrokePoint& p : f.control.stroke.points) {
        EXPECT_EQ(p.twist, 0.25);
        EXPECT_EQ(p.azimuth, 0.75);
    }
    f.Sample(120, 0.0);

    // The mouse road of a wide brush while the pen is near takes them too.
    f.control.brushNormal->size = 150;
    f.tablet.Press(0.6, 1.0, 0.5, 0.125);
    f.Drag(EventFixture::Line(100, 200, 150));
    EXPECT_EQ(f.control.stroke.lastInput.twist, 0.5);
    EXPECT_EQ(f.control.stroke.lastInput.azimuth, 0.125);
}

TEST(PenRoadTest, TheRightButtonErases) {
    EventFixture f;
    f.Layer().img32.Fill(Bpp32(0xFF000000));
    f.page.UpdateCopy();
    f.Drag(EventFixture::Line(100, 200, 100), ButtonRight);
    EXPECT_EQ(f.control.stroke.lastInput.altitude, -1.0);
    EXPECT_EQ(f.Layer().img32.PixelGet(150, 100).a, 0);
    EXPECT_EQ(f.Layer().img32.PixelGet(150, 150).a, 255);
    EXPECT_TRUE(f.undo.CanUndo());
}

// Two samples 2 client pixels apart after a stroke of two points: averaged with the two before
// below zoom 2, as they come from zoom 2 on or on the low-latency road.
TEST(PenRoadTest, SlowSmallMovesAreAveragedBelowZoomTwoUnlessTheLatencyIsLow) {
    struct Case {
        const char* what;
        double zoom;
        bool lowLatency;
        double expectedX;
    };
    const Case cases[] = {
        {"zoom 1", 1.0, false, (122.0 + 120.0 + 110.0) / 3},
        {"zoom 2", 2.0, false, 122.0 / 2},
        {"low latency", 1.0, true, 122.0},
    };
    for (const Case& c : cases) {
        PenFixture f;
        f.view = test::FakeView(c.zoom, 0, 0);
        f.view.page = &f.page;
        f.control.lowLatency = c.lowLatency;
        for (double x : {100.0, 110.0, 120.0, 122.0}) f.Sample(x, 0.6);
        EXPECT_NEAR(f.control.stroke.lastInput.x, c.expectedX, 1e-9) << c.what;
        if (c.lowLatency) {
            EXPECT_EQ(f.control.stroke.minInterval, 0u);
            EXPECT_EQ(f.control.stroke.minDistance, 0.0);
        } else {
            EXPECT_EQ(f.control.stroke.minInterval, 25u);
            EXPECT_EQ(f.control.stroke.minDistance, 1.0);
        }
    }
}

// The window's own move of each pen sample comes first (tablet_road.cpp): it must neither average
// the sample nor leave its average in the history the pen road averages with.
TEST(PenRoadTest, TheWindowsMoveBeforeEachPenSampleAveragesNothing) {
    PenFixture f;
    for (double x : {100.0, 110.0, 120.0, 122.0}) {
        f.event.OnMouseMove(f.window, ButtonLeft, x, 100, 0.6);
        f.Sample(x, 0.6);
    }
    EXPECT_NEAR(f.control.stroke.lastInput.x, (122.0 + 120.0 + 110.0) / 3, 1e-9);
}

// The pen road closes where the pen left, at any zoom and offset: one sample after the press
// draws a line, and a lift a pixel or two past the last sample is not averaged back with it.
TEST(PenRoadTest, APenStrokeEndsWhereThePenLeft) {
    struct Case {
        const char* what;
        double zoom, offsetX, offsetY;
        std::vector<double> samples; // client x at y = 200, the first at the press
        double lift;
    };
    const Case cases[] = {
        {"a flick, zoom 2.5, offset", 2.5, 40, -30, {100, 600}, 640},
        {"a lift 2 pixels on", 1.0, 0, 0, {100, 110, 120, 130}, 132},
        {"zoom 0.75, offset", 0.75, -50, 25, {100, 180, 260}, 300},
    };
    for (const Case& c : cases) {
        EventFixture f(Layer32bpp, 700, 400);
        f.view = test::FakeView(c.zoom, c.offsetX, c.offsetY);
        f.view.page = &f.page;
        // The lift is fed at pressure 0: a width that follows pressure would taper to nothing.
        f.control.brushNormal->pressWidth = false;
        f.tablet.Open(true);
        f.tablet.Near(true);
        f.event.OnMouseDown(f.window, ButtonLeft, c.samples.front(), 200, 1.0);
        bool closed = false;
        for (double x : c.samples) {
            EventFixture::Step();
            f.event.OnWintabMove(f.window, x, 200, 0.6, 1.0, &closed);
        }
        EventFixture::Step();
        f.event.OnWintabMove(f.window, c.lift, 200, 0.0, 1.0, &closed);
        ASSERT_TRUE(closed) << c.what;
        const double start = (c.samples.front() - c.offsetX) / c.zoom, end = (c.lift - c.offsetX) / c.zoom;
        const int y = int((200 - c.offsetY) / c.zoom);
        const double radius = f.control.brushNormal->size / 2;
        int inkEnd = -1;
        for (int x = f.page.width - 1; x >= 0 && inkEnd < 0; --x)
            if (f.Painted32(NRECT(x, y - 6, 1, 13))) inkEnd = x;
        EXPECT_GE(inkEnd, end + radius - 1 / c.zoom - 2) << c.what;
        EXPECT_LE(inkEnd, end + radius + 1) << c.what;
        EXPECT_TRUE(f.Painted32(NRECT(int((start + end) / 2), y - 1, 1, 3))) << c.what;
    }
}

TEST(PenRoadTest, TheLowLatencyRoadNeedsTheSwitchAnOpenReaderAndThePenNear) {
    EventFixture f;
    f.control.lowLatency = true;
    EXPECT_FALSE(f.event.LowBrushLatency());
    f.tablet.Open(true);
    EXPECT_FALSE(f.event.LowBrushLatency());
    f.tablet.Near(true);
    EXPECT_TRUE(f.event.LowBrushLatency());
    EXPECT_TRUE(f.event.HoveringWintab());
    f.control.lowLatency = false;
    EXPECT_FALSE(f.event.LowBrushLatency());
}

} // namespace
} // namespace kiln
