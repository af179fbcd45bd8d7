#include "core/view/manga_view_sc.h"

#include "core/base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>

namespace kiln {
namespace {

// Stands in for the compositor: each page pixel (x, y) at scale s gets a colour of its own.
struct CellPainter {
    static TBpp32 At(int x, int y) {
        return Bpp32(0xFF000000u | uint32_t(x & 0xFFF) << 12 | uint32_t(y & 0xFFF));
    }
    TDrawScrollCell Draw() {
        return [this](CImage32* target, const NRECT& cell, int, double s, int) {
            ++draws;
            for (int j = 0; j < target->height; ++j)
                for (int i = 0; i < target->width; ++i)
                    target->PixelSetNC(i, j, At(cell.x + int(i / s), cell.y + int(j / s)));
        };
    }
    std::atomic<int> draws{0};
};

// The shown image of 512 x 300 for the page rectangle starting at (x, y), drawn at scale s.
struct ShownArea {
    ShownArea(int x, int y) : rect(x, y, 512, 300) { shown.Resize(512, 300); }
    NRECT rect;
    CImage32 shown;
};

class ScrollCacheTest : public ::testing::Test {
protected:
    void TearDown() override { NSetMultiThread(true); }
    CMangaViewSC cache;
    CellPainter painter;
};

TEST_F(ScrollCacheTest, LookupsFindFillAndRecycleTheLeastRecentlyUsed) {
    ASSERT_TRUE(cache.InitScrollCache(2));
    bool found = true;
    const NRECT a(0, 0, 256, 256), b(256, 0, 256, 256), c(512, 0, 256, 256);
    TScrollCache* first = cache.GetScrollCache(a, 0, 1.0, &found, false, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(found);
    EXPECT_EQ(first->image->width, 256);
    TScrollCache* second = cache.GetScrollCache(b, 0, 1.0, &found, false, 1, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(cache.GetScrollCache(a, 0, 1.0, &found, false, 0, 0), first);
    EXPECT_TRUE(found);
    // Another scale is another cell.
    EXPECT_EQ(cache.GetScrollCache(a, 1, 0.5, &found, false, 0, 0), second);
    EXPECT_FALSE(found);

    // Past a million lookups the clock keeps counting and the oldest entry still goes first.
    for (int i = 0; i < 1000001; ++i) cache.GetScrollCache(a, 0, 1.0, &found, false, 0, 0);
    EXPECT_GT(cache.Entry(0).stamp, 1000000);
    EXPECT_EQ(cache.GetScrollCache(c, 0, 1.0, &found, false, 0, 0), second);
    EXPECT_EQ(cache.GetScrollCache(a, 0, 1.0, &found, false, 0, 0), first);
    EXPECT_TRUE(found);
    // Every stamp is past a million now, and the older entry is still recycled.
    EXPECT_EQ(cache.GetScrollCache(NRECT(0, 256, 256, 256), 0, 1.0, &found, false, 0, 1), second);
    EXPECT_FALSE(found);
    int used = 0, count = 0;
    EXPECT_EQ(cache.Size(used, count), 2u * 256 * 256 * 4);
    EXPECT_EQ(used, 2);
    EXPECT_EQ(cache.ScrollCacheMB(used, count), 0u);
}

TEST_F(ScrollCacheTest, APanWithinACellFindsEveryCellAndAnotherScaleNone) {
    for (const bool threads : {true, false}) {
        NSetMultiThread(threads);
        ASSERT_TRUE(cache.InitScrollCache(40));
        ShownArea first(100, 100);
        cache.DrawShown(&first.shown, first.rect, 0, 1.0, painter.Draw());
        EXPECT_EQ(cache.HitPercent(), 0);
        ShownArea panned(150, 120);
        cache.DrawShown(&panned.shown, panned.rect, 0, 1.0, painter.Draw());
        EXPECT_EQ(cache.HitPercent(), 100) << threads;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{511, 299}, std::pair{200, 155}})
            EXPECT_EQ(panned.shown.PixelGet(x, y), CellPainter::At(150 + x, 120 + y)) << x << "," << y;

        ShownArea zoomed(100, 100);
        cache.DrawShown(&zoomed.shown, zoomed.rect, 1, 0.5, painter.Draw());
        EXPECT_EQ(cache.HitPercent(), 0) << threads;
        EXPECT_EQ(zoomed.shown.PixelGet(9, 21), CellPainter::At(100 + 18, 100 + 42));
    }
}

TEST_F(ScrollCacheTest, ThreadedAndSerialFillingGiveTheSameImage) {
    CImage32 results[2];
    for (const bool threads : {true, false}) {
        NSetMultiThread(threads);
        ASSERT_TRUE(cache.InitScrollCache(336));
        // A rectangle off the cell grid at a reduced level, then a pan across cell borders.
        ShownArea area(333, 77);
        cache.DrawShown(&area.shown, area.rect, 1, 0.5, painter.Draw());
        ShownArea panned(901, 345);
        cache.DrawShown(&panned.shown, panned.rect, 1, 0.5, painter.Draw());
        results[threads ? 0 : 1].Copy(panned.shown);
    }
    EXPECT_TRUE(results[0].IsSame(results[1]));
}

// Only cells reaching into the shown image are drawn (a repaint used to draw two columns and
// rows more than fit): 512 x 300 takes two by two on the cell grid, a column more off it, at a
// reduced level too; every pixel is still filled.
TEST_F(ScrollCacheTest, NoCellIsDrawnPastTheShownImage) {
    NSetMultiThread(true);
    struct TCase {
        int x, y, level;
        double scale;
        int draws;
    };
    for (const TCase& c : {TCase{0, 0, 0, 1.0, 4}, TCase{100, 100, 0, 1.0, 6}, TCase{300, 50, 1, 0.5, 6}}) {
        ASSERT_TRUE(cache.InitScrollCache(40));
        painter.draws = 0;
        ShownArea area(c.x, c.y);
        cache.DrawShown(&area.shown, area.rect, c.level, c.scale, painter.Draw());
        EXPECT_EQ(painter.draws, c.draws) << c.x << "," << c.y;
        EXPECT_EQ(area.shown.PixelGet(511, 299),
                  CellPainter::At(c.x + int(511 / c.scale), c.y + int(299 / c.scale)));
    }
}

TEST_F(ScrollCacheTest, AFullCacheKeepsCachingFromOneRepaintToTheNext) {
    NSetMultiThread(true);
    // Exactly the four cells one repaint of 512 x 300 on the cell grid looks up.
    ASSERT_TRUE(cache.InitScrollCache(4));
    ShownArea first(0, 0);
    cache.DrawShown(&first.shown, first.rect, 0, 1.0, painter.Draw());
    ShownArea elsewhere(4096, 4096);
    cache.DrawShown(&elsewhere.shown, elsewhere.rect, 0, 1.0, painter.Draw());
    for (const TScrollCacheStack& lookup : cache.Stack()) EXPECT_FALSE(lookup.uncached);
    painter.draws = 0;
    cache.DrawShown(&elsewhere.shown, elsewhere.rect, 0, 1.0, painter.Draw());
    EXPECT_EQ(cache.HitPercent(), 100);
    EXPECT_EQ(painter.draws, 0);

    // Within one repaint nothing it filled or found is recycled: cells beyond the entries are
    // drawn straight into the image.
    ASSERT_TRUE(cache.InitScrollCache(1));
    ShownArea wide(0, 0);
    cache.DrawShown(&wide.shown, wide.rect, 0, 1.0, painter.Draw());
    int uncached = 0;
    for (const TScrollCacheStack& lookup : cache.Stack()) uncached += lookup.uncached;
    EXPECT_EQ(uncached, 3);
    EXPECT_EQ(wide.shown.PixelGet(511, 299), CellPainter::At(511, 299));
}

} // namespace
} // namespace kiln
