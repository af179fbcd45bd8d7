/*
 * Feeds key presses, releases and pointer moves to a document's event object and checks the
 * held-key modes that result: panning, zooming, view rotation, pen size and layer picking. The
 * fixture updates the shared live key table before it calls the document's handler, so the table
 * and the document's own key history normally agree. Some tests call the handler directly or clear
 * the table to make the two differ. Results are read from the key mode, the returned bits and the
 * view's recorded calls.
 */
#include "control/event_fixture.h"
#include "core/base/key_state.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kiln {
namespace {

using test::EventFixture;

// A document with the keyboard: each key goes down and up on the live key table, as the window
// side tracks it, and in the document's history.
struct KeyFixture : EventFixture {
    // The live key table is reached through free functions and outlasts the fixture, so it is
    // cleared on both sides. A key left down by one test would otherwise change the modes seen by
    // the next.
    KeyFixture() { KeyEventClear(); }
    ~KeyFixture() { KeyEventClear(); }
    // The live table changes first, so a handler that looks there already finds the key down. Up
    // keeps the same order.
    int Down(unsigned short key) {
        KeyEventDown(key);
        return event.OnKeyDown(window, key);
    }
    int Up(unsigned short key) {
        KeyEventUp(key);
        return event.OnKeyUp(window, key);
    }
    void PointerAt(double x, double y) { event.OnMouseMove(window, ButtonNone, x, y, 1.0); }
};

TEST(HeldKeyTest, SpacePansFromThePointerAndPreparesTheHandCacheOnce) {
    KeyFixture f;
    f.PointerAt(120.7, 80.2);
    EXPECT_EQ(f.Down(KeySpace), 0);
    EXPECT_EQ(f.event.KeyMode(), KeyModeHandMove);
    EXPECT_TRUE(f.event.Mouse().handMove);
    // The anchor drops the fraction: 120.7 becomes 120, where rounding would give 121.
    EXPECT_EQ(f.event.HandAnchorX(), 120);
    EXPECT_EQ(f.event.HandAnchorY(), 80);
    EXPECT_TRUE(f.event.HandCache());
    // Auto-repeat is no change.
    EXPECT_EQ(f.event.OnKeyDown(f.window, KeySpace), 0);
    EXPECT_EQ(f.event.OnKeyDown(f.window, KeySpace), 0);
    // Three key-downs have arrived by now, and only the first prepared the cache.
    EXPECT_EQ(f.view.handCachePreparations, 1);

    // Letting go ends the pan on whole pixels.
    f.view.calls.clear();
    EXPECT_EQ(f.Up(KeySpace), 0);
    EXPECT_EQ(f.event.KeyMode(), KeyModeNone);
    EXPECT_FALSE(f.event.Mouse().handMove);
    EXPECT_FALSE(f.event.HandCache());
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"AlignView", "ResetMargin"}));
}

TEST(HeldKeyTest, ZoomKeysSetTheZoomAnchorAndReleasingSpaceLeavesThePenSize) {
    KeyFixture f;
    f.PointerAt(200.5, 150.5);
    f.Down(KeySpace);
    f.Down(KeyCtrl);
    EXPECT_EQ(f.event.KeyMode(), KeyModeZoomIn);
    EXPECT_FALSE(f.event.Mouse().handMove);
    // Zooming also works from whole pixels, with 200.5 and 150.5 cut to 200 and 150.
    EXPECT_EQ(f.event.Mouse().dragOriginX, 200);
    EXPECT_EQ(f.event.Mouse().dragOriginY, 150);
    f.Down(KeyAlt);
    EXPECT_EQ(f.event.KeyMode(), KeyModeZoomOut);
    f.Up(KeySpace);
    // Ctrl and Alt are still held once Space is up, and that pair alone means pen size.
    EXPECT_EQ(f.event.KeyMode(), KeyModePenSize);
}

TEST(HeldKeyTest, ANonConversionTapTurnsTheViewUprightAndAHoldDoesNot) {
    // The two hold times, in milliseconds, lie on either side of the tap limit. The decision falls
    // at the release, so the clock is stepped between Down and Up.
    for (uint32_t held : {150u, 250u}) {
        KeyFixture f;
        f.view.rot = 1.0;
        f.Down(KeyNonConvert);
        EXPECT_EQ(f.event.KeyMode(), KeyModeHandRot);
        EXPECT_TRUE(f.event.Mouse().handRot);
        EventFixture::Step(held);
        const int bits = f.Up(KeyNonConvert);
        EXPECT_FALSE(f.event.Mouse().handRot);
        if (held < 200) {
            EXPECT_EQ(bits, 0x10);
            EXPECT_EQ(f.view.rot, 0.0);
        } else {
            EXPECT_EQ(bits, 0);
            EXPECT_EQ(f.view.rot, 1.0);
        }
    }
}

