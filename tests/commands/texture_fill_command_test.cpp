// The pattern fill of the active layer: where it lays the pattern, what it records, and that
// nothing changes past its record.
#include "commands/command_fixture.h"
#include "core/commands/texture_fill_command.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

void Pattern(CImageTile32& pattern) {
    ASSERT_TRUE(pattern.Resize(8, 8));
    pattern.Fill(Bpp32(0xFF204060));
}

TEST(TextureFillTest, WithoutASelectionThePatternCoversTheLayersPageArea) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    layer->prop.ofsx = 10;
    layer->prop.ofsy = 20;
    // The page is 256 x 256 and the layer sits at (10, 20), so layer pixel (250, 240) is page
    // pixel (260, 260). These pixels show whether the fill strays past the page.
    CommandFixture::Paint32(layer, NRECT(250, 240, 4, 4), 0xFF00FF00); // off the page
    const test::TPageDump before = f.Dump();
    CImageTile32 pattern;
    Pattern(pattern);
    CFilterTextureInfo info;
    EventFillTexture(&f.event, &pattern, nullptr, nullptr, &info);
    EXPECT_EQ(info.maskX, 10);
    EXPECT_EQ(info.maskY, 20);
    ASSERT_NE(f.undo.NextUndo(), nullptr);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Fill (Texture)");
    // The page's far corner in layer pixels is 256 - 10 = 246 across and 256 - 20 = 236 down.
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(0, 0, 246, 236));
    EXPECT_EQ(layer->img32.PixelGet(0, 0).Word(), 0xFF204060u);
    EXPECT_EQ(layer->img32.PixelGet(245, 235).Word(), 0xFF204060u);
    EXPECT_EQ(layer->img32.PixelGet(251, 241).Word(), 0xFF00FF00u) << "past the record";
    EXPECT_EQ(layer->img32.PixelGet(100, 240).a, 0);
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

TEST(TextureFillTest, WithASelectionOnlyItsCellsMovedByTheLayerOffset) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    layer->prop.ofsx = 10;
    layer->prop.ofsy = 20;
    f.Select(NRECT(130, 30, 20, 20));
    CImageTile32 pattern;
    Pattern(pattern);
    CFilterTextureInfo info;
    EventFillTexture(&f.event, &pattern, nullptr, nullptr, &info);
    // The record is wider than the selection. It equals the 128 x 128 page block at (128, 0) moved
    // by (-10, -20) to (118, -20) and cut at row 0, which leaves 108 rows.
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(118, 0, 128, 108));
    // The pattern itself lands on the selected pixels alone: 130 - 10 = 120 and 30 - 20 = 10.
    EXPECT_EQ(layer->img32.AllocatedRectDetail(), NRECT(120, 10, 20, 20));
}

TEST(TextureFillTest, NothingWithoutAPatternOrOnALockedLayer) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer8bpp);
    CFilterTextureInfo info;
    EventFillTexture(&f.event, nullptr, nullptr, nullptr, &info);
    CImageTile1 bits;
    ASSERT_TRUE(bits.Resize(4, 4));
    bits.Fill(TBpp1{1});
    layer->prop.locked = true;
    EventFillTexture(&f.event, nullptr, nullptr, &bits, &info);
    // One check covers both calls above, the one without a pattern and the one on the locked
    // layer.
    EXPECT_FALSE(f.undo.CanUndo());
    layer->prop.locked = false;
    EventFillTexture(&f.event, nullptr, nullptr, &bits, &info);
    // The same call did nothing while the layer was locked. A set pattern bit becomes 255 in an
    // 8-bit layer.
    EXPECT_EQ(layer->img8.PixelGet(100, 100).v, 255);
}

} // namespace
} // namespace kiln
