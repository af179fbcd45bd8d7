// The margin bitmap while the hand scrolls: its successor is rendered a piece per step ahead of
// the hand, and must come out as the whole render of the same view would, pixel for pixel.
#include "core/control/manga_system.h"
#include "core/view/manga_view.h"
#include "core/view/update_view_presets.h"
#include "view/repaint_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kiln {
namespace {

using test::RepaintFixture;

constexpr int kClientW = 320, kClientH = 240;

struct TViewCase {
    double zoom;
    double degrees;
    bool mirror;
};

void ApplyViewCase(CMangaView& view, const TViewCase& c) {
    view.Info().SetZoom(c.zoom);
    view.Info().SetRot(c.degrees * std::numbers::pi / 180.0);
    view.Info().SetMirror(c.mirror ? -1.0 : 1.0, 1.0);
}

struct MarginFixture : RepaintFixture {
    MarginFixture() : RepaintFixture(2000, 1500, kClientW, kClientH) {
        // The grid and a guide: page-space and window-space overlays in the margin bitmap.
        system.grid.shown = true;
        system.gridZoomEnabled = true;
        page.guides.push_back({0, 700.5});
        page.guides.push_back({1, 420.0});
        PaintSquares();
        oracle.Initialize(&page);
        oracle.ResizeView(kClientW, kClientH);
    }
    // The old way: the whole margin bitmap rendered at once for the margin's own offset.
    ::testing::AssertionResult MarginIsWholeRender(const TViewCase& c) {
        ApplyViewCase(oracle, c);
        oracle.Info().SetView(view.MarginX(), view.MarginY());
        CUpdateViewState start = HandStartState();
        oracle.UpdateView(&oracleWindow, start);
        const CImage32& ours = view.MarginBitmap();
        const CImage32& theirs = oracle.MarginBitmap();
        if (ours.IsSame(theirs)) return ::testing::AssertionSuccess();
        int differing = 0, fx = -1, fy = -1;
        for (int y = 0; y < ours.height; ++y)
            for (int x = 0; x < ours.width; ++x)
                if (!(ours.PixelGet(x, y) == theirs.PixelGet(x, y)) && differing++ == 0) fx = x, fy = y;
        return ::testing::AssertionFailure()
               << differing << " pixels differ, the first at " << fx << ", " << fy << " of the margin at "
               << view.MarginX() << ", " << view.MarginY();
    }
    CMangaView oracle;
    test::FakeWindow oracleWindow;
};

// Steps of the hand on the window: right, then up, then back left and down together.
struct TLeg {
    double dx, dy;
    int steps;
};
constexpr TLeg kLegs[] = {{16, 0, 48}, {0, -12, 48}, {-20, 9, 64}};

TEST(MangaViewMarginTest, RenewedPieceByPieceEqualsTheWholeRender) {
    const TViewCase cases[] = {
        {1.0, 0, false},   {0.3, 0, false},  {0.5, 0, true},   {1.5, 0, false}, {2.0, 90, false},
        {0.75, 30, false}, {1.0, 200, true}, {3.0, 330, true}, {6.0, 0, false},
    };
    for (const TViewCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << ", " << c.degrees << " degrees"
                                          << (c.mirror ? ", mirrored" : ""));
        MarginFixture f;
        ApplyViewCase(f.view, c);
        f.view.Info().SetView(-37, 21);
        CUpdateViewState start = HandStartState();
        f.view.UpdateView(&f.window, start);
        ASSERT_TRUE(f.MarginIsWholeRender(c));
        int renewed = 0, ahead = 0;
        for (const TLeg& leg : kLegs)
            for (int i = 0; i < leg.steps; ++i) {
                const int oldX = f.view.MarginX(), oldY = f.view.MarginY();
                f.view.Info().AddViewOnWindow(leg.dx, leg.dy);
                CUpdateViewState move = HandMoveState();
                f.view.UpdateView(&f.window, move);
                if (f.view.MarginX() == oldX && f.view.MarginY() == oldY) continue;
                ++renewed;
                // A successor is rendered for where the hand is going, not where it is.
                const bool atHand = f.view.MarginX() == int(std::trunc(f.view.Info().OfsX())) &&
                                    f.view.MarginY() == int(std::trunc(f.view.Info().OfsY()));
                ahead += atHand ? 0 : 1;
                ASSERT_TRUE(f.MarginIsWholeRender(c)) << "step " << i;
            }
        EXPECT_GE(renewed, 4);
        EXPECT_GE(ahead, 3) << "renewed piece by piece, not whole";
        // The window shows the margin bitmap, shifted by the hand's move since it was rendered.
        const double ix = test::RepaintFixture::SquareX(20) + 8.0,
                     iy = test::RepaintFixture::SquareY(15) + 8.0;
        double cx = 0, cy = 0;
        f.view.ImageToClient(ix, iy, &cx, &cy);
        if (cx >= 30 && cy >= 30 && cx < kClientW - 8 && cy < kClientH - 8)
            EXPECT_TRUE(test::NearColour(f.AtPage(ix, iy), test::SquareColour(20, 15), 40));
    }
}

// Anything else that repaints takes the tmp image the successor is rendered in: the successor
// is dropped and the hand goes on with a margin bitmap that is still right.
TEST(MangaViewMarginTest, OtherRepaintsAndPageChangesDropTheSuccessor) {
    const TViewCase c{1.0, 0, false};
    MarginFixture f;
    CUpdateViewState start = HandStartState();
    f.view.UpdateView(&f.window, start);
    CUpdateViewState move = HandMoveState();
    for (int i = 0; i < 6; ++i) {
        f.view.Info().AddViewOnWindow(16, 0);
        f.view.UpdateView(&f.window, move);
    }
    // Part-way through a successor: a whole repaint, then a page change.
    f.view.UpdateView(&f.window);
    test::Paint32(f.layer, NRECT(0, 0, 2000, 1500), Bpp32(0xFF2040C0));
    f.view.AddDirty();
    for (int i = 0; i < 30; ++i) {
        f.view.Info().AddViewOnWindow(16, 0);
        CUpdateViewState step = HandMoveState();
        f.view.UpdateView(&f.window, step);
    }
    // The change shows: the margin bitmap holds the page as it is now.
    EXPECT_TRUE(f.MarginIsWholeRender(c));
}

} // namespace
} // namespace kiln
