/*
 * Checks the pixels that CMangaViewDraw composes from a stack of layers for display, covering
 * opacity, folders, clipping, masks, screen tones, vector images, floating parts, the selection
 * tint and colour management. A case calls Build, sets layer properties and paints, then reads
 * single pixels of a Shot. Shot draws the page both in one pass and in bands and demands equal
 * bytes, so a case that uses it tests the banded path as well. Transform previews go through
 * SingleShot instead. The system settings, page and view are shared within a case, so a floating
 * part or filter preview stays in the picture until it is cancelled, ended or cleared.
 */
#include "core/engine/manga_engine_cms.h"
#include "core/engine/manga_layer.h"
#include "core/view/manga_view_draw.h"

#include "core/control/manga_system.h"
#include "core/engine/manga_engine_merged.h"
#include "core/view/manga_view.h"
#include "engine/page_builder.h"
#include "view/page_paint.h"
#include "view/test_profiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kiln {
namespace {

const TBpp32 kDrawRed = Bpp32(0xFFFF0000);
const TBpp32 kDrawBlue = Bpp32(0xFF0000FF);
const TBpp32 kWhite = Bpp32(0xFFFFFFFF);
const NRECT kLeftHalf(0, 0, 32, 64);
const NRECT kWholePage(0, 0, 64, 64);

// Each channel within one level of the expected colour.
::testing::AssertionResult Near(TBpp32 actual, uint32_t expected) {
    const TBpp32 e = Bpp32(expected);
    if (std::abs(actual.r - e.r) <= 1 && std::abs(actual.g - e.g) <= 1 && std::abs(actual.b - e.b) <= 1 &&
        std::abs(actual.a - e.a) <= 1)
        return ::testing::AssertionSuccess();
    char text[64];
    std::snprintf(text, sizeof text, "%08X, expected about %08X", actual.Word(), expected);
    return ::testing::AssertionFailure() << text;
}

// 64 x 64 pages on white, composited whole at level 0 unless a case says otherwise.
class DisplayCompositeTest : public ::testing::Test {
protected:
    // Entries run from the bottom layer up, and Layer(i) counts the same way. A third number in an
    // entry names the folder holding the layer, by that folder's second number. The checker is
    // switched off and the background set to white, so an uncovered pixel reads as exactly white.
    void Build(std::initializer_list<test::TLayerEntry> entries, int w = 64, int h = 64) {
        test::BuildStack(page, entries, w, h);
        page.checkerBG = false;
        page.bgColor = kWhite;
        view.Initialize(&page);
    }
    CMangaLayer* Layer(int i) { return page.LayerAt(i); }

    // One pass of rect at the level; the banded composite must give the same bytes.
    CImage32 Shot(const NRECT& rect = kWholePage, int level = 0, bool skipVector = false) {
        // Each level halves the scale: 1, 0.5, 0.25. The destination size is cut to whole pixels,
        // so 203 rows at level 1 make 101.
        const double scale = std::ldexp(1.0, -level);
        CImage32 single(int(rect.width * scale), int(rect.height * scale));
        view.Draw().DrawCanvas(&single, rect, level, scale, skipVector, -1, 0);
        CImage32 banded(single.width, single.height);
        view.Draw().DrawCanvasMT(&banded, rect, level, scale, skipVector);
        // A fatal ASSERT cannot be used in a function that returns a value, so a mismatch is
        // recorded here and the single pass is still returned for the caller's own checks.
        EXPECT_TRUE(banded.IsSame(single)) << "bands differ from the single pass";
        return single;
    }
    // One pass only: transform previews sample differently at band edges.
    CImage32 SingleShot() {
        CImage32 single(64, 64);
        view.Draw().DrawCanvas(&single, kWholePage, 0, 1.0, false, -1, 0);
        return single;
    }

