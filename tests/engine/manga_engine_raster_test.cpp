// The window compositor on small pages whose pixels are worked out by hand: roles, folders,
// pass-through opacity, drafts, the one-folder option, screen tones, paint colours, overlays.
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_engine_overlay.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/raster_fast.h"

#include "engine/raster_fixture.h"
#include "tests/base/test_files.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using namespace test;

// Sets up a new 64 x 64 page for each test, since gtest builds a new fixture object for each one.
// Tests that loop over cases call Initialize again, which empties the stack, so the layer ids can
// start from 0 again. AddLayer takes type, id and then parent id. Layers stack upwards in the
// order they are added, so a folder is added after its members.
class RasterTest : public ::testing::Test {
protected:
    void SetUp() override { page.Initialize(64, 64); }
    CMangaEngine page{nullptr, nullptr};
};

TEST_F(RasterTest, PageWithoutLayersIsTheBackgroundUnderTheOverlays) {
    CImage32 picture(20, 20);
    picture.Fill(kRed);
    // At (-10, -10) the 20 x 20 picture covers page pixels 0 to 9 both ways. That makes (9, 9) its
    // last pixel, and (10, 10) and (10, 0) the first ones beside it.
    page.overlayPart->AddOverlay(&picture)->SetOfs(-10, -10);
    CImage32 half(4, 4);
    // Alpha 0x80 leaves 127/255 of the white below, which gives the 0x7f expected in red and
    // green, while blue stays at 0xff.
    half.Fill(Bpp32(0x800000ff));
    page.overlayPart->AddOverlay(&half)->SetOfs(30, 30);

    const CImage32 image = Slice(page);
    EXPECT_EQ(image.PixelGet(0, 0), kRed);
    EXPECT_EQ(image.PixelGet(9, 9), kRed);
    EXPECT_EQ(image.PixelGet(10, 10), kWhite);
    EXPECT_EQ(image.PixelGet(10, 0), kWhite);
    // Half-transparent blue over white.
    EXPECT_EQ(image.PixelGet(31, 31), Bpp32(0xff7f7fff));
    // (20, 20) lies between the two overlays, so without a background nothing at all is written
    // there.
    EXPECT_EQ(Slice(page, Transparent()).PixelGet(20, 20), TBpp32{});
}

TEST_F(RasterTest, ClippedLayerShowsOnlyOverItsVisibleBase) {
    CMangaLayer* base = AddLayer(page, Layer32bpp, 0);
    Fill32(base, kRed, NRECT(0, 0, 32, 64));
    CMangaLayer* clipped = AddLayer(page, Layer32bpp, 1);
    // The clipped layer fills the whole page, so white at (40, 10) can come only from the clipping
    // and not from missing ink.
    Fill32(clipped, kBlue, Whole(page));
    clipped->prop.clipping = true;

    CImage32 image = Slice(page);
    EXPECT_EQ(image.PixelGet(10, 10), kBlue);
    EXPECT_EQ(image.PixelGet(40, 10), kWhite);

    // A hidden base takes its whole group with it.
    base->prop.visible = false;
    image = Slice(page);
    EXPECT_EQ(image.PixelGet(10, 10), kWhite);
    EXPECT_EQ(image.PixelGet(40, 10), kWhite);
}

TEST_F(RasterTest, ClippedLayerAtTheBottomOfItsFolderIsNotDrawn) {
    Fill32(AddLayer(page, Layer32bpp, 0), kRed, Whole(page));
    // The clipped layer is the sole member of folder 5 and so has no base inside it. The red layer
    // below lies outside the folder and must not serve as one, or the pixel would be blue.
    CMangaLayer* clipped = AddLayer(page, Layer32bpp, 1, 5);
    Fill32(clipped, kBlue, Whole(page));
    clipped->prop.clipping = true;
    AddLayer(page, LayerFolder, 5);
    EXPECT_EQ(Slice(page).PixelGet(3, 3), kRed);
}

