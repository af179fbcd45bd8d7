#include "core/base/parallel.h"
#include "core/control/manga_system.h"
#include "core/view/manga_view.h"
#include "view/repaint_page.h"

#include <gtest/gtest.h>

#include <string>

namespace kiln {
namespace {

using test::RepaintFixture;

// A page bigger than the window, with squares to tell its places apart, shown on the tile-cache
// path or the ordinary one.
struct CachedFixture : RepaintFixture {
    explicit CachedFixture(int clientW = 400, int clientH = 300)
        : RepaintFixture(900, 700, clientW, clientH) {
        system.rulerShow = false;
        PaintSquares();
    }
    void Path(bool tiles) {
        system.useTileCache = tiles;
        view.AddDirty();
    }
    CImage32 Repaint() {
        view.UpdateView(&window);
        CImage32 copy;
        copy.Copy(view.BackBuffer());
        return copy;
    }
    int Hits() const { return const_cast<CMangaView&>(view).TileCache().HitPercent(); }
};

struct MultiThreadOff {
    explicit MultiThreadOff(bool off) { NSetMultiThread(!off); }
    ~MultiThreadOff() { NSetMultiThread(true); }
};

bool SameImage(const CImage32& a, const CImage32& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.PixelGet(x, y) == b.PixelGet(x, y))) return false;
    return true;
}

TEST(MangaViewGPUTest, ANewCacheHasSlotsForItsClientAndNoTiles) {
    CMangaViewGPU cache;
    EXPECT_EQ(cache.SlotCount(), 64);
    EXPECT_DOUBLE_EQ(cache.MaxMB(), 4.194304);
    EXPECT_EQ(cache.MB(), 0.0);
    ASSERT_TRUE(cache.Resize(400, 300));
    EXPECT_EQ(cache.SlotCount(), (300 / 128 * 4 + 4) * (400 / 128 * 4 + 4));
}

// Lookups find a tile wherever it sits, fill free slots only for new tiles and evict the least
// recently used tile only when a new one finds no free slot.
TEST(MangaViewGPUTest, LookupsFindTilesBeforeTakingSlotsAndEvictOnlyOnAMiss) {
    CMangaViewGPU cache;
    ASSERT_TRUE(cache.Resize(1, 1)); // 16 slots
    const int slots = cache.SlotCount();
    ASSERT_EQ(slots, 16);
    for (int i = 0; i < slots; ++i) EXPECT_EQ(cache.CandidateCache(i * 128, 0, 0, 1.0), i);
    EXPECT_DOUBLE_EQ(cache.MB(), cache.MaxMB());
    // A new tile counts as clean once its worker drew it: looked up again, nothing to draw.
    for (int i = 0; i < slots; ++i) EXPECT_EQ(cache.CandidateCache(i * 128, 0, 0, 1.0), -1);
    // A hole in the middle does not hide a tile after it, nor is it taken for that tile.
    cache.ClearCache(0, 0, 1.0);
    EXPECT_EQ(cache.CandidateCache(5 * 128, 0, 0, 1.0), -1);
    EXPECT_EQ(cache.Slot(0).image, nullptr);
    EXPECT_EQ(cache.CandidateCache(99 * 128, 0, 0, 1.0), 0);
    // Full: a new tile takes the least recently used slot (tile 1, stamped earliest of the rest).
    EXPECT_EQ(cache.CandidateCache(100 * 128, 0, 0, 1.0), 1);
    EXPECT_EQ(cache.Slot(1).tile, NRECT(100 * 128, 0, 128, 128));
    // Another scale is another tile.
    const int half = cache.CandidateCache(100 * 128, 0, 1, 0.5);
    EXPECT_NE(half, 1);
    EXPECT_EQ(cache.Slot(half).tile, NRECT(100 * 128, 0, 256, 256));
}

TEST(MangaViewGPUTest, DirtyRectanglesDropWholeCellsAndMarkParts) {
    CMangaViewGPU cache;
    for (int i = 0; i < 3; ++i) cache.CandidateCache(i * 128, 0, 0, 1.0);
    cache.CandidateCache(0, 128, 1, 0.5);
    cache.DirtCache(NRECT(10, 20, 30, 40), 1.0);
    EXPECT_EQ(cache.Slot(0).dirty, NRECT(10, 20, 30, 40));
    EXPECT_TRUE(cache.Slot(1).dirty.IsNull());
    EXPECT_NE(cache.Slot(3).image, nullptr) << "a tile of another scale elsewhere stays";
    cache.DirtCache(NRECT(128, 0, 128, 128), 1.0);
    EXPECT_EQ(cache.Slot(1).image, nullptr) << "a cell covered whole is dropped";
    cache.DirtCache(NRECT(0, 130, 5, 5), 1.0);
    EXPECT_EQ(cache.Slot(3).image, nullptr) << "a tile of another scale under the change is dropped";
}

