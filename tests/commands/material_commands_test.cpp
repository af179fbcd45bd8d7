// Pictures placed as layers, image objects and materials, and the material commands: each one
// undo step that puts the page back as it was.
#include "commands/command_fixture.h"
#include "core/commands/image_add_commands.h"
#include "core/commands/material_commands.h"
#include "core/engine/manga_engine_raster.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

// A pixel stores its own position in its first two channels, so a shifted or cropped copy shows up
// in the corner checks. The values wrap at 256: x 299 is stored as 43.
CImage32 Gradient(int w, int h) {
    CImage32 picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture.PixelSetNC(x, y, TBpp32{uint8_t(x), uint8_t(y), 200, 255});
    return picture;
}

// The page's materials as a list of kinds, frames by their left edge, for order checks.
std::vector<int> MaterialLefts(const CMangaLayer& layer) {
    // Index 0 is the bottom material and the last index the top one.
    std::vector<int> lefts;
    for (int i = 0; i < layer.materials.materials.count(); ++i)
        lefts.push_back(int(layer.materials.materials[i]->x0));
    return lefts;
}

TEST(AddImageTest, APictureBeyondThePageGrowsItsNewLayerToHoldIt) {
    CommandFixture f(1000, 800);
    f.Add(Layer32bpp);
    const test::TPageDump before = f.Dump();
    CImage32 picture = Gradient(300, 200);
    // The picture ends at 900 + 300 = 1200 and 700 + 200 = 900, beyond the 1000 by 800 page on
    // both sides.
    EXPECT_EQ(EventAddImage(&f.event, &picture, 900, 700, "Add 32bpp Image"), 0);
    const CMangaLayer* layer = f.page.ActiveLayer();
    ASSERT_EQ(f.page.LayerCount(), 2);
    EXPECT_EQ(layer->Width(), 1200);
    EXPECT_EQ(layer->Height(), 900);
    // The new layer grows to the right and down, so its origin stays the page's and page
    // coordinates can be used to read its pixels. Two opposite corners prove that nothing was cut
    // off.
    EXPECT_EQ(layer->img32.PixelGet(900, 700).Word(), picture.PixelGetNC(0, 0).Word());
    EXPECT_EQ(layer->img32.PixelGet(1199, 899).Word(), picture.PixelGetNC(299, 199).Word());
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Add 32bpp Image");
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

TEST(AddImageTest, OnAVectorLayerThePictureBecomesOneImageObject) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(LayerVector);
    // Set before the dump, so the resolution belongs to the state that undo must give back.
    f.page.SetDpi(350);
    const test::TPageDump before = f.Dump();
    CImage8 picture(30, 20);
    picture.Fill(TBpp8{120});
    EventAddImage(&f.event, &picture, 40, 50, "Paste (8bpp)");
    EXPECT_EQ(f.page.LayerCount(), 1);
    ASSERT_EQ(layer->vectors.count(), 1);
    const CMangaVector& object = *layer->vectors[0];
    EXPECT_EQ(object.m_prop.m_type, VectorImage);
    // The object's name lacks the depth in brackets that the passed label carries.
    EXPECT_EQ(object.m_prop.m_name, L"Paste");
    EXPECT_EQ(object.m_prop.m_dpi, 350);
    EXPECT_EQ(object.m_bpp, 8);
    EXPECT_EQ(object.m_box, NRECT(40, 50, 30, 20));
    EXPECT_TRUE(f.page.edited);
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

TEST(AddImageTest, NothingIsAddedWithoutALayer) {
    CommandFixture f;
    CImage1 picture(8, 8);
    EventAddImage(&f.event, &picture, 0, 0, "Paste (1bpp)");
    EXPECT_EQ(f.page.LayerCount(), 0);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(MaterialTest, APictureOnAnInkLayerTurnsGreyAndComesAndGoesWithUndo) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer8bpp);
    const test::TPageDump before = f.Dump();
    CImage32 picture(16, 16);
    picture.Fill(Bpp32(0xFFFF0000));
    EXPECT_TRUE(EventAddMaterial(&f.event, &picture, 100, 100, "ignored"));
    // The picture is converted in place, so a caller that needs its colours afterwards must keep a
    // copy. Pure red has a luma of 255 * 0.299, about 76, which is 0x4C.
    EXPECT_EQ(picture.PixelGetNC(3, 3).Word(), 0xFF4C4C4Cu) << "the caller's picture, grey";
    ASSERT_EQ(layer->materials.materials.count(), 1);
    // The record has a fixed label; the text passed in does not reach it.
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Add Material");
    const test::TPageDump added = f.Dump();
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
    f.Redo();
    EXPECT_EQ(f.Dump(), added);

    // Vector layers take no materials.
    f.Add(LayerVector);
    EXPECT_FALSE(EventAddMaterial(&f.event, &picture, 0, 0, ""));
}

