// The provisional ink a stroke shows on the window for the segments the renderer holds back.
#include "control/event_fixture.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_event_display.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

using test::EventFixture;

// Refers to the live ink, which the next event changes; a test that needs the earlier state has to
// copy it.
const TProvisionalInk& InkOf(EventFixture& f) {
    return f.event.Display().Provisional();
}

// Client points go through the view's zoom and offset before the pixel is read. The layer's own
// offset is not applied and img32 is read, so this suits an unmoved 32-bit layer.
bool PaintedAtClient(EventFixture& f, CVector2d client) {
    double x = 0, y = 0;
    f.view.ClientToImage(client.x, client.y, &x, &y);
    return f.Layer().img32.PixelGet(int(x), int(y)).a != 0;
}

TEST(ProvisionalInkTest, ThePenShowsItsHeldBackSegmentsFromTheFinalInkToTheNewestSample) {
    EventFixture f;
    // At zoom 2 client and image lengths differ, so a width left in image pixels would be half of
    // what is expected below.
    f.view.SetZoom(2.0);
    f.control.SetColor(Bpp32(0xFFC02010));
    const double size = f.control.brushNormal->size;
    std::vector<NRECT> repainted;
    f.event.Display().repaintClient = [&](const NRECT& r) { repainted.push_back(r); };
    const std::vector<CVector2d> samples = {{100, 100}, {120, 100}, {140, 108},
                                            {160, 120}, {176, 136}, {186, 156}};
    f.event.OnMouseDown(f.window, ButtonLeft, samples[0].x, samples[0].y, 1.0);
    for (size_t i = 1; i < samples.size(); ++i) {
        // A copy, not a reference: its bounds are needed after the move has replaced the ink.
        const TProvisionalInk before = InkOf(f);
        repainted.clear();
        EventFixture::Step();
        f.event.OnMouseMove(f.window, ButtonLeft, samples[i].x, samples[i].y, 1.0);
        const TProvisionalInk& ink = InkOf(f);
        // Asserted because front() and back() below need points to read, and a line needs two.
        ASSERT_GE(ink.points.size(), 2u) << i;
        // It takes over where the final ink ends and reaches the pen, which the final ink has
        // not reached yet.
        EXPECT_TRUE(PaintedAtClient(f, ink.points.front())) << i;
        EXPECT_EQ(ink.points.back(), samples[i]) << i;
        EXPECT_FALSE(PaintedAtClient(f, samples[i])) << i;
        EXPECT_DOUBLE_EQ(ink.widths.back(), size * 2.0) << i;
        EXPECT_EQ(ink.color, Bpp32(0xFFC02010)) << i;
        // Only the old and the new ink's area is repainted for it.
        NRECT changed = before.Bounds();
        changed.Add(ink.Bounds());
        // The vector of one rectangle also demands a single repaint call: the union wipes the old
        // line and shows the new one in one go.
        EXPECT_EQ(repainted, std::vector{changed}) << i;
    }
    // Taken before the release, which empties the ink and with it these bounds.
    const NRECT last = InkOf(f).Bounds();
    repainted.clear();
    EventFixture::Step();
    f.event.OnMouseUp(f.window, ButtonLeft, samples.back().x, samples.back().y, 1.0);
    EXPECT_TRUE(InkOf(f).Empty());
    EXPECT_TRUE(PaintedAtClient(f, samples.back()));
    EXPECT_EQ(repainted, std::vector{last});
}

TEST(ProvisionalInkTest, ACancelledStrokeTakesItsInkAlong) {
    EventFixture f;
    f.event.OnMouseDown(f.window, ButtonLeft, 100, 100, 1.0);
    for (double x = 120; x <= 160; x += 20) {
        EventFixture::Step();
        f.event.OnMouseMove(f.window, ButtonLeft, x, 100, 1.0);
    }
    // Without ink at this point, the check after the cancel would pass even if cancelling did
    // nothing.
    ASSERT_FALSE(InkOf(f).Empty());
    f.event.OnCancelBrush(f.window);
    EXPECT_TRUE(InkOf(f).Empty());
}

// A plain line stands in only for the pen drawing colour on a layer the composite shows as
// painted; everything else keeps to the final ink.
TEST(ProvisionalInkTest, OnlyThePenDrawingColourOnAPlainColourLayerShowsIt) {
    struct Case {
        const char* what;
        TLayerType type;
        // Runs after the fixture is built and before the press, so the stroke starts under the
        // changed setting.
        std::function<void(EventFixture&)> set;
        bool shown;
        // Last and with a default, so that rows for the left button can leave it out.
        TButtonType button = ButtonLeft;
    };
    const Case cases[] = {
        {"pen", Layer32bpp, [](EventFixture&) {}, true},
        {"airbrush", Layer32bpp, [](EventFixture& f) { f.control.brushNormal->SetAir(); }, false},
        {"watercolour", Layer32bpp, [](EventFixture& f) { f.control.brushNormal->SetWC(); }, false},
        {"edge pen", Layer32bpp, [](EventFixture& f) { f.control.brushNormal->SetEdge(); }, false},
        {"blur", Layer32bpp, [](EventFixture& f) { f.control.brushNormal->SetBlur(); }, false},
        {"finger", Layer32bpp, [](EventFixture& f) { f.control.brushNormal->SetFinger(); }, false},
        {"eraser tool", Layer32bpp, [](EventFixture& f) { f.tool.SetBrushEraser(); }, false},
        {"right button erases", Layer32bpp, [](EventFixture&) {}, false, ButtonRight},
        {"dot pen", Layer32bpp, [](EventFixture& f) { f.tool.SetBrushDot(); }, false},
        {"grey layer", Layer8bpp, [](EventFixture&) {}, false},
        {"protected alpha", Layer32bpp, [](EventFixture& f) { f.Layer().prop.protectAlpha = true; }, false},
        {"multiply layer", Layer32bpp, [](EventFixture& f) { f.Layer().prop.mode = ModeMul; }, false},
        {"switched off", Layer32bpp, [](EventFixture& f) { f.event.Display().provisionalInk = false; },
         false},
    };
    for (const Case& c : cases) {
        EventFixture f(c.type);
        c.set(f);
        f.event.OnMouseDown(f.window, c.button, 100, 100, 1.0);
        bool shown = false;
        for (double x = 120; x <= 200; x += 20) {
            EventFixture::Step();
            f.event.OnMouseMove(f.window, c.button, x, 100, 1.0);
            // Gathers over the five moves from 120 to 200: a row expecting ink needs it after one
            // of them, a row expecting none fails if it appears after a single one.
            shown = shown || !InkOf(f).Empty();
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        EventFixture::Step();
        f.event.OnMouseUp(f.window, c.button, 200, 100, 1.0);
        // Holds for all rows: where ink was shown, the release must have taken it away.
        EXPECT_TRUE(InkOf(f).Empty()) << c.what;
    }
}

} // namespace
} // namespace kiln