TEST(HeldKeyTest, EscDiscardsARulerEditAndThePendingPoints) {
    KeyFixture f;
    f.align.SetBrush(AlignBrushCurve);
    // The saved curve differs from the edited one in points and in its closed flag, so a restore
    // that forgot either would show.
    f.align.curveSaved = {{1, 1}, {5, 5}};
    f.align.curveSavedClosed = true;
    f.align.curve = {{9, 9}};
    f.align.curveClosed = false;
    f.align.setting = true;
    f.event.Polygon() = {{3, 3}, {4, 4}};
    f.event.PolygonAux() = {{3, 3}};
    EXPECT_EQ(f.Down(KeyEscape), 0x40);
    EXPECT_FALSE(f.align.setting);
    ASSERT_EQ(f.align.curve.size(), 2u);
    EXPECT_EQ(f.align.curve[1].x, 5);
    EXPECT_TRUE(f.align.curveClosed);
    EXPECT_TRUE(f.event.Polygon().empty());
    EXPECT_TRUE(f.event.PolygonAux().empty());
    f.Up(KeyEscape);
    // Without an edit Esc only drops the points.
    f.event.Polygon() = {{3, 3}};
    // The first Esc already ended the edit, so there is no ruler to restore and the answer is 0
    // instead of 0x40.
    EXPECT_EQ(f.Down(KeyEscape), 0);
    EXPECT_TRUE(f.event.Polygon().empty());
}

TEST(HeldKeyTest, AKeyUpEmptiesATemporaryEllipseCurve) {
    KeyFixture f;
    f.align.SetBrush(AlignBrushCurve);
    f.Down(KeyCtrl);
    EXPECT_TRUE(f.event.EllipseKeyDown());
    f.align.curve = {{1, 1}, {2, 2}};
    // The flag marks the curve as one that lasts only while the key is held, which is why the
    // release empties it.
    f.align.curveTemporary = true;
    f.Up(KeyCtrl);
    EXPECT_TRUE(f.align.curve.empty());
    EXPECT_FALSE(f.align.curveTemporary);
}

TEST(HeldKeyTest, ReleasingCtrlClearsAKeptEdgeOnlyBetweenStrokes) {
    for (bool stroke : {false, true}) {
        KeyFixture f;
        f.page.density.edgeA.PixelSet(5, 5, Bpp8(9));
        f.tool.keepEdge = true;
        f.Down(KeyCtrl);
        // The flag is raised by hand after Ctrl goes down, so the release alone meets a running
        // stroke. The edge value 9 must then survive; otherwise it goes to 0.
        f.event.Brush().drawing = stroke;
        f.Up(KeyCtrl);
        EXPECT_EQ(f.tool.keepEdge, stroke);
        EXPECT_EQ(f.page.density.edgeA.PixelGet(5, 5).v, stroke ? 9 : 0);
        f.event.Brush().drawing = false;
    }
}

// Space pressed and let go mid-stroke redrew the view while the stroke was only on screen: the
// release after it redraws the whole view with the closed stroke, once, and forgets the key.
TEST(HeldKeyTest, AKeyPressedDuringAStrokeRedrawsTheViewAtTheRelease) {
    KeyFixture f;
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
    f.event.OnMouseMove(f.window, ButtonLeft, 110, 100, 1.0);
    ASSERT_TRUE(f.event.Brush().drawing);
    EXPECT_FALSE(f.event.KeyDuringStroke());
    f.Down(KeySpace);
    EXPECT_TRUE(f.event.KeyDuringStroke());
    f.event.OnMouseMove(f.window, ButtonLeft, 150, 100, 1.0);
    // Space is up again before the button is, so the release cannot learn of it from the held keys
    // and relies on the KeyDuringStroke flag.
    f.Up(KeySpace);
    f.event.OnMouseMove(f.window, ButtonLeft, 180, 100, 1.0);

    // Space's own release may have logged the same two calls, so the log is emptied to count just
    // those of the mouse release.
    f.view.calls.clear();
    const int repaintsBefore = f.view.wholeRepaints;
    f.event.OnMouseUp(f.window, ButtonLeft, 180, 100, 1.0);
    EXPECT_FALSE(f.event.Brush().drawing);
    EXPECT_FALSE(f.event.KeyDuringStroke());
    EXPECT_EQ(f.view.calls, (std::vector<std::string>{"AlignView", "ResetMargin"}));
    EXPECT_GT(f.view.wholeRepaints, repaintsBefore);

    // The next stroke, without a key, ends without the redraw.
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 120, 1.0);
    f.event.OnMouseMove(f.window, ButtonLeft, 130, 120, 1.0);
    f.view.calls.clear();
    f.event.OnMouseUp(f.window, ButtonLeft, 130, 120, 1.0);
    EXPECT_EQ(f.view.calls, std::vector<std::string>{});
}

