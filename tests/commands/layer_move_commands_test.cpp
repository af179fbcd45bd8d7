// The commits of the move tool: distances made whole, the axis constraint, moved and copied
// parts with their selection, group moves past locks, and centring objects on the page.
#include "commands/command_fixture.h"
#include "core/commands/layer_move_commands.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiln {
namespace {

using test::CommandFixture;

// The page position of the painted block of a 32-bit layer.
NRECT Block(const CMangaLayer& layer) {
    NRECT r = layer.img32.AllocatedRectDetail();
    // The allocated bounds are in the layer's own pixels, so the layer's offset is added to get
    // page coordinates. The checks then hold whether a move changes the offset or the pixels.
    r.x += layer.OfsX();
    r.y += layer.OfsY();
    return r;
}

TEST(LayerMoveTest, DistancesAreMadeWholeByRoundingHalvesUp) {
    struct Case {
        double dx, dy;
        int x, y;
    };
    // Both axes follow floor(d + 0.5): 2.5 gives 3, but -2.5 gives floor(-2.0) = -2, not -3.
    // Likewise -7.6 gives floor(-7.1) = -8 and 0.49 gives 0.
    for (const Case& c : {Case{2.5, -2.5, 3, -2}, Case{-7.6, 0.49, -8, 0}}) {
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer32bpp);
        CommandFixture::Paint32(layer, NRECT(100, 100, 10, 10), 0xFF000000);
        layer->SetMoving(c.dx, c.dy);
        EXPECT_EQ(EventLayerMove(&f.event, true), 0x123);
        EXPECT_EQ(Block(*layer), NRECT(100 + c.x, 100 + c.y, 10, 10));
        // The commit uses up the pending distance. Left in place, it would count on top of the
        // position already reached.
        EXPECT_EQ(layer->prop.movingX, 0.0);
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Move Layer");
    }
}

TEST(LayerMoveTest, UnderHalfAPixelNothingMovesAndNothingIsRecorded) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(100, 100, 10, 10), 0xFF000000);
    // Both distances round to 0, since floor(0.8) and floor(0.1) are 0. The command then returns
    // 0x100 instead of 0x123 and makes no record.
    layer->SetMoving(0.3, -0.4);
    EXPECT_EQ(EventLayerMove(&f.event, true), 0x100);
    EXPECT_EQ(Block(*layer), NRECT(100, 100, 10, 10));
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_EQ(layer->prop.movingX, 0.0) << "the pending distance is dropped";
}

TEST(LayerMoveTest, TheAxisConstraintKeepsTheLongerAxis) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(100, 100, 10, 10), 0xFF000000);
    f.page.SetMoveShift(true);
    // With the constraint on, 10 outweighs 3, so the vertical part is dropped and the block stays
    // at y 100.
    layer->SetMoving(10, 3);
    EventLayerMove(&f.event, true);
    EXPECT_EQ(Block(*layer), NRECT(110, 100, 10, 10));
}

TEST(LayerMoveTest, AFolderMovesEveryMemberWithADistanceLockedOrHidden) {
    CommandFixture f;
    CMangaLayer* folder = f.Add(LayerFolder);
    CMangaLayer* locked = f.AddInto(folder, Layer32bpp);
    CMangaLayer* hidden = f.AddInto(folder, Layer32bpp);
    CommandFixture::Paint32(locked, NRECT(10, 10, 10, 10), 0xFF000000);
    CommandFixture::Paint32(hidden, NRECT(50, 10, 10, 10), 0xFF000000);
    locked->prop.locked = true;
    hidden->prop.visible = false;
    f.page.SetActive(f.page.layers.index_of(folder));
    // Each layer carries its own pending distance, so the members are given theirs along with the
    // folder.
    for (CMangaLayer* layer : {folder, locked, hidden}) layer->SetMoving(5, 6);
    EXPECT_EQ(EventLayerMove(&f.event, true), 0x123);
    EXPECT_EQ(Block(*locked), NRECT(15, 16, 10, 10));
    EXPECT_EQ(Block(*hidden), NRECT(55, 16, 10, 10));
    // One revision covers both members, so a single undo step stands for the group move.
    EXPECT_EQ(f.undo.m_revision, 1u);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Move Layers");
}

