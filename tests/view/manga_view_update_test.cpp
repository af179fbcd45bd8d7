#include "core/control/manga_system.h"
#include "core/engine/manga_engine_cms.h"
#include "core/view/manga_view.h"
#include "core/view/update_view_presets.h"
#include "view/repaint_page.h"
#include "view/test_profiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace kiln {
namespace {

using test::RepaintFixture;

// Radians in one degree: the tables below are in degrees, while the view takes its turn in
// radians.
constexpr double kDegree = std::numbers::pi / 180.0;

// Smoothing is for turns off the quarter turns, with a small tolerance. A turn of 90.05 degrees
// still counts as straight and 89.85 does not, so the limit lies between 0.05 and 0.15 degrees
// off. 359.95 must wrap round and count as close to 0.
TEST(MangaViewUpdateTest, OnlyOddTurnsAreSmoothed) {
    const struct {
        double degrees;
        bool smooth;
    } cases[] = {{0, false},    {45, true},   {30, true},     {90.05, false},
                 {89.85, true}, {180, false}, {359.95, false}};
    for (const auto& c : cases) EXPECT_EQ(CMangaView::RotAA(c.degrees * kDegree), c.smooth) << c.degrees;

    CMangaView view;
    // With a default state, either a zoom other than 1 or an odd turn is enough to ask for
    // smoothing; a quarter turn at zoom 1 maps pixels one to one and needs none.
    CUpdateViewState standard;
    EXPECT_TRUE(view.IsAA(1.0, 30 * kDegree, standard));
    EXPECT_FALSE(view.IsAA(1.0, 0, standard));
    EXPECT_TRUE(view.IsAA(0.75, 0, standard));
    EXPECT_TRUE(view.IsAA(0.75, 90 * kDegree, standard));
    EXPECT_FALSE(view.IsAA(1.0, 90 * kDegree, standard));
    // A hand move gives up smoothing for the turn but keeps it for a reduced zoom, whereas turning
    // and drag zooming give it up for both.
    EXPECT_FALSE(view.IsAA(1.0, 30 * kDegree, HandMoveState()));
    EXPECT_TRUE(view.IsAA(0.75, 0, HandMoveState()));
    EXPECT_FALSE(view.IsAA(0.75, 0, RotatingState()));
    EXPECT_FALSE(view.IsAA(0.75, 30 * kDegree, DragZoomState()));
}

// Every square whose centre the window shows (beside the rulers) is found, in its own colour,
// where the view maps its centre, at every zoom, turn and mirror.
TEST(MangaViewUpdateTest, SquaresShowWhereTheMappingPutsThemAtEveryZoomTurnAndMirror) {
    // Ten squares fit each way on 480 pixels: the last starts at 24 + 9 * 48 = 456 and ends at
    // 472. The loops below count to 10 for this reason and must follow a change of page size.
    RepaintFixture f(480, 480, 400, 300);
    f.PaintSquares();
    for (const double zoom : {0.3, 1.0, 1.5, 3.0})
        for (const double degrees : {0.0, 30.0})
            for (const double mirror : {1.0, -1.0}) {
                f.view.Info().SetZoom(zoom);
                f.view.Info().SetRot(degrees * kDegree);
                f.view.Info().SetMirror(mirror, 1.0);
                // Fractional scrolls make the mapping land between whole client pixels, so a
                // rounding slip in either direction has a chance to show.
                f.view.Info().SetView(13.5, -7.25);
                f.view.UpdateView(&f.window);
                const std::string row = "zoom " + std::to_string(zoom) + " turn " + std::to_string(degrees) +
                                        " mirror " + std::to_string(mirror);
                // The limits keep the probe clear of the 20 pixel rulers and 4 pixels inside the
                // other edges. The test on ix rejects the paper probe of the last column, which
                // falls at 464 + 24 = 488, past the page.
                const auto visible = [&](double ix, double iy) {
                    double cx = 0, cy = 0;
                    f.view.ImageToClient(ix, iy, &cx, &cy);
                    return cx >= 24 && cy >= 24 && cx < 396 && cy < 296 && ix < 480;
                };
                // Counts the squares really probed; without it a view that showed no square at all
                // would pass.
                int seen = 0;
                for (int r = 0; r < 10; ++r)
                    for (int c = 0; c < 10; ++c) {
                        const double ix = RepaintFixture::SquareX(c) + test::kSquare / 2.0;
                        const double iy = RepaintFixture::SquareY(r) + test::kSquare / 2.0;
                        if (!visible(ix, iy)) continue;
                        ++seen;
                        EXPECT_TRUE(test::NearColour(f.AtPage(ix, iy), test::SquareColour(c, r)))
                            << row << ", square " << c << ", " << r;
                        // Half a step beside it there is paper.
                        if (visible(ix + test::kSquareStep / 2.0, iy)) {
                            // The probe is 24 page pixels from the square's centre, hence 16 from
                            // its edge and 16 from the next square. Even at zoom 0.3 that leaves
                            // 4.8 client pixels, so smoothing does not tint the paper.
                            EXPECT_TRUE(test::NearColour(f.AtPage(ix + test::kSquareStep / 2.0, iy),
                                                         test::kRepaintWhite))
                                << row << ", beside square " << c << ", " << r;
                        }
                    }
                EXPECT_GT(seen, 0) << row;
            }
}

struct PartialCase {
    double zoom, degrees;
};

// On a plain page a stroke's repaint shows exactly the client rectangle ImageToViewRect gives
// at the render scale, reports it, copies it into the cache bitmap and leaves every other
// back-buffer pixel as it was.
TEST(MangaViewUpdateTest, APartialRepaintShowsExactlyItsClientRectangle) {
    // The zooms take in a render at full size, one from a reduced level and ones from an enlarged
    // scale, the last of them turned, where the client rectangle has to enclose a slanted stroke.
    for (const PartialCase c :
         {PartialCase{1.0, 0}, PartialCase{0.3, 0}, PartialCase{3.0, 0}, PartialCase{1.5, 30}}) {
        RepaintFixture f(600, 500, 400, 300);
        f.PaintSquares();
        f.view.Info().SetZoom(c.zoom);
        f.view.Info().SetRot(c.degrees * kDegree);
        f.view.UpdateView(&f.window);
        // Held as an object and not as a reference, because the partial repaint below writes into
        // the same back buffer.
        const CImage32 before = f.view.BackBuffer();

        // Centred on page point (300, 255), close to the page centre (300, 250) that an unscrolled
        // view puts mid-window, so the stroke is in sight at every zoom of the list.
        const NRECT stroke(280, 240, 40, 30);
        test::Paint32(f.layer, stroke, Bpp32(0xFFFF0000));
        f.view.AddDirty(stroke.x, stroke.y, stroke.width, stroke.height);
        // Drops the whole repaint's entry, so that the single area expected below can come from
        // the partial repaint alone.
        f.window.areas.clear();
        CUpdateViewState state;
        f.view.UpdateViewPart(&f.window, stroke.x, stroke.y, stroke.width, stroke.height, state);

        NRECT expected;
        f.view.ImageToViewRect(stroke.x, stroke.y, stroke.width, stroke.height, f.view.Info().UseRM(),
                               f.view.Placement().cz, &expected);
        const std::string row = "zoom " + std::to_string(c.zoom) + " turn " + std::to_string(c.degrees);
        ASSERT_EQ(f.window.areas.size(), 1u) << row;
        EXPECT_EQ(f.window.areas[0], expected) << row;
        EXPECT_EQ(state.updated, expected) << row;
        EXPECT_TRUE(test::NearColour(f.AtPage(300, 255), Bpp32(0xFFFF0000))) << row;
        const CImage32& back = f.view.BackBuffer();
        // Differences are summed over the 400 x 300 pixels and judged once, so a failure gives one
        // line per case instead of thousands.
        int changedOutside = 0, cacheDiffers = 0;
        for (int y = 0; y < back.height; ++y)
            for (int x = 0; x < back.width; ++x) {
                if (expected.Inside(x, y)) {
                    cacheDiffers += f.view.CacheBitmap().PixelGetNC(x, y) == back.PixelGetNC(x, y) ? 0 : 1;
                    continue;
                }
                changedOutside += before.PixelGetNC(x, y) == back.PixelGetNC(x, y) ? 0 : 1;
            }
        EXPECT_EQ(changedOutside, 0) << row;
        EXPECT_EQ(cacheDiffers, 0) << row;
    }
}

// A partial repaint of an unchanged area shows what the whole repaint showed there, the grid's
// lines over it included, with and without a grid to draw.
TEST(MangaViewUpdateTest, APartialRepaintKeepsTheGridItCrosses) {
    for (const bool grid : {true, false})
        for (const double zoom : {1.0, 0.5}) {
            RepaintFixture f(600, 500, 400, 300);
            f.system.grid.shown = grid;
            f.PaintSquares();
            f.view.Info().SetZoom(zoom);
            f.view.UpdateView(&f.window);
            const CImage32 before = f.view.BackBuffer();
            const NRECT area(100, 90, 260, 200);
            // Nothing was painted, so the area is composed again from the same content. Any
            // difference then comes from the repaint itself, such as grid lines blended twice or
            // cut at the area's border.
            f.view.AddDirty(area.x, area.y, area.width, area.height);
            CUpdateViewState state;
            f.view.UpdateViewPart(&f.window, area.x, area.y, area.width, area.height, state);
            // An empty update would leave the buffer unchanged and let the comparison below pass
            // without testing anything.
            ASSERT_FALSE(state.updated.IsNull());
            EXPECT_TRUE(f.view.BackBuffer().IsSame(before)) << "grid " << grid << " zoom " << zoom;
        }
}

// From 2048 x 2048 level pixels on, the repaint draws the page as for the whole window.
TEST(MangaViewUpdateTest, ALargeRectangleIsDrawnAsTheWholeWindow) {
    RepaintFixture f(2100, 2100, 300, 200);
    f.view.UpdateView(&f.window);
    // The size of the shown image tells which way the repaint went: that of the given rectangle,
    // or that of the whole window's image.
    const int wholeWidth = f.view.ShownImage().width, wholeHeight = f.view.ShownImage().height;
    EXPECT_LT(wholeWidth, 400);
    CUpdateViewState state;
    // 2047 x 2048 is one column short of the limit, so the image takes the rectangle's own width;
    // the next call reaches the limit and falls back to the window's size.
    f.view.UpdateViewPart(&f.window, 10, 10, 2047, 2048, state);
    EXPECT_EQ(f.view.ShownImage().width, 2047);
    f.view.UpdateViewPart(&f.window, 10, 10, 2048, 2048, state);
    EXPECT_EQ(f.view.ShownImage().width, wholeWidth);
    EXPECT_EQ(f.view.ShownImage().height, wholeHeight);
}

TEST(MangaViewUpdateTest, APageScrolledOutShowsTheOutsideColourOrNothing) {
    RepaintFixture f(300, 300, 200, 150);
    // A scroll of 5000 carries the 300 pixel page far out of the 200 pixel window.
    f.view.Info().SetView(5000, 0);
    f.view.UpdateView(&f.window);
    ASSERT_EQ(f.window.areas.size(), 1u);
    EXPECT_EQ(f.window.areas[0], NRECT(0, 0, 200, 150));
    EXPECT_EQ(f.view.BackBuffer().PixelGet(100, 100).Word(), 0xFF707070u);
    // The rulers are drawn over it.
    EXPECT_NE(f.view.BackBuffer().PixelGet(100, 5).Word(), 0xFF707070u);
    EXPECT_NE(f.view.BackBuffer().PixelGet(5, 100).Word(), 0xFF707070u);

    const CImage32 before = f.view.BackBuffer();
    CUpdateViewState state;
    // The rectangle is on the page but maps outside the window, so no area is added to the one
    // already listed and the back buffer stays untouched.
    f.view.UpdateViewPart(&f.window, 10, 10, 20, 20, state);
    EXPECT_EQ(f.window.areas.size(), 1u);
    EXPECT_TRUE(f.view.BackBuffer().IsSame(before));
}

// The hand's first repaint renders the margin bitmap; a scroll within its slack shifts it in
// (so a page change that was not declared dirty does not show), a longer one renders it anew
// (the successor begun a slack's length on the way the hand went, finished at once) and shows
// it at once.
TEST(MangaViewUpdateTest, HandScrollsShiftTheMarginBitmapUntilItRunsOut) {
    RepaintFixture f(2000, 1500, 400, 300);
    f.PaintSquares();
    CUpdateViewState start = HandStartState();
    f.view.UpdateView(&f.window, start);
    const int origin = f.view.MarginX();
    EXPECT_EQ(origin, 0);
    EXPECT_TRUE(
        test::NearColour(f.AtPage(f.SquareX(19) + 8.0, f.SquareY(15) + 8.0), test::SquareColour(19, 15)));

    // Painted without AddDirty, under the square seen at the client centre after the scroll.
    test::Paint32(f.layer, NRECT(f.SquareX(20), f.SquareY(15), test::kSquare, test::kSquare),
                  Bpp32(0xFFFF0000));
    // The scroll now totals 200 and later 300. The test relies on kMarginSlack lying between them:
    // the first step must be served by the old bitmap, the second must exceed it.
    f.view.Info().AddView(200, 0);
    CUpdateViewState move = HandMoveState();
    f.window.areas.clear();
    f.view.UpdateView(&f.window, move);
    EXPECT_EQ(f.view.MarginX(), origin) << "shifted, not rendered";
    ASSERT_EQ(f.window.areas.size(), 1u);
    EXPECT_EQ(f.window.areas[0], NRECT(0, 0, 400, 300));
    const double ix = f.SquareX(19) + 8.0, iy = f.SquareY(15) + 8.0;
    EXPECT_TRUE(test::NearColour(f.AtPage(ix, iy), test::SquareColour(19, 15)));
    EXPECT_TRUE(test::NearColour(f.AtPage(f.SquareX(20) + 8.0, iy), test::SquareColour(20, 15)))
        << "the undeclared change shows";

    f.view.Info().AddView(100, 0);
    f.view.UpdateView(&f.window, move);
    EXPECT_EQ(f.view.MarginX(), CMangaView::kMarginSlack) << "rendered anew";
    // After 300 pixels the window covers page columns 500 to 900, so square 17 (centre 848) lies
    // near its right side and square 12 (centre 608) near its left; together they check both ends
    // of the new frame.
    EXPECT_TRUE(test::NearColour(f.AtPage(f.SquareX(17) + 8.0, iy), test::SquareColour(17, 15)))
        << "the new frame shows at once";
    EXPECT_TRUE(test::NearColour(f.AtPage(f.SquareX(12) + 8.0, iy), test::SquareColour(12, 15)));

    // A new client size leaves no margin bitmap to shift.
    f.view.ResizeView(500, 300);
    EXPECT_EQ(f.view.MarginX(), CMangaView::kNoMargin);
}

TEST(MangaViewUpdateTest, TheRulerUpdateShowsOnlyTheBands) {
    RepaintFixture f(300, 300, 200, 150);
    f.view.UpdateView(&f.window);
    f.window.areas.clear();
    f.view.Event().OnMouseMove(80, 60);
    f.view.UpdateViewRuler(&f.window);
    ASSERT_EQ(f.window.areas.size(), 2u);
    // The bands leave out the 20 x 20 corner they share: 20 + 180 gives the client width of 200,
    // and 20 + 130 its height of 150.
    EXPECT_EQ(f.window.areas[0], NRECT(20, 0, 180, 20));
    EXPECT_EQ(f.window.areas[1], NRECT(0, 20, 20, 130));
    // The corner box.
    EXPECT_EQ(f.view.BackBuffer().PixelGet(8, 8).Word(), 0xFFFFFFFFu);
    EXPECT_NE(f.view.BackBuffer().PixelGet(0, 8).Word(), 0xFFFFFFFFu);

    // The list is not cleared here, so a count still at 2 means that hidden rulers show nothing.
    f.system.rulerShow = false;
    f.view.UpdateViewRuler(&f.window);
    EXPECT_EQ(f.window.areas.size(), 2u);
}

TEST(MangaViewUpdateTest, WithColourManagementTheWindowShowsTheDisplayConversion) {
    RepaintFixture f(200, 200, 160, 120);
    const TBpp32 grey = Bpp32(0xFF808080);
    // One even grey over the whole page looks the same at any zoom, which leaves the colour
    // conversion as the one thing that can change it.
    test::Paint32(f.layer, NRECT(0, 0, 200, 200), grey);
    const std::vector<uint8_t> srgb = test::ProfileBytes(cmsCreate_sRGBProfile());
    const std::vector<uint8_t> display = test::LinearDisplay();
    ASSERT_TRUE(f.page.cmsPart->OpenProfileRGB(srgb.data(), srgb.size()));
    ASSERT_TRUE(f.page.cmsPart->OpenProfileDisp(display.data(), display.size()));
    f.page.cmsPart->SetEnabled(true);
    f.page.cmsPart->RefreshTransform();
    for (const double zoom : {1.0, 0.5, 2.0}) {
        f.view.Info().SetZoom(zoom);
        f.view.UpdateViewDirty(&f.window);
        // The expected colour comes from the page's own transform on a single pixel. The test thus
        // checks that the view applies that conversion, not that the conversion's numbers are
        // right.
        CImage32 expected(1, 1);
        expected.Fill(grey);
        f.page.cmsPart->TransformAuto(&expected);
        // The grey starts at 128; unless the conversion moves it well away, an unconverted window
        // could pass the tolerance of 2.
        ASSERT_LT(expected.PixelGetNC(0, 0).g, 100) << "the conversion changes the grey";
        EXPECT_TRUE(test::NearColour(f.view.BackBuffer().PixelGet(80, 60), expected.PixelGetNC(0, 0), 2))
            << zoom;
    }
}

// Saving shrinks the intermediate image; the first stroke after it still shows.
TEST(MangaViewUpdateTest, AStrokeAfterASaveShows) {
    RepaintFixture f(600, 500, 400, 300);
    f.view.Info().SetZoom(0.3);
    f.view.UpdateView(&f.window);
    int w = 0, h = 0;
    f.view.ArrangeHeapBeforeSave(&w, &h);
    // Takes the size that the call before the save handed out, so the two calls belong together
    // and in this order.
    f.view.ArrangeHeapAfterSave(w, h);
    const NRECT stroke(280, 240, 40, 30);
    test::Paint32(f.layer, stroke, Bpp32(0xFF0000FF));
    f.view.AddDirty(stroke.x, stroke.y, stroke.width, stroke.height);
    CUpdateViewState state;
    f.view.UpdateViewPart(&f.window, stroke.x, stroke.y, stroke.width, stroke.height, state);
    EXPECT_TRUE(test::NearColour(f.AtPage(300, 255), Bpp32(0xFF0000FF)));
    // This point is 40 page pixels above the stroke, 12 client pixels at zoom 0.3, and must still
    // be paper: the stroke has to land in its place, not merely appear.
    EXPECT_TRUE(test::NearColour(f.AtPage(300, 200), test::kRepaintWhite));
}

TEST(MangaViewUpdateTest, TheFastRepaintStretchesAHalfSizeRender) {
    RepaintFixture f(480, 480, 400, 300);
    f.PaintSquares();
    f.view.EnableUpdateViewFast(true);
    f.view.UpdateViewFast(&f.window);
    ASSERT_EQ(f.window.areas.size(), 1u);
    EXPECT_EQ(f.window.areas[0], NRECT(0, 0, 400, 300));
    const double ix = f.SquareX(5) + 8.0, iy = f.SquareY(5) + 8.0;
    // Twice the usual tolerance, because a 16 pixel square is rendered about 8 pixels wide and
    // stretched back, which softens its colour.
    EXPECT_TRUE(test::NearColour(f.AtPage(ix, iy), test::SquareColour(5, 5), 24));
    // The half size belongs to the render alone and must not leak into the view's zoom.
    EXPECT_EQ(f.view.Info().Zoom(), 1.0);
}

// Before a curve-ruler edit the back buffer and the cache bitmap are brought up to date, but the
// window is left as it is: the edit shows them itself.
TEST(MangaViewUpdateTest, BeforeACurveEditTheBackBufferIsRefreshedButNotShown) {
    RepaintFixture f(300, 300, 200, 150);
    f.view.UpdateView(&f.window);
    test::Paint32(f.layer, NRECT(0, 0, 300, 300), Bpp32(0xFF00FF00));
    f.view.AddDirty();
    f.view.UpdateViewBeforeCurveOp(&f.window);
    // The one area is from the first UpdateView; the refresh adds none.
    EXPECT_EQ(f.window.areas.size(), 1u);
    EXPECT_TRUE(test::NearColour(f.view.BackBuffer().PixelGet(100, 75), Bpp32(0xFF00FF00)));
    EXPECT_TRUE(f.view.CacheBitmap().IsSame(f.view.BackBuffer()));
}

// While the page is busy, the new green must not reach the back buffer by a whole or a partial
// repaint. The first repaint listed one area and the two busy ones together add one more. A view
// with no page bound adds nothing.
TEST(MangaViewUpdateTest, ABusyPageKeepsWhatTheWindowShows) {
    RepaintFixture f(300, 300, 200, 150);
    f.view.UpdateView(&f.window);
    const CImage32 before = f.view.BackBuffer();
    test::Paint32(f.layer, NRECT(0, 0, 300, 300), Bpp32(0xFF00FF00));
    f.page.busy = true;
    f.view.UpdateViewDirty(&f.window);
    CUpdateViewState state;
    f.view.UpdateViewPart(&f.window, 0, 0, 50, 50, state);
    EXPECT_TRUE(f.view.BackBuffer().IsSame(before));
    EXPECT_EQ(f.window.areas.size(), 2u);
    CMangaView unbound;
    unbound.UpdateView(&f.window);
    EXPECT_EQ(f.window.areas.size(), 2u);
}

} // namespace
} // namespace kiln
