/*
 * Takes the view's floating image through its life: pixels are lifted off a layer or folder,
 * moved, then pasted or cancelled. Each test builds a page, binds the view to it, may select an
 * area, and starts with one of the Begin calls, which fill the area and the floating and saved
 * tiles. Layer pixels, page positions and floating pixels count from different corners, so many
 * expected values are shifts between them. A commit needs RestoreFloating before EndMovePart,
 * while CancelMovePart restores the layer by itself.
 */
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/view/manga_view_floating.h"

#include "core/engine/tile_count.h"
#include "core/view/manga_view.h"
#include "engine/page_builder.h"
#include "view/page_paint.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::SelectRect;

const TBpp32 kLiftRed = Bpp32(0xFFFF0000);
const TBpp32 kLiftBlue = Bpp32(0xFF0000FF);
const NRECT kPainted(10, 10, 100, 100);
// Lies wholly inside kPainted: columns 50..89 and rows 50..79 against 10..109. Every lifted pixel
// is therefore painted, and (20, 20) is painted but unselected.
const NRECT kSelected(50, 50, 40, 30);

class FloatingTest : public ::testing::Test {
protected:
    // A page of one layer of the type, painted over kPainted, bound to the view.
    void Build(TLayerType type) {
        test::BuildStack(page, {{type, 1}}, 300, 300);
        view.Initialize(&page);
        // Fetched anew after each BuildStack, because a test may call Build several times on the
        // same page.
        layer = page.LayerAt(0);
        switch (type) {
        case Layer32bpp:
            test::Paint32(layer, kPainted, kLiftRed);
            break;
        case Layer8bpp:
            test::Paint8(layer, kPainted, 200);
            break;
        default:
            test::Paint1(layer, kPainted);
            break;
        }
    }
    CMangaViewFloating& F() { return view.Floating(); }

    // Declared before the view, so it is destroyed after the view that was given its address.
    CMangaEngine page{nullptr, nullptr};
    CMangaView view;
    CMangaLayer* layer = nullptr;
};

// One depth's lift and cancel: the floating image is the layer under the selection, the cut
// clears it there only, and cancelling gives the layer back pixel for pixel.
template <class Tile>
void CheckLiftAndCancel(CMangaViewFloating& f, CMangaEngine& page, Tile& store, Tile& floating,
                        typename Tile::PixelType painted) {
    // The value-initialized pixel is what cleared places are expected to read as, at every depth.
    const typename Tile::PixelType empty{};
    Tile before;
    // Copied before the lift, since a cut changes the store in place.
    before.Copy(store);
    SelectRect(page, kSelected);
    // The first argument asks for a cut; with false the layer keeps its pixels.
    f.BeginMovePart(true, false);
    EXPECT_TRUE(f.movePart);
    EXPECT_EQ(f.area, kSelected);
    EXPECT_EQ(floating.Width(), kSelected.width);
    EXPECT_EQ(floating.Height(), kSelected.height);
    EXPECT_TRUE(floating.PixelGet(0, 0) == painted);
    // Floating pixels count from the corner of the area, so (39, 29) is the last one and came from
    // page (89, 79).
    EXPECT_TRUE(floating.PixelGet(39, 29) == painted);
    EXPECT_TRUE(store.PixelGet(60, 60) == empty) << "the cut clears under the selection";
    EXPECT_TRUE(store.PixelGet(20, 20) == painted) << "and nothing outside it";
    f.CancelMovePart();
    EXPECT_TRUE(test::SamePixels(store, before));
    EXPECT_FALSE(f.movePart);
}

TEST_F(FloatingTest, LiftsEachDepthUnderTheSelectionAndCancelRestoresIt) {
    // The three depths share one page and view, so each cancel has to leave nothing behind that
    // would disturb the next lift.
    Build(Layer32bpp);
    CheckLiftAndCancel(F(), page, layer->img32, F().floating32, kLiftRed);
    Build(Layer8bpp);
    CheckLiftAndCancel(F(), page, layer->img8, F().floating8, TBpp8{200});
    Build(Layer1bpp);
    CheckLiftAndCancel(F(), page, layer->img1, F().floating1, TBpp1{1});
}