TEST_F(RasterTest, MaskAndStencilEraseFromTheirGroup) {
    struct Case {
        int maskingType;
        uint8_t maskValue;
        uint8_t expectedAlpha;
    };
    // A mask erases by its value x opacity 128, a stencil by 255 - value.
    for (const Case c : {Case{0, 255, 127}, Case{0, 0, 255}, Case{1, 0, 127}, Case{1, 255, 255}}) {
        // Without a new start, the layers of the earlier cases would add their own erasing to this
        // one.
        page.Initialize(64, 64);
        Fill32(AddLayer(page, Layer32bpp, 0), kRed, Whole(page));
        CMangaLayer* mask = AddLayer(page, Layer8bpp, 1);
        Fill8(mask, c.maskValue, Whole(page));
        mask->prop.masking = true;
        mask->prop.maskingType = c.maskingType;
        // The opacity scales both types. Mask value 255 erases 255 x 128 / 255 = 128 and leaves
        // alpha 127, and stencil value 0 erases 255 - 0 scaled the same way. Mask 0 and stencil
        // 255 erase nothing.
        mask->prop.alpha = 128;
        const TBpp32 p = Slice(page, Transparent()).PixelGet(5, 5);
        EXPECT_EQ(p.a, c.expectedAlpha) << c.maskingType << " " << int(c.maskValue);
        // Erasing lowers alpha alone. The colour is not premultiplied, so red stays at full value.
        EXPECT_EQ(p.r, 255);
    }
}

TEST_F(RasterTest, NestedPassThroughFoldersFoldTheirOpacityIntoTheContent) {
    struct Case {
        bool innerVisible, outerVisible;
        uint8_t alpha;
    };
    // Both folders shown give 255 x 128 / 255 = 128, then 128 x 128 / 255 = 64. Hiding either
    // folder hides the layer, whichever of the two it is.
    for (const Case c : {Case{true, true, 64}, Case{false, true, 0}, Case{true, false, 0}}) {
        page.Initialize(64, 64);
        Fill32(AddLayer(page, Layer32bpp, 0, 1), kBlack, Whole(page));
        for (int32_t id : {1, 2}) {
            // Folder 1 holds the layer and lies in folder 2, which is at the top level (-1). The
            // inner folder is added first because it belongs below the folder that holds it.
            CMangaLayer* folder = AddLayer(page, LayerFolder, id, id == 1 ? 2 : -1);
            folder->prop.mode = ModeThrough;
            folder->prop.alpha = 128;
            folder->prop.visible = id == 1 ? c.innerVisible : c.outerVisible;
        }
        EXPECT_EQ(Slice(page, Transparent()).PixelGet(7, 7).a, c.alpha);
    }
}

TEST_F(RasterTest, MultiplyFolderMultipliesTheNormalCompositeOfItsMembers) {
    // On the left, green is 0x64 x 0x80 / 255 = 0x32. On the right, second hides first before the
    // multiplication, so green stays 0x64 and blue 0x32. Multiplying the members one after the
    // other would give green 0x32 and blue 0 there.
    const TBpp32 under = Bpp32(0xffc86432), first = Bpp32(0xffff8000), second = Bpp32(0xff00ffff);
    Fill32(AddLayer(page, Layer32bpp, 0), under, Whole(page));
    Fill32(AddLayer(page, Layer32bpp, 1, 9), first, Whole(page));
    Fill32(AddLayer(page, Layer32bpp, 2, 9), second, NRECT(32, 0, 32, 64));
    AddLayer(page, LayerFolder, 9)->prop.mode = ModeMul;

    const CImage32 image = Slice(page);
    // Members over each other normally, the result multiplied: 0xc8 x 0x80 / 255 = 0x64 ...
    EXPECT_EQ(image.PixelGet(10, 10), Bpp32(0xffc83200));
    // ... and the second member alone multiplied on the right, not both.
    EXPECT_EQ(image.PixelGet(40, 10), Bpp32(0xff006432));
}

TEST_F(RasterTest, DraftsOnlyWithTheDraftOption) {
    struct Case {
        bool layerDraft, folderDraft, option;
        TBpp32 expected;
    };
    // A draft mark on the layer or on its folder is enough to hide the layer while the option is
    // off. The last case is the control: with no mark, the layer shows without the option.
    const Case cases[] = {
        {true, false, false, kWhite}, {true, false, true, kRed},   {false, true, false, kWhite},
        {false, true, true, kRed},    {false, false, false, kRed},
    };
    for (const Case& c : cases) {
        page.Initialize(64, 64);
        CMangaLayer* layer = AddLayer(page, Layer32bpp, 0, 1);
        Fill32(layer, kRed, Whole(page));
        layer->prop.draft = c.layerDraft;
        AddLayer(page, LayerFolder, 1)->prop.draft = c.folderDraft;
        CRasterizeOption option;
        option.draft = c.option;
        EXPECT_EQ(Slice(page, option).PixelGet(1, 1), c.expected)
            << c.layerDraft << c.folderDraft << c.option;
    }
}

