// Gestures of the tool state machine on the real canvas view: a transform of lifted pixels is
// moved, stretched and turned by the handles the view shows, and a drag that would collapse it
// leaves it as it was.
#include "control/recording_commands.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_event_mouse.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

// A page of 400 x 300 with a painted block at (100, 100, 100, 50) lifted into a rotate-and-zoom
// transform (the lift takes a pixel more on every side), on a view of 640 x 480.
struct RealViewFixture : test::ViewFixture {
    explicit RealViewFixture(bool lift = true) : ViewFixture(400, 300, 640, 480) {
        int index = 0;
        CMangaLayer* layer = page.AddLayer32(&index, false, false);
        for (int y = 100; y < 150; ++y)
            for (int x = 100; x < 200; ++x) layer->img32.PixelSet(x, y, Bpp32(0xFF204080));
        layer->OnUpdate();
        event.Initialize(&view, &tool, &undo, &control);
        event.SetSystem(&system);
        if (lift) view.Floating().BeginTransform();
    }
    // Client point of a page point.
    CVector2d Client(double x, double y) const {
        CVector2d c;
        view.ImageToClient(x, y, &c.x, &c.y);
        return c;
    }
    void Drag(CVector2d from, CVector2d to) {
        event.OnMouseDown(&window, ButtonLeft, from.x, from.y, 1.0);
        event.OnMouseMove(&window, ButtonLeft, to.x, to.y, 1.0);
        event.OnMouseUp(&window, ButtonLeft, to.x, to.y, 1.0);
    }
    const CMangaViewFloating& F() const { return view.Floating(); }
    CVector2d Centre() const {
        return {F().area.x + F().area.width / 2.0, F().area.y + F().area.height / 2.0};
    }
    CVector2d Corner() const {
        return {double(F().area.x + F().area.width), double(F().area.y + F().area.height)};
    }

    test::RecordingCommandTable commands;
    CMangaTool tool;
    CMangaControl control;
    CMangaUndo undo;
    CMangaEvent event;
    test::FakeWindow window;
};

TEST(RealViewGestureTest, DraggingInsideMovesTheTransformAndRepaintsTheWindow) {
    RealViewFixture f;
    ASSERT_TRUE(f.F().TransformMode());
    ASSERT_EQ(f.F().area.width, 102);
    const size_t presents = f.window.areas.size();
    f.Drag(f.Client(150, 125), f.Client(150, 125) + CVector2d(30, 20));
    EXPECT_NEAR(f.F().ofsX, 30 / f.view.Zoom(), 1e-9);
    EXPECT_NEAR(f.F().ofsY, 20 / f.view.Zoom(), 1e-9);
    EXPECT_GT(f.window.areas.size(), presents);
    EXPECT_EQ(f.F().anchors.size(), 8u);
}

TEST(RealViewGestureTest, ACornerHandleStretchesAndOutsideTurns) {
    RealViewFixture f;
    const CVector2d target = f.Centre() + (f.Corner() - f.Centre()) * 2;
    f.Drag(f.Client(f.Corner().x, f.Corner().y), f.Client(target.x, target.y));
    EXPECT_NEAR(f.F().zoomX, 2.0, 1e-9);
    EXPECT_NEAR(f.F().zoomY, 2.0, 1e-9);
    RealViewFixture turn;
    turn.Drag(turn.Client(300, 125), turn.Client(150, 275));
    // From straight right of the centre to straight below it: a quarter turn.
    EXPECT_NEAR(turn.F().rot, std::atan2(150, 0), 1e-9);
}

TEST(RealViewGestureTest, AnEdgeDraggedOntoTheCentreLeavesTheTransform) {
    RealViewFixture f;
    f.Drag(f.Client(f.Corner().x, f.Centre().y), f.Client(f.Centre().x, f.Centre().y));
    EXPECT_EQ(f.F().zoomX, 1.0);
    EXPECT_EQ(f.F().zoomY, 1.0);
    EXPECT_TRUE(std::isfinite(f.F().ofsX));
}

TEST(RealViewGestureTest, TheHandKeepsThePagePointUnderThePointerInATurnedOrMirroredView) {
    for (const bool mirror : {false, true}) {
        RealViewFixture f(false);
        f.view.Info().SetRot(0.7);
        if (mirror) f.view.Info().SetMirror(-1, 1);
        f.tool.SetViewMove();
        const CVector2d from(300, 200), to(345, 170);
        CVector2d before, after;
        f.view.ClientToImage(from.x, from.y, &before.x, &before.y);
        f.event.OnMouseDown(&f.window, ButtonLeft, from.x, from.y, 1.0);
        f.event.OnMouseMove(&f.window, ButtonLeft, to.x, to.y, 1.0);
        f.view.ClientToImage(to.x, to.y, &after.x, &after.y);
        EXPECT_NEAR(after.x, before.x, 1e-9) << mirror;
        EXPECT_NEAR(after.y, before.y, 1e-9) << mirror;
    }
}

// Dragging the curve ruler redraws the ruler over the canvas as last shown: a page change not yet
// shown stays unshown until the next whole repaint.
TEST(RealViewGestureTest, DraggingTheCurveRulerRedrawsOnlyTheRuler) {
    RealViewFixture f(false);
    CMangaAlign align;
    f.page.alignState = &align;
    align.SetBrush(AlignBrushCurve);
    align.curve = {CVector2<double>(50, 250), CVector2<double>(150, 260)};
    f.view.UpdateViewBeforeCurveOp(&f.window);
    const CVector2d spot = f.Client(300, 200);
    const uint32_t shown = f.view.BackBuffer().PixelGet(int(spot.x), int(spot.y)).Word();
    CMangaLayer* layer = f.page.ActiveLayer();
    for (int y = 190; y < 210; ++y)
        for (int x = 290; x < 310; ++x) layer->img32.PixelSet(x, y, Bpp32(0xFF00FF00));
    layer->OnUpdate();
    f.view.AddDirty();
    align.curveDrag = true;
    f.event.OnMouseMove(&f.window, ButtonNone, 100, 100, 1.0);
    const double startX = align.curve[0].x;
    f.event.OnMouseMove(&f.window, ButtonNone, 110, 104, 1.0);
    EXPECT_NEAR(align.curve[0].x, startX + 10 / f.view.Zoom(), 1e-9);
    EXPECT_EQ(f.view.BackBuffer().PixelGet(int(spot.x), int(spot.y)).Word(), shown);
    f.view.UpdateView(&f.window);
    EXPECT_NE(f.view.BackBuffer().PixelGet(int(spot.x), int(spot.y)).Word(), shown);
}

} // namespace
} // namespace kiln
