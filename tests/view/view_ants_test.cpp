/*
 * Checks how a selection outline is drawn as marching ants: where its edges land, how long their
 * runs are, and how the two colours alternate. Most tests build a CAnts from a few edges or a mask
 * rectangle, draw it with PutRegionFast on a cleared bitmap and read back the pixels that were
 * set. The last test goes through DrawViewAnts, which takes position, angle and ruler state from
 * the view. Bitmaps must be cleared to transparent before drawing, since a pixel counts as an ant
 * when its alpha is not 0.
 */
#include "core/engine/manga_select.h"
#include "core/view/view_ants.h"

#include "core/view/manga_view.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kiln {
namespace {

// Both colours are opaque, so AntPixels finds the pixels of either dash.
constexpr TBpp32 kAntA = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kAntB = Bpp32(0xFF000000);

struct AntPixel {
    int x, y;
    uint32_t colour;
};

// Every pixel the ants set on a transparent bitmap.
std::vector<AntPixel> AntPixels(const CImage32& bitmap) {
    std::vector<AntPixel> pixels;
    // Goes row by row, so a horizontal run comes out left to right and a vertical one top to
    // bottom; the run test compares pixels by index in that order.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.PixelGet(x, y).a != 0) pixels.push_back({x, y, bitmap.PixelGet(x, y).Word()});
    return pixels;
}

// An outline of the given segments taken from a 10 x 10 mask, placed at the zoom and angle.
CAnts Outline(std::vector<TAntsData> segments, double zoom, double angle = 0.0, bool mirror = false) {
    CAnts ants;
    ants.data = std::move(segments);
    // The mask size matters even with hand-made edges, as edges on the mask's right and bottom
    // border are treated specially.
    ants.width = ants.height = 10;
    ants.zoom = zoom;
    ants.rotation = angle;
    ants.mirror = mirror;
    return ants;
}

TEST(ViewAntsTest, SegmentsBecomeRunsAsLongAsAMaskPixelOnScreen) {
    const struct {
        double zoom;
        int run;
    } cases[] = {{4.0, 4}, {2.5, 3}, {1.0, 1}, {0.5, 1}};
    for (const auto& c : cases) {
        for (const uint8_t vertical : {uint8_t(0), uint8_t(1)}) {
            CAnts ants = Outline({{2, 2, vertical}}, c.zoom);
            CImage32 bitmap(64, 64);
            bitmap.Fill(Bpp32(0));
            PutRegionFast(&ants, &bitmap, 0, kAntA, kAntB, 10, 20);
            const std::vector<AntPixel> pixels = AntPixels(bitmap);
            ASSERT_EQ(int(pixels.size()), c.run) << c.zoom;
            // The start is cut to whole pixels while the run length is rounded: at zoom 2.5 the
            // edge at 2 starts 5 pixels from the origin and is 3 long.
            const int x0 = 10 + int(2 * c.zoom), y0 = 20 + int(2 * c.zoom);
            for (int j = 0; j < c.run; ++j) {
                const AntPixel& p = pixels[size_t(j)];
                EXPECT_EQ(p.x, vertical ? x0 : x0 + j) << c.zoom;
                EXPECT_EQ(p.y, vertical ? y0 + j : y0) << c.zoom;
            }
        }
    }
}

TEST(ViewAntsTest, ReducedPositionsUseFixedPointAndBorderEdgesStepInside) {
    CAnts ants = Outline({{7, 3, 1}}, 0.5);
    CImage32 bitmap(40, 40);
    bitmap.Fill(Bpp32(0));
    PutRegionFast(&ants, &bitmap, 0, kAntA, kAntB, 5, 6);
    std::vector<AntPixel> pixels = AntPixels(bitmap);
    ASSERT_EQ(pixels.size(), 1u);
    // 7 * 0.5 = 3.5 and 3 * 0.5 = 1.5 both lose their fraction, giving (3, 1) from the origin (5,
    // 6).
    EXPECT_EQ(pixels[0].x, 5 + 3);
    EXPECT_EQ(pixels[0].y, 6 + 1);

    // A rectangle outline over the whole 10 x 10 mask: its right and bottom sides land on the
    // last column and row, so a select-all shows all four sides on the page.
    CImageTile8 mask;
    mask.Resize(10, 10);
    CAnts rect;
    // The right and bottom sides of this rectangle are edges at 10, one past the last column and
    // row, so without the step inside they would be drawn off the page.
    rect.GetRegionRect(&mask, 0, 0, 10, 10);
    rect.zoom = 1.0;
    bitmap.Fill(Bpp32(0));
    PutRegionFast(&rect, &bitmap, 0, kAntA, kAntB, 0, 0);
    pixels = AntPixels(bitmap);
    int right = 0, bottom = 0;
    for (const AntPixel& p : pixels) {
        EXPECT_LT(p.x, 10);
        EXPECT_LT(p.y, 10);
        right += p.x == 9;
        bottom += p.y == 9;
    }
    // Each pixel is visited once, so 10 means that column 9 is set in every row; the corner pixel
    // counts for both sides.
    EXPECT_EQ(right, 10);
    EXPECT_EQ(bottom, 10);
}

TEST(ViewAntsTest, DashesAlternateEveryFourPixelsAndRepeatEveryEightPhases) {
    // A long horizontal edge at zoom 1: four pixels of each colour along x.
    std::vector<TAntsData> edge;
    // Ten separate edges, one mask pixel each, which must still give one unbroken dash pattern.
    for (int x = 0; x < 10; ++x) edge.push_back({x, 0, 0});
    CAnts ants = Outline(edge, 1.0);
    CImage32 first(16, 4), again(16, 4), other(16, 4);
    for (CImage32* b : {&first, &again, &other}) b->Fill(Bpp32(0));
    // Phase 3 gives white at x = 0, black for 1 to 4, white for 5 to 8 and black at 9. Phase 11 is
    // 8 more and so looks the same; phase 4 moves the pattern by one pixel.
    PutRegionFast(&ants, &first, 3, kAntA, kAntB, 0, 1);
    PutRegionFast(&ants, &again, 11, kAntA, kAntB, 0, 1);
    PutRegionFast(&ants, &other, 4, kAntA, kAntB, 0, 1);
    EXPECT_TRUE(first.IsSame(again));
    EXPECT_FALSE(first.IsSame(other));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(first.PixelGet(x, 1).Word(), ((3 + x) & 4) ? 0xFF000000u : 0xFFFFFFFFu) << x;
}

TEST(ViewAntsTest, TurnedAQuarterVerticalEdgesDashAlongWindowX) {
    // Scaled by 8 the edge starts at (32, 32); the quarter turn takes that to about (-32, 32), so
    // the origin x of 40 keeps the run inside the bitmap.
    CAnts ants = Outline({{4, 4, 1}}, 8.0, std::numbers::pi / 2);
    CImage32 bitmap(80, 80);
    bitmap.Fill(Bpp32(0));
    PutRegionFast(&ants, &bitmap, 0, kAntA, kAntB, 40, 10);
    const std::vector<AntPixel> pixels = AntPixels(bitmap);
    ASSERT_EQ(pixels.size(), 8u);
    const int y = pixels[0].y;
    for (const AntPixel& p : pixels) {
        EXPECT_EQ(p.y, y); // the edge lies along window x on screen
        EXPECT_EQ(p.colour, ((p.x & 4) ? kAntB : kAntA).Word()) << p.x;
    }
}

TEST(ViewAntsTest, TheAngleIsBroughtIntoOneTurnAndStoredBack) {
    // No edges are needed: the angle is brought into range even when there is nothing to draw.
    CAnts ants = Outline({}, 1.0, -0.5);
    CImage32 bitmap(4, 4);
    PutRegionFast(&ants, &bitmap, 0, kAntA, kAntB, 0, 0);
    EXPECT_DOUBLE_EQ(ants.rotation, 2 * std::numbers::pi - 0.5);
}

TEST(ViewAntsTest, TheViewPlacesTheOutlineAndKeepsItOffTheRulers) {
    test::ViewFixture f(200, 150, 300, 200);
    CMangaSelect& selection = *f.page.ActiveSelect();
    selection.m_image.Fill(Bpp8(255));
    selection.m_ants.GetRegionRect(&selection.m_image, 0, 0, 200, 150);
    // The page's top-left corner a little above and left of the window's.
    f.view.SetViewAt(0, 0, -5, -5);
    for (const bool rulers : {true, false}) {
        f.system.rulerShow = rulers;
        CImage32& cache = f.view.CacheBitmap();
        // The cache must be cleared in each round, or ants from the round before would be counted
        // again.
        cache.Fill(Bpp32(0));
        DrawViewAnts(f.view, &selection.m_ants, &cache, 0, 0.0, 0.0);
        int nearEdges = 0, total = 0;
        for (const AntPixel& p : AntPixels(cache)) {
            ++total;
            // The outline's left and top sides lie outside the window, so the pixels counted here
            // are the upper end of the right side and the left end of the bottom side.
            nearEdges += p.x < CMangaViewAux::kRulerBand || p.y < CMangaViewAux::kRulerBand;
        }
        EXPECT_GT(total, 0);
        if (rulers)
            EXPECT_EQ(nearEdges, 0);
        else
            EXPECT_GT(nearEdges, 0);
    }
    // The outline follows a pending move: the page point of mask pixel (0, 0).
    f.system.rulerShow = false;
    CAnts& ants = selection.m_ants;
    // A single edge replaces the rectangle, so at zoom 1 exactly one pixel is expected.
    ants.data = {{50, 40, 0}};
    f.view.Info().SetRot(0.3);
    CImage32& cache = f.view.CacheBitmap();
    cache.Fill(Bpp32(0));
    DrawViewAnts(f.view, &ants, &cache, 0, 12.0, 7.0);
    // The outline's angle runs opposite to the view's: 0.3 is stored as -0.3 plus a full turn.
    EXPECT_DOUBLE_EQ(ants.rotation, 2 * std::numbers::pi - 0.3);
    double cx = 0, cy = 0;
    f.view.ImageToClient(12.0, 7.0, &cx, &cy);
    const double c = std::cos(ants.rotation), s = std::sin(ants.rotation);
    // The origin is floored and the turned offset is cut separately, then they are added. Here the
    // offset is about (59.6, 23.4), which adds (59, 23); rounding the sum instead could be one
    // pixel off.
    const int px = int(std::floor(cx)) + int(50 * c - 40 * s),
              py = int(std::floor(cy)) + int(50 * s + 40 * c);
    const std::vector<AntPixel> pixels = AntPixels(cache);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].x, px);
    EXPECT_EQ(pixels[0].y, py);
}

} // namespace
} // namespace kiln
