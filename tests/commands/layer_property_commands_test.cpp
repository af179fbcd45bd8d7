// The property switches of one or several layers and the depth conversions.
#include "commands/command_fixture.h"
#include "core/commands/layer_property_commands.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

TEST(LayerPropertyTest, SeveralSelectedTakeTheActiveLayersNegationUnderOneRecord) {
    CommandFixture f;
    f.Add(Layer32bpp)->prop.clipping = true;
    f.Add(Layer32bpp);
    f.page.layers.set_selected(0, true);
    EventLayerClipping(&f.event);
    EXPECT_TRUE(f.page.LayerAt(0)->prop.clipping);
    EXPECT_TRUE(f.page.LayerAt(1)->prop.clipping);
    EXPECT_EQ(f.undo.m_revision, 1u);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Clipping2");
}

TEST(LayerPropertyTest, ClippingPassesOverLayersInClosedFoldersTheLockDoesNot) {
    CommandFixture f;
    f.BuildBase();
    f.page.LayerAt(4)->SetOpenFolder(false);
    f.page.layers.set_selected(3, true);
    EventLayerClipping(&f.event);
    EXPECT_TRUE(f.page.LayerAt(5)->prop.clipping);
    EXPECT_FALSE(f.page.LayerAt(3)->prop.clipping);
    EXPECT_EQ(f.undo.NextUndo()->m_indices, (std::vector<int>{3, 5}));
    EventLayerLocked(&f.event);
    EXPECT_TRUE(f.page.LayerAt(3)->prop.locked);
    EXPECT_TRUE(f.page.LayerAt(5)->prop.locked);
}

TEST(LayerPropertyTest, OpacityOfOneLayerIsStoredUnderItsLabel) {
    CommandFixture f;
    f.Add(Layer32bpp);
    EventLayerAlpha(&f.event, 128);
    EXPECT_EQ(f.page.ActiveLayer()->prop.alpha, 128);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Opacity");
}

TEST(LayerConvertTest, AOneBitLayerKeepsItsColourAsDensityOnlyWhenAsked) {
    for (const bool keep : {true, false}) {
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer1bpp);
        CommandFixture::Paint1(layer, NRECT(10, 10, 5, 5));
        layer->prop.color = Bpp32(0xFFFF0000);
        EventLayerConvert8(&f.event, keep);
        ASSERT_EQ(layer->type, Layer8bpp);
        EXPECT_EQ(layer->img8.PixelGet(12, 12).v, keep ? 179 : 255);
        EXPECT_EQ(layer->prop.color.Word(), keep ? 0xFF000000u : 0xFFFF0000u);
    }
}

TEST(LayerConvertTest, ALayerOfTheTargetDepthIsRecordedAndLeftAlone) {
    CommandFixture f;
    CommandFixture::Paint8(f.Add(Layer8bpp), NRECT(10, 10, 5, 5), 90);
    const test::TPageDump before = f.Dump();
    EventLayerConvert8(&f.event, false);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer (to 8bpp)");
    EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
}

} // namespace
} // namespace kiln
