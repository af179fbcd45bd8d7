// What the fill, border fill and clear leave in a layer, the one rule by which a selection
// limits them (and the filter bracket), and the whole-page commands: draft delete, turn, trim.
#include "commands/command_fixture.h"
#include "core/commands/filter_bracket.h"
#include "core/commands/layer_content_commands.h"
#include "core/commands/page_commands.h"
#include "core/engine/manga_layer_resample.h"
#include "core/filters/filter_info.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;

// Counts the cells that hold pixels of their own. A cell without a tile has one flat value for its
// whole area, so a count of 0 can also mean a layer filled evenly with colour.
int AllocatedTiles(const CImageTile32& image) {
    int n = 0;
    for (int row = 0; row < image.Rows(); ++row)
        for (int col = 0; col < image.Cols(); ++col) n += image.Tile(col, row) ? 1 : 0;
    return n;
}

// The page rectangle of the painted pixels of a 32-bit layer at offset 0.
NRECT PaintedRect(const CMangaLayer& layer) {
    return layer.img32.AllocatedRectDetail();
}

TEST(LayerFillTest, WithoutASelectionTheWholeLayerTakesTheColour) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    // Gives the layer some pixels of its own first. The fill then has to drop that tile and not
    // merely set the empty cells.
    CommandFixture::Paint32(layer, NRECT(10, 10, 20, 20), 0x80FF0000);
    EXPECT_EQ(EventLayerFill(&f.event, Bpp32(0xFF0000FF)), 0x221);
    EXPECT_EQ(AllocatedTiles(layer->img32), 0) << "flat cells only";
    EXPECT_EQ(layer->img32.PixelGet(200, 200).Word(), 0xFF0000FFu);

    // Protecting the alpha keeps transparent pixels transparent and painted ones their alpha.
    CMangaLayer* kept = f.Add(Layer32bpp);
    CommandFixture::Paint32(kept, NRECT(10, 10, 20, 20), 0x80FF0000);
    kept->prop.protectAlpha = true;
    EventLayerFill(&f.event, Bpp32(0xFF0000FF));
    EXPECT_EQ(kept->img32.PixelGet(200, 200).a, 0);
    EXPECT_EQ(kept->img32.PixelGet(15, 15).a, 0x80);
    // Blue reaches the full 0xFF beside an alpha of 0x80, so the stored colour is not scaled by
    // the alpha.
    EXPECT_EQ(kept->img32.PixelGet(15, 15).b, 0xFF);

    // Any colour inks a 1-bit layer, white too.
    CMangaLayer* ink = f.Add(Layer1bpp);
    EventLayerFill(&f.event, Bpp32(0xFFFFFFFF));
    EXPECT_EQ(ink->img1.PixelGet(0, 0).v, 1);
    EXPECT_EQ(ink->img1.PixelGet(255, 255).v, 1);
}

// The band of a 100 x 100 square selection at (60, 60) that a border fill paints.
struct TBorderCase {
    // Kind 1 paints outward from the selection's edge, 0 inward and 2 to both sides, with width as
    // the thickness of the whole band.
    int kind, width;
    bool round;
    // The bounds of the paint and of the hole left inside it. The band is outer without inner.
    NRECT outer, inner;
};

