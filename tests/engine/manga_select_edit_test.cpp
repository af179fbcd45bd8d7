#include "core/engine/manga_select.h"

#include "core/engine/tile_count.h"
#include "core/geometry/stretch_tile.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace kiln {
namespace {

// A selection sized as the page sizes it: mask, levels and a cleared thumbnail.
struct TSelection {
    CMangaSelect s;
    TSelection(int w, int h) {
        s.m_image.Resize(w, h);
        s.m_mipmap.Resize();
        s.ResizeThumb();
        s.ClearThumb();
    }
    int At(int x, int y) const { return s.m_image.PixelGet(x, y).v; }
    int Level(int i, int x, int y) const { return s.m_mipmap.m_level[i]->PixelGet(x, y).v; }
    size_t LevelTiles() const {
        size_t n = 0;
        for (int i = 1; i <= 7; ++i)
            for (int r = 0; r < s.m_mipmap.m_level[i]->Rows(); ++r)
                for (int c = 0; c < s.m_mipmap.m_level[i]->Cols(); ++c)
                    n += s.m_mipmap.m_level[i]->Tile(c, r) != nullptr;
        return n;
    }
};

void FillRect(CImageTile8& mask, int x, int y, int w, int h, uint8_t v) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) mask.PixelSet(i, j, Bpp8(v));
}

// A mask with a soft ramp, a hard rectangle across cell borders and a flat full cell.
void Paint(CImageTile8& mask) {
    for (int y = 20; y < 60; ++y)
        for (int x = 10; x < 110; ++x) mask.PixelSet(x, y, Bpp8(uint8_t(x * 2)));
    FillRect(mask, 120, 100, 60, 50, 255);
    mask.SetFlat(2, 1, Bpp8(255));
}

TEST(MangaSelectEditTest, OnUpdateRefreshesTheCellsTheRectangleTouches) {
    TSelection t(1000, 1400);
    FillRect(t.s.m_image, 0, 0, 384, 256, 200); // cells 0, 1 and 2 of the first two rows
    ASSERT_TRUE(t.s.OnUpdate(130, 5, 10, 10));
    // Level 1 holds cell 1 (its pixels 64..127) and nothing of cells 0 and 2.
    EXPECT_EQ(t.Level(1, 64, 0), 200);
    EXPECT_EQ(t.Level(1, 127, 63), 200);
    EXPECT_EQ(t.Level(1, 63, 0), 0);
    EXPECT_EQ(t.Level(1, 128, 0), 0);
    EXPECT_EQ(t.Level(2, 40, 20), 200);
    // The thumbnail (35 x 50) shows the aligned rectangle: x 128..255 is thumbnail column 4..8.
    EXPECT_EQ(t.s.m_thumb.PixelGet(6, 2).v, 200);
    EXPECT_EQ(t.s.m_thumb.PixelGet(1, 2).v, 0);
    // The whole refresh takes everything, and uniform level cells stay flat.
    ASSERT_TRUE(t.s.OnUpdate());
    EXPECT_EQ(t.Level(1, 10, 10), 200);
    EXPECT_EQ(t.Level(1, 190, 10), 200);
    EXPECT_EQ(t.s.m_thumb.PixelGet(1, 2).v, 200);
    EXPECT_EQ(t.s.m_mipmap.m_level[1]->Tile(0, 0), nullptr);
}

TEST(MangaSelectEditTest, TrimCarriesPixelsOverAndFillsTheRestWithZero) {
    TSelection src(300, 200);
    Paint(src.s.m_image);
    for (const NRECT& r : {NRECT(-10, -10, 320, 220), NRECT(150, 0, 150, 200), NRECT(100, 50, 40, 30)}) {
        TSelection t(300, 200);
        t.s.Copy(&src.s);
        t.s.m_type = SelectShape;
        ASSERT_TRUE(t.s.Trim(&r));
        ASSERT_EQ(t.s.m_image.Width(), r.width);
        ASSERT_EQ(t.s.m_image.Height(), r.height);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                ASSERT_EQ(t.At(x, y), src.At(x + r.x, y + r.y))
                    << r.x << "," << r.y << " at " << x << "," << y;
        EXPECT_EQ(t.s.m_type, SelectShape);
        EXPECT_FALSE(t.s.m_edited);
        EXPECT_EQ(t.s.m_mipmap.m_level[1]->Width(), (r.width / 2 + 1) / 2 * 2);
        EXPECT_EQ(t.s.m_ants.width, r.width);
        EXPECT_FALSE(t.s.m_ants.data.empty());
    }
}

