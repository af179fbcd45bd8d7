/*
 * Checks the sizes, memory count and copying of a page selection: its mask, seven halved levels,
 * thumbnail and outline. The mask is resized first, since the levels and the thumbnail take their
 * sizes from it. Pixels set directly in the mask reach the levels only through an update of the
 * mipmap.
 */
#include "core/engine/manga_select.h"

#include "core/engine/manga_core.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(MangaSelectTest, NewSelectionIsEmpty) {
    CMangaSelect select;
    EXPECT_EQ(select.m_engine, nullptr);
    EXPECT_EQ(select.m_image.Width(), 0);
    EXPECT_EQ(select.m_image.Height(), 0);
    EXPECT_EQ(select.m_type, SelectNone);
    EXPECT_TRUE(select.m_ants.data.empty());
    EXPECT_FALSE(select.m_edited);
    EXPECT_EQ(select.m_editTime, 0u);
    // The levels exist before any sizing, as 1 x 1 images that add nothing to Size.
    for (int i = 1; i <= 7; ++i) {
        ASSERT_NE(select.m_mipmap.m_level[i], nullptr);
        EXPECT_EQ(select.m_mipmap.m_level[i]->Width(), 1);
        EXPECT_EQ(select.m_mipmap.m_level[i]->Height(), 1);
    }
    EXPECT_EQ(select.m_thumb.width, 1);
    EXPECT_EQ(select.m_thumb.height, 1);
    EXPECT_EQ(select.Size(), 0u);
}

// Each level is the mask size shifted down by the level and then made even, not half of the level
// above. A width of 1000 gives 125, so 126, at level 3, but 62 at level 4, where halving 126 would
// give 63.
TEST(MangaSelectTest, LevelsHalveAndRoundUpToEven) {
    CMangaSelect select;
    select.m_image.Resize(1000, 1400);
    select.m_mipmap.Resize();
    const int sizes[7][2] = {{500, 700}, {250, 350}, {126, 176}, {62, 88}, {32, 44}, {16, 22}, {8, 10}};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(select.m_mipmap.m_level[i]->Width(), sizes[i - 1][0]) << i;
        EXPECT_EQ(select.m_mipmap.m_level[i]->Height(), sizes[i - 1][1]) << i;
    }
}

// The longer side becomes 50 and the other is cut to a whole number: 1000 * 50 / 1400 is 35.7, so
// 35. For 3000 x 20 the height would be 0.33 and is held at 1.
TEST(MangaSelectTest, ThumbnailFitsFiftyPixels) {
    for (const auto& [w, h, tw, th] :
         {std::tuple{1000, 1400, 35, 50}, {1400, 1000, 50, 35}, {1000, 1000, 50, 50}, {3000, 20, 50, 1}}) {
        CMangaSelect select;
        select.m_image.Resize(w, h);
        EXPECT_TRUE(select.ResizeThumb());
        select.ClearThumb();
        EXPECT_EQ(select.m_thumb.width, tw) << w << "x" << h;
        EXPECT_EQ(select.m_thumb.height, th) << w << "x" << h;
        EXPECT_EQ(select.m_thumb.PixelGet(tw - 1, th - 1).v, 0);
    }
}

// Selects three whole tiles at the corner and builds the levels from them: one tile each.
void PaintThreeTiles(CMangaSelect& select) {
    select.m_image.Resize(1000, 1400);
    select.m_mipmap.Resize();
    for (const auto& [col, row] : {std::pair{0, 0}, {1, 0}, {0, 1}})
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) select.m_image.PixelSet(col * 128 + x, row * 128 + y, Bpp8(255));
    select.m_mipmap.Update();
}

TEST(MangaSelectTest, SizeCountsTilesOfMaskAndLevels) {
    CMangaSelect select;
    PaintThreeTiles(select);
    // A tile is 128 x 128 pixels of one byte, 16384 bytes. The painted corner spans 256 x 256, so
    // it fits in one tile at level 1 and at each level below.
    EXPECT_EQ(select.Size(), (3u + 7u) * 16384u);
}

TEST(MangaSelectTest, CopyTakesEverythingButPageAndEditState) {
    CMangaSelect source;
    PaintThreeTiles(source);
    source.ResizeThumb();
    source.m_thumb.Fill(Bpp8(99));
    source.m_type = SelectShape;
    source.m_ants.data = {{1, 2, 0}, {3, 4, 1}};
    source.m_edited = true;
    source.m_editTime = 1234;

    CMangaSelect copy;
    CMangaCore page(nullptr, nullptr);
    copy.m_engine = &page;
    copy.m_image.Resize(64, 64);
    copy.m_image.PixelSet(600, 600, Bpp8(1));
    copy.Copy(&source);
    EXPECT_EQ(copy.m_image.Width(), 1000);
    EXPECT_EQ(copy.m_image.PixelGet(130, 7).v, 255);
    // Column 300 lies in the third tile, which was not painted.
    EXPECT_EQ(copy.m_image.PixelGet(300, 7).v, 0);
    EXPECT_EQ(copy.Size(), source.Size());
    EXPECT_EQ(copy.m_mipmap.m_level[3]->Width(), 126);
    EXPECT_EQ(copy.m_mipmap.m_level[1]->PixelGet(65, 3).v, source.m_mipmap.m_level[1]->PixelGet(65, 3).v);
    EXPECT_EQ(copy.m_thumb.width, 35);
    EXPECT_EQ(copy.m_thumb.PixelGet(34, 49).v, 99);
    EXPECT_EQ(copy.m_type, SelectShape);
    EXPECT_EQ(copy.m_ants.data, source.m_ants.data);
    // The copy stays attached to its own page and does not take over the source's edited flag or
    // time.
    EXPECT_EQ(copy.m_engine, &page);
    EXPECT_FALSE(copy.m_edited);
    EXPECT_EQ(copy.m_editTime, 0u);

    // The copy is independent of its source.
    source.m_image.PixelSet(130, 7, Bpp8(0));
    EXPECT_EQ(copy.m_image.PixelGet(130, 7).v, 255);
}

} // namespace
} // namespace kiln
