#include "core/view/draw_line_circle.h"
#include "core/view/manga_view.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace kiln {
namespace {

using test::FakeWindow;
using test::ViewFixture;

constexpr TBpp32 kPaper = Bpp32(0xFF80C0A0);

std::set<std::pair<int, int>> Touched(const CImage32& image) {
    std::set<std::pair<int, int>> touched;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.PixelGet(x, y).a != 0) touched.insert({x, y});
    return touched;
}

TEST(DrawLineCircleTest, EveryPixelOfTheRingIsBlendedOnce) {
    for (int r : {1, 3, 10, 57, 200}) {
        CImage32 image(2 * r + 8, 2 * r + 8);
        image.Fill(Bpp32(0));
        const int c = r + 4;
        EXPECT_TRUE(DrawLineCircle(&image, c, c, r, Bpp32(0xFF000000), 128));
        // The pixels of the 3 pi r + 1 samples around the centre of pixel (c, c).
        std::set<std::pair<int, int>> samples;
        const int n = int(3.0 * std::numbers::pi * r);
        for (int k = 0; k <= n; ++k) {
            const double a = 2.0 * std::numbers::pi * k / n;
            samples.insert(
                {int(std::floor(c + 0.5 + std::cos(a) * r)), int(std::floor(c + 0.5 + std::sin(a) * r))});
        }
        const std::set<std::pair<int, int>> touched = Touched(image);
        for (const auto& [x, y] : touched) {
            EXPECT_EQ(image.PixelGet(x, y).a, 128) << "r " << r << " at " << x << ", " << y;
            EXPECT_TRUE(samples.count({x, y})) << "r " << r << " off the ring at " << x << ", " << y;
        }
        for (auto [x, y] :
             {std::pair{c + r, c}, std::pair{c, c + r}, std::pair{c - r, c}, std::pair{c, c - r}})
            EXPECT_TRUE(touched.count({x, y})) << "r " << r << " misses " << x << ", " << y;
        if (r == 10) {
            EXPECT_EQ(n + 1, 95);
        }
    }
}

TEST(DrawLineCircleTest, NoRadiusNoRing) {
    CImage32 image(8, 8);
    image.Fill(Bpp32(0));
    EXPECT_TRUE(DrawLineCircle(&image, 4, 4, 0, Bpp32(0xFF000000), 255));
    EXPECT_TRUE(DrawLineCircle(&image, 4, 4, -3, Bpp32(0xFF000000), 255));
    EXPECT_TRUE(Touched(image).empty());
    // A ring mostly off the image draws only what falls on it.
    EXPECT_TRUE(DrawLineCircle(&image, -2, -2, 5, Bpp32(0xFF000000), 255));
    for (const auto& [x, y] : Touched(image))
        EXPECT_NEAR(std::hypot(x + 1.5, y + 1.5), 5.0, 1.5) << x << "," << y;
}

TEST(BrushCursorTest, OutlineImageFollowsTheDiameter) {
    CMangaView view;
    struct Case {
        int d;
        bool shown;
        int side;
    };
    const Case cases[] = {{1, false, 1},  {512, false, 1},  {-4, false, 1}, {2, true, 4},
                          {20, true, 22}, {511, true, 513}, {0, false, 1}};
    for (const Case& c : cases) {
        view.UpdateBrushCursor(c.d);
        EXPECT_EQ(view.BrushCursorShown(), c.shown) << c.d;
        EXPECT_EQ(view.BrushCursorImage().width, c.side) << c.d;
        EXPECT_EQ(view.BrushCursorImage().height, c.side) << c.d;
        if (!c.shown) {
            EXPECT_EQ(view.BrushCursorImage().PixelGet(0, 0).Word(), 0u) << c.d;
        }
    }
    // A large outline is a white ring inside a black one; a small one a white dot in a black disc.
    view.UpdateBrushCursor(20);
    const CImage32& ring = view.BrushCursorImage();
    EXPECT_EQ(ring.PixelGet(20, 10).Word(), 0xFF000000u);
    EXPECT_EQ(ring.PixelGet(19, 10).Word(), 0xFFFFFFFFu);
    EXPECT_EQ(ring.PixelGet(10, 10).a, 0);
    view.UpdateBrushCursor(6);
    EXPECT_EQ(view.BrushCursorImage().PixelGet(3, 3).Word(), 0xFFFFFFFFu);
    EXPECT_EQ(view.BrushCursorImage().PixelGet(0, 3).r, 0);

    // The same diameter again keeps the image as it is.
    view.BrushCursorImage().PixelSet(0, 0, Bpp32(0xFF123456));
    view.UpdateBrushCursor(6);
    EXPECT_EQ(view.BrushCursorImage().PixelGet(0, 0).Word(), 0xFF123456u);
}