TEST_F(FloatingTest, TheSelectionMasksTheLiftedPixels) {
    Build(Layer32bpp);
    // An L-shaped selection: its bounds hold an unselected corner that must not float.
    SelectRect(page, NRECT(50, 50, 40, 10));
    test::FillRect(page.ActiveSelect()->m_image, NRECT(50, 60, 10, 20), TBpp8{255});
    // The mask was painted directly, so the selection is told of the change before the lift uses
    // it.
    page.ActiveSelect()->OnUpdate();
    F().BeginMovePart(false, false);
    EXPECT_EQ(F().area, NRECT(50, 50, 40, 30));
    EXPECT_EQ(F().floating32.PixelGet(5, 25).Word(), kLiftRed.Word());
    // Floating (30, 25) is page (80, 75): painted and within the bounds, but outside both arms of
    // the L. Floating (5, 25) is page (55, 75), in the lower arm.
    EXPECT_EQ(F().floating32.PixelGet(30, 25).Word(), 0u);
    EXPECT_EQ(F().saved32.PixelGet(30, 25).Word(), kLiftRed.Word()) << "the saved copy is unmasked";
    EXPECT_EQ(layer->img32.PixelGet(60, 52).Word(), kLiftRed.Word()) << "a copy leaves the layer alone";
    // The reduced levels follow the floating image.
    ASSERT_NE(F().mip32.m_level[1], nullptr);
    // Level 1 is half size, so its pixel (2, 12) stands for floating columns 4..5 and rows 24..25,
    // all within the lower arm.
    EXPECT_EQ(F().mip32.m_level[1]->PixelGet(2, 12).Word(), kLiftRed.Word());
}

TEST_F(FloatingTest, WithoutSelectionTheLayersPaintedBoundsAreLifted) {
    Build(Layer8bpp);
    F().BeginMovePart(true, false);
    EXPECT_EQ(F().area, kPainted);
    EXPECT_EQ(F().originX, 10);
    EXPECT_EQ(F().floating8.PixelGet(99, 99).v, 200);
    EXPECT_EQ(layer->img8.PixelGet(10, 10).v, 0) << "the cut emptied the layer";
    EXPECT_EQ(layer->img8.PixelGet(109, 109).v, 0);
}

TEST_F(FloatingTest, AnOffsetLayerIsLiftedAtItsPagePosition) {
    test::BuildStack(page, {{Layer32bpp, 1}}, 300, 300);
    view.Initialize(&page);
    layer = page.LayerAt(0);
    // 428 is the page width plus 128, so with the offset of -128 the layer still reaches the
    // page's right edge. Layer column = page column + 128, which puts the paint below at page (10,
    // 10).
    layer->Initialize(428, 300);
    layer->SetOffset(-128, 0);
    test::Paint32(layer, NRECT(138, 10, 100, 100), kLiftRed);
    SelectRect(page, kSelected);
    F().BeginMovePart(true, false);
    EXPECT_EQ(F().area, kSelected);
    // The area is in page pixels, the origin in the layer's own.
    EXPECT_EQ(F().originX, 50 + 128);
    EXPECT_EQ(F().floating32.PixelGet(0, 0).Word(), kLiftRed.Word());
    EXPECT_EQ(layer->img32.PixelGet(188, 60).Word(), 0u);
    // Layer column 170 is page column 42, left of the selection's first column 50, so the cut must
    // spare it.
    EXPECT_EQ(layer->img32.PixelGet(170, 60).Word(), kLiftRed.Word());
}