TEST(LayerFillBorderTest, KindsPaintTheirBandAlongTheSelectionsEdge) {
    // The selection covers 60 to 159. Kind 2 with the odd width 7 puts 4 pixels outside and 3
    // inside: outer starts at 60 - 4 = 56 and is 100 + 8 = 108 wide, inner starts at 60 + 3 = 63
    // and is 100 - 6 = 94 wide.
    const TBorderCase cases[] = {
        {1, 10, false, NRECT(50, 50, 120, 120), NRECT(60, 60, 100, 100)},
        {0, 10, false, NRECT(60, 60, 100, 100), NRECT(70, 70, 80, 80)},
        {2, 7, false, NRECT(56, 56, 108, 108), NRECT(63, 63, 94, 94)},
        {1, 10, true, NRECT(50, 50, 120, 120), NRECT(60, 60, 100, 100)},
    };
    for (const TBorderCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.width << " round " << c.round);
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer32bpp);
        f.Select(NRECT(60, 60, 100, 100));
        EXPECT_EQ(EventLayerFillBorder(&f.event, Bpp32(0xFF000000), c.kind, c.width, c.round, nullptr),
                  0x221);
        // Fixes the extent on all four sides. The scan further down runs along one row and so
        // meets only the left and right parts of the band.
        EXPECT_EQ(PaintedRect(*layer), c.outer);
        // Counts a pixel as painted only at full alpha, so a half-covered pixel at the edge of the
        // band would fail the scan.
        const auto inked = [&](int x, int y) { return layer->img32.PixelGet(x, y).a == 255; };
        // Across the middle of each side the band is exactly between outer and inner.
        const int mid = 110;
        for (int x = 0; x < 256; ++x)
            EXPECT_EQ(inked(x, mid), c.outer.Inside(x, mid) && !c.inner.Inside(x, mid)) << x;
        // Square growth fills the outer corner, round growth cuts it.
        EXPECT_EQ(inked(c.outer.x, c.outer.y), !c.round);
    }
}

TEST(LayerFillBorderTest, AnUnknownKindPaintsAndRecordsNothing) {
    CommandFixture f;
    f.Add(Layer32bpp);
    f.Select(NRECT(60, 60, 100, 100));
    // The answer is 0x221 as for a painted border, so a caller cannot tell from it that the kind
    // was unknown. The empty history and the empty layer show it.
    EXPECT_EQ(EventLayerFillBorder(&f.event, Bpp32(0xFF000000), 7, 10, false, nullptr), 0x221);
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_TRUE(f.page.ActiveLayer()->img32.AllocatedRect().IsNull());
}

TEST(LayerClearTest, SeveralSelectedClearEveryWritableOneUnderOneRecord) {
    CommandFixture f;
    CMangaLayer* layers[3];
    for (CMangaLayer*& layer : layers) {
        layer = f.Add(Layer32bpp);
        CommandFixture::Paint32(layer, NRECT(10, 10, 20, 20), 0xFF000000);
    }
    // Locks the middle one of three selected layers. It must be passed over without stopping the
    // clear of the layer after it.
    layers[1]->prop.locked = true;
    for (int i = 0; i < 3; ++i) f.page.layers.set_selected(i, true);
    EXPECT_EQ(EventLayerClear(&f.event), 0);
    EXPECT_TRUE(PaintedRect(*layers[0]).IsNull());
    EXPECT_FALSE(PaintedRect(*layers[1]).IsNull());
    EXPECT_TRUE(PaintedRect(*layers[2]).IsNull());
    // One record covers both cleared layers, so a single undo brings them back together.
    EXPECT_EQ(f.undo.m_revision, 1u);

    // With none selected the active layer is cleared.
    CommandFixture g;
    CMangaLayer* layer = g.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(10, 10, 20, 20), 0xFF000000);
    // Leaves an active layer with no layer selected. The clear falls back to that one and answers
    // 0x221, as for a single layer, where the run over several answered 0.
    g.page.layers.clear_selection();
    EXPECT_EQ(EventLayerClear(&g.event), 0x221);
    EXPECT_TRUE(PaintedRect(*layer).IsNull());
}

