// The blend list's and the layer-colour commands' changes to a page, each under one record.
#include "app/layerpanels/layer_strip_commands.h"

#include "layerpanels/plain_page.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::PlainPage;

// The second number is a row of the blend list, not a mode value: row 0 is ModeNormal and row 5
// ModeOverlay. Choosing the row already in force still pushes a step.
TEST(LayerBlendTest, TheChosenModeIsRecordedEvenWhenItIsAlreadySet) {
    PlainPage p;
    CMangaLayer* layer = p.Add(Layer32bpp);
    ASSERT_TRUE(SetLayerBlend(p.page, p.undo, 0, false));
    EXPECT_EQ(layer->prop.mode, ModeNormal);
    EXPECT_EQ(p.undo.m_revision, 1u);
    EXPECT_EQ(p.NewestLabel(), "Layer Property (Blend)");
    ASSERT_TRUE(SetLayerBlend(p.page, p.undo, 5, false));
    EXPECT_EQ(layer->prop.mode, ModeOverlay);
    EXPECT_EQ(p.undo.m_revision, 2u);
}

// A folder's list begins with pass-through, which moves the other modes down by one. Row 5 is
// therefore ModeDiv, the plain list's row 4, and row 0 is ModeThrough.
TEST(LayerBlendTest, AFolderListCountsPassThrough) {
    PlainPage p;
    CMangaLayer* folder = p.Add(LayerFolder);
    ASSERT_TRUE(SetLayerBlend(p.page, p.undo, 5, true));
    EXPECT_EQ(folder->prop.mode, ModeDiv);
    ASSERT_TRUE(SetLayerBlend(p.page, p.undo, 0, true));
    EXPECT_EQ(folder->prop.mode, ModeThrough);
}

// The index picks the lower layer although the other is active. The given alpha 0x10 is replaced
// by 0xFF, so 0x10FF8000 is stored as 0xFFFF8000.
TEST(LayerColourTest, TheNamedLayerTakesTheColourOpaqueAndTheActiveOneKeepsItsOwn) {
    PlainPage p;
    CMangaLayer* lower = p.Add(Layer8bpp);
    CMangaLayer* active = p.Add(Layer1bpp);
    ASSERT_TRUE(SetLayerColor(p.page, p.undo, 0, Bpp32(0x10FF8000)));
    EXPECT_EQ(lower->prop.color.Word(), 0xFFFF8000u);
    EXPECT_EQ(active->prop.color.Word(), 0xFF000000u);
    EXPECT_EQ(p.NewestLabel(), "LayerColor");
    TBpp32 colour{};
    ASSERT_TRUE(LayerColor(p.page, 0, &colour));
    EXPECT_EQ(colour.Word(), 0xFFFF8000u);
}

// Nothing to change leaves no record behind: an undo step would restore a layer that is not there.
TEST(LayerStripCommandsTest, WithoutALayerNothingChangesAndNothingIsRecorded) {
    PlainPage p;
    TBpp32 colour{};
    EXPECT_FALSE(SetLayerBlend(p.page, p.undo, 0, false));
    EXPECT_FALSE(SetLayerColor(p.page, p.undo, -1, Bpp32(0xFFFF0000)));
    EXPECT_FALSE(LayerColor(p.page, -1, &colour));
    // With one layer on the page, index 1 is the first one past the end.
    p.Add(Layer1bpp);
    EXPECT_FALSE(SetLayerColor(p.page, p.undo, 1, Bpp32(0xFFFF0000)));
    EXPECT_FALSE(LayerColor(p.page, 1, &colour));
    // The revision stays 0 even after the layer was added, because the test page's Add records
    // nothing itself.
    EXPECT_EQ(p.undo.m_revision, 0u);
    EXPECT_EQ(p.NewestLabel(), "");
}

} // namespace
} // namespace kiln
