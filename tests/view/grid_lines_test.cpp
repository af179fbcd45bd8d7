/*
 * Checks the list of lines computed for the page grid: where each line stands, how far it reaches
 * and how strong it is. Every test sets up a CMangaSystem, describes the page on screen with a
 * TGridPlacement and passes both to GridLines together with the number of the active ruler, 0 for
 * none. Nothing is painted, so positions, opacities and counts are compared directly. The
 * placement's zoom decides which grids appear, while its scale sets the positions, which lets the
 * tests vary one without the other.
 */
#include "core/view/grid_lines.h"

#include "core/control/manga_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kiln {
namespace {

// The whole page of w x h at scale s, origin at the image's corner, in an image with room for it.
TGridPlacement WholePage(int w, int h, double zoom, double s) {
    TGridPlacement place;
    place.scale = s;
    place.zoom = zoom;
    place.pageWidth = w;
    place.pageHeight = h;
    // The 10 spare pixels keep a line on the page's far edge, such as x = 1000 on a page 1000
    // wide, inside the image and its rectangle.
    place.imageWidth = int(w * s) + 10;
    place.imageHeight = int(h * s) + 10;
    place.rect = NRECT(0, 0, place.imageWidth, place.imageHeight);
    return place;
}

// Picks one direction and sorts it by position, so the tests can index lines without relying on
// the order GridLines returns them in.
std::vector<TGridLine> Family(const std::vector<TGridLine>& lines, bool vertical) {
    std::vector<TGridLine> family;
    for (const TGridLine& line : lines)
        if (line.vertical == vertical) family.push_back(line);
    std::sort(family.begin(), family.end(),
              [](const TGridLine& a, const TGridLine& b) { return a.pos < b.pos; });
    return family;
}

TEST(GridLinesTest, APixelGridStepsByItsCellEveryTenthStronger) {
    CMangaSystem settings;
    settings.grid.SetPixelStep(100, 100);
    const std::vector<TGridLine> lines = GridLines(settings, 0, WholePage(1000, 700, 1.0, 1.0));
    const std::vector<TGridLine> vertical = Family(lines, true), horizontal = Family(lines, false);
    // Lines stand at 100, 200 and so on up to 1000, so the page's far edge gets one and its near
    // edge does not. The tenth, at index 9, has twice the opacity.
    ASSERT_EQ(vertical.size(), 10u);
    ASSERT_EQ(horizontal.size(), 7u);
    for (size_t i = 0; i < vertical.size(); ++i) {
        EXPECT_EQ(vertical[i].pos, 100 * int(i + 1));
        EXPECT_EQ(vertical[i].opacity, i == 9 ? 64 : 32);
        EXPECT_EQ(vertical[i].colour.Word(), 0xFF0000FFu);
        EXPECT_EQ(vertical[i].from, 0);
        EXPECT_EQ(vertical[i].to, 700);
        EXPECT_FALSE(vertical[i].twin);
    }
}

TEST(GridLinesTest, TheOnePixelGridShowsFromZoomSixWithItsEmphasis) {
    CMangaSystem settings;
    // Turns the ordinary grid off, so that whatever remains is the one-pixel grid.
    settings.grid.shown = false;
    EXPECT_TRUE(GridLines(settings, 0, WholePage(200, 150, 5.99, 8.0)).empty());
    const std::vector<TGridLine> lines = GridLines(settings, 0, WholePage(200, 150, 6.0, 8.0));
    const std::vector<TGridLine> vertical = Family(lines, true);
    ASSERT_EQ(vertical.size(), 200u);
    for (const TGridLine& line : vertical) {
        const int k = line.pos / 8;
        EXPECT_EQ(line.pos, 8 * k);
        // Every 8th line is stronger and every 64th stronger still: position 64 is k = 8 with
        // opacity 64, position 512 is k = 64 with 112, and position 72 is k = 9 with 32.
        EXPECT_EQ(line.opacity, k % 64 == 0 ? 112 : k % 8 == 0 ? 64 : 32) << k;
        EXPECT_EQ(line.colour.Word(), 0xFF000000u);
        EXPECT_TRUE(line.twin);
    }
    settings.gridZoomEnabled = false;
    EXPECT_TRUE(GridLines(settings, 0, WholePage(200, 150, 6.0, 8.0)).empty());
    // A stored emphasis of 0 leaves every line plain instead of dividing by it.
    settings.gridZoomEnabled = true;
    settings.gridZoom = 0;
    for (const TGridLine& line : GridLines(settings, 0, WholePage(200, 150, 6.0, 8.0)))
        EXPECT_EQ(line.opacity, 32);
}

TEST(GridLinesTest, CentimetreGridsAddMillimetresOnlyWhenSquareAndLargeEnough) {
    CMangaSystem settings;
    settings.grid.SetCmStep(1.0, 1.0);
    // 600 dpi: a centimetre is 236.2 pixels, over 100 on screen from zoom 0.43 up. The page is
    // 10.16 x 5.08 cm, drawn at half size into an image of 1210 x 610.
    const auto lines = [&](double zoom) { return GridLines(settings, 0, WholePage(2400, 1200, zoom, 0.5)); };
    // At zoom 0.4 a centimetre is about 94 pixels on screen, too few for millimetres. Only whole
    // centimetres inside 10.16 x 5.08 are left.
    EXPECT_EQ(lines(0.4).size(), 10u + 5u);
    // Millimetre lines every 11.8 image pixels: 102 across the image, 51 down it.
    const std::vector<TGridLine> fine = lines(0.5);
    // Millimetre lines are added to the centimetre lines rather than replacing them, and they run
    // over the image's 1210 x 610, not just the page: 1210 / 11.81 gives 102 and 610 / 11.81 gives
    // 51.
    EXPECT_EQ(fine.size(), 10u + 5u + 102u + 51u);
    for (const TGridLine& line : Family(fine, false)) {
        // Rounding recovers the millimetre's number from a whole-pixel position: 59 / 11.81 gives
        // 5, a half centimetre with opacity 48. Multiples of ten stay at 32, since a centimetre
        // line already runs there.
        const long k = std::lround(line.pos / (0.5 * 236.2204724 / 10));
        if (line.opacity != 64) {
            EXPECT_EQ(line.opacity, k % 5 == 0 && k % 10 != 0 ? 48 : 32) << line.pos;
        }
    }
    // With unequal steps no millimetres appear even at zoom 4. Down the page only 2 and 4 cm fit
    // into 5.08.
    settings.grid.SetCmStep(1.0, 2.0);
    EXPECT_EQ(lines(4.0).size(), 10u + 2u);
}

TEST(GridLinesTest, ActiveRulersRectangleAndTheCachedFormCutTheGrid) {
    CMangaSystem settings;
    settings.grid.SetPixelStep(100, 100);
    settings.skipGrid = true;
    // skipGrid acts only together with an active ruler: ruler 3 hides the grid, ruler 0 leaves it.
    EXPECT_TRUE(GridLines(settings, 3, WholePage(1000, 700, 1.0, 1.0)).empty());
    EXPECT_FALSE(GridLines(settings, 0, WholePage(1000, 700, 1.0, 1.0)).empty());
    settings.skipGrid = false;

    TGridPlacement place = WholePage(1000, 700, 1.0, 1.0);
    place.originX = 30.5;
    // Given as x, y, width and height, so it covers columns 250 to 549 and rows 150 to 349. With
    // the origin at 30.5, vertical lines fall on 30.5 + 100 k, cut to whole pixels.
    place.rect = NRECT(250, 150, 300, 200);
    std::vector<TGridLine> lines = GridLines(settings, 0, place);
    // Only positions inside the rectangle, left edge in, right edge out.
    EXPECT_EQ(Family(lines, true).size(), 3u);  // 330, 430, 530
    EXPECT_EQ(Family(lines, false).size(), 2u); // 200, 300
    for (const TGridLine& line : lines) {
        // The rectangle selects lines but does not shorten them. Each keeps the page's full
        // length, so a horizontal line runs to 1030, past the 1010 pixels of the image.
        EXPECT_EQ(line.from, line.vertical ? 0 : 30);
        EXPECT_EQ(line.to, line.vertical ? 700 : 1030);
    }
    place.cached = true;
    lines = GridLines(settings, 0, place);
    ASSERT_EQ(lines.size(), 5u);
    for (const TGridLine& line : lines) {
        // The cached form picks the same five lines but cuts them to the rectangle. The end is its
        // last pixel: 150 + 200 - 1 = 349 and 250 + 300 - 1 = 549.
        EXPECT_EQ(line.from, line.vertical ? 150 : 250);
        EXPECT_EQ(line.to, line.vertical ? 349 : 549);
    }
}

} // namespace
} // namespace kiln
