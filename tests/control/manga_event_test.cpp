/*
 * Checks how CMangaEvent turns window input and commands into result bits and changes of view,
 * page, curve ruler and colour. Tests set state directly through EventFixture, such as the pointer
 * in Mouse() or the clicked points in Polygon(), then compare the returned bits and what the call
 * left behind. Edit commands go through a table installed with SetEventCommands; RecordingCommands
 * installs one that writes to g_commandLog and puts a default table back when it is destroyed.
 * That table and the dither refresh hook outlive a fixture, so a test that sets one has to reset
 * it.
 */
#include "control/event_fixture.h"
#include "core/control/dither_refresh.h"
#include "core/control/event_commands.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace kiln {
namespace {

using test::EventFixture;

constexpr double kDegree = std::numbers::pi / 180;

// Edit commands that record what they were given.
struct CommandLog {
    std::vector<CVector2d> points;
    // Starts true, so a later EXPECT_FALSE proves that the command ran and was handed false.
    bool flag = true;
    bool curve = false;
    int calls = 0;
};
// At namespace scope because the command lambdas capture nothing and still need somewhere to
// write.
CommandLog g_commandLog;

// Must be a named local: the table stays installed just as long as this object lives. Each
// construction also empties the log, so nothing recorded by an earlier test is left in it.
struct RecordingCommands {
    RecordingCommands() {
        g_commandLog = CommandLog();
        TEventCommands table;
        table.fillBrush = [](CMangaEvent*, const TEventPoints& points, bool flag, bool curve) {
            g_commandLog.points = points;
            g_commandLog.flag = flag;
            g_commandLog.curve = curve;
            ++g_commandLog.calls;
            // FinishPolygon still answers 0x8013 after this 0, so those bits are the dispatcher's
            // own and not the command's.
            return 0;
        };
        // Not zero on purpose: OnEvent must answer 0 for select all, which shows that it drops
        // this value, while the 0x123 of layerClear comes through.
        table.selectAll = [](CMangaEvent*) { return 0x55; };
        table.layerClear = [](CMangaEvent*) { return 0x123; };
        SetEventCommands(table);
    }
    ~RecordingCommands() { SetEventCommands(TEventCommands()); }
};

TEST(InputDispatcherTest, ViewRotationGoesToTheNextStepAboveOrBelowSwappedWhenMirrored) {
    struct Case {
        double degrees;
        bool down;
        bool mirror;
        double expected;
    };
    // With a step of 15, an angle already on a step moves a whole step (30 to 45, or down to 15),
    // while one between steps stops at the next (32 down to 30). Mirroring reverses the direction,
    // so 30 with down false goes to 15.
    const Case cases[] = {
        {30, false, false, 45}, {31.6, false, false, 45}, {30, true, false, 15},
        {32, true, false, 30},  {30, false, true, 15},    {30, true, true, 45},
    };
    for (const Case& c : cases) {
        EventFixture f;
        f.view.rot = c.degrees * kDegree;
        f.view.mirror = c.mirror;
        EXPECT_EQ(f.event.OnViewRotate(f.window, c.down, 15), 0x10);
        EXPECT_NEAR(f.view.rot / kDegree, c.expected, 1e-9) << c.degrees << " " << c.down << " " << c.mirror;
    }
}

TEST(InputDispatcherTest, ZoomOperationsAnswerTheScrollBarNavigatorAndBrushSizeBits) {
    EventFixture f;
    // Starting at the limit shows that wheel down answers the same bits even when the zoom can't
    // change. From there the factors multiply up: wheel up halves to 1/2, 0.25 gives 1/8, and the
    // navigator's -100 doubles that to 1/4.
    f.view.SetZoom(test::FakeView::kMaxZoom);
    EXPECT_EQ(f.event.OnWheelDown(f.window), 0x200014);
    EXPECT_EQ(f.view.Zoom(), test::FakeView::kMaxZoom);
    EXPECT_EQ(f.event.OnWheelUp(f.window), 0x200014);
    EXPECT_EQ(f.view.Zoom(), test::FakeView::kMaxZoom / 2);
    EXPECT_EQ(f.event.OnMulZoom(f.window, 0.25), 0x200014);
    EXPECT_EQ(f.view.Zoom(), test::FakeView::kMaxZoom / 8);
    f.event.OnNaviZoom(f.window, 10, 10, -100);
    EXPECT_EQ(f.view.Zoom(), test::FakeView::kMaxZoom / 4);
}

TEST(InputDispatcherTest, FinishingAPolygonStrokesTheBrushAlongItsShape) {
    RecordingCommands commands;
    EventFixture f;
    // With no points clicked there is nothing to stroke: the answer is 0 and the view isn't
    // repainted.
    EXPECT_EQ(f.event.FinishPolygon(f.window), 0);
    EXPECT_EQ(f.view.wholeRepaints, 0);

    const CVector2d a(10, 10), b(50, 10), c(30, 40);
    struct Case {
        CMangaControl::TBrushShape shape;
        std::vector<CVector2d> expected;
        bool curve;
    };
    // The polygon is closed by repeating its first point, so 3 clicks give 4 points. Polyline and
    // curve pass the clicks as they are and differ in the curve argument.
    const Case cases[] = {
        {CMangaControl::ShapePolygon, {a, b, c, a}, false},
        {CMangaControl::ShapePolyline, {a, b, c}, false},
        {CMangaControl::ShapeCurve, {a, b, c}, true},
    };
    for (const Case& k : cases) {
        f.control.brushShape = k.shape;
        f.event.Polygon() = {a, b, c};
        EXPECT_EQ(f.event.FinishPolygon(f.window), 0x8013);
        ASSERT_EQ(g_commandLog.points.size(), k.expected.size());
        for (size_t i = 0; i < k.expected.size(); ++i) {
            EXPECT_EQ(g_commandLog.points[i].x, k.expected[i].x);
            EXPECT_EQ(g_commandLog.points[i].y, k.expected[i].y);
        }
        EXPECT_FALSE(g_commandLog.flag);
        EXPECT_EQ(g_commandLog.curve, k.curve);
        EXPECT_TRUE(f.event.Polygon().empty());
    }
    // One whole repaint for each of the three finished shapes; the empty call at the start added
    // none.
    EXPECT_EQ(f.view.wholeRepaints, 3);
}

// A polyline still being clicked together: Return puts it down through the pointer's point,
// a tool change or a command only with the clicked points, and a lone point goes without a trace.
TEST(InputDispatcherTest, APendingFigureEndsByWhatWasClickedOrThroughThePointer) {
    RecordingCommands commands;
    EventFixture f;
    f.control.brushShape = CMangaControl::ShapePolyline;
    const CVector2d a(10, 10), b(50, 10);
    // Places the pointer that the last call below, with true, takes as its second point.
    f.event.OnMouseMove(f.window, ButtonNone, 70, 30, 1.0);

    f.event.Polygon() = {a};
    EXPECT_EQ(f.event.EndPendingFigure(f.window, false), 0);
    EXPECT_TRUE(f.event.Polygon().empty());
    // The log has been empty since RecordingCommands was made, so the lone point was dropped
    // without reaching the brush command.
    EXPECT_TRUE(g_commandLog.points.empty());

    f.event.Polygon() = {a, b};
    EXPECT_EQ(f.event.EndPendingFigure(f.window, false), 0x8013);
    EXPECT_EQ(g_commandLog.points.size(), 2u);

    f.event.Polygon() = {a};
    EXPECT_EQ(f.event.EndPendingFigure(f.window, true), 0x8013);
    ASSERT_EQ(g_commandLog.points.size(), 2u);
    // The end point is the snapped pointer position, so it is read back from the event instead of
    // being written as 70.
    EXPECT_EQ(g_commandLog.points[1].x, f.event.Mouse().snapImageX);
    EXPECT_TRUE(f.event.Polygon().empty());
}

TEST(InputDispatcherTest, EditCommandsAnswerTheirBitsOnlyForTheLayerCommands) {
    EventFixture f;
    // Runs before the recorder exists, so this is the answer with no layerClear command installed
    // by the test.
    EXPECT_EQ(f.event.OnEvent(f.window, EventKindLayerClear), 0);
    RecordingCommands commands;
    EXPECT_EQ(f.event.OnEvent(f.window, EventKindLayerClear), 0x123);
    EXPECT_EQ(f.event.OnEvent(f.window, EventKindSelectAll), 0);
    EXPECT_EQ(f.event.OnEvent(f.window, EventKindCut), 0);
}

TEST(InputDispatcherTest, PickingTheActiveLayerAnswersItsBitsWithoutCommittingAMove) {
    EventFixture f;
    f.Layer().img32.PixelSet(50, 60, Bpp32(0xFF000000));
    f.event.Mouse().layerMovePending = true;
    EXPECT_EQ(f.event.SetLayerActive(50, 60), 0x100202);
    EXPECT_TRUE(f.event.Mouse().layerMovePending);
    // Nothing was painted at this position, so no layer is picked and no bits are answered.
    EXPECT_EQ(f.event.SetLayerActive(200, 200), 0);
}

TEST(InputDispatcherTest, PickingAnotherLayerCommitsThePendingMoveFirst) {
    EventFixture f;
    int upper = -1;
    f.page.AddLayer32(&upper, false, false);
    // Makes the lower layer active, so that picking the pixel painted on the upper one has to
    // switch layers. That switch is what commits the pending move; the test before, which picks
    // the active layer, leaves it pending.
    f.page.SetActive(0);
    f.page.LayerAt(upper)->img32.PixelSet(50, 60, Bpp32(0xFF000000));
    f.event.Mouse().layerMovePending = true;
    EXPECT_EQ(f.event.SetLayerActive(50, 60), 0x100202);
    EXPECT_EQ(f.page.ActiveIndex(), upper);
    EXPECT_FALSE(f.event.Mouse().layerMovePending);
}

TEST(InputDispatcherTest, TheEyedropperTakesAnOpaqueForegroundColour) {
    EventFixture f;
    f.Layer().img32.PixelSet(50, 60, Bpp32(0x80FF0000));
    f.event.OnMouseMove(f.window, ButtonLeft, 50, 60, 1.0);
    // The position comes from the OnMouseMove before it: both picks pass 0, 0 and still read
    // different pixels.
    EXPECT_EQ(f.event.DoSpoit(0, 0), 0x1000);
    EXPECT_EQ(f.control.Color().a, 255);
    EXPECT_EQ(f.control.Color().r, 255);
    EXPECT_LT(f.control.Color().g, 255);
    // A clear pixel gives the paper the artist sees there, never a colour the pen paints nothing with.
    f.event.OnMouseMove(f.window, ButtonLeft, 10, 10, 1.0);
    EXPECT_EQ(f.event.DoSpoit(0, 0), 0x1000);
    EXPECT_EQ(f.control.Color(), Bpp32(0xFFFFFFFF));
    f.view.transformMode = true;
    EXPECT_EQ(f.event.DoSpoit(0, 0), 0);
}

TEST(InputDispatcherTest, TheCurveRulerEllipseNeedsABoxLargerThanThreeByThree) {
    EventFixture f;
    f.event.Mouse().pressImageX = f.event.Mouse().pressImageY = 100;
    f.event.Mouse().imageX = f.event.Mouse().imageY = 104;
    // An old curve is put in to show that a refused box also clears it. The box from 100 to 104 is
    // refused, the one from 100 to 110 accepted.
    f.align.curve = {{1, 1}};
    EXPECT_FALSE(f.event.SetSnapCurveEllipse(true));
    EXPECT_TRUE(f.align.curve.empty());
    f.event.Mouse().imageX = f.event.Mouse().imageY = 110;
    EXPECT_TRUE(f.event.SetSnapCurveEllipse(true));
    // 33 points make 32 segments, since the last point repeats the first to close the ellipse.
    ASSERT_EQ(f.align.curve.size(), 33u);
    EXPECT_NEAR(f.align.curve.front().x, f.align.curve.back().x, 1e-9);
    EXPECT_NEAR(f.align.curve.front().y, f.align.curve.back().y, 1e-9);
    EXPECT_NEAR(f.align.curve.front().y, 110, 1e-9);
}

TEST(InputDispatcherTest, SelectionTestsReadTheMaskAtThePointer) {
    EventFixture f;
    CImageTile8& mask = f.page.ActiveSelect()->m_image;
    const auto at = [&](double x, double y) {
        f.event.Mouse().imageX = x;
        f.event.Mouse().imageY = y;
    };
    at(-3, 50);
    EXPECT_EQ(f.event.SelectPixelGet(), 0);
    EXPECT_FALSE(f.event.SelectPixelExists());
    // No selection: everything reads selected, nothing counts as selected pixels.
    at(50, 50);
    EXPECT_EQ(f.event.SelectPixelGet(), 255);
    EXPECT_FALSE(f.event.SelectPixelExists());
    // A selection of whole cells is read as it is.
    mask.SetFlat(1, 0, Bpp8(255));
    // The flat cell (1, 0) covers x = 200 but not x = 50. Once the mask holds a selection, the
    // pointer at 50 therefore reads 0 where it read 255 before.
    EXPECT_EQ(f.event.SelectPixelGet(), 0);
    EXPECT_FALSE(f.event.SelectPixelExists());
    at(200, 50);
    EXPECT_EQ(f.event.SelectPixelGet(), 255);
    EXPECT_TRUE(f.event.SelectPixelExists());
}

TEST(InputDispatcherTest, EditingNeedsAWritableLayerAndAnEditingButton) {
    EventFixture f;
    EXPECT_TRUE(f.event.Editable());
    f.event.Mouse().button = ButtonMiddle;
    EXPECT_FALSE(f.event.Editable());
    EXPECT_FALSE(f.event.Selectable());
    f.event.Mouse().button = ButtonRight;
    // Right is refused here with the eyedropper set on that button. The setting stays on for the
    // rest of the test but doesn't matter once the button is left.
    f.system.rightSpoit = true;
    EXPECT_FALSE(f.event.Editable());
    EXPECT_FALSE(f.event.Selectable());
    f.event.Mouse().button = ButtonLeft;
    f.Layer().prop.locked = true;
    EXPECT_FALSE(f.event.Editable());
    // The selection pen edits the mask whatever the layer.
    f.system.selectPenActive = true;
    EXPECT_TRUE(f.event.Editable());
}

TEST(InputDispatcherTest, ADispatcherRefillsTheDitherTableWhenItIsMade) {
    // Static, so that the lambda can count without a capture.
    static int refills = 0;
    SetDitherTableRefresh([] { ++refills; });
    { CMangaEvent event; }
    // Unhooked before the check, so that dispatchers made by later tests don't call this lambda.
    SetDitherTableRefresh(nullptr);
    EXPECT_EQ(refills, 1);
}

TEST(InputDispatcherTest, AChangedHighlightIsHandedToTheViewOnce) {
    EventFixture f;
    EXPECT_TRUE(f.event.ChangeActiveObject(f.window, 0, 2));
    EXPECT_FALSE(f.event.ChangeActiveObject(f.window, 0, 2));
    EXPECT_EQ(f.view.highlighted, (std::vector<int>{0, 2}));
    EXPECT_EQ(f.view.wholeRepaints, 1);
}

} // namespace
} // namespace kiln
