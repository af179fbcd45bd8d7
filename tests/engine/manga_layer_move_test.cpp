/*
 * Moves a layer around a 1000 by 800 page and checks that painted pixels end up where the moves
 * put them, even outside the page. A store coordinate is the page coordinate minus the layer's
 * offset, and the offset is zero or a negative multiple of the tile size, 128. Fixed cases cover
 * growing, shrinking, text layers and AdjustSize. A random walk then runs the same checks for
 * three pixel depths, with a small struct for each that names its store and its test values.
 */
#include "core/base/random.h"
#include "core/engine/manga_core.h"
#include "core/engine/manga_layer.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace kiln {
namespace {

// Move is given no page size, so the layer must be linked to a page before the tests use it. The
// page is declared first and so outlives the layer.
struct MovePage : ::testing::Test {
    MovePage() {
        page.width = 1000;
        page.height = 800;
        layer.page = &page;
        layer.Initialize(1000, 800);
    }
    CMangaCore page{nullptr, nullptr};
    CMangaLayer layer;
};

TEST_F(MovePage, ContentMovedPastTheLeftEdgeGrowsTheStoreByWholeTiles) {
    CFillInfo<TBpp32> fill;
    fill.color = Bpp32(0xFF2080C0);
    layer.img32.Fill(&fill, 10, 10, 190, 90); // (10, 10)-(200, 100)
    layer.Move(-30, 0);
    // The left edge moves from 10 to -20, so one tile column is added: the offset is -128 and the
    // width 1000 + 128 = 1128. In the store the content begins at -20 + 128 = 108.
    EXPECT_EQ(layer.OfsX(), -128);
    EXPECT_EQ(layer.OfsY(), 0);
    EXPECT_EQ(layer.Width(), 1128);
    EXPECT_EQ(layer.Height(), 800);
    EXPECT_EQ(layer.img32.AllocatedRectDetail(), NRECT(108, 10, 190, 90));
    EXPECT_EQ(layer.img32.PixelGet(108, 10).Word(), 0xFF2080C0u);
    // Everything of the layer follows the new size, and the mipmaps the moved content.
    EXPECT_EQ(layer.img8.Width(), 1128);
    EXPECT_EQ(layer.wcImage.Width(), 1128);
    EXPECT_EQ(layer.mip32.m_level[1]->Width(), 564);
    EXPECT_EQ(layer.mip32.m_level[1]->PixelGet(60, 10).Word(), 0xFF2080C0u);
}

TEST_F(MovePage, AnUnpaintedLayerReturnsToThePageWithoutARefresh) {
    layer.Initialize(1280, 900);
    layer.SetOffset(-256, -128);
    // A marker colour: a refresh of the thumbnail would paint over it.
    layer.thumb.Fill(Bpp32(0xFF0000FF));
    layer.Move(40, -70);
    EXPECT_EQ(layer.Width(), 1000);
    EXPECT_EQ(layer.Height(), 800);
    // With nothing painted there is nothing to keep, so the offset returns to 0 and is not -256 +
    // 40.
    EXPECT_EQ(layer.OfsX(), 0);
    EXPECT_EQ(layer.OfsY(), 0);
    EXPECT_EQ(layer.mip32.m_level[1]->Width(), 500);
    EXPECT_EQ(layer.thumb.PixelGet(0, 0).Word(), 0xFF0000FFu);
}

TEST_F(MovePage, TextLayersMoveTheirImageOnlyAndOtherKindsNothing) {
    layer.type = LayerText;
    layer.img32.PixelSet(3, 3, Bpp32(0xFF000000));
    layer.tofsx = 10;
    layer.tofsy = 20;
    layer.Move(5, 7);
    EXPECT_EQ(layer.tofsx, 15);
    EXPECT_EQ(layer.tofsy, 27);
    // A text layer collects the move in tofsx and tofsy, while its store keeps both offset and
    // pixels.
    EXPECT_EQ(layer.OfsX(), 0);
    EXPECT_EQ(layer.img32.PixelGet(3, 3).Word(), 0xFF000000u);
    layer.type = LayerVector;
    layer.Move(5, 7);
    EXPECT_EQ(layer.tofsx, 15);
}

TEST_F(MovePage, AdjustSizeBringsALoadedLayerToThePage) {
    layer.thumb.Fill(Bpp32(0xFF0000FF));
    layer.AdjustSize(1000, 800); // already page-sized at offset 0: nothing
    EXPECT_EQ(layer.thumb.PixelGet(0, 0).Word(), 0xFF0000FFu);

    layer.Initialize(1500, 900);
    layer.img32.PixelSet(600, 500, Bpp32(0xFF00FF00));
    layer.AdjustSize(1000, 800);
    EXPECT_EQ(layer.Width(), 1000);
    EXPECT_EQ(layer.Height(), 800);
    EXPECT_EQ(layer.img32.PixelGet(600, 500).Word(), 0xFF00FF00u);
    EXPECT_NE(layer.thumb.PixelGet(0, 0).Word(), 0xFF0000FFu);
}

// Random walks of painted pixels: every pixel stays at its page position plus the moves, the
// store keeps to the page's tile grid and covers the page, and nothing else is painted.
template <class T> struct RandomMoves : MovePage {};
struct Depth32 {
    static constexpr TLayerType kType = Layer32bpp;
    static CImageTile32& Store(CMangaLayer& l) { return l.img32; }
    // The factor keeps the eight colours distinct, and full alpha sets them apart from a blank
    // pixel.
    static TBpp32 Value(int i) { return Bpp32(0xFF000000u | uint32_t(i * 7919 + 1)); }
};
struct Depth8 {
    static constexpr TLayerType kType = Layer8bpp;
    static CImageTile8& Store(CMangaLayer& l) { return l.img8; }
    // The remainder is at most 254, so the value runs from 1 to 255 and can't be mistaken for
    // blank. For i = 7 it is 1 + 259 % 255 = 5.
    static TBpp8 Value(int i) { return Bpp8(uint8_t(1 + i * 37 % 255)); }
};
struct Depth1 {
    static constexpr TLayerType kType = Layer1bpp;
    static CImageTile1& Store(CMangaLayer& l) { return l.img1; }
    // One bit has a single value besides blank, so here the pixels are told apart by position
    // alone.
    static TBpp1 Value(int) { return Bpp1(1); }
};
using Depths = ::testing::Types<Depth32, Depth8, Depth1>;
TYPED_TEST_SUITE(RandomMoves, Depths);

TYPED_TEST(RandomMoves, KeepEveryPixelAtItsPagePosition) {
    CMangaLayer& layer = this->layer;
    layer.type = TypeParam::kType;
    auto& store = TypeParam::Store(layer);
    using Pixel = typename std::decay_t<decltype(store)>::PixelType;
    // A fixed seed repeats the same walk on each run.
    NSrand(42);
    // Two opposite page corners and a point at a tile seam: x = 127 is the last column of one
    // tile, y = 128 the first row of the next.
    std::set<std::pair<int, int>> start = {{0, 0}, {999, 799}, {127, 128}};
    while (start.size() < 8) start.emplace(NRand() % 1000, NRand() % 800);
    std::vector<std::pair<int, int>> at(start.begin(), start.end());
    for (size_t i = 0; i < at.size(); ++i)
        store.PixelSet(at[i].first, at[i].second, TypeParam::Value(int(i)));

    for (int step = 0; step < 16; ++step) {
        const int dx = NRand() % 601 - 300, dy = NRand() % 601 - 300;
        layer.Move(dx, dy);
        // The expected positions are not clipped to the page, so pixels that leave it must be kept
        // and come back intact.
        for (auto& p : at) p.first += dx, p.second += dy;

        const int ox = layer.OfsX(), oy = layer.OfsY();
        ASSERT_TRUE(ox <= 0 && ox % 128 == 0 && oy <= 0 && oy % 128 == 0) << ox << ", " << oy;
        ASSERT_GE(ox + layer.Width(), 1000);
        ASSERT_GE(oy + layer.Height(), 800);
        std::set<std::pair<int, int>> cells;
        for (size_t i = 0; i < at.size(); ++i) {
            const int x = at[i].first - ox, y = at[i].second - oy;
            ASSERT_EQ(store.PixelGet(x, y), TypeParam::Value(int(i)))
                << "pixel " << i << " after move " << step;
            cells.emplace(x / 128, y / 128);
        }
        // Only the painted pixels' tiles remain, holding nothing but those pixels.
        int tiles = 0, painted = 0;
        for (int r = 0; r < store.Rows(); ++r)
            for (int c = 0; c < store.Cols(); ++c) {
                // A flat value other than blank would make a whole tile read as painted without
                // being allocated.
                ASSERT_EQ(store.Flat(c, r), Pixel{}) << c << ", " << r;
                if (!store.Tile(c, r)) continue;
                ++tiles;
                for (int y = 128 * r; y < 128 * r + 128; ++y)
                    for (int x = 128 * c; x < 128 * c + 128; ++x)
                        painted += !(store.PixelGet(x, y) == Pixel{});
            }
        // Tiles that the pixels have left must be released, or the store would grow with every
        // move.
        ASSERT_EQ(tiles, int(cells.size()));
        ASSERT_EQ(painted, int(at.size()));
    }
}

} // namespace
} // namespace kiln