TEST(HeldKeyTest, KeysReleasedElsewhereAreForgottenAtTheNextRelease) {
    KeyFixture f;
    f.Down(KeyShift);
    f.Down(KeyA);
    EXPECT_EQ(f.event.KeyMode(), KeyModeNone);
    // Focus went away: the live table forgot both; Shift's release comes back, A's never does.
    KeyEventClear();
    EXPECT_EQ(f.event.OnKeyUp(f.window, KeyShift), 0);
    // A had no release of its own, yet the history drops it too because the live table shows no
    // key down.
    EXPECT_TRUE(f.event.NoKeydown());
    EXPECT_EQ(f.event.KeyMode(), KeyModeNone);
    // While another key is still down the history keeps what it knows.
    f.Down(KeyShift);
    f.Down(KeyA);
    f.Up(KeyShift);
    // A is still down in the live table, so it stays in the history and, now without Shift,
    // selects the layer pick mode.
    EXPECT_EQ(f.event.KeyMode(), KeyModeActive);
}

TEST(HeldKeyTest, CtrlWithABasePointScriptBrushDrawsTheCrossHair) {
    KeyFixture f;
    f.control.brushNormal->SetProgram();
    f.control.brushNormal->useBase = true;
    ASSERT_TRUE(f.view.display.Resize(40, 30));
    f.view.display.Fill(Bpp32(0xFF000000));
    f.PointerAt(10, 20);
    f.Down(KeyCtrl);
    EXPECT_TRUE(f.event.MarkerShown());
    EXPECT_TRUE(f.view.brushPointShown);
    EXPECT_EQ(f.view.cacheUpdates, 1);
    ASSERT_EQ(f.view.pushed.size(), 1u);
    const CImage32& image = f.view.display;
    // Channels may be off by one from blending. The lines lie at half strength over black, so full
    // 255 shows as about 128.
    const auto expectPixel = [&](int x, int y, int r, int g, int b) {
        const TBpp32 p = image.PixelGet(x, y);
        EXPECT_NEAR(p.r, r, 1) << x << "," << y;
        EXPECT_NEAR(p.g, g, 1) << x << "," << y;
        EXPECT_NEAR(p.b, b, 1) << x << "," << y;
    };
    expectPixel(30, 20, 128, 0, 0);     // red at y
    expectPixel(30, 21, 128, 128, 128); // white at y + 1
    expectPixel(10, 5, 128, 0, 0);      // red at x
    expectPixel(11, 5, 128, 128, 128);  // white at x + 1
    expectPixel(30, 5, 0, 0, 0);

    // Another key takes it away with a repaint; the brush keeps its base point shown.
    const int repaints = f.view.wholeRepaints;
    f.Down(KeyShift);
    EXPECT_FALSE(f.event.MarkerShown());
    EXPECT_EQ(f.view.wholeRepaints, repaints + 1);
    f.Up(KeyShift);
    EXPECT_TRUE(f.view.brushPointShown);
    // The brush stops being a script brush while Ctrl is still down, so the release of Ctrl has to
    // hide the base point.
    f.control.brushNormal->SetPen();
    f.Up(KeyCtrl);
    EXPECT_FALSE(f.view.brushPointShown);
}

TEST(HeldKeyTest, TheLayerPickCaptionListsTheLayersUnderThePointer) {
    KeyFixture f;
    f.Layer().prop.name = L"Base";
    int upper = -1;
    f.page.AddLayer32(&upper, false, false);
    f.page.LayerAt(upper)->prop.name = L"Lines";
    // Both layers get an opaque pixel at the same place, so both are listed, the upper one first.
    f.page.LayerAt(0)->img32.PixelSet(50, 60, Bpp32(0xFF000000));
    f.page.LayerAt(upper)->img32.PixelSet(50, 60, Bpp32(0xFF000000));
    f.PointerAt(50, 60);
    f.Down(KeyA);
    EXPECT_EQ(f.event.KeyMode(), KeyModeActive);
    EXPECT_EQ(f.event.CaptionTemp(), L"Select a layer by clicking on a visible pixel [ * Lines] [Base] ");
    f.Up(KeyA);
    EXPECT_EQ(f.event.CaptionTemp(), L"");
    f.PointerAt(300, 300);
    f.Down(KeyA);
    // No layer has a pixel here, so the list is empty but the prompt stays.
    EXPECT_EQ(f.event.CaptionTemp(), L"Select a layer by clicking on a visible pixel [ ]");
}

} // namespace
} // namespace kiln