// A selection limits when it has content and is not the whole page. A rectangle on the tile
// grid holds flat cells only and limits as any other.
TEST(SelectionLimitTest, ARectangleOfWholeCellsLimitsEveryCommandToItself) {
    // Two by two cells of 128 pixels, on a page of 512 by 512 so that the selection is not the
    // whole page, which would be no limit.
    const NRECT square(0, 0, 256, 256);
    const auto prepare = [&](CommandFixture& f) {
        CMangaLayer* layer = f.Add(Layer32bpp);
        CommandFixture::Paint32(layer, NRECT(0, 0, 512, 512), 0xFF808080);
        f.Select(square);
        CMangaSelect* select = f.page.ActiveSelect();
        // Turns the fully selected cells into flat ones. The two checks after it make sure the
        // test starts from the case it is about: the bounds are still the square, yet no tile is
        // allocated. Code that looked only for tiles would take this selection for empty.
        OptimizeAll(select->m_image);
        EXPECT_TRUE(select->m_image.AllocatedRect() == square);
        EXPECT_FALSE(select->m_image.Tile(0, 0));
        return layer;
    };
    {
        CommandFixture f(512, 512);
        CMangaLayer* layer = prepare(f);
        EventLayerFill(&f.event, Bpp32(0xFFFF0000));
        EXPECT_EQ(layer->img32.PixelGet(255, 255).Word(), 0xFFFF0000u);
        EXPECT_EQ(layer->img32.PixelGet(256, 10).Word(), 0xFF808080u);
        EXPECT_FALSE(layer->img32.Tile(1, 1)) << "a whole selected cell takes the colour as its flat value";
        EXPECT_EQ(f.undo.NextUndo()->m_rect, square);
    }
    {
        CommandFixture f(512, 512);
        CMangaLayer* layer = prepare(f);
        EventLayerClear(&f.event);
        EXPECT_EQ(layer->img32.PixelGet(255, 255).a, 0);
        EXPECT_EQ(layer->img32.PixelGet(10, 256).Word(), 0xFF808080u);
    }
    {
        CommandFixture f(512, 512);
        CMangaLayer* layer = prepare(f);
        EventLayerFillBorder(&f.event, Bpp32(0xFF0000FF), 1, 10, false, nullptr);
        // The outward band of 10 covers x from 256 to 265. So 260 is painted, while 100 inside the
        // selection and 300 beyond the band keep the grey.
        EXPECT_EQ(layer->img32.PixelGet(260, 100).Word(), 0xFF0000FFu);
        EXPECT_EQ(layer->img32.PixelGet(100, 100).Word(), 0xFF808080u);
        EXPECT_EQ(layer->img32.PixelGet(300, 100).Word(), 0xFF808080u);
    }
    {
        CommandFixture f(512, 512);
        prepare(f);
        ASSERT_TRUE(EventFilterBefore(&f.event, "Filter"));
        // The bracket pushes its record before any filter has run, so the area it will restore can
        // be read at once.
        EXPECT_EQ(f.undo.NextUndo()->m_rect, square);
        CFilterInfo info;
        info.Set(f.page.ActiveLayer()->img32, 0, 0, &f.page.ActiveSelect()->m_image, nullptr);
        // The filter must work on the same rectangle as the record above. Were it larger, the
        // filter would change pixels that undo does not give back.
        EXPECT_EQ(info.rect, square);
        EXPECT_NE(info.mask, nullptr);
    }
}

TEST(SelectionLimitTest, TheWholePageSelectedIsNoLimit) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    f.Select(NRECT(0, 0, 256, 256));
    OptimizeAll(f.page.ActiveSelect()->m_image);
    // The default page is 256 by 256, so this selection covers all of it and the border fill is
    // refused, as it is with no selection.
    EXPECT_EQ(EventLayerFillBorder(&f.event, Bpp32(0xFF000000), 1, 10, false, nullptr), 0)
        << "no edge to follow";
    EventLayerFill(&f.event, Bpp32(0xFFFF0000));
    // The fill takes the same path as without a selection and leaves flat cells, not a tile filled
    // through a mask.
    EXPECT_EQ(AllocatedTiles(layer->img32), 0);
    EXPECT_EQ(layer->img32.PixelGet(0, 0).Word(), 0xFFFF0000u);
}