// The tile-cache path shows the page's pixels exactly where the ordinary path does, scrolled
// anywhere, whether the tiles are drawn on the workers or one by one; and, with nothing else
// drawn over the page, the whole window is the same at every zoom level and turn too.
TEST(MangaViewCachedTest, PagePixelsMatchTheOrdinaryPath) {
    CachedFixture f;
    for (const bool serial : {false, true}) {
        MultiThreadOff threads(serial);
        for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, {130.0, -95.0}, {-260.0, 201.0}}) {
            f.view.Info().SetView(ox, oy);
            f.Path(false);
            const CImage32 expected = f.Repaint();
            f.Path(true);
            const CImage32 cached = f.Repaint();
            int compared = 0;
            for (int y = 0; y < cached.height; ++y)
                for (int x = 0; x < cached.width; ++x) {
                    double ix = 0, iy = 0;
                    f.view.ClientToImage(x + 0.5, y + 0.5, &ix, &iy);
                    if (ix < 0 || iy < 0 || ix >= 900 || iy >= 700) continue;
                    ++compared;
                    ASSERT_EQ(cached.PixelGet(x, y).Word(), expected.PixelGet(x, y).Word())
                        << "at " << x << ", " << y << " offset " << ox << ", " << oy << " serial " << serial;
                }
            EXPECT_GT(compared, 10000);
        }
    }
    f.view.Info().SetView(35, -20);
    for (const double zoom : {0.25, 0.3325, 0.665, 3.0})
        for (const double turn : {0.0, 0.3}) {
            f.view.Info().SetZoom(zoom);
            f.view.Info().SetRot(turn);
            f.Path(false);
            const CImage32 expected = f.Repaint();
            f.Path(true);
            EXPECT_TRUE(SameImage(f.Repaint(), expected)) << "zoom " << zoom << " turn " << turn;
        }
}

TEST(MangaViewCachedTest, AnUnchangedRepaintHitsEveryTileAndANewLevelNone) {
    for (const bool serial : {false, true}) {
        MultiThreadOff threads(serial);
        CachedFixture f;
        f.Path(true);
        f.Repaint();
        EXPECT_EQ(f.Hits(), 0) << "serial " << serial;
        f.Repaint();
        EXPECT_EQ(f.Hits(), 100) << "serial " << serial;
        f.view.Info().SetZoom(0.5);
        f.Repaint();
        EXPECT_EQ(f.Hits(), 0) << "serial " << serial;
        f.Repaint();
        EXPECT_EQ(f.Hits(), 100) << "serial " << serial;
    }
}

// A full cache repainted unchanged keeps every tile: nothing is evicted on a hit.
TEST(MangaViewCachedTest, AFullCacheRepaintedUnchangedStillHitsEveryTile) {
    // A small window: 16 slots, about four tiles on show.
    CachedFixture f(100, 100);
    f.Path(true);
    f.Repaint();
    const int slots = f.view.TileCache().SlotCount();
    for (int step = 0; f.view.TileCache().MB() < f.view.TileCache().MaxMB() && step < 50; ++step) {
        f.view.Info().SetView(step * 128 % 768 - 384, step / 6 * 128 - 256);
        f.Repaint();
    }
    ASSERT_DOUBLE_EQ(f.view.TileCache().MB(), f.view.TileCache().MaxMB()) << slots << " slots";
    f.Repaint();
    EXPECT_EQ(f.Hits(), 100);
}

TEST(MangaViewCachedTest, ThreadedAndSerialFillingGiveTheSameWindow) {
    for (const double zoom : {1.0, 0.5, 0.3, 3.0}) {
        CImage32 images[2];
        for (const bool serial : {false, true}) {
            MultiThreadOff threads(serial);
            CachedFixture f;
            f.view.Info().SetZoom(zoom);
            f.view.Info().SetRot(0.4);
            f.view.Info().SetView(40, -30);
            f.Path(true);
            images[serial] = f.Repaint();
        }
        EXPECT_TRUE(SameImage(images[0], images[1])) << "zoom " << zoom;
    }
}

// A change under some tiles redraws only their dirty part; the window then shows what a fresh
// repaint of the changed page shows.
TEST(MangaViewCachedTest, ADirtyPartIsRedrawnToTheChangedPage) {
    for (const bool serial : {false, true}) {
        MultiThreadOff threads(serial);
        CachedFixture f;
        f.Path(true);
        f.Repaint();
        const NRECT change(300, 250, 70, 40);
        test::Paint32(f.layer, change, Bpp32(0xFF102030));
        f.view.AddDirty(change.x, change.y, change.width, change.height);
        CUpdateViewState state;
        f.view.UpdateViewPart(&f.window, change.x, change.y, change.width, change.height, state);
        EXPECT_LT(f.Hits(), 100);
        const CImage32 patched = f.Repaint();
        f.view.TileCache().ClearCache();
        const CImage32 fresh = f.Repaint();
        EXPECT_TRUE(SameImage(patched, fresh)) << "serial " << serial;
        EXPECT_TRUE(test::NearColour(f.AtPage(320, 260), Bpp32(0xFF102030), 0));
    }
}

} // namespace
} // namespace kiln
