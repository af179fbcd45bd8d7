// The renderer's stroke logic: which segment each point makes final, stroke start and
// continuation, the layer offset, the start-of-stroke pickup, the changed rectangles, the
// timing counters, and the inputs that must not hang or misplace a dab.
#include "base/fake_tick.h"
#include "brush/brush_target.h"
#include "core/base/manga_bench.h"
#include "core/brush/dab_contract.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kiln {
namespace {

TEST(MangaBrush, EachPointDrawsTheSegmentItMadeFinal) {
    // Bezier segments wait for one more point than straight ones.
    for (auto [bezier, segment] : {std::pair{true, 2}, {false, 3}}) {
        CBrushTarget t(32, 700, 100);
        t.stroke.bezier = bezier;
        t.info.width = 4;
        for (int k = 0; k < 6; ++k) t.Add(20 + 100 * k, 50);
        t.Bind();
        NRECT out;
        EXPECT_TRUE(t.renderer.Update(&t.stroke, &out, &t.info, true));
        const int start = 20 + 100 * segment;
        EXPECT_EQ(out.x, start - 4) << bezier;
        EXPECT_GT(out.Right(), start + 95) << bezier;
        EXPECT_LE(out.Right(), start + 100 + 4) << bezier;
        EXPECT_EQ(t.layer32.PixelGet(start + 50, 50).a, 255);
        EXPECT_EQ(t.layer32.PixelGet(start - 50, 50).a, 0);
    }
}

TEST(MangaBrush, OnePointPenStrokeDrawsOneDabOnIt) {
    CBrushTarget t(32, 64, 64);
    const NRECT out = t.Draw({{30.5, 20.5}});
    EXPECT_EQ(out, CircleDabBox(30.5, 20.5, 5.0));
    EXPECT_EQ(t.density.density8.PixelGet(30, 20).v, 255);
    EXPECT_EQ(t.layer32.PixelGet(30, 20), Bpp32(0xff000000u));
    EXPECT_EQ(t.layer32.PixelGet(30, 27).a, 0);
}

TEST(MangaBrush, ScriptAndBitmapKindsWaitForAWholeSegment) {
    // The stroke start (which counts script strokes and seeds watercolour) runs only once a
    // segment can be drawn: the fourth point along Bezier segments, the third along lines.
    for (bool bezier : {true, false}) {
        CBrushTarget t(32, 64, 64);
        t.stroke.bezier = bezier;
        t.Kind(BrushProgram);
        const int before = CMangaBrush::ScriptStrokeCount();
        const int needed = bezier ? 4 : 3;
        for (int n = 1; n < needed; ++n) {
            NRECT out(1, 2, 3, 4);
            t.Add(10 + n, 10);
            t.Bind();
            EXPECT_FALSE(t.renderer.Update(&t.stroke, &out, &t.info, true));
            EXPECT_TRUE(out.IsNull());
        }
        EXPECT_EQ(CMangaBrush::ScriptStrokeCount(), before);
        t.Add(20, 10);
        NRECT out;
        t.renderer.Update(&t.stroke, &out, &t.info, true);
        EXPECT_EQ(CMangaBrush::ScriptStrokeCount(), before + 1) << bezier;
    }
}

TEST(MangaBrush, EqualFromContinuesSmallerFromRestarts) {
    CBrushTarget t(32, 64, 64);
    for (double x : {20.0, 20.4, 21.0}) t.Add(x, 20);
    NRECT out;
    EXPECT_TRUE(t.DrawRange(0, 1, &out));
    // 0.4 pixel on: a tenth of the radius is the least distance between pen dabs.
    EXPECT_FALSE(t.DrawRange(1, 2, &out));
    EXPECT_TRUE(out.IsNull());
    EXPECT_TRUE(t.DrawRange(0, 1, &out));
    EXPECT_FALSE(t.renderer.First());
    EXPECT_EQ(t.renderer.LastRect(), out);
}

TEST(MangaBrush, RestartDrawsNewRandoms) {
    CFakeTick clock(1000);
    CBrushTarget t(32, 64, 64);
    t.Add(20, 20);
    NRECT out;
    t.DrawRange(0, 1, &out);
    const std::vector<int> first = t.renderer.Randoms();
    EXPECT_EQ(first.size(), 1024u);
    clock.Set(2000);
    t.DrawRange(1, 2, &out);
    EXPECT_EQ(t.renderer.Randoms(), first);
    t.DrawRange(0, 1, &out);
    EXPECT_NE(t.renderer.Randoms(), first);
}

TEST(MangaBrush, EmptyStrokeOrUnboundBrushAnswersFalseWithNullRectangle) {
    CBrushTarget t(32, 64, 64);
    NRECT out(1, 2, 3, 4);
    t.Bind();
    EXPECT_FALSE(t.renderer.Update(&t.stroke, &out, &t.info, true));
    EXPECT_TRUE(out.IsNull());
    EXPECT_FALSE(t.renderer.Update(&t.stroke, &out, &t.info, 0, 1));

    t.Add(20, 20);
    CMangaBrush unbound;
    unbound.SetType(BrushPen);
    out.Set(1, 2, 3, 4);
    EXPECT_FALSE(unbound.Update(&t.stroke, &out, &t.info, true));
    EXPECT_TRUE(out.IsNull());
    // Binding without its work buffers leaves the brush unbound too.
    unbound.Set32(&t.layer32, &t.saved32, nullptr, nullptr);
    EXPECT_EQ(unbound.Depth(), 0);
    EXPECT_FALSE(unbound.Update(&t.stroke, &out, &t.info, 0, 1));

    t.stroke.SetInfo(nullptr);
    t.Bind();
    EXPECT_FALSE(t.renderer.Update(&t.stroke, &out, &t.info, 0, 1));
    EXPECT_TRUE(out.IsNull());
    EXPECT_EQ(t.layer32.AllocatedRect(), NRECT());
}

TEST(MangaBrush, SegmentTooLongToMeasureEndsTheDabLoop) {
    // The points are finite but their distance overflows: the step along it is 0.
    CBrushTarget t(32, 64, 64);
    t.Add(-1e300, 20);
    t.Add(1e300, 20);
    NRECT out;
    EXPECT_TRUE(t.DrawRange(0, 1, &out));
    t.stroke.points[0].x = 20;
    t.stroke.points[1].x = 1e300;
    EXPECT_TRUE(t.DrawRange(0, 1, &out));
    EXPECT_EQ(out, CircleDabBox(20, 20, 5));
}

TEST(MangaBrush, NoDabBeforeTheStrokeStart) {
    // A small airbrush steps through the repeated first point in fractions of a segment; those
    // dabs stay on the point instead of reaching back along the first segment.
    CBrushTarget t(32, 100, 60);
    t.Kind(BrushAir);
    t.info.width = 4;
    t.Draw({{50, 30}, {70, 30}});
    for (int x = 0; x < 47; ++x) EXPECT_EQ(t.density.density16.PixelGet(x, 30).v, 0) << x;
    EXPECT_GT(t.density.density16.PixelGet(50, 30).v, 0);
}

TEST(MangaBrush, LayerOffsetMovesBuffersAndMaskToPagePixels) {
    for (bool maskAtPage : {true, false}) {
        CBrushTarget t(32, 64, 64, 256, 256);
        t.useMask = true;
        const int mx = maskAtPage ? 110 : 10, my = maskAtPage ? 60 : 10;
        for (int y = my - 6; y <= my + 6; ++y)
            for (int x = mx - 6; x <= mx + 6; ++x) t.mask.PixelSet(x, y, TBpp8{255});
        t.renderer.SetMaskOffset(100, 50);
        t.info.width = 6;
        t.Draw({{10, 10}});
        EXPECT_EQ(t.density.density8.PixelGet(110, 60).v, maskAtPage ? 255 : 0);
        EXPECT_EQ(t.density.density8.PixelGet(10, 10).v, 0);
        EXPECT_EQ(t.layer32.PixelGet(10, 10).a, maskAtPage ? 255 : 0);
    }
}

TEST(MangaBrush, WatercolourPicksUpThePaintUnderTheFirstPoint) {
    for (int depth : {32, 8}) {
        CBrushTarget t(depth, 64, 64);
        t.layer32.Fill(Bpp32(0xff0000ffu));
        t.layer8.Fill(TBpp8{200});
        t.Sync();
        t.Kind(BrushWC);
        t.brush.property.values[0] = 0;  // mixing ease: the first dab only refills
        t.brush.property.values[1] = 30; // colour refill, percent
        t.info.color = Bpp32(0xffff0000u);
        t.Draw({{30, 30}});
        CWaterColor expected;
        const TBpp32 any{};
        if (depth == 32) {
            expected.Initialize32(Bpp32(0xff0000ffu), t.info.color, 0.7);
            expected.Mix32(any, any, any, any, 0.0, 0.3 * 0.15);
        } else {
            expected.Initialize8(TBpp32{0, 0, 200, 0}, t.info.color, 0.7);
            expected.Mix8(any, any, any, any, 0.0, 0.3 * 0.15);
        }
        EXPECT_DOUBLE_EQ(t.brush.waterColor.red, expected.red) << depth;
        EXPECT_DOUBLE_EQ(t.brush.waterColor.blue, expected.blue) << depth;
        EXPECT_EQ(t.brush.waterColor.refill, expected.refill) << depth;
    }
}

TEST(MangaBrush, FirstDabRepaintsTheCursorOutline) {
    CBrushTarget t(32, 200, 100);
    t.info.showOutline = true;
    t.info.width = 20;
    // Radius 10 at full pressure: the outline square reaches radius + 8 + 2 around the dab.
    EXPECT_EQ(t.Draw({{50, 50}}), NRECT(30, 30, 40, 40));
    // Later dabs, every 2 pixels from 52 to 112, add only their own boxes.
    EXPECT_EQ(t.Draw({{114, 50}, {178, 50}}), NRECT(40, 38, 84, 24));
}

TEST(MangaBrush, CountersTimeTheDabLoopAndTheBlend) {
    CFakeTick clock(1000, 1); // every read one millisecond later
    MangaBench().ClearMB();
    CBrushTarget t(32, 64, 64);
    for (double x : {20.0, 20.4}) t.Add(x, 20);
    NRECT out;
    EXPECT_TRUE(t.DrawRange(0, 1, &out));
    EXPECT_EQ(MangaBench().Ms(20), 1u);
    EXPECT_EQ(MangaBench().Ms(21), 1u);
    // A call that changes nothing blends nothing.
    EXPECT_FALSE(t.DrawRange(1, 2, &out));
    EXPECT_EQ(MangaBench().Ms(20), 2u);
    EXPECT_EQ(MangaBench().Ms(21), 1u);
    MangaBench().ClearMB();
}

// Points fed together with the blend held, then one blend of the held area, leave the layer as
// a blend per point does, for the kinds whose blend redraws its area; the other kinds blend as
// they go and hold nothing.
TEST(MangaBrush, AHeldBlendGivesThePixelsOfABlendPerPoint) {
    struct Case {
        const char* what;
        int depth;
        TBrushType kind;
        double width;
        bool held;
    };
    const Case cases[] = {
        {"pen", 32, BrushPen, 9, true},        {"wide pen", 32, BrushPen, 61, true},
        {"eraser", 32, BrushErase, 25, true},  {"air brush", 32, BrushAir, 25, false},
        {"8-bit pen", 8, BrushPen, 25, false},
    };
    for (const Case& c : cases) {
        CBrushTarget each(c.depth, 400, 300), held(c.depth, 400, 300);
        NRECT area;
        for (CBrushTarget* t : {&each, &held}) {
            t->layer32.Fill(Bpp32(0x80402010u));
            t->layer32.PixelSet(200, 150, Bpp32(0xff00ff00u));
            t->layer8.Fill(TBpp8{90});
            t->Sync();
            t->Kind(c.kind);
            t->info.width = c.width;
            t->info.color = Bpp32(0xff3366ccu);
            for (int k = 0; k < 12; ++k) {
                // The last points come to rest where the pen lifted, as a close feeds them.
                const double x = 40 + 25 * std::min(k, 8), y = 60 + 15 * std::min(k, 8) - k;
                if (t == &held && k == 5) t->renderer.HoldBlend(&area);
                t->Add(x, y, 0.5 + 0.04 * k);
                t->Bind();
                NRECT r;
                t->renderer.Update(&t->stroke, &r, &t->info, true);
            }
        }
        held.renderer.HoldBlend(nullptr);
        EXPECT_EQ(!area.IsNull(), c.held) << c.what;
        held.renderer.Blend(&held.brush, &held.info, area);
        int differ = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                differ += !(each.layer32.PixelGet(x, y) == held.layer32.PixelGet(x, y)) +
                          !(each.layer8.PixelGet(x, y) == held.layer8.PixelGet(x, y));
        EXPECT_EQ(differ, 0) << c.what;
        EXPECT_TRUE(each.layer32.PixelGet(240, 170) != Bpp32(0x80402010u) ||
                    each.layer8.PixelGet(240, 170).v != 90)
            << c.what << ": the stroke left no ink where the held points lie";
    }
}

} // namespace
} // namespace kiln