struct TFrameColourCase {
    TLayerType type;
    uint32_t foreground;
    bool useColour;
    uint32_t frame;
};

// An 8-bit layer turns the foreground into its grey. A 32-bit layer uses the foreground when
// useColour is set and black otherwise. On a 1-bit layer the frame ends up pure black or white, so
// 0xFF101010 becomes black.
TEST(MaterialTest, APanelFrameTakesItsColourFromTheLayerType) {
    const TFrameColourCase cases[] = {
        {Layer8bpp, 0xFFFF0000, false, 0xFF4C4C4C}, {Layer32bpp, 0xFFFF0000, false, 0xFF000000},
        {Layer32bpp, 0xFF00FF00, true, 0xFF00FF00}, {Layer1bpp, 0xFFFFFFFF, false, 0xFFFFFFFF},
        {Layer1bpp, 0xFF101010, true, 0xFF000000},
    };
    for (const TFrameColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << std::hex << c.foreground);
        CommandFixture f;
        CMangaLayer* layer = f.Add(c.type);
        f.control.SetColor(Bpp32(c.foreground));
        EXPECT_TRUE(EventAddMaterialKoma(&f.event, 10, 20, 100, 50, 3, c.useColour, ""));
        // A material just added becomes the active one, which is how the test finds its frame.
        const CMangaLayerOverlayData& frame = *layer->materials.materials.active_item();
        EXPECT_EQ(frame.kind, MaterialFrameRect);
        EXPECT_EQ(frame.color.Word(), c.frame);
        EXPECT_EQ(frame.fw, 3);
        // x1 is the right edge, not the width: 10 + 100 = 110.
        EXPECT_EQ(frame.x1, 110);
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Add Material (Koma)");
    }
}

// A 32-bit layer holding three frames at x 0, 10 and 20, the last one active.
CMangaLayer* LayerWithFrames(CommandFixture& f) {
    CMangaLayer* layer = f.Add(Layer32bpp);
    // A new frame goes on top of the list, so the order is the order of adding, and three undo
    // records are left behind.
    for (int x : {0, 10, 20}) EventAddMaterialKoma(&f.event, x, 0, 5, 5, 1, false, "");
    return layer;
}

TEST(MaterialTest, UpAndDownStopAtTheEndsOfTheList) {
    CommandFixture f;
    CMangaLayer* layer = LayerWithFrames(f);
    // The count is taken after the setup because adding the frames has recorded steps too.
    const int records = f.undo.m_count;
    EventUpperMaterial(&f.event, "Upper");
    EXPECT_EQ(f.undo.m_count, records) << "the top one cannot go up";
    EventLowerMaterial(&f.event, "Lower");
    EXPECT_EQ(MaterialLefts(*layer), (std::vector<int>{0, 20, 10}));
    // The active index follows the moved frame from 2 to 1, so the next call lowers the same frame
    // again.
    EXPECT_EQ(layer->materials.materials.active(), 1);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Lower");
    EventLowerMaterial(&f.event, "Lower");
    EXPECT_EQ(MaterialLefts(*layer), (std::vector<int>{20, 0, 10}));
    const int atBottom = f.undo.m_count;
    EventLowerMaterial(&f.event, "Lower");
    EXPECT_EQ(f.undo.m_count, atBottom) << "the bottom one cannot go down";
    // Two undos are enough, since the refused moves at either end left no record.
    f.Undo();
    f.Undo();
    EXPECT_EQ(MaterialLefts(*layer), (std::vector<int>{0, 10, 20}));
}

