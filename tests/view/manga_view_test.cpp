/*
 * Checks the view's settings, its mapping between page and window, its scroll bars and the sizes
 * of its bitmaps. At offset zero the middle of the page lies in the middle of the window, and the
 * expected rectangles and scroll positions follow from that. Bitmaps and caches get their sizes in
 * ResizeView, so the tests read them after it. One test makes image allocations fail and expects
 * the view to stay usable and to recover.
 */
#include "core/image/image_malloc.h"
#include "core/view/manga_view.h"
#include "engine/engine_fakes.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kiln {
namespace {

using test::FakeScrollBar;
using test::ViewFixture;

// The view has first no page, then a page with a FakeSystem, then a page with no system, and falls
// back on the defaults each time. The same view is initialized twice, so the second call has to
// replace the page it held.
TEST(MangaViewTest, WithoutProgramSettingsTheDefaultsServe) {
    CMangaView view;
    EXPECT_EQ(view.System().zoomSteps.size(), 25u);
    EXPECT_TRUE(view.System().rulerShow);

    test::FakeSystem other(36);
    CMangaEngine page(nullptr, &other);
    page.Initialize(100, 100);
    view.Initialize(&page);
    EXPECT_EQ(view.System().zoomSteps.size(), 25u);
    view.Info().SetZoom(1000);
    EXPECT_EQ(view.Info().Zoom(), 64.0);

    CMangaEngine bare(nullptr, nullptr);
    view.Initialize(&bare);
    EXPECT_EQ(view.System().outsideColor.Word(), 0xFF707070u);
    EXPECT_TRUE(view.ResizeView(50, 40));
}

// Zoom, rotation, mirror x and y, and offset of every row of the mapping table.
struct Geometry {
    double zoom, rot, mx, my, ox, oy;
};

// Yields 3 x 4 x 2 x 2 x 2 = 96 rows. The angles 0.7 and 5.5 mix x and y, which right angles would
// not do.
std::vector<Geometry> Geometries() {
    std::vector<Geometry> all;
    for (double zoom : {0.25, 1.0, 3.0})
        for (double rot : {0.0, 0.7, std::numbers::pi, 5.5})
            for (double mx : {1.0, -1.0})
                for (double my : {1.0, -1.0})
                    for (auto [ox, oy] : {std::pair{0.0, 0.0}, std::pair{37.5, -120.25}})
                        all.push_back({zoom, rot, mx, my, ox, oy});
    return all;
}

void Apply(CMangaView& view, const Geometry& g) {
    view.Info().SetZoom(g.zoom);
    view.Info().SetRot(g.rot);
    view.Info().SetMirror(g.mx, g.my);
    view.Info().SetView(g.ox, g.oy);
}

std::string Describe(const Geometry& g) {
    return "zoom " + std::to_string(g.zoom) + " rot " + std::to_string(g.rot) + " mirror " +
           std::to_string(g.mx) + "," + std::to_string(g.my) + " offset " + std::to_string(g.ox) + "," +
           std::to_string(g.oy);
}

TEST(MangaViewTest, MappingsHoldAtEveryZoomRotationMirrorAndOffset) {
    ViewFixture f(1000, 700, 800, 600);
    CMangaView& view = f.view;
    const double points[][2] = {{0, 0}, {123.25, 456.5}, {999, 699}, {-50, 1200}};
    for (const Geometry& g : Geometries()) {
        Apply(view, g);
        const std::string row = Describe(g);
        for (const auto& p : points) {
            double cx, cy, ix, iy;
            view.ImageToClient(p[0], p[1], &cx, &cy);
            view.ClientToImage(cx, cy, &ix, &iy);
            EXPECT_NEAR(ix, p[0], 1e-9) << row;
            EXPECT_NEAR(iy, p[1], 1e-9) << row;

            // SetViewCenter and SetViewAt replace the offset, so the row's own offset serves the
            // round trip of the first point, and later points start from the one left behind. That
            // is why the row is applied again before the drag.
            view.SetViewCenter(p[0], p[1]);
            view.ImageToClient(p[0], p[1], &cx, &cy);
            EXPECT_NEAR(cx, 400.0, 1e-9) << row;
            EXPECT_NEAR(cy, 300.0, 1e-9) << row;

            view.SetViewAt(p[0], p[1], 130, 470);
            view.ClientToImage(130, 470, &ix, &iy);
            EXPECT_NEAR(ix, p[0], 1e-9) << row;
            EXPECT_NEAR(iy, p[1], 1e-9) << row;
        }
        // A hand drag of (dx, dy) window pixels moves every page point by exactly that.
        Apply(view, g);
        double before[4][2];
        for (int i = 0; i < 4; ++i)
            view.ImageToClient(points[i][0], points[i][1], &before[i][0], &before[i][1]);
        // The drag counts in window pixels: taken as page pixels, 17 would move the points by 51
        // at zoom 3.
        view.Info().AddViewOnWindow(17.0, -9.5);
        for (int i = 0; i < 4; ++i) {
            double cx, cy;
            view.ImageToClient(points[i][0], points[i][1], &cx, &cy);
            EXPECT_NEAR(cx - before[i][0], 17.0, 1e-9) << row;
            EXPECT_NEAR(cy - before[i][1], -9.5, 1e-9) << row;
        }
        double ix, iy;
        view.SetViewCenter();
        view.GetViewCenter(&ix, &iy);
        EXPECT_NEAR(ix, 500.0, 1e-9) << row;
        EXPECT_NEAR(iy, 350.0, 1e-9) << row;
    }
}

TEST(MangaViewTest, ClientRectanglesThatCoverAPageRectangle) {
    ViewFixture f(1000, 1000, 800, 600);
    NRECT out;
    f.view.ImageToViewRect(100, 200, 50, 30, false, 1.0, &out);
    // The rectangle's centre (125, 215) is at client (25, 15).
    EXPECT_EQ(out, NRECT(-1, -1, 52, 32));
    // Turned, a square of side int(50 x 2 x sqrt 2 + 2) around it.
    f.view.ImageToViewRect(100, 200, 50, 30, true, 2.0, &out);
    // 50 x 2 x 1.41421 + 2 is 143.4, cut to 143, and 143 / 2 is 71. The factor 2.0 sizes the
    // square, while its centre is still mapped at the view's own zoom.
    EXPECT_EQ(out, NRECT(25 - 71, 15 - 71, 143, 143));
    double x, y;
    CMangaView::ImageToView(30, 40, 0.5, NRECT(10, 20, 100, 100), &x, &y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 10.0);
}

TEST(MangaViewTest, ShownClientIsTheVisiblePartOfThePage) {
    ViewFixture f(1000, 1000, 800, 600);
    CMangaView& view = f.view;
    // Page pixel 500 sits at window pixel 400, so the left edge shows 500 - 400 = 100 and the top
    // 500 - 300 = 200.
    EXPECT_EQ(view.ShownClient(), NRECT(100, 200, 800, 600));
    view.Info().SetView(300, 0);
    // Moving the page right by 300 puts the window's left edge at 100 - 300 = -200. The 200 pixels
    // off the page are cut, leaving 600.
    EXPECT_EQ(view.ShownClient(), NRECT(0, 200, 600, 600));
    // Scrolled the other way the right edge stops at the page's.
    view.Info().SetView(-300, 0);
    EXPECT_EQ(view.ShownClient(), NRECT(400, 200, 600, 600));
    view.Info().SetView(0, 0);
    view.Info().SetZoom(0.5);
    EXPECT_EQ(view.ShownClient(), NRECT(0, 0, 1000, 1000));
    // Turned by a right angle, the window shows 600 page pixels across and 800 down.
    view.Info().SetZoom(1.0);
    view.Info().SetRot(std::numbers::pi / 2);
    const NRECT turned = view.ShownClient();
    EXPECT_NEAR(turned.x, 200, 1);
    EXPECT_NEAR(turned.y, 100, 1);
    EXPECT_NEAR(turned.width, 600, 1);
    EXPECT_NEAR(turned.height, 800, 1);
}

TEST(MangaViewTest, ScrollBarsFollowTheOffset) {
    ViewFixture f(1000, 1000, 800, 600);
    CMangaView& view = f.view;
    FakeScrollBar h, v;
    view.ResizeScrollBar(); // unbound: nothing happens
    view.SetScrollBar(&h, &v);
    view.ResizeScrollBar();
    EXPECT_EQ(h.minimum, 0);
    // The range is the zoomed page plus a window at either end, 1000 + 2 x 800, and offset 0 puts
    // the position midway at (2600 - 800) / 2 = 900.
    EXPECT_EQ(h.maximum, 2600);
    EXPECT_EQ(v.maximum, 2200);
    EXPECT_EQ(h.page, 800);
    EXPECT_EQ(v.page, 600);
    EXPECT_EQ(h.smallChange, 16);
    EXPECT_EQ(h.largeChange, 32);
    EXPECT_EQ(h.position, 900);
    EXPECT_EQ(v.position, 800);
    EXPECT_TRUE(h.visible && v.visible);

    const int sets = h.positionSets;
    view.CorrectScrollBar();
    EXPECT_EQ(h.positionSets, sets); // unchanged positions are not set again

    h.position = 1000;
    view.EffectScrollBar();
    EXPECT_EQ(view.Info().OfsX(), -100.0);
    EXPECT_EQ(view.Info().OfsY(), 0.0);
    view.Info().SetZoom(2.0);
    view.ResizeScrollBar();
    EXPECT_EQ(h.maximum, 3600);
    // The offset of -100 is in window pixels and survives the zoom. The middle is now (3600 - 800)
    // / 2 = 1400, and the bar runs against the offset, so 1400 + 100 = 1500.
    EXPECT_EQ(h.position, 1500);
}

TEST(MangaViewTest, BitmapsFollowTheClientSize) {
    ViewFixture f(1000, 1000, 1, 1);
    CMangaView fresh;
    EXPECT_EQ(fresh.Size(), 520u); // 8 x 8 back and cache bitmaps, 1 x 1 cursor and tmp image
    static_assert(std::is_same_v<decltype(fresh.Size()), uint64_t>);

    CMangaView& view = f.view;
    ASSERT_TRUE(view.ResizeView(800, 600));
    EXPECT_EQ(view.ClientWidth(), 800);
    EXPECT_EQ(view.BackBuffer().width, 800);
    EXPECT_EQ(view.CacheBitmap().height, 600);
    // The margin adds 256 pixels on each side: 800 + 512 and 600 + 512.
    EXPECT_EQ(view.MarginBitmap().width, 1312);
    EXPECT_EQ(view.MarginBitmap().height, 1112);
    EXPECT_EQ(view.Aux().RulerH().width, 800);
    EXPECT_EQ(view.Aux().RulerH().height, 20);
    EXPECT_EQ(view.Aux().RulerV().width, 20);
    EXPECT_EQ(view.Aux().RulerV().height, 600);
    // Integer division makes this (5 x 6 + 12) x (4 + 2) = 252 cells.
    EXPECT_EQ(view.ScrollCache().Count(), (1312 / 256 * 6 + 12) * (1112 / 256 + 2));
    // Two bitmaps of 800 x 600 at four bytes a pixel, plus two single pixels. The margin bitmap
    // and the rulers are not counted.
    EXPECT_EQ(view.Size(), 3840008u);

    int w = 0, h = 0;
    view.ArrangeHeapBeforeSave(&w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // One of the two large bitmaps is down to a single pixel: 1920000 + 3 x 4. The size handed out
    // in w and h is what restores it after saving.
    EXPECT_EQ(view.Size(), 1920012u);
    EXPECT_EQ(view.MarginBitmap().width, 1);
    ASSERT_TRUE(view.ArrangeHeapAfterSave(w, h));
    EXPECT_EQ(view.Size(), 3840008u);

    // Without the margin path the margin bitmap keeps one pixel; the tile-cache path sizes its slots.
    f.system.SetDisplayMode(2);
    f.system.SetDisplayMode(3);
    ASSERT_TRUE(view.ResizeView(1024, 768));
    EXPECT_EQ(view.MarginBitmap().width, 1);
    // This comes to (6 x 4 + 4) x (8 x 4 + 4) = 28 x 36 = 1008 slots.
    EXPECT_EQ(view.TileCache().SlotCount(), (768 / 128 * 4 + 4) * (1024 / 128 * 4 + 4));
}

TEST(MangaViewTest, AFailedBitmapLeavesEveryBitmapUsable) {
    ViewFixture f(1000, 1000, 400, 300);
    CMangaView& view = f.view;
    // Rulers and back buffer are had; the margin bitmap is not.
    NImageMallocFailNext(1, 3);
    // The second argument above is the number of allocations let through before the failure, here
    // two rulers and the back buffer. The client size follows the back buffer, so it is already
    // 800 although the call reports failure.
    EXPECT_FALSE(view.ResizeView(800, 600));
    EXPECT_EQ(view.MarginBitmap().width, 1);
    EXPECT_EQ(view.ClientWidth(), 800);
    // The back buffer itself fails: the view is the one pixel it has.
    NImageMallocFailNext(1, 2);
    EXPECT_FALSE(view.ResizeView(900, 700));
    EXPECT_EQ(view.BackBuffer().width, 1);
    EXPECT_EQ(view.ClientWidth(), 1);
    EXPECT_EQ(view.ClientHeight(), 1);
    for (CImage32* image : {&view.BackBuffer(), &view.MarginBitmap(), &view.CacheBitmap(), &view.TmpImage()})
        EXPECT_TRUE(image->Fill(Bpp32(0xFF102030)));
    // Nothing is compared for these calls: they have to get through cursor and mouse handling with
    // a client of one pixel.
    view.UpdateBrushCursor(20);
    view.Event().OnMouseMove(0, 0);
    test::FakeWindow window;
    view.DisplayBrushSize(&window, true, false, 0, 0);
    view.DisplayBrushSize(&window, 30.0);
    EXPECT_GT(view.Size(), 0u);
    // The failure was set for a single allocation, so another resize brings the same view back to
    // full size.
    EXPECT_TRUE(view.ResizeView(800, 600));
    EXPECT_EQ(view.ClientWidth(), 800);
}

TEST(MangaViewTest, ResizeThroughTheEventsSetsTheScrollBarsToo) {
    ViewFixture f(1000, 1000, 10, 10);
    FakeScrollBar h, v;
    f.view.SetScrollBar(&h, &v);
    EXPECT_TRUE(f.view.Event().OnResize(800, 600));
    EXPECT_EQ(f.view.ClientWidth(), 800);
    EXPECT_EQ(h.maximum, 2600);
    EXPECT_EQ(v.position, 800);
}

TEST(MangaViewTest, PageChangesDropTheScrollCacheCells) {
    ViewFixture f(1000, 1000, 800, 600);
    CMangaView& view = f.view;
    const int entries = view.ScrollCache().Count();
    view.AddDirty(10, 10, 20, 20);
    view.AddDirtyAfterStroke(10, 10, 20, 20);
    view.AddDirty();
    int used = -1, count = 0;
    // The entries themselves remain after the cells are dropped, so count is unchanged while used
    // and the byte total are zero.
    EXPECT_EQ(view.ScrollCache().Size(used, count), 0u);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(count, entries);
}

} // namespace
} // namespace kiln