    // The order of these members matters: the page is constructed with the address of the system,
    // and the view is initialised with that of the page. Members are destroyed in reverse, so the
    // view goes first and the system last.
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView view;
};

TEST_F(DisplayCompositeTest, ALayerAtHalfOpacityOverWhite) {
    Build({{Layer32bpp, 1}});
    test::Paint32(Layer(0), kWholePage, kDrawRed);
    Layer(0)->prop.alpha = 128;
    // Red stays at 255, while green and blue keep 255 - 128 = 127 of the white, which is 0x7F.
    EXPECT_TRUE(Near(Shot().PixelGetNC(10, 10), 0xFFFF7F7F));
}

TEST_F(DisplayCompositeTest, ATransparentPageShowsTheCheckerFixedToThePage) {
    Build({{Layer32bpp, 1}});
    page.checkerBG = true;
    const uint32_t c1 = system.checkerColor1.Word(), c2 = system.checkerColor2.Word();
    const CImage32 whole = Shot();
    EXPECT_EQ(whole.PixelGetNC(0, 0).Word(), c1) << "colour 1 at the page origin";
    EXPECT_EQ(whole.PixelGetNC(7, 0).Word(), c1);
    EXPECT_EQ(whole.PixelGetNC(8, 0).Word(), c2);
    EXPECT_EQ(whole.PixelGetNC(8, 8).Word(), c1);
    // Squares of 8 destination pixels at a reduced level too.
    const CImage32 reduced = Shot(kWholePage, 2);
    EXPECT_EQ(reduced.PixelGetNC(7, 0).Word(), c1);
    EXPECT_EQ(reduced.PixelGetNC(8, 0).Word(), c2);
    // Scrolled by 6 page pixels at level 1, the page origin lies 3 pixels left of the image.
    const CImage32 scrolled = Shot(NRECT(6, 0, 58, 64), 1);
    // Destination pixel 4 is 4 + 3 = 7 pixels from the page origin and still in the first square;
    // pixel 5 is 8 away and starts the second.
    EXPECT_EQ(scrolled.PixelGetNC(4, 0).Word(), c1);
    EXPECT_EQ(scrolled.PixelGetNC(5, 0).Word(), c2);
}

TEST_F(DisplayCompositeTest, PassThroughFoldersScaleTheOpacityAndHide) {
    // The folder's mode is left as BuildStack sets it, which here means pass-through: its child is
    // blended straight onto the page. The folder tests below set ModeNormal to have the folder
    // composed as a unit.
    Build({{Layer32bpp, 1, 2}, {LayerFolder, 2}});
    test::Paint32(Layer(0), kWholePage, kDrawRed);
    Layer(0)->prop.alpha = 200;
    Layer(1)->prop.alpha = 128;
    const CImage32 folded = Shot();
    // 200 x 128 / 255 = 100: the same bytes as one layer at 100.
    CMangaEngine single{nullptr, &system};
    test::BuildStack(single, {{Layer32bpp, 1}}, 64, 64);
    single.checkerBG = false;
    test::Paint32(single.LayerAt(0), kWholePage, kDrawRed);
    single.LayerAt(0)->prop.alpha = 100;
    CMangaView other;
    other.Initialize(&single);
    CImage32 reference(64, 64);
    other.Draw().DrawCanvas(&reference, kWholePage, 0, 1.0, false, -1, 0);
    EXPECT_TRUE(folded.IsSame(reference));
    // At opacity 100 the white keeps 255 - 100 = 155, or 0x9B, in green and blue.
    EXPECT_TRUE(Near(folded.PixelGetNC(5, 5), 0xFFFF9B9B));

    Layer(1)->prop.visible = false;
    EXPECT_EQ(Shot().PixelGetNC(5, 5).Word(), kWhite.Word());
}

TEST_F(DisplayCompositeTest, AFolderReachesThePageOnceWithItsModeAndOpacity) {
    Build({{Layer32bpp, 1, 3}, {Layer32bpp, 2, 3}, {LayerFolder, 3}});
    Layer(2)->prop.mode = ModeNormal;
    Layer(2)->prop.alpha = 128;
    test::Paint32(Layer(0), kWholePage, kDrawRed);
    test::Paint32(Layer(1), kLeftHalf, kDrawRed);
    // Two layers each at 128 would leave about 64 of the white; the folder blends its red once.
    EXPECT_TRUE(Near(Shot().PixelGetNC(5, 5), 0xFFFF7F7F));
    Layer(2)->prop.mode = ModeMul;
    Layer(2)->prop.alpha = 255;
    // On white, multiplying would give plain red, the same as a normal blend. Over grey 0x80 the
    // red channel falls to 0x80, which tells the two apart.
    page.bgColor = Bpp32(0xFF808080);
    EXPECT_TRUE(Near(Shot().PixelGetNC(5, 5), 0xFF800000));
}

TEST_F(DisplayCompositeTest, ClippedLayersNeedAVisibleBaseBelowInTheirFolder) {
    Build({{Layer32bpp, 1}, {Layer32bpp, 2}});
    test::Paint32(Layer(0), kLeftHalf, kDrawBlue);
    test::Paint32(Layer(1), kWholePage, kDrawRed);
    Layer(1)->prop.clipping = true;
    const CImage32 clipped = Shot();
    EXPECT_EQ(clipped.PixelGetNC(5, 5).Word(), kDrawRed.Word()) << "over the base";
    EXPECT_EQ(clipped.PixelGetNC(50, 5).Word(), kWhite.Word()) << "nothing where the base has none";

    Layer(0)->prop.visible = false;
    EXPECT_EQ(Shot().PixelGetNC(5, 5).Word(), kWhite.Word()) << "a hidden base";

    // The lowest layer of a folder has no base.
    Build({{Layer32bpp, 1, 2}, {LayerFolder, 2}});
    // ModeNormal makes the folder a group of its own, so its lowest layer finds nothing to be
    // clipped to and is not drawn, leaving white.
    Layer(1)->prop.mode = ModeNormal;
    test::Paint32(Layer(0), kWholePage, kDrawRed);
    Layer(0)->prop.clipping = true;
    EXPECT_EQ(Shot().PixelGetNC(5, 5).Word(), kWhite.Word());
}

TEST_F(DisplayCompositeTest, AStencilKeepsWhatItCoversUnlessItIsMoved) {
    Build({{Layer32bpp, 1}, {Layer8bpp, 2}});
    test::Paint32(Layer(0), kWholePage, kDrawBlue);
    test::Paint8(Layer(1), kLeftHalf, 255);
    Layer(1)->prop.masking = true;
    // Type 1 keeps what lies under the coverage and type 0 removes it. With the left half covered,
    // pixels 5 and 50 swap roles between the two.
    Layer(1)->prop.maskingType = 1;
    const CImage32 stencil = Shot();
    EXPECT_EQ(stencil.PixelGetNC(5, 5).Word(), kDrawBlue.Word());
    EXPECT_EQ(stencil.PixelGetNC(50, 5).Word(), kWhite.Word());
    Layer(1)->prop.maskingType = 0;
    EXPECT_EQ(Shot().PixelGetNC(5, 5).Word(), kWhite.Word()) << "a mask erases what it covers";
    EXPECT_EQ(Shot().PixelGetNC(50, 5).Word(), kDrawBlue.Word());

    Layer(1)->prop.maskingType = 1;
    // BeginMovePart takes no layer, so the one to move is made active first.
    page.SetActive(1);
    view.Floating().BeginMovePart(false, false);
    const CImage32 moving = Shot();
    EXPECT_EQ(moving.PixelGetNC(50, 5).Word(), kDrawBlue.Word()) << "drawn as a plain layer";
    EXPECT_EQ(moving.PixelGetNC(5, 5).Word(), 0xFF000000u) << "in its colour";
}

TEST_F(DisplayCompositeTest, AScreenTonedLayerShowsItsToneUnlessItsDensityIsPreviewed) {
    Build({{Layer8bpp, 1}});
    CMangaLayer* toned = Layer(0);
    toned->prop.halftoneType = HalftoneCircle;
    test::FillRect(toned->img8, kWholePage, TBpp8{128});
    // The density and the tone bits are filled differently on purpose: bits stand only in columns
    // 0 to 3, density 128 everywhere. Pixel 20 is therefore white when the tone is shown and grey
    // 255 - 128 = 127 when the density is.
    test::FillRect(toned->img1, NRECT(0, 0, 4, 64), TBpp1{1});
    const CImage32 tone = Shot();
    EXPECT_EQ(tone.PixelGetNC(2, 20).Word(), 0xFF000000u);
    EXPECT_EQ(tone.PixelGetNC(20, 20).Word(), kWhite.Word());

    view.ResizeView(64, 64);
    view.SetViewAt(0, 0, 0, 0);
    view.Filter().WorkUpdate(0);
    EXPECT_TRUE(Near(Shot().PixelGetNC(20, 20), 0xFF7F7F7F)) << "the filter works on the density";
    // The filter preview is cleared so that the next shot shows density on account of the
    // transform alone.
    view.Filter().WorkClear();

    view.Floating().BeginTransform();
    EXPECT_TRUE(Near(SingleShot().PixelGetNC(20, 20), 0xFF7F7F7F)) << "the transform shows the density";
    view.Floating().EndTransform();

    // A toned layer has no lifted tone: its moving part shows its density rather than nothing.
    test::FillRect(toned->img8, kWholePage, TBpp8{128});
    view.Floating().BeginMovePart(true, false);
    EXPECT_TRUE(Near(Shot().PixelGetNC(20, 20), 0xFF7F7F7F));
}

TEST_F(DisplayCompositeTest, VectorLayersAreLeftOutOnRequest) {
    Build({{LayerVector, 1}});
    Layer(0)->vectorCache.Resize(64, 64);
    Layer(0)->vectorCache.Fill(kDrawRed);
    EXPECT_EQ(Shot().PixelGetNC(5, 5).Word(), kDrawRed.Word());
    // The image stands where it was rendered from.
    view.Placement().vectorCacheX = 8;
    view.Placement().vectorCacheY = 8;
    EXPECT_EQ(Shot().PixelGetNC(5, 5).Word(), kWhite.Word());
    EXPECT_EQ(Shot().PixelGetNC(12, 12).Word(), kDrawRed.Word());
    EXPECT_EQ(Shot(kWholePage, 0, true).PixelGetNC(5, 5).Word(), kWhite.Word());
}

TEST_F(DisplayCompositeTest, TheMovedPartAndTheTransformShowOnAHiddenLayer) {
    Build({{Layer32bpp, 1}});
    test::Paint32(Layer(0), NRECT(0, 0, 16, 16), kDrawRed);
    Layer(0)->prop.visible = false;
    test::SelectRect(page, NRECT(0, 0, 16, 16));
    view.Floating().BeginMovePart(true, false);
    // The part, 16 pixels wide, now covers 20 to 36, so pixel 25 is red. Pixel 5 stays white
    // because the layer itself is hidden.
    view.Floating().AddMovePartOfs(20, 0);
    const CImage32 moved = Shot();
    EXPECT_EQ(moved.PixelGetNC(25, 5).Word(), kDrawRed.Word());
    EXPECT_EQ(moved.PixelGetNC(5, 5).Word(), kWhite.Word());
    // Cancelled first so that the transform starts with the square back at 0 to 16; ofsX 20 then
    // puts it at 20 to 36 again.
    view.Floating().CancelMovePart();

    view.Floating().BeginTransform();
    view.Floating().ofsX = 20;
    const CImage32 turned = SingleShot();
    EXPECT_EQ(turned.PixelGetNC(25, 5).Word(), kDrawRed.Word());
    EXPECT_EQ(turned.PixelGetNC(5, 5).Word(), kWhite.Word());
}

// A part dragged over the layer's own pixels shows as the commit will leave it: joined with the
// layer first, the layer's blend and opacity applied once.
TEST_F(DisplayCompositeTest, AMovedPartShowsAsTheCommitWillLeaveIt) {
    struct Case {
        TLayerType type;
        TLayerMode mode;
        int alpha;
    };
    // Multiply at 178 would show mode or opacity applied twice where part and layer overlap.
    // Normal at 178 isolates the opacity and multiply at 255 the mode.
    for (const Case c : {Case{Layer32bpp, ModeMul, 178}, Case{Layer32bpp, ModeNormal, 178},
                         Case{Layer8bpp, ModeMul, 178}, Case{Layer32bpp, ModeMul, 255}}) {
        SCOPED_TRACE(testing::Message() << c.type << " mode " << c.mode << " alpha " << c.alpha);
        Build({{Layer32bpp, 1}, {c.type, 2}});
        test::Paint32(Layer(0), kWholePage, kDrawBlue);
        CMangaLayer* moved = Layer(1);
        if (c.type == Layer8bpp)
            test::Paint8(moved, NRECT(0, 0, 32, 16), 255);
        else
            test::Paint32(moved, NRECT(0, 0, 32, 16), Bpp32(0xFF808080));
        moved->prop.mode = c.mode;
        moved->prop.alpha = uint8_t(c.alpha);
        page.SetActive(1);
        test::SelectRect(page, NRECT(0, 0, 16, 16));
        view.Floating().BeginMovePart(true, false);
        // The part now covers 8 to 24 and the pixels left on the layer 16 to 32. The sampled
        // columns take each situation in turn: 4 is emptied, 12 has the part alone, 20 both, 28
        // the layer alone and 40 neither.
        view.Floating().AddMovePartOfs(8, 0);
        const CImage32 preview = Shot();
        // RestoreFloating joins the part to the layer before EndMovePart ends the move, so the
        // second shot shows an ordinary layer.
        view.Floating().RestoreFloating(moved);
        view.Floating().EndMovePart();
        const CImage32 committed = Shot();
        for (const int x : {4, 12, 20, 28, 40})
            EXPECT_EQ(preview.PixelGetNC(x, 5).Word(), committed.PixelGetNC(x, 5).Word()) << "at x " << x;
    }
}

TEST_F(DisplayCompositeTest, TheSelectionIsTintedOnlyWhenShownAndIdle) {
    Build({{Layer32bpp, 1}});
    test::Paint32(Layer(0), NRECT(0, 0, 16, 16), kDrawRed);
    EXPECT_EQ(Shot().PixelGetNC(40, 40).Word(), kWhite.Word()) << "an empty selection";
    test::SelectRect(page, NRECT(0, 0, 32, 32));
    EXPECT_EQ(Shot().PixelGetNC(40, 40).Word(), kWhite.Word()) << "marching ants only";
    system.selectDisplay = 2;
    const CImage32 tinted = Shot();
    // Blue at 96 leaves 255 - 96 = 159, or 0x9F, of the white in red and green. The selected area
    // keeps its own colours.
    EXPECT_TRUE(Near(tinted.PixelGetNC(40, 40), 0xFF9F9FFF)) << "blue at 96 outside";
    EXPECT_EQ(tinted.PixelGetNC(5, 5).Word(), kDrawRed.Word());
    // With the selection pen active the tint changes sides and colour: red over the selected part,
    // nothing outside.
    system.selectPenActive = true;
    const CImage32 quickMask = Shot();
    EXPECT_EQ(quickMask.PixelGetNC(40, 40).Word(), kWhite.Word());
    EXPECT_TRUE(Near(quickMask.PixelGetNC(20, 20), 0xFFFF9F9F)) << "red at 96 over the selected part";
    view.Floating().BeginMovePart(false, false);
    EXPECT_EQ(Shot().PixelGetNC(40, 40).Word(), kWhite.Word()) << "no tint while moving";
    view.Floating().CancelMovePart();
    view.Floating().BeginTransform();
    EXPECT_EQ(SingleShot().PixelGetNC(40, 40).Word(), kWhite.Word()) << "nor while transforming";
}

TEST_F(DisplayCompositeTest, ATilePastThePageEdgeTakesTheOutsideColour) {
    Build({{Layer32bpp, 1}}, 200, 300);
    CImage32 tile(128, 128);
    // The page is 200 wide and the tile starts at 128, so column 200 - 128 = 72 is the first one
    // outside.
    view.Draw().GetMipmapTile(&tile, NRECT(128, 0, 128, 128), 0, 1.0, -1);
    EXPECT_EQ(tile.PixelGetNC(71, 5).Word(), kWhite.Word());
    EXPECT_EQ(tile.PixelGetNC(72, 5).Word(), system.outsideColor.Word());
    // At half scale the tile spans 256 page pixels. The page ends at column 200 / 2 = 100 and at
    // row (300 - 256) / 2 = 22.
    view.Draw().GetMipmapTile(&tile, NRECT(0, 256, 256, 256), 1, 0.5, -1);
    EXPECT_EQ(tile.PixelGetNC(99, 5).Word(), kWhite.Word());
    EXPECT_EQ(tile.PixelGetNC(100, 5).Word(), system.outsideColor.Word());
    EXPECT_EQ(tile.PixelGetNC(5, 22).Word(), system.outsideColor.Word()) << "below row 150 mod 128";
}

TEST_F(DisplayCompositeTest, BandsOfADestinationOf100Rows) {
    // These heights fit a twelfth of the rows rounded up: 100 / 12 = 8.3 gives 9, 108 / 12 is
    // exactly 9 and 109 / 12 = 9.1 gives 10.
    EXPECT_EQ(CMangaViewDraw::BandHeight(100), 9);
    EXPECT_EQ(CMangaViewDraw::BandHeight(108), 9);
    EXPECT_EQ(CMangaViewDraw::BandHeight(109), 10);
    Build({{Layer32bpp, 1}}, 64, 100);
    CMangaLayer* layer = Layer(0);
    // Every row carries its own number as its blue value, so a band drawn a row too high or too
    // low shows up: row 99 must read 0x63.
    for (int y = 0; y < 100; ++y) test::FillRect(layer->img32, NRECT(0, y, 64, 1), Bpp32(0xFF000000u | y));
    layer->OnUpdate();
    // Band 11 starts at row 99: only that row of it reaches the destination.
    const CImage32 rows = Shot(NRECT(0, 0, 64, 100));
    EXPECT_EQ(rows.PixelGetNC(3, 99).Word(), 0xFF000063u);
    EXPECT_EQ(rows.PixelGetNC(3, 98).Word(), 0xFF000062u);
}

// A page with something of everything the single pass and the bands must agree on: a folder,
// a clipping group with a mask, a toned layer, a vector layer, a moved part, a filter preview,
// the checker and the tint, at every level and scrolled.
TEST_F(DisplayCompositeTest, BandsEqualTheSinglePassOnARichPage) {
    Build({{Layer32bpp, 1},
           {Layer32bpp, 2, 5},
           {Layer8bpp, 3, 5},
           {Layer1bpp, 4, 5},
           {LayerFolder, 5},
           {Layer8bpp, 6},
           {LayerVector, 7},
           {Layer32bpp, 8}},
          300, 260);
    page.checkerBG = true;
    system.selectDisplay = 3;
    // The product wraps at 32 bits, which is well defined for unsigned values: twice 0xFF102030
    // leaves 0xFE204060. Each layer thus gets a different colour.
    for (int i = 0; i < page.LayerCount(); ++i) Layer(i)->prop.color = Bpp32(0xFF102030u * uint32_t(i + 1));
    test::Paint32(Layer(0), NRECT(0, 0, 300, 130), Bpp32(0x80FF8000));
    test::Paint32(Layer(1), NRECT(20, 20, 200, 200), kDrawBlue);
    test::Paint8(Layer(2), NRECT(50, 10, 100, 230), 150);
    Layer(2)->prop.clipping = true;
    test::Paint1(Layer(3), NRECT(0, 90, 300, 20));
    Layer(3)->prop.masking = true;
    Layer(4)->prop.mode = ModeMul;
    Layer(4)->prop.alpha = 180;
    Layer(5)->prop.halftoneType = HalftoneXLine;
    test::FillRect(Layer(5)->img8, NRECT(100, 100, 150, 150), TBpp8{90});
    for (int y = 100; y < 250; y += 3) test::FillRect(Layer(5)->img1, NRECT(100, y, 150, 1), TBpp1{1});
    Layer(6)->vectorCache.Resize(300, 260);
    Layer(6)->vectorCache.Fill(Bpp32(0x4000FF00));
    test::Paint32(Layer(7), NRECT(180, 30, 90, 200), Bpp32(0xC0C04080));
    Layer(7)->prop.mode = ModeScreen;
    test::SelectRect(page, NRECT(190, 40, 50, 50));
    // The returned images are ignored because the comparison of bands with the single pass happens
    // inside Shot.
    for (int level = 0; level <= 3; ++level) Shot(NRECT(0, 0, 300, 260), level);
    // The odd origin falls between destination pixels at half scale, 37 / 2 = 18.5, and the 203
    // rows are cut to 101, so rounding has to agree between the bands and the single pass.
    Shot(NRECT(37, 11, 200, 203), 1);
    page.SetActive(7);
    view.Floating().BeginMovePart(true, false);
    // Fractional offsets make the position of the part subject to rounding as well, at each of the
    // three levels that follow.
    view.Floating().AddMovePartOfs(-31.6, 17.2);
    for (int level = 0; level <= 2; ++level) Shot(NRECT(0, 0, 300, 260), level);
    // The move is cancelled before the filter preview begins, so that the last shot tests the
    // filter without a floating part.
    view.Floating().CancelMovePart();
    view.ResizeView(300, 260);
    view.SetViewAt(0, 0, 0, 0);
    view.Filter().WorkUpdate(32);
    Shot(NRECT(0, 0, 300, 260), 0);
}

// The part of a clipped layer moves at its own opacity, as it will show once committed.
TEST_F(DisplayCompositeTest, AMovedPartOfAClippedLayerKeepsItsOpacity) {
    Build({{Layer32bpp, 1}, {Layer32bpp, 2}});
    test::Paint32(Layer(0), kWholePage, kDrawBlue);
    test::Paint32(Layer(1), NRECT(10, 10, 20, 20), kDrawRed);
    Layer(1)->prop.clipping = true;
    Layer(1)->prop.alpha = 128;
    const TBpp32 still = Shot().PixelGetNC(15, 15);
    // Red at 128 over blue gives 128 of red, 0x80, and keeps 127 of blue, 0x7F.
    EXPECT_TRUE(Near(still, 0xFF80007F));
    page.SetActive(1);
    test::SelectRect(page, NRECT(10, 10, 20, 20));
    view.Floating().BeginMovePart(true, false);
    // Starting the move without an offset must not change the picture: the part now supplies the
    // pixel and still has to be clipped and blended at 128.
    EXPECT_TRUE(Near(Shot().PixelGetNC(15, 15), still.Word()));
    // The part goes from columns 10 to 30 over to 30 to 50, so pixel 35 shows it and pixel 15 lies
    // in the hole it left.
    view.Floating().AddMovePartOfs(20, 0);
    EXPECT_TRUE(Near(Shot().PixelGetNC(35, 15), still.Word()));
    EXPECT_EQ(Shot().PixelGetNC(15, 15).Word(), kDrawBlue.Word()) << "the cut leaves the base";
}

// With colour management on, the complete merged image is converted like the layers are, so
// the picture does not change colour when the merged image takes over.
TEST_F(DisplayCompositeTest, TheMergedImageIsColourManagedLikeTheLayers) {
    Build({{Layer32bpp, 1}}, 256, 256);
    test::Paint32(Layer(0), NRECT(0, 0, 256, 256), Bpp32(0xFF808080));
    const std::vector<uint8_t> srgb = test::ProfileBytes(cmsCreate_sRGBProfile());
    const std::vector<uint8_t> display = test::LinearDisplay();
    ASSERT_TRUE(page.cmsPart->OpenProfileRGB(srgb.data(), srgb.size()));
    ASSERT_TRUE(page.cmsPart->OpenProfileDisp(display.data(), display.size()));
    page.cmsPart->SetEnabled(true);
    page.cmsPart->RefreshTransform();
    const NRECT rect(0, 0, 256, 256);
    // Taken before the merged image is enabled, so this colour comes from the layers and can serve
    // as the reference. Green must fall from 128 to below 100, which an unconverted grey would not
    // do.
    const TBpp32 layers = Shot(rect).PixelGetNC(40, 40);
    EXPECT_LT(layers.g, 100) << "the conversion ran";

    page.mergedPart->enabled = true;
    page.mergedPart->OnResize(256, 256);
    page.mergedPart->BuildMergedAll();
    // Without this check the last shot could fall back on the layers and pass by comparing them
    // with themselves.
    ASSERT_TRUE(page.mergedPart->MergedReady());
    EXPECT_TRUE(Near(Shot(rect).PixelGetNC(40, 40), layers.Word()));
}

} // namespace
} // namespace kiln