TEST_F(RasterTest, OneFolderKeepsItsAncestorsModesAndOpacities) {
    // A red layer in folder 3, a blue layer in folder 1 (alpha 128) inside folder 2 (alpha
    // 128), and a top-level black layer.
    Fill32(AddLayer(page, Layer32bpp, 0, 3), kRed, Whole(page));
    AddLayer(page, LayerFolder, 3);
    Fill32(AddLayer(page, Layer32bpp, 4, 1), kBlue, NRECT(0, 0, 32, 64));
    AddLayer(page, LayerFolder, 1, 2)->prop.alpha = 128;
    AddLayer(page, LayerFolder, 2)->prop.alpha = 128;
    Fill32(AddLayer(page, Layer32bpp, 5), kBlack, Whole(page));

    CRasterizeOption option = Transparent();
    // Folder 1 is drawn through its parent, folder 2, so the opacities of both still count, while
    // layers outside folder 1 are left out.
    option.folderId = 1;
    const CImage32 image = Slice(page, option);
    // 255 x 128 / 255 = 128 in folder 2's buffer, 128 x 128 / 255 = 64 on the page.
    EXPECT_EQ(image.PixelGet(10, 10), Bpp32(0x400000ff));
    // The red and the black layer both cover this pixel, and the blue one does not reach it. An
    // empty result shows that neither of the others was drawn.
    EXPECT_EQ(image.PixelGet(40, 10), TBpp32{});
}

TEST_F(RasterTest, ToneLayerShowsItsDotsUnlessGreyIsAsked) {
    CMangaLayer* tone = AddLayer(page, Layer8bpp, 0);
    tone->prop.halftoneType = HalftoneCircle;
    Fill8(tone, 128, Whole(page));
    // The dots are set by hand in a 2 x 2 corner, so (1, 1) lies on a dot and (5, 5) does not,
    // while the grey value 128 is the same at both.
    Fill1(tone, NRECT(0, 0, 2, 2));
    CImage32 image = Slice(page);
    EXPECT_EQ(image.PixelGet(1, 1), kBlack);
    EXPECT_EQ(image.PixelGet(5, 5), kWhite);

    CRasterizeOption grey;
    grey.halftoneGray = true;
    image = Slice(page, grey);
    // In grey the dots play no part: value 128 is black ink at that strength over white, 255 - 128
    // = 127 = 0x7f at both pixels.
    EXPECT_EQ(image.PixelGet(1, 1), image.PixelGet(5, 5));
    EXPECT_EQ(image.PixelGet(5, 5), Bpp32(0xff7f7f7f));
}

TEST_F(RasterTest, PaintColourByLumaOrBlack) {
    struct Case {
        uint32_t color;
        bool ignoreColor, black;
        TBpp32 expected;
    };
    // With ignoreColor, paint turns white from luma 128 up and black below it. The black option
    // wins over that choice and also works without ignoreColor. With neither set, the layer's own
    // colour is kept.
    const Case cases[] = {
        {0xff808080, true, false, kWhite}, // luma 128
        {0xff7f7f7f, true, false, kBlack}, // luma 127
        {0xff808080, true, true, kBlack},  {0xffff0000, false, true, kBlack},
        {0xff00ff00, true, false, kWhite}, {0xffff0000, false, false, kRed},
    };
    for (const Case& c : cases) {
        page.Initialize(64, 64);
        CMangaLayer* ink = AddLayer(page, Layer1bpp, 0);
        Fill1(ink, Whole(page));
        ink->prop.color = Bpp32(c.color);
        CRasterizeOption option;
        // This colour differs from each expected result, so a pixel where the ink was not drawn
        // cannot pass for white, black or red.
        option.background = Bpp32(0xff123456);
        option.ignoreColor = c.ignoreColor;
        option.black = c.black;
        EXPECT_EQ(Slice(page, option).PixelGet(2, 2), c.expected) << std::hex << c.color;
    }
}