TEST_F(FloatingTest, AFolderCutClearsItsMembersAndRestoresThemById) {
    // The third number puts the first two layers in the folder numbered 3; the last layer stays
    // outside it.
    test::BuildStack(page, {{Layer32bpp, 1, 3}, {Layer8bpp, 2, 3}, {LayerFolder, 3}, {Layer32bpp, 4}}, 300,
                     300);
    view.Initialize(&page);
    page.LayerAt(2)->prop.mode = ModeNormal;
    test::Paint32(page.LayerAt(0), NRECT(10, 10, 30, 30), kLiftBlue);
    test::Paint8(page.LayerAt(1), NRECT(60, 60, 30, 30), 255);
    test::Paint32(page.LayerAt(3), NRECT(0, 0, 300, 300), kLiftRed);
    CImageTile32 blue;
    blue.Copy(page.LayerAt(0)->img32);
    CImageTile8 ink;
    ink.Copy(page.LayerAt(1)->img8);
    // BeginTransform takes no layer: the active one, here the folder, decides what is lifted.
    page.SetActive(2);

    F().BeginTransform();
    // The members cover 10..39 and 60..89, together (10, 10, 80, 80); one more pixel on each side
    // gives (9, 9, 82, 82). Floating (60, 60) is then page (69, 69), in the 8-bit member.
    EXPECT_EQ(F().area, NRECT(9, 9, 82, 82)) << "the members' painted bounds, grown";
    EXPECT_EQ(F().floating32.PixelGet(1, 1).Word(), kLiftBlue.Word());
    EXPECT_EQ(F().floating32.PixelGet(60, 60).Word(), 0xFF000000u) << "8-bit members as black ink";
    EXPECT_EQ(F().folderBackup.size(), 2u);
    EXPECT_EQ(AllocatedTileCount(page.LayerAt(0)->img32), 0u);
    EXPECT_EQ(AllocatedTileCount(page.LayerAt(1)->img8), 0u);
    EXPECT_EQ(page.LayerAt(3)->img32.PixelGet(20, 20).Word(), kLiftRed.Word()) << "outside the folder";

    // The restore must come before EndTransform, which empties folderBackup.
    F().RestoreFloating(page.LayerAt(2));
    EXPECT_TRUE(test::SamePixels(page.LayerAt(0)->img32, blue));
    EXPECT_TRUE(test::SamePixels(page.LayerAt(1)->img8, ink));
    EXPECT_EQ(page.LayerAt(1)->mip8.m_level[1]->PixelGet(35, 35).v, 255) << "levels refreshed";
    F().EndTransform();
    EXPECT_TRUE(F().folderBackup.empty());
}

TEST_F(FloatingTest, AnEmptySelectionOnAnEmptyLayerLiftsNothingAndPastesNothing) {
    test::BuildStack(page, {{Layer32bpp, 1}}, 300, 300);
    view.Initialize(&page);
    F().BeginMovePart(true, false);
    // The later calls must cope with a null area: the offset is still added, but neither restore
    // nor paste may allocate a tile.
    EXPECT_TRUE(F().area.IsNull());
    F().AddMovePartOfs(7, 3);
    F().RestoreFloating(page.LayerAt(0));
    F().EndMovePart();
    EXPECT_EQ(AllocatedTileCount(page.LayerAt(0)->img32), 0u);
}

TEST_F(FloatingTest, OnlyTransformsGrowTheLift) {
    Build(Layer32bpp);
    SelectRect(page, kSelected);
    F().BeginMovePart(false, false);
    EXPECT_EQ(F().area, kSelected);
    F().CancelMovePart();
    F().BeginTransform();
    // Only one pixel is added on each side, so floating (0, 0) is page (49, 49), painted but
    // unselected, and (1, 1) is the selection's first pixel.
    EXPECT_EQ(F().area, NRECT(49, 49, 42, 32));
    EXPECT_TRUE(F().TransformMode());
    EXPECT_EQ(F().floating32.PixelGet(0, 0).Word(), 0u) << "the grown ring is outside the selection";
    EXPECT_EQ(F().floating32.PixelGet(1, 1).Word(), kLiftRed.Word());
}