TEST(MangaSelectEditTest, DoublingRedrawsOnlyUnderTheOldContent) {
    TSelection t(1000, 1000);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) t.s.m_image.PixelSet(x, y, Bpp8(uint8_t(1 + (x ^ y))));
    ASSERT_TRUE(t.s.Resample(2000, 2000, nullptr));
    EXPECT_EQ(t.s.m_image.Width(), 2000);
    EXPECT_EQ(t.s.m_image.AllocatedRect(), NRECT(0, 0, 256, 256));
    for (int y = 0; y < 256; y += 7)
        for (int x = 0; x < 256; x += 5) ASSERT_EQ(t.At(x, y), 1 + ((x / 2) ^ (y / 2))) << x << "," << y;
    EXPECT_EQ(t.At(256, 10), 0);
    EXPECT_EQ(t.s.m_thumb.width, 50); // redrawn at its former size
    EXPECT_EQ(t.s.m_mipmap.m_level[1]->Width(), 1000);
}

TEST(MangaSelectEditTest, HalvingAveragesAndRebuildsLevelsAndOutline) {
    TSelection t(400, 300);
    FillRect(t.s.m_image, 100, 100, 101, 51, 255); // an odd edge: half-covered destination pixels
    ASSERT_TRUE(t.s.Resample(200, 150, nullptr));
    EXPECT_EQ(t.At(60, 60), 255);
    EXPECT_EQ(t.At(100, 60), 127); // half of the source pixels under it
    EXPECT_EQ(t.At(101, 60), 0);
    EXPECT_EQ(t.Level(1, 30, 30), 255);
    EXPECT_EQ(t.s.m_ants.width, 200);
    CAnts expected;
    expected.GetRegion(&t.s.m_image);
    EXPECT_EQ(t.s.m_ants.data, expected.data);
}