TEST_F(RasterTest, WindowsShowTheirPartOfThePage) {
    page.Initialize(300, 300);
    CMangaLayer* layer = AddLayer(page, Layer32bpp, 0);
    Fill32(layer, kRed, NRECT(130, 260, 1, 1));
    // A moved layer: its grid starts one tile left of the page.
    CMangaLayer* moved = AddLayer(page, Layer32bpp, 1);
    // 300 + 128 = 428 columns let the layer still reach the right edge of the page after the
    // shift. Its column 128 then lies at page column 0.
    moved->img32.Resize(428, 300);
    moved->SetOffset(-128, 0);
    Fill32(moved, kBlue, NRECT(128, 0, 1, 1));

    CRasterizeOption option;
    CImage32 tile(128, 128);
    // Tile column 1 and row 2 start at page (128, 256), so the red pixel at (130, 260) shows at
    // (2, 4).
    page.rasterPart->RasterizeTile(&tile, &option, 1, 2);
    EXPECT_EQ(tile.PixelGet(2, 4), kRed);
    page.rasterPart->RasterizeTile(&tile, &option, 0, 0);
    EXPECT_EQ(tile.PixelGet(0, 0), kBlue);
    CImage32 row(300, 1);
    // The slice starts at page row 260, so row 0 of the image is the row that holds the red pixel.
    page.rasterPart->RasterizeSlice(&row, &option, 260, 0);
    EXPECT_EQ(row.PixelGet(130, 0), kRed);
    EXPECT_EQ(row.PixelGet(131, 0), kWhite);

    // Other sizes and slots out of range leave the image alone.
    CImage32 other(64, 64);
    // The clear fill is a marker: drawing would replace it with the blue pixel at the page's
    // corner.
    other.Fill(TBpp32{});
    page.rasterPart->RasterizeTile(&other, &option, 0, 0);
    page.rasterPart->RasterizeSliceMT(&other, &option, 0, 0, 12);
    EXPECT_EQ(other.PixelGet(0, 0), TBpp32{});
}

TEST_F(RasterTest, ColourManagementConvertsTheFinishedWindow) {
    // Only the left half is painted, so the comparisons below cover both a layer colour and the
    // white background.
    Fill32(AddLayer(page, Layer32bpp, 0), Bpp32(0xffc82850), NRECT(0, 0, 32, 64));
    CMangaEngineCMS& cms = *page.cmsPart;
    for (auto [slot, file] :
         {std::pair{CMangaEngineCMS::kSlotRGB, "/usr/share/color/icc/colord/sRGB.icc"},
          std::pair{CMangaEngineCMS::kSlotDisp, "/usr/share/color/icc/colord/AdobeRGB1998.icc"}}) {
        const std::vector<unsigned char> bytes = ReadBytes(file);
        ASSERT_TRUE(cms.OpenProfile(slot, bytes.data(), bytes.size())) << file;
    }
    cms.SetEnabled(true);
    // The manager is already enabled here, but this slice does not ask for colorManage and so
    // comes out unconverted. Converting it afterwards gives the reference for the managed pass,
    // which must convert the finished picture and not the single layers.
    CImage32 expected = Slice(page);
    cms.TransformAuto(&expected);
    CRasterizeOption managed;
    managed.colorManage = true;
    EXPECT_TRUE(Slice(page, managed).IsSame(expected));
    // Guards against an empty check: if the two profiles left the colours alone, the comparison
    // above would hold without a conversion.
    EXPECT_FALSE(Slice(page).IsSame(expected));

    // The pool's workers run the transforms the pass built beforehand.
    CImageTile32 pooled;
    pooled.Resize(page.width, page.height);
    EXPECT_TRUE(RasterizeFast(&pooled, nullptr, &page, &managed, nullptr));
    EXPECT_EQ(pooled.PixelGet(5, 5), expected.PixelGet(5, 5));
    EXPECT_EQ(pooled.PixelGet(50, 5), expected.PixelGet(50, 5));
}

TEST_F(RasterTest, MaterialsAreDrawnAndPickedWithTheirLayer) {
    CMangaLayer* layer = AddLayer(page, Layer32bpp, 0);
    CImage32 picture(20, 20);
    picture.Fill(kBlue);
    CMangaLayerOverlayProp at;
    at.x = at.y = 30;
    // The layer itself has no ink, so the blue comes from the material alone. The position is the
    // picture's centre, which puts it over page pixels 20 to 39.
    layer->materials.AddImg(picture, at, true);

    EXPECT_EQ(Slice(page).PixelGet(30, 30), kBlue);
    EXPECT_EQ(Slice(page).PixelGet(5, 5), kWhite);
    std::vector<int> hits;
    EXPECT_TRUE(page.PixelGetExist(30, 30, false, hits));
    EXPECT_EQ(hits, std::vector<int>{0});
    hits.clear();
    EXPECT_FALSE(page.PixelGetExist(5, 5, false, hits));

    // Hiding the layer must hide its materials too, although they are kept apart from its pixels.
    layer->prop.visible = false;
    EXPECT_EQ(Slice(page).PixelGet(30, 30), kWhite);
}

} // namespace
} // namespace kiln
