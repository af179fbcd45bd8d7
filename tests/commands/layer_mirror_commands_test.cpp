// Flipping layers: the whole layer about its own centre, the bounds of a selection, exactly the
// pixels of a free-shape selection (soft edges split or thresholded by depth) with the selection
// itself, undo of each, and vector objects.
#include "commands/command_fixture.h"
#include "commands/raster_ink.h"
#include "core/commands/layer_mirror_commands.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using test::CommandFixture;
using test::Ink;
using test::InkAt;

const TLayerType kRasterKinds[] = {Layer32bpp, Layer8bpp, Layer1bpp};

// A raster layer of the kind whose store starts left of the page, offset (-128, 0) and 384
// wide, inked at page (-80, 10) and (250, 10).
CMangaLayer* OffsetLayer(CommandFixture& f, TLayerType type) {
    CMangaLayer* layer = f.Add(type);
    Ink(*layer, 20, 10);
    EXPECT_TRUE(layer->Move(-100, 0));
    EXPECT_EQ(layer->OfsX(), -128);
    Ink(*layer, 250, 10);
    return layer;
}

// The selection becomes an ellipse inscribed in r (255 inside, 0 outside), of free shape.
void SelectEllipse(CommandFixture& f, const NRECT& r) {
    CMangaSelect* select = f.page.ActiveSelect();
    select->m_image.Clear();
    const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x) {
            const double u = (x + 0.5 - cx) / (r.width / 2.0), v = (y + 0.5 - cy) / (r.height / 2.0);
            if (u * u + v * v <= 1.0) select->m_image.PixelSet(x, y, TBpp8{255});
        }
    select->m_type = SelectShape;
    select->m_ants.GetRegion(&select->m_image);
    select->OnUpdate();
}

TEST(LayerMirrorTest, WithoutALimitingSelectionTheWholeLayerFlipsAboutItsOwnCentre) {
    for (const TLayerType type : kRasterKinds) {
        for (const bool selectAll : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (selectAll ? " select all" : ""));
            CommandFixture f;
            CMangaLayer* layer = OffsetLayer(f, type);
            if (selectAll) {
                f.page.ActiveSelect()->m_image.Fill(TBpp8{255});
                f.page.ActiveSelect()->m_type = SelectAll;
            }
            EXPECT_EQ(EventLayerMirror(&f.event), 0x121);
            // About the centre of the store, page x -128 to 255.
            const int w = layer->Width(), ofs = layer->OfsX();
            const auto mirrored = [&](int px) { return ofs + w - 1 - (px - ofs); };
            EXPECT_EQ(InkAt(*layer, mirrored(-80), 10), 255);
            EXPECT_EQ(InkAt(*layer, mirrored(250), 10), 255);
            EXPECT_EQ(InkAt(*layer, -80, 10), 0);
            EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer Edit (Mirror)");

            EXPECT_EQ(EventLayerUpsideDown(&f.event), 0x121);
            EXPECT_EQ(InkAt(*layer, mirrored(-80), layer->Height() - 1 - 10), 255);
            EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer Edit (Upside Down)");
        }
    }
}

TEST(LayerMirrorTest, ARectangleFlipsAboutItsOwnCentreAndUndoRestoresIt) {
    for (const TLayerType type : kRasterKinds) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        CommandFixture f;
        CMangaLayer* layer = OffsetLayer(f, type);
        Ink(*layer, 62, 65);
        Ink(*layer, 20, 30);
        f.Select(NRECT(60, 60, 40, 20));
        const auto before = f.Dump();
        EXPECT_EQ(EventLayerMirror(&f.event), 0x121);
        EXPECT_EQ(InkAt(*layer, 97, 65), 255);
        EXPECT_EQ(InkAt(*layer, 62, 65), 0);
        EXPECT_EQ(InkAt(*layer, 20, 30), 255) << "outside the rectangle";
        EXPECT_EQ(InkAt(*layer, 250, 10), 255);
        const TUndoData* record = f.undo.NextUndo();
        EXPECT_EQ(record->m_rect, NRECT(60 + 128, 60, 40, 20)) << "the rectangle alone, in layer pixels";
        f.Undo();
        EXPECT_EQ(f.Dump(), before);
    }
}

