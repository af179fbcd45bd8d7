/*
 * Checks the halftone cells that Create builds from a screen type, a ruling and a resolution, one
 * bitmap for each level from 0 to 255. Some tests count and probe the ink in the bitmaps; others
 * go through DitherPixel and ScreenTile, which turn a position and a level into ink and add the
 * checkerboard of dots and the mixing of levels. Many expected numbers rest on the cell sides that
 * the first test pins.
 */
#include "core/filters/halftone_data.h"

#include "core/image/image8.h"
#include "core/image/image_malloc.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

int InkPixels(const CImage1& cell) {
    int n = 0;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) n += cell.PixelGet(x, y).v;
    return n;
}

CHalftoneData MadeCells(THalftoneType type, double lines, int dpi) {
    CHalftoneData cells;
    cells.Create(type, lines, dpi);
    return cells;
}

TEST(HalftoneData, CellSizesFromRulingAndResolution) {
    struct Case {
        THalftoneType type;
        double lines;
        int dpi;
        int side;
    };
    // Line cells measure dpi / lines, rounded: 600 / 60 = 10. Dots sit in alternate cells of a
    // checkerboard, a diagonal apart, so their side is shorter by the square root of 2: 10 / 1.414
    // = 7.07 gives 7. The side is held between 2 and kMaxCellSide, so 72 / 80 = 0.9 becomes 2.
    for (const Case& c :
         {Case{HalftoneCircle, 60, 600, 7}, Case{HalftoneXLine, 60, 600, 10},
          Case{HalftoneYLine, 60, 600, 10}, Case{HalftoneCircle, 10, 600, 42}, Case{HalftoneXLine, 80, 72, 2},
          Case{HalftoneCircle, 80, 72, 2}, Case{HalftoneXLine, 10, 75, 8}, // 7.5 rounds up
          Case{HalftoneXLine, 100, 749, 7},                                // 7.49 rounds down
          Case{HalftoneXLine, 0, 600, 2},                                  // no ruling: the smallest cell
          Case{HalftoneXLine, 0.001, 600000, CHalftoneData::kMaxCellSide}}) {
        const CHalftoneData cells = MadeCells(c.type, c.lines, c.dpi);
        EXPECT_EQ(cells.CellWidth(), c.side) << c.lines << " lines at " << c.dpi;
        EXPECT_EQ(cells.CellHeight(), c.side) << c.lines << " lines at " << c.dpi;
        EXPECT_EQ(cells.Cell(200).width, c.side);
    }
}

TEST(HalftoneData, SmallDotsGrowFromTheCentreThenShrinkAsWhiteDots) {
    const CHalftoneData cells = MadeCells(HalftoneCircle, 60, 600);
    EXPECT_EQ(InkPixels(cells.Cell(0)), 0);
    EXPECT_EQ(InkPixels(cells.Cell(127)), 48); // floor(127 x 49 / 128)
    EXPECT_EQ(cells.Cell(127).PixelGet(3, 3).v, 1);
    // From 128 on, the bitmaps describe the squares that were white until then, while the other
    // squares are solid, so starting again without ink is no jump in tone.
    EXPECT_EQ(InkPixels(cells.Cell(128)), 0);
    EXPECT_EQ(InkPixels(cells.Cell(255)), 48); // ink from the corners, the centre left white
    EXPECT_EQ(cells.Cell(255).PixelGet(3, 3).v, 0);
    EXPECT_EQ(cells.Cell(255).PixelGet(0, 0).v, 1);
    // The first pixels of a dot are the centre and then its row-order nearest neighbours.
    EXPECT_EQ(InkPixels(cells.Cell(3)), 1);
    // floor(3 x 49 / 128) = 1, and 3, 3 is the middle of the 7 x 7 cell.
    EXPECT_EQ(cells.Cell(3).PixelGet(3, 3).v, 1);
}

TEST(HalftoneData, LargeDotsAreCirclesOfMatchingCoverage) {
    const CHalftoneData cells = MadeCells(HalftoneCircle, 10, 600);
    ASSERT_EQ(cells.CellWidth(), 42);
    EXPECT_EQ(InkPixels(cells.Cell(0)), 0);
    EXPECT_EQ(InkPixels(cells.Cell(127)), 42 * 42);
    EXPECT_EQ(InkPixels(cells.Cell(128)), 0);
    EXPECT_EQ(InkPixels(cells.Cell(255)), 42 * 42);
    // Coverage rises with the level and the dot sits at the cell centre.
    int previous = 0;
    for (int level = 0; level < 128; level += 8) {
        const int ink = InkPixels(cells.Cell(level));
        EXPECT_GE(ink, previous) << level;
        // A circle on whole pixels cannot meet each count exactly, so 1764 / 40 = 44 pixels either
        // way are allowed; level 64 expects about 889.
        EXPECT_NEAR(ink, level / 127.0 * 42 * 42, 42 * 42 / 40.0) << level;
        previous = ink;
    }
    EXPECT_EQ(cells.Cell(40).PixelGet(21, 21).v, 1);
    EXPECT_EQ(cells.Cell(40).PixelGet(0, 0).v, 0);
    // The upper half is the lower half inverted.
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x)
            ASSERT_NE(cells.Cell(200).PixelGet(x, y).v, cells.Cell(55).PixelGet(x, y).v);
}