// A 40 by 40 block with only its upper left quarter selected, so (25, 25) tests selected ink and
// (45, 45) ink that must stay.
struct PartFixture : CommandFixture {
    PartFixture() {
        layer = Add(Layer32bpp);
        Paint32(layer, NRECT(20, 20, 40, 40), 0xFF0000FF);
        Select(NRECT(20, 20, 20, 20));
    }
    // Runs a whole drag: lifts the selected part, adds the distance and commits, returning the
    // commit's result. With cut the source is erased, without it the source stays.
    int Drag(bool cut, double dx, double dy) {
        view.BeginMovePart(cut, false);
        view.AddMovePartOfs(dx, dy);
        return EventLayerMovePart(&event);
    }
    uint32_t At(int x, int y) const { return layer->img32.PixelGet(x, y).Word(); }
    CMangaLayer* layer = nullptr;
};

TEST(LayerMovePartTest, AMovedPartLeavesItsPlaceAndTakesTheSelectionAlong) {
    PartFixture f;
    // 50.4 becomes 50, so the pixel from (25, 25) is found at (125, 75) and the selection's corner
    // goes from (20, 20) to (120, 70).
    EXPECT_EQ(f.Drag(true, 100, 50.4), 0x123);
    EXPECT_EQ(f.At(125, 75), 0xFF0000FFu);
    EXPECT_EQ(f.At(25, 25), 0u) << "the source is erased";
    EXPECT_EQ(f.At(45, 45), 0xFF0000FFu) << "the unselected rest stays";
    EXPECT_EQ(f.page.ActiveSelect()->m_image.AllocatedRectDetail(), NRECT(120, 70, 20, 20));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Move Selected");
}

TEST(LayerMovePartTest, ACopiedPartKeepsTheSourceAndTheSelection) {
    PartFixture f;
    EXPECT_EQ(f.Drag(false, 100, 50), 0x123);
    EXPECT_EQ(f.At(125, 75), 0xFF0000FFu);
    EXPECT_EQ(f.At(25, 25), 0xFF0000FFu);
    EXPECT_EQ(f.page.ActiveSelect()->m_image.AllocatedRectDetail(), NRECT(20, 20, 20, 20));
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Copy Selected");
}

TEST(LayerMovePartTest, ALockedLayerTakesItsPartBack) {
    PartFixture f;
    const test::TPageDump before = f.Dump();
    f.view.BeginMovePart(true, false);
    f.view.AddMovePartOfs(100, 50);
    // The lock is set after the part has been lifted, so the refused commit has to put the
    // floating pixels back, not just return.
    f.layer->prop.locked = true;
    EXPECT_EQ(EventLayerMovePart(&f.event), 0);
    // The earlier dump was taken with the layer unlocked, so the lock is lifted again before
    // comparing.
    f.layer->prop.locked = false;
    EXPECT_EQ(test::FirstDifference(f.Dump(), before), "") << "nothing lost";
    EXPECT_FALSE(f.view.Floating().movePart);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(LayerCenterTest, TheCommonCentreGoesToTheWholePixelPageCentre) {
    struct Case {
        std::vector<int> lefts;
        double pushed;
        int moved;
    };
    // Rectangles 20 wide: one centred at 10, or two centred at 10 and 11 (mean 10.5).
    for (const Case& c : {Case{{0}, 40, 40}, Case{{0, 1}, 39.5, 39}}) {
        CommandFixture f(101, 101);
        CMangaLayer* layer = f.Add(LayerVector);
        // Top 40 and height 20 put every centre at y 50, already the page's whole-pixel centre, so
        // only the horizontal distance matters.
        for (size_t i = 0; i < c.lefts.size(); ++i)
            f.page.AddVector(layer, int(i))->SetRect(c.lefts[i], 40, 20, 20);
        for (size_t i = 0; i < c.lefts.size(); ++i) layer->vectors.set_selected(int(i), true);
        EXPECT_EQ(EventLayerCenter(&f.event), 0x123);
        // The page centre is 101 / 2 cut to 50. One rectangle needs 50 - 10 = 40; two need 50 -
        // 10.5 = 39.5, which the record keeps while the objects move by 39.
        EXPECT_EQ(f.undo.NextUndo()->m_real[0], c.pushed);
        for (size_t i = 0; i < c.lefts.size(); ++i)
            EXPECT_EQ(layer->vectors[int(i)]->OfsX(), c.lefts[i] + c.moved);
    }
}

} // namespace
} // namespace kiln