TEST(LayerMirrorTest, AFreeShapeMovesOnlyItsPixelsAndFlipsItself) {
    for (const TLayerType type : kRasterKinds) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        CommandFixture f;
        CMangaLayer* layer = OffsetLayer(f, type);
        // The left half of the ellipse's bounds inked.
        const NRECT bounds(100, 100, 60, 40);
        for (int y = bounds.y; y < bounds.Bottom(); ++y)
            for (int x = bounds.x; x < bounds.x + 30; ++x) Ink(*layer, x, y);
        SelectEllipse(f, bounds);
        const auto before = f.Dump();
        EXPECT_EQ(EventLayerMirror(&f.event), 0x121);
        // The corners lie outside the ellipse and keep what they had.
        EXPECT_EQ(InkAt(*layer, 100, 100), 255);
        EXPECT_EQ(InkAt(*layer, 159, 139), 0);
        // Inside, left and right changed places.
        EXPECT_EQ(InkAt(*layer, 105, 120), 0);
        EXPECT_EQ(InkAt(*layer, 154, 120), 255);
        EXPECT_EQ(f.page.ActiveSelect()->m_image.AllocatedRectDetail(), bounds);
        EXPECT_EQ(f.page.copySelect.PixelGet(105, 120).v, 255) << "the page's copy follows the selection";
        EXPECT_EQ(f.undo.NextUndo()->m_type, UndoLayerSelect);
        f.Undo();
        EXPECT_EQ(f.Dump(), before);
    }
}

TEST(LayerMirrorTest, TheSelectionOfAFreeShapeIsFlippedWithThePixels) {
    CommandFixture f;
    f.Add(Layer32bpp);
    // A right triangle: its right angle at the top left.
    CMangaSelect* select = f.page.ActiveSelect();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20 - y; ++x) select->m_image.PixelSet(50 + x, 50 + y, TBpp8{255});
    select->m_type = SelectShape;
    select->OnUpdate();
    EventLayerMirror(&f.event);
    // Row 10 held x 50 .. 59, and holds 60 .. 69; the last row's one pixel went right.
    EXPECT_EQ(select->m_image.PixelGet(50, 60).v, 0);
    EXPECT_EQ(select->m_image.PixelGet(60, 60).v, 255);
    EXPECT_EQ(select->m_image.PixelGet(69, 69).v, 255);
    EXPECT_EQ(select->m_image.PixelGet(50, 69).v, 0);
}

TEST(LayerMirrorTest, SoftEdgesSplitColourPixelsAndThresholdInk) {
    struct Case {
        TLayerType type;
        int selection;
        int left, moved; // what stays at x 10 and arrives at x 11
    };
    const Case cases[] = {
        {Layer32bpp, 128, 127, 128},
        {Layer8bpp, 128, 127, 128},
        {Layer1bpp, 128, 0, 255},
        {Layer1bpp, 127, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " selection " << c.selection);
        CommandFixture f;
        CMangaLayer* layer = f.Add(c.type);
        Ink(*layer, 10, 40);
        // Two selected pixels side by side, so the flip swaps them.
        CMangaSelect* select = f.page.ActiveSelect();
        select->m_image.PixelSet(10, 40, TBpp8{uint8_t(c.selection)});
        select->m_image.PixelSet(11, 40, TBpp8{255});
        select->m_type = SelectShape;
        select->OnUpdate();
        EventLayerMirror(&f.event);
        EXPECT_NEAR(InkAt(*layer, 10, 40), c.left, 1);
        EXPECT_NEAR(InkAt(*layer, 11, 40), c.moved, 1);
    }
}

TEST(LayerMirrorTest, VectorObjectsFlipUnderOneRecordAndNothingSelectedChangesNothing) {
    CommandFixture f;
    CMangaLayer* layer = f.AddVectorLayer();
    layer->vectors.set_selected(1, false);
    const auto before = f.Dump();
    double x = 0, y = 0, tx = 0, ty = 0;
    layer->vectors[1]->RegionCenter(&tx, &ty);
    EXPECT_EQ(EventLayerMirror(&f.event), 0x121);
    // The rectangle (40, 40, 30, 20) lands at the page's other side; the triangle stays.
    layer->vectors[0]->RegionCenter(&x, &y);
    EXPECT_DOUBLE_EQ(x, 256 - 55);
    EXPECT_DOUBLE_EQ(y, 50);
    double x1 = 0, y1 = 0;
    layer->vectors[1]->RegionCenter(&x1, &y1);
    EXPECT_DOUBLE_EQ(x1, tx);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer Edit (Mirror)");
    f.Undo();
    EXPECT_EQ(f.Dump(), before);

    // Undo put a layer of its own in place.
    layer = f.page.ActiveLayer();
    for (int i = 0; i < layer->vectors.count(); ++i) layer->vectors.set_selected(i, false);
    EXPECT_EQ(EventLayerUpsideDown(&f.event), 0x121);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(LayerMirrorTest, AHiddenOrLockedLayerIsLeftAsItIs) {
    for (const bool hidden : {true, false}) {
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer32bpp);
        Ink(*layer, 10, 10);
        if (hidden)
            layer->prop.visible = false;
        else
            layer->prop.locked = true;
        const auto before = f.Dump();
        EXPECT_EQ(EventLayerMirror(&f.event), 0);
        EXPECT_EQ(f.Dump(), before);
        EXPECT_FALSE(f.undo.CanUndo());
    }
}

} // namespace
} // namespace kiln