TEST(FilterBracketTest, LayersWithoutPixelsRecordAndChangeNothing) {
    for (TLayerType type : {LayerVector, LayerText, LayerFolder}) {
        CommandFixture f;
        f.Add(type);
        const test::TPageDump before = f.Dump();
        // The answer is true even though nothing is recorded, so a caller goes on to the closing
        // call. That call must then cope with a bracket that has no record.
        EXPECT_TRUE(EventFilterBefore(&f.event, "Filter"));
        EventFilterAfter(&f.event);
        EXPECT_FALSE(f.undo.CanUndo()) << type;
        EXPECT_EQ(test::FirstDifference(f.Dump(), before), "") << type;
    }
}

TEST(DraftDeleteTest, DraftsGoAndTheTopLayerBecomesActive) {
    CommandFixture f;
    // Names the layers A to E from the bottom. With B and D as drafts, A, C and E remain, so index
    // 1 is C and the top index, 2, becomes active although layer 0 was active before.
    for (int i = 0; i < 5; ++i) f.Add(Layer32bpp)->prop.name = std::wstring(1, wchar_t(L'A' + i));
    f.page.LayerAt(1)->prop.draft = true;
    f.page.LayerAt(3)->prop.draft = true;
    f.page.SetActive(0);
    EXPECT_TRUE(CanDraftDelete(&f.event));
    EXPECT_EQ(EventDraftDelete(&f.event), 0xAA0);
    ASSERT_EQ(f.page.LayerCount(), 3);
    EXPECT_EQ(f.page.LayerAt(1)->prop.name, L"C");
    EXPECT_EQ(f.page.ActiveIndex(), 2);
    for (int i = 0; i < 3; ++i) f.page.LayerAt(i)->prop.draft = false;
    EXPECT_FALSE(CanDraftDelete(&f.event));
}

TEST(RotateTest, EachTurnRecordsItsOwnTurnType) {
    // The order is that of the number given to the turn command, so the loop index picks both the
    // turn and the type it must record.
    const TUndoRotType types[] = {UndoRotRight, UndoRotLeft, UndoRotMirror, UndoRotUpsideDown, UndoRot180};
    for (int n = 0; n < 5; ++n) {
        // The page is not square, so a quarter turn shows in its width: turns 0 and 1 make it 128,
        // and the other three keep 256.
        CommandFixture f(256, 128);
        f.Add(Layer32bpp);
        EXPECT_EQ(EventRotate(&f.event, n), 0xAA0);
        EXPECT_EQ(f.undo.NextUndo()->m_rotType, types[n]) << n;
        EXPECT_EQ(f.page.width, n < 2 ? 128 : 256) << n;
    }
}

TEST(TrimTest, ARectangleSelectionGoesWithTheCropAShapeIsCroppedWithThePage) {
    for (const bool rectangle : {true, false}) {
        CommandFixture f;
        f.Add(Layer32bpp);
        f.Select(NRECT(10, 20, 100, 50));
        // Changes the type alone and leaves the selected pixels as they are. What trim does with
        // the selection thus depends on its type and not on its form.
        if (!rectangle) f.page.ActiveSelect()->m_type = SelectShape;
        EXPECT_EQ(EventTrim(&f.event, true, nullptr), 0x11);
        EXPECT_EQ(f.page.width, 100);
        EXPECT_EQ(f.page.height, 50);
        const CMangaSelect& select = *f.page.ActiveSelect();
        EXPECT_EQ(select.m_type, rectangle ? SelectNone : SelectShape);
        // A rectangle's selection is emptied because the cropped page is exactly that rectangle. A
        // shape must still have content after the crop.
        EXPECT_EQ(select.m_image.AllocatedRect().IsNull(), rectangle);
    }
}

TEST(TrimTest, AnEmptySelectionLeavesThePageAsItIs) {
    CommandFixture f;
    f.Add(Layer32bpp);
    // With nothing selected there is no rectangle to crop to. The answer is 0 in place of 0x11,
    // and the page keeps its size.
    EXPECT_EQ(EventTrim(&f.event, true, nullptr), 0);
    EXPECT_EQ(f.page.width, 256);
    EXPECT_EQ(f.page.height, 256);
}

} // namespace
} // namespace kiln