TEST(BrushCursorTest, BrushSizeSliderOutlineAtTheWindowCentre) {
    ViewFixture f(1000, 1000, 100, 80);
    CMangaView& view = f.view;
    view.BackBuffer().Fill(kPaper);
    FakeWindow window;
    // 3 pixels of page at zoom 1 is too small for an outline.
    view.DisplayBrushSize(&window, 3.0);
    ASSERT_EQ(window.areas.size(), 1u);
    EXPECT_EQ(window.areas[0], NRECT(0, 0, 100, 80));
    EXPECT_TRUE(view.CacheBitmap().IsSame(view.BackBuffer()));
    // At zoom 2 it has a radius of 3 around (50, 40).
    view.Info().SetZoom(2.0);
    view.DisplayBrushSize(&window, 3.0);
    const CImage32& cache = view.CacheBitmap();
    EXPECT_EQ(cache.PixelGet(50, 40).Word(), 0xFFFFFFFFu);
    EXPECT_LT(cache.PixelGet(47, 40).r, kPaper.r);
    EXPECT_EQ(cache.PixelGet(46, 40), kPaper);
    EXPECT_EQ(cache.PixelGet(50, 44), kPaper);
    // A ring too large to touch the bitmap is not drawn at all.
    view.Info().SetZoom(64.0);
    view.DisplayBrushSize(&window, 1e9);
    EXPECT_TRUE(view.CacheBitmap().IsSame(view.BackBuffer()));
    EXPECT_EQ(window.areas.size(), 3u);
}

TEST(BrushCursorTest, OutlineFollowingThePointerPresentsOnlyWhatChanged) {
    ViewFixture f(1000, 1000, 800, 600);
    CMangaView& view = f.view;
    view.BackBuffer().Fill(kPaper);
    view.UpdateBrushCursor(20);
    FakeWindow window;

    view.Event().OnMouseMove(100, 100);
    view.DisplayBrushSize(&window, true, false, 0, 0);
    ASSERT_EQ(window.areas.size(), 1u);
    EXPECT_EQ(window.areas[0], NRECT(0, 0, 800, 600)); // nothing drawn before: the whole bitmap
    EXPECT_EQ(view.LastCursorRect(), NRECT(89, 89, 22, 22));
    EXPECT_EQ(window.last.width, 800);

    view.Event().OnMouseMove(105, 100);
    view.DisplayBrushSize(&window, true, false, 0, 0);
    ASSERT_EQ(window.areas.size(), 2u);
    EXPECT_EQ(window.areas[1], NRECT(87, 87, 31, 26));
    const CImage32& cache = view.CacheBitmap();
    // The left edge of the old ring is paper again, the new ring is there.
    EXPECT_EQ(cache.PixelGet(89, 99), kPaper);
    EXPECT_EQ(cache.PixelGet(114, 99).Word(), 0xFF000000u);
    // Compared with the back buffer, only the new ring differs.
    for (int y = 0; y < 600; y += 3)
        for (int x = 0; x < 800; x += 3)
            if (cache.PixelGet(x, y) != kPaper) {
                ASSERT_TRUE(NRECT(94, 89, 22, 22).Inside(x, y)) << x << ", " << y;
            }

    // With the stamp's source point the second, half-opaque outline goes out with everything.
    view.DisplayBrushSize(&window, true, true, 50, 0);
    ASSERT_EQ(window.areas.size(), 3u);
    EXPECT_EQ(window.areas[2], NRECT(0, 0, 800, 600));
    const TBpp32 half = cache.PixelGet(164, 99);
    EXPECT_GT(half.r, 0x00);
    EXPECT_LT(half.r, kPaper.r);

    // After a save shrank the cache bitmap there is nothing to patch: the move draws everything.
    int w = 0, h = 0;
    view.ArrangeHeapBeforeSave(&w, &h);
    view.DisplayBrushSize(&window, true, false, 0, 0);
    ASSERT_EQ(window.areas.size(), 4u);
    EXPECT_EQ(window.areas[3], NRECT(0, 0, 800, 600));
    EXPECT_EQ(view.CacheBitmap().width, 800);

    // Hidden outline or pointer outside: nothing.
    view.SetCursorInside(false);
    view.DisplayBrushSize(&window, true, false, 0, 0);
    view.SetCursorInside(true);
    view.UpdateBrushCursor(1);
    view.DisplayBrushSize(&window, true, false, 0, 0);
    EXPECT_EQ(window.areas.size(), 4u);
}

} // namespace
} // namespace kiln
