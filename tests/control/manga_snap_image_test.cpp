#include "core/control/manga_align.h"
#include "core/control/manga_grid.h"
#include "core/control/manga_snap_image.h"
#include "core/engine/manga_vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiln {
namespace {

struct SnapFixture {
    CMangaAlign align;
    CMangaGrid grid;

    double SnapX(double x, int dpi = 600) {
        double outX = -1, outY = -1;
        MangaSnapImage(&align, &grid, dpi, x, 0.0, &outX, &outY);
        return outX;
    }
};

TEST(MangaSnapImageTest, TheGridInPixelsRoundsToTheNearestStepHalfwayDown) {
    SnapFixture f;
    f.align.SetShape(AlignShapeGrid);
    f.grid.unit = CMangaGrid::UnitPixel;
    f.grid.pixelX = f.grid.pixelY = 10;
    struct Case {
        double x;
        double snapped;
    };
    const Case cases[] = {{14.9, 10}, {15.0, 10}, {15.1, 20}, {4.9, 0}, {25.01, 30}, {0.0, 0}};
    for (const Case& k : cases) EXPECT_EQ(f.SnapX(k.x), k.snapped) << k.x;
    // A hidden grid only rounds to whole pixels.
    f.grid.shown = false;
    EXPECT_EQ(f.SnapX(14.9), 15.0);
}

// Left of and above the page the grid goes on at the same spacing, and rounding does not turn
// towards 0: each position snaps as its mirror image across a grid line would.
TEST(MangaSnapImageTest, NegativePositionsSnapOntoTheSameGrid) {
    EXPECT_EQ(SnapToStep(-19, 10), -20);
    SnapFixture f;
    f.align.SetShape(AlignShapeGrid);
    f.grid.unit = CMangaGrid::UnitPixel;
    f.grid.pixelX = f.grid.pixelY = 10;
    struct Case {
        double x;
        double snapped;
    };
    const Case cases[] = {{-19, -20}, {-14.9, -10}, {-15.0, -20},  {-15.1, -20},
                          {-4.9, 0},  {-5.0, -10},  {-25.01, -30}, {-1000004, -1000000}};
    for (const Case& k : cases) EXPECT_EQ(f.SnapX(k.x), k.snapped) << k.x;
    // Unsnapped, a position rounds to the nearest whole pixel, halfway up on either side.
    f.align.SetShape(AlignShapeNone);
    for (const Case& k :
         std::initializer_list<Case>{{-14.6, -15}, {-14.4, -14}, {-0.5, 0}, {-1.5, -1}, {1.5, 2}})
        EXPECT_EQ(f.SnapX(k.x), k.snapped) << k.x;
    // A vector object moved past the page's top left corner.
    f.align.SetShape(AlignShapeGrid);
    f.grid.pixelX = f.grid.pixelY = 50;
    CMangaVector rect;
    rect.SetRect(-61, -138, 20, 20);
    rect.SnapOffset(BindSnapImage(&f.align, &f.grid, 600));
    EXPECT_EQ(rect.OfsX(), -50);
    EXPECT_EQ(rect.OfsY(), -150);
}

TEST(MangaSnapImageTest, WithoutShapeSnapPositionsRoundToWholePixels) {
    SnapFixture f;
    EXPECT_EQ(f.SnapX(14.6), 15.0);
    EXPECT_EQ(f.SnapX(14.4), 14.0);
}

TEST(MangaSnapImageTest, RulersSnapBothAxesWhetherOrNotTheGridShows) {
    SnapFixture f;
    const double mm = 600 / 25.4; // about 23.62 pixels
    for (bool shown : {true, false}) {
        f.grid.shown = shown;
        f.align.SetShape(AlignShapeRulerMm);
        double x = -1, y = -1;
        MangaSnapImage(&f.align, &f.grid, 600, 3 * mm + 5, 7 * mm - 5, &x, &y);
        // Each multiple of the step in whole thousandths, then rounded to a pixel.
        EXPECT_EQ(x, std::trunc(3 * 23.622 + 0.5)) << shown;
        EXPECT_EQ(y, std::trunc(7 * 23.622 + 0.5)) << shown;
        f.align.SetShape(AlignShapeRulerCm);
        MangaSnapImage(&f.align, &f.grid, 600, 2 * 236.22 + 100, 10.0, &x, &y);
        EXPECT_EQ(x, std::trunc(2 * 236.22 + 0.5)) << shown;
        EXPECT_EQ(y, 0.0) << shown;
    }
}

TEST(MangaSnapImageTest, TheGridInCentimetresFollowsTheResolution) {
    SnapFixture f;
    f.align.SetShape(AlignShapeGrid);
    f.grid.unit = CMangaGrid::UnitCm;
    f.grid.cmX = 1.0;
    f.grid.cmY = 2.0;
    double x = -1, y = -1;
    MangaSnapImage(&f.align, &f.grid, 254, 130, 130, &x, &y); // 100 pixels a centimetre
    EXPECT_EQ(x, 100.0);
    EXPECT_EQ(y, 200.0);
}

TEST(MangaSnapImageTest, AMissingRulerOrGridLeavesTheOutputs) {
    CMangaAlign align;
    CMangaGrid grid;
    double x = -7, y = -8;
    MangaSnapImage(nullptr, &grid, 600, 3.3, 4.4, &x, &y);
    MangaSnapImage(&align, nullptr, 600, 3.3, 4.4, &x, &y);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -8);
}

TEST(MangaSnapImageTest, AStepUnderAThousandthOfAPixelKeepsTheWholePixel) {
    SnapFixture f;
    f.align.SetShape(AlignShapeGrid);
    f.grid.unit = CMangaGrid::UnitPixel;
    f.grid.pixelX = 0; // "GridPixelX" 0 set directly, past the settings clamp
    f.grid.pixelY = 10;
    double x = -1, y = -1;
    MangaSnapImage(&f.align, &f.grid, 600, 14.6, 14.9, &x, &y);
    EXPECT_EQ(x, 15.0);
    EXPECT_EQ(y, 10.0);
    // A resolution so low that a millimetre is under a thousandth of a pixel.
    f.align.SetShape(AlignShapeRulerMm);
    MangaSnapImage(&f.align, &f.grid, 0, 14.6, 14.4, &x, &y);
    EXPECT_EQ(x, 15.0);
    EXPECT_EQ(y, 14.0);
}

TEST(MangaSnapImageTest, ABoundSnapMovesVectorObjectsOntoTheGrid) {
    SnapFixture f;
    f.align.SetShape(AlignShapeGrid);
    f.grid.unit = CMangaGrid::UnitPixel;
    f.grid.pixelX = f.grid.pixelY = 50;
    CMangaVector rect;
    rect.SetRect(61, 138, 20, 20);
    rect.SnapOffset(BindSnapImage(&f.align, &f.grid, 600));
    EXPECT_EQ(rect.OfsX(), 50);
    EXPECT_EQ(rect.OfsY(), 150);
}

} // namespace
} // namespace kiln