TEST(HalftoneData, LinesThickenInTheirVisitingOrder) {
    const CHalftoneData x = MadeCells(HalftoneXLine, 60, 600), y = MadeCells(HalftoneYLine, 60, 600);
    EXPECT_EQ(InkPixels(x.Cell(1)), 1);
    EXPECT_EQ(x.Cell(1).PixelGet(0, 0).v, 1);
    EXPECT_EQ(InkPixels(x.Cell(254)), 100);
    // In visiting order 51 pixels are five full rows of 10 and the first pixel of the sixth.
    // HalftoneYLine fills columns instead, hence the swapped coordinates below.
    EXPECT_EQ(InkPixels(x.Cell(128)), 51); // T = 50: the first 51 pixels
    EXPECT_EQ(x.Cell(128).PixelGet(0, 5).v, 1);
    EXPECT_EQ(x.Cell(128).PixelGet(1, 5).v, 0);
    EXPECT_EQ(y.Cell(128).PixelGet(5, 0).v, 1);
    EXPECT_EQ(y.Cell(128).PixelGet(5, 1).v, 0);
    for (int px = 0; px < 10; ++px) EXPECT_EQ(x.DitherPixel(px + 30, 40, 1).v, px == 0);
}

TEST(HalftoneData, LookupsAtTheEndsAndOnTheCheckerboard) {
    for (THalftoneType type : {HalftoneCircle, HalftoneXLine, HalftoneYLine}) {
        const CHalftoneData cells = MadeCells(type, 60, 600);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(cells.DitherPixel(x, y, 0).v & 1, 0) << type;
                // Cell(255) of the dots leaves its centre white, so solid ink cannot come from the
                // bitmaps alone: the lookup has to settle this level itself.
                ASSERT_EQ(cells.DitherPixel(x, y, 255).v & 1, 1) << type;
            }
    }
    const CHalftoneData dots = MadeCells(HalftoneCircle, 60, 600);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 70; ++x) {
            // Squares with an even sum hold the black dots below 128 and are solid from there on;
            // odd ones stay white below 128 and hold the white dots above.
            const bool odd = (x / 7 + y / 7) % 2;
            if (odd) {
                ASSERT_EQ(dots.DitherPixel(x, y, 100).v, 0) << x << ", " << y;
            } else {
                ASSERT_EQ(dots.DitherPixel(x, y, 200).v, 1) << x << ", " << y;
            }
        }
    }
}

TEST(HalftoneData, InBetweenLevelsMixNeighbouringCellsAcrossTheScreen) {
    const CHalftoneData dots = MadeCells(HalftoneCircle, 60, 600);
    // Over a large area the share of ink rises steadily with the level.
    int previous = -1;
    // A 7 x 7 cell has fewer ink counts than there are levels: floor(level x 49 / 128) is 1 for 3,
    // 4 and 5. Mixing gives some cells the next count, so the rise shows only in a sum over many
    // cells. Steps of 15 end exactly on 255, and 224 is 32 whole cells.
    for (int level = 0; level <= 255; level += 15) {
        int ink = 0;
        for (int y = 0; y < 224; ++y)
            for (int x = 0; x < 224; ++x) ink += dots.DitherPixel(x, y, level).v & 1;
        EXPECT_GE(ink, previous) << level;
        previous = ink;
    }
    EXPECT_EQ(previous, 224 * 224);
}

TEST(HalftoneData, CopiesAndTileScreensLookUpTheSame) {
    const CHalftoneData source = MadeCells(HalftoneCircle, 45, 600);
    const CHalftoneData copy(source);
    CHalftoneData assigned;
    assigned = source;
    CImage8 values(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) values.PixelSet(x, y, Bpp8(uint8_t(x + 2 * y)));
    CImage1 screened(128, 128), flat(128, 128);
    // The side is 9 here, so 273, 389 lies at pixel 3, 2 inside a cell and the tile starts off the
    // cell border. With an image of values the flat level has no effect; with nullptr, as in the
    // next call, it serves the whole tile.
    source.ScreenTile(screened, &values, Bpp8(0), 256 + 17, 384 + 5);
    copy.ScreenTile(flat, nullptr, Bpp8(90), 17, 5);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int v = (x + 2 * y) & 255;
            ASSERT_EQ(screened.PixelGet(x, y).v, source.DitherPixel(256 + 17 + x, 384 + 5 + y, v).v & 1);
            ASSERT_EQ(flat.PixelGet(x, y).v, assigned.DitherPixel(17 + x, 5 + y, 90).v & 1);
            ASSERT_EQ(copy.DitherPixel(x, y, v).v, source.DitherPixel(x, y, v).v);
        }
    }
    CHalftoneData cleared = source;
    cleared.Clear();
    EXPECT_EQ(cleared.DitherPixel(3, 3, 255).v, 0); // nothing to look up
}

TEST(HalftoneData, CellsBuiltShortOfMemoryAreNeverReadPastTheirEnd) {
    // Some cells keep their 1 x 1 fallback: the lookups must never take them for full cells.
    for (const int failures : {1, 3, 40, 300}) {
        for (THalftoneType type : {HalftoneCircle, HalftoneXLine}) {
            CHalftoneData cells;
            NImageMallocFailNext(failures);
            cells.Create(type, 60, 600);
            // Any failures left over from the 300 would otherwise hit the images made below.
            NImageMallocFailNext(0);
            CImage8 values(128, 128);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x) values.PixelSet(x, y, Bpp8(uint8_t(x + y)));
            CImage1 tile(128, 128);
            cells.ScreenTile(tile, &values, Bpp8(0), 300, 200);
            for (int level = 0; level < 256; ++level) {
                // A position reduced by CellWidth and CellHeight fits a level's bitmap only if
                // that bitmap has the same size, so the announced size and the 256 cells must
                // agree whichever allocations failed.
                ASSERT_EQ(cells.Cell(level).width, cells.CellWidth())
                    << failures << " " << type << " " << level;
                ASSERT_EQ(cells.Cell(level).height, cells.CellHeight())
                    << failures << " " << type << " " << level;
            }
        }
    }
}

} // namespace
} // namespace kiln