// Cells over flat source cells become flat without sampling: the result must still be what
// the tiled stretch draws pixel by pixel.
TEST(MangaSelectEditTest, ResampleMatchesThePlainStretch) {
    TSelection src(700, 500);
    Paint(src.s.m_image);
    for (int c = 3; c < 6; ++c) src.s.m_image.SetFlat(c, 2, Bpp8(255));
    src.s.m_image.SetFlat(5, 3, Bpp8(255)); // a flat edge cell
    for (const auto& [w, h] : {std::pair{350, 250}, {523, 377}, {1400, 1000}, {90, 60}}) {
        TSelection t(700, 500);
        t.s.Copy(&src.s);
        ASSERT_TRUE(t.s.Resample(w, h, nullptr));
        CImageTile8 reference;
        reference.Resize(w, h);
        const NRECT content = src.s.m_image.AllocatedRect();
        const double sx = double(w) / 700, sy = double(h) / 500;
        Stretch8Tile(&reference, &src.s.m_image, int(content.x * sx), int(content.y * sy),
                     int(content.width * sx) + 1, int(content.height * sy) + 1, StretchAverage, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(t.At(x, y), reference.PixelGet(x, y).v) << w << "x" << h << " at " << x << "," << y;
    }
}

// Select all leaves the mask flat at 255 without a tile; it stays selected.
TEST(MangaSelectEditTest, SelectAllSurvivesResampleAndTrimTakesItsBorder) {
    TSelection t(1000, 700);
    t.s.m_image.Fill(Bpp8(255));
    t.s.OnUpdateFill();
    t.s.m_type = SelectAll;
    ASSERT_TRUE(t.s.Resample(500, 350, nullptr));
    EXPECT_EQ(t.At(0, 0), 255);
    EXPECT_EQ(t.At(499, 349), 255);
    EXPECT_EQ(AllocatedTileCount(t.s.m_image), 0u); // flat again, edge cells included
    EXPECT_EQ(t.s.m_thumb.PixelGet(10, 10).v, 255);
    EXPECT_EQ(t.s.m_ants.data.size(), size_t(2 * 500 + 2 * 350)); // the page border
    const NRECT bordered(-10, -10, 520, 370);
    ASSERT_TRUE(t.s.Trim(&bordered));
    EXPECT_EQ(t.At(9, 100), 0);
    EXPECT_EQ(t.At(10, 100), 255);
    EXPECT_EQ(t.At(509, 359), 255);
    EXPECT_EQ(t.At(510, 359), 0);
    // The grown canvas is not all selected any more.
    EXPECT_EQ(t.s.m_type, SelectShape);
}

TEST(MangaSelectEditTest, EmptyMaskIsOnlyResized) {
    TSelection t(300, 200);
    ASSERT_TRUE(t.s.Resample(1000, 1400, nullptr));
    EXPECT_EQ(t.s.m_image.Width(), 1000);
    EXPECT_EQ(t.s.m_mipmap.m_level[3]->Width(), 126);
    EXPECT_EQ(t.s.m_mipmap.m_level[7]->Height(), 10);
    EXPECT_EQ(t.s.m_image.AllocatedRect(), NRECT());
    EXPECT_TRUE(t.s.m_ants.data.empty());
}

TEST(MangaSelectEditTest, ClearFillAndRebuildFromNothing) {
    TSelection t(600, 400);
    Paint(t.s.m_image);
    t.s.OnUpdate();
    t.s.m_ants.GetRegion(&t.s.m_image);
    t.s.m_type = SelectShape;
    const int thumbBefore = t.s.m_thumb.PixelGet(20, 5).v;
    t.s.Clear();
    EXPECT_EQ(t.s.m_type, SelectNone);
    EXPECT_TRUE(t.s.m_ants.data.empty());
    EXPECT_EQ(t.s.m_image.AllocatedRect(), NRECT());
    EXPECT_EQ(t.LevelTiles(), 0u);
    EXPECT_EQ(t.s.m_thumb.PixelGet(20, 5).v, thumbBefore); // until OnUpdateClear
    t.s.OnUpdateClear();
    EXPECT_EQ(t.s.m_thumb.PixelGet(20, 5).v, 0);

    t.s.m_image.Fill(Bpp8(255));
    t.s.OnUpdateFill();
    EXPECT_EQ(t.Level(4, 10, 10), 255);
    EXPECT_EQ(t.LevelTiles(), 0u);
    EXPECT_EQ(t.s.m_thumb.PixelGet(49, 32).v, 255);

    // Rebuilt from nothing: content only in the rectangle, the rest of levels and thumbnail empty.
    t.s.m_image.Clear();
    FillRect(t.s.m_image, 300, 200, 50, 50, 255);
    ASSERT_TRUE(t.s.OnUpdateNew(300, 200, 50, 50));
    EXPECT_EQ(t.Level(1, 160, 110), 255);
    EXPECT_EQ(t.Level(1, 10, 10), 0);
    EXPECT_EQ(t.s.m_thumb.PixelGet(27, 18).v, 255);
    EXPECT_EQ(t.s.m_thumb.PixelGet(2, 2).v, 0);
}

TEST(MangaSelectEditTest, EditStampsTheTime) {
    CMangaSelect s;
    s.Edit();
    EXPECT_TRUE(s.IsEdited());
    EXPECT_EQ(s.EditTime(), s.m_editTime);
    s.SetEdited(false);
    EXPECT_FALSE(s.IsEdited());
}

} // namespace
} // namespace kiln