TEST_F(FloatingTest, CommitsRoundTheOffsetAndKeepToOneAxisWithTheMoveFlag) {
    // 2.5 rounds to 3 and -0.4 to 0. With the flag, the shorter axis is dropped, so (5, 6) becomes
    // (0, 6), while the tie (5, 5) keeps both.
    struct Case {
        double dx, dy;
        bool shift;
        int ex, ey;
    } cases[] = {{2.5, -0.4, false, 3, 0}, {5.0, 5.0, true, 5, 5}, {5.0, 6.0, true, 0, 6}};
    for (const Case& c : cases) {
        test::BuildStack(page, {{Layer32bpp, 1}}, 300, 300);
        view.Initialize(&page);
        layer = page.LayerAt(0);
        test::Paint32(layer, NRECT(20, 20, 1, 1), kLiftRed);
        SelectRect(page, NRECT(20, 20, 1, 1));
        page.SetMoveShift(c.shift);
        F().BeginMovePart(true, c.shift);
        F().AddMovePartOfs(c.dx, c.dy);
        // As the commit command does: the layer back as it was, then the paste.
        F().RestoreFloating(layer);
        // The restore has just put the source pixel back, so ending a cut has to clear it again as
        // well as paste.
        F().EndMovePart();
        EXPECT_EQ(layer->img32.PixelGet(20 + c.ex, 20 + c.ey).Word(), kLiftRed.Word()) << c.dx << "," << c.dy;
        EXPECT_EQ(layer->img32.PixelGet(20, 20).Word(), 0u) << c.dx << "," << c.dy;
    }
}

// A cut move of a layer without a selection must not leave the moved pixels behind as well.
TEST_F(FloatingTest, ACutWithoutSelectionMovesRatherThanCopies) {
    Build(Layer32bpp);
    F().BeginMovePart(true, false);
    // The paint moves from columns 10..109 to 160..259. The two do not overlap, so a leftover
    // source pixel could not be hidden by the paste.
    F().AddMovePartOfs(150, 0);
    F().RestoreFloating(layer);
    F().EndMovePart();
    EXPECT_EQ(layer->img32.PixelGet(15, 15).Word(), 0u);
    EXPECT_EQ(layer->img32.PixelGet(165, 15).Word(), kLiftRed.Word());
}

TEST_F(FloatingTest, RangeCoversWhatTheCommitTouches) {
    Build(Layer32bpp);
    SelectRect(page, kSelected);
    F().BeginMovePart(false, false);
    F().AddMovePartOfs(-3.7, 0);
    // The paste rounds -3.7 to -4 and lands on columns 46..85, rows 50..79. The range spans
    // columns 45..88 and rows 48..81, so it holds the paste with slack on every side.
    EXPECT_EQ(F().RangeMovePart(layer, false), NRECT(45, 48, 44, 34)) << "a copy: the destination";
    F().CancelMovePart();
    F().BeginMovePart(true, false);
    F().AddMovePartOfs(-3.7, 0);
    // Columns 45..94 take in the cleared source at 50..89 as well as the paste.
    EXPECT_EQ(F().RangeMovePart(layer, false), NRECT(45, 48, 50, 34)) << "a cut: source and destination";
    F().CancelMovePart();
}

TEST_F(FloatingTest, EveryEndLeavesItIdleWithoutTiles) {
    Build(Layer1bpp);
    SelectRect(page, kSelected);
    // The counts are summed, so zero means that floating image, saved copy and reduced levels are
    // all without tiles. Only the 1-bit buffers are looked at, matching the layer built above.
    auto idle = [&] {
        EXPECT_FALSE(F().movePart);
        EXPECT_FALSE(F().TransformMode());
        EXPECT_EQ(AllocatedTileCount(F().floating1) + AllocatedTileCount(F().saved1) +
                      MipmapTileCount(F().mip1),
                  0u);
    };
    F().BeginMovePart(true, false);
    F().AddMovePartOfs(10, 0);
    F().RestoreFloating(layer);
    F().EndMovePart();
    idle();
    F().BeginMovePart(true, false);
    F().CancelMovePart();
    idle();
    // A mesh transform is ended by the same EndTransform as a plain one.
    F().BeginTransformMesh();
    F().EndTransform();
    idle();
}

} // namespace
} // namespace kiln