TEST(MaterialTest, DeleteAndResetTouchOnlyTheActiveMaterial) {
    CommandFixture f;
    CMangaLayer* layer = LayerWithFrames(f);
    CImage32 picture(8, 8);
    picture.Fill(Bpp32(0xFF0000FF));
    EventAddMaterial(&f.event, &picture, 50, 50, "");
    CMangaLayerOverlayData& image = *layer->materials.materials.active_item();
    // Written straight into the material without a record, so the dump below is the state that
    // undoing both resets must reach.
    image.mulx = 2.0;
    image.rot = 0.5;
    const test::TPageDump turned = f.Dump();
    // The first flag resets the scale and the second the rotation; either one leaves the other
    // value alone.
    EventResetMaterial(&f.event, true, false, "Reset Scale");
    EXPECT_EQ(image.mulx, 1.0);
    EXPECT_EQ(image.rot, 0.5);
    EventResetMaterial(&f.event, false, true, "Reset Rot");
    EXPECT_EQ(image.rot, 0.0);
    f.Undo();
    f.Undo();
    EXPECT_EQ(f.Dump(), turned);

    EventDeleteMaterial(&f.event, "Delete Material");
    // The picture was added last and so was active; the three frames below it stay in their order.
    EXPECT_EQ(MaterialLefts(*layer), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Delete Material");
    f.Undo();
    EXPECT_EQ(f.Dump(), turned);
}

TEST(MaterialTest, MergeDrawsTheMaterialsWhereTheyShowAndLeavesNone) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    const int records = f.undo.m_count;
    EventMergeMaterial(&f.event, "Merge Material");
    EXPECT_EQ(f.undo.m_count, records) << "nothing to merge";

    // A layer moved up and left: its pixels' origin is not the page's.
    CommandFixture::Paint32(layer, NRECT(5, 5, 2, 2), 0xFF0000FF);
    ASSERT_TRUE(layer->Move(-10, -10));
    // The offset goes down by a whole 128-pixel cell although the move is 10 pixels. The layer's
    // pixel for a page position is therefore found by adding 128.
    ASSERT_EQ(layer->OfsX(), -128);
    ASSERT_EQ(layer->OfsY(), -128);
    CImage32 picture(20, 20);
    picture.Fill(Bpp32(0xFF00FF00));
    EventAddMaterial(&f.event, &picture, 60, 70, "");
    EventAddMaterialKoma(&f.event, 150, 150, 40, 30, 4, false, "");
    CImageTile32 shown, merged;
    shown.Resize(f.page.width, f.page.height);
    merged.Resize(f.page.width, f.page.height);
    CRasterizeOption option;
    // The page is drawn before the merge, with the materials still separate, as the reference for
    // how it must look afterwards.
    ASSERT_TRUE(f.page.rasterPart->Rasterize(&shown, &option));
    const test::TPageDump before = f.Dump();

    EventMergeMaterial(&f.event, "Merge Material");
    EXPECT_FALSE(layer->materials.Exists());
    // Page position (60, 70) is layer pixel (188, 198). A merge that ignored the offset would put
    // the picture 128 pixels away in both directions.
    EXPECT_EQ(layer->img32.PixelGet(60 + 128, 70 + 128).Word(), 0xFF00FF00u);
    ASSERT_TRUE(f.page.rasterPart->Rasterize(&merged, &option));
    // Every third pixel in both directions is compared to keep the test quick, and ASSERT stops at
    // the first difference.
    for (int y = 0; y < f.page.height; y += 3)
        for (int x = 0; x < f.page.width; x += 3)
            ASSERT_EQ(merged.PixelGet(x, y).Word(), shown.PixelGet(x, y).Word()) << x << "," << y;
    // One undo must bring back both the layer's pixels and its two materials.
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

} // namespace
} // namespace kiln
