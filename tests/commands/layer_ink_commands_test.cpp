// Growing, shrinking and homogenising the ink of 1- and 8-bit layers: the shape of the growth,
// the selection as the limit of the change and of the record, the event lock, and the layers
// these commands leave alone.
#include "commands/command_fixture.h"
#include "core/commands/layer_ink_commands.h"
#include "core/engine/manga_event_lock.h"

#include <gtest/gtest.h>

#include <climits>

namespace kiln {
namespace {

using test::CommandFixture;

// Inked pixels of a 1-bit layer around (x0, y0), as offsets within radius + 2.
std::vector<std::pair<int, int>> InkAround(const CImageTile1& image, int x0, int y0, int reach, int value) {
    std::vector<std::pair<int, int>> out;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (image.PixelGet(x0 + dx, y0 + dy).v == value) out.emplace_back(dx, dy);
    return out;
}

// Offsets of a disc (dx² + dy² <= r²) or a square of side 2 r + 1.
std::vector<std::pair<int, int>> Shape(int r, bool round) {
    std::vector<std::pair<int, int>> out;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (!round || dx * dx + dy * dy <= r * r) out.emplace_back(dx, dy);
    return out;
}

TEST(LayerExtendTest, RoundGrowsByADiscAndSquareGrowthByASquare) {
    for (const bool round : {true, false}) {
        SCOPED_TRACE(round ? "round" : "square");
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer1bpp);
        layer->img1.PixelSet(100, 100, TBpp1{1});
        EventLayerExtend(&f.event, 3, round, nullptr);
        EXPECT_EQ(InkAround(layer->img1, 100, 100, 5, 1), Shape(3, round));
        EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer (Extend)");
        EXPECT_FALSE(EventLocked()) << "the lock is given back";

        // Shrinking opens a one-pixel hole in full ink by the same shape.
        CommandFixture g;
        CMangaLayer* ink = g.Add(Layer1bpp);
        ink->img1.Fill(TBpp1{1});
        ink->img1.PixelSet(100, 100, TBpp1{0});
        EventLayerShrink(&g.event, 3, round, nullptr);
        EXPECT_EQ(InkAround(ink->img1, 100, 100, 5, 0), Shape(3, round));
        EXPECT_EQ(g.undo.NextUndo()->m_label, "Layer (Shrink)");
    }
}

// A distance past the layer's size reshapes it as the size does, at once: the ink fills the
// layer, or the selection within it, and shrinks away.
TEST(LayerExtendTest, ADistanceBeyondTheLayerReshapesItWhole) {
    const auto inked = [](const CImageTile1& image) {
        int n = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) n += image.PixelGet(x, y).v;
        return n;
    };
    for (const bool round : {true, false}) {
        SCOPED_TRACE(round ? "round" : "square");
        CommandFixture f;
        CMangaLayer* layer = f.Add(Layer1bpp);
        layer->img1.PixelSet(100, 100, TBpp1{1});
        EventLayerExtend(&f.event, INT_MAX, round, nullptr);
        EXPECT_EQ(inked(layer->img1), 256 * 256);
        // One empty pixel, and the shrink reaches everything from it.
        layer->img1.PixelSet(200, 10, TBpp1{0});
        EventLayerShrink(&f.event, INT_MAX, round, nullptr);
        EXPECT_EQ(inked(layer->img1), 0);

        CommandFixture g;
        CMangaLayer* part = g.Add(Layer1bpp);
        part->img1.PixelSet(100, 100, TBpp1{1});
        g.Select(NRECT(20, 30, 40, 50));
        EventLayerExtend(&g.event, INT_MAX, round, nullptr);
        // The selection filled, and the pixel outside it as it was.
        EXPECT_EQ(part->img1.AllocatedRectDetail(), NRECT(20, 30, 81, 71));
        EXPECT_EQ(part->img1.PixelGet(59, 79).v, 1);
        EXPECT_EQ(part->img1.PixelGet(60, 79).v, 0);
        EXPECT_EQ(part->img1.PixelGet(19, 30).v, 0);
        EXPECT_EQ(part->img1.PixelGet(20, 30).v, 1);
    }
}

TEST(LayerExtendTest, AnEightBitLayerGrowsItsDensitiesAndUndoTakesItBack) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer8bpp);
    CommandFixture::Paint8(layer, NRECT(50, 50, 10, 10), 90);
    const auto before = f.Dump();
    EventLayerExtend(&f.event, 2, false, nullptr);
    EXPECT_EQ(layer->img8.AllocatedRectDetail(), NRECT(48, 48, 14, 14));
    EXPECT_EQ(layer->img8.PixelGet(48, 48).v, 90);
    f.Undo();
    EXPECT_EQ(f.Dump(), before);
}

TEST(LayerExtendTest, ASelectionLimitsTheChangeAndTheRecordToItsCellsGrownByTheDistance) {
    CommandFixture f(512, 512);
    CMangaLayer* layer = f.Add(Layer1bpp);
    layer->img1.PixelSet(160, 160, TBpp1{1});
    layer->img1.PixelSet(300, 300, TBpp1{1});
    f.Select(NRECT(159, 159, 20, 20));
    EventLayerExtend(&f.event, 3, false, nullptr);
    // Inside the selection the square grew; outside it nothing did.
    EXPECT_EQ(layer->img1.PixelGet(163, 163).v, 1);
    EXPECT_EQ(layer->img1.PixelGet(159, 159).v, 1);
    EXPECT_EQ(layer->img1.PixelGet(158, 160).v, 0);
    EXPECT_EQ(layer->img1.PixelGet(160, 157).v, 0);
    EXPECT_EQ(InkAround(layer->img1, 300, 300, 5, 1), Shape(0, false));
    // The selection's painted cell (128, 128, 128, 128) grown by 3.
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(125, 125, 134, 134));
}

TEST(LayerExtendTest, AnOffsetLayerReadsTheSelectionAtItsPagePlace) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer8bpp);
    CommandFixture::Paint8(layer, NRECT(100, 100, 1, 1), 255);
    ASSERT_TRUE(layer->Move(10, 0));
    // Now at page (110, 100); a selection right of it lets the growth through on that side only.
    f.Select(NRECT(111, 90, 20, 20));
    EventLayerExtend(&f.event, 2, false, nullptr);
    const auto at = [&](int px, int py) {
        return layer->img8.PixelGet(px - layer->OfsX(), py - layer->OfsY()).v;
    };
    EXPECT_EQ(at(112, 102), 255);
    EXPECT_EQ(at(109, 100), 0);
    EXPECT_EQ(at(110, 100), 255) << "the original ink stays";
}

TEST(LayerExtendTest, HiddenLockedAndOtherLayersAreNotChangedNorRecorded) {
    for (const int kind : {0, 1, 2}) {
        CommandFixture f;
        CMangaLayer* layer = f.Add(kind == 2 ? Layer32bpp : Layer1bpp);
        if (kind == 2)
            CommandFixture::Paint32(layer, NRECT(20, 20, 5, 5), 0xFF000000);
        else
            CommandFixture::Paint1(layer, NRECT(20, 20, 5, 5));
        if (kind == 0) layer->prop.visible = false;
        if (kind == 1) layer->prop.locked = true;
        const auto before = f.Dump();
        EventLayerExtend(&f.event, 3, true, nullptr);
        EventLayerShrink(&f.event, 1, false, nullptr);
        EventLayerHomogen(&f.event, 128, nullptr);
        EXPECT_EQ(f.Dump(), before) << kind;
        EXPECT_FALSE(f.undo.CanUndo()) << kind;
    }
}

TEST(LayerExtendTest, ACommandWhileAnotherRunsIsIgnoredAndLeavesItsLock) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer1bpp);
    layer->img1.PixelSet(100, 100, TBpp1{1});
    const auto before = f.Dump();
    SetEventLocked(true);
    EventLayerExtend(&f.event, 3, true, nullptr);
    EventLayerShrink(&f.event, 3, true, nullptr);
    EventLayerHomogen(&f.event, 10, nullptr);
    EventLayerFillHole(&f.event, nullptr);
    EXPECT_TRUE(EventLocked());
    SetEventLocked(false);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_FALSE(f.undo.CanUndo());

    EventLayerFillHole(&f.event, nullptr);
    EXPECT_FALSE(EventLocked());
    EXPECT_EQ(f.Dump(), before) << "filling holes changes nothing";
    EXPECT_FALSE(f.undo.CanUndo());
}

bool StopAtOnce(CProgressCallbackInfo) {
    return false;
}

TEST(LayerExtendTest, AGrowStoppedThroughTheProgressLeavesLayerAndHistoryAsTheyWere) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer1bpp);
    CommandFixture::Paint1(layer, NRECT(40, 40, 60, 60));
    const auto before = f.Dump();
    CProgressCallbackInfo::InitPercentStep();
    EventLayerExtend(&f.event, 40, true, &StopAtOnce);
    EXPECT_EQ(f.Dump(), before);
    EXPECT_FALSE(f.undo.CanUndo());
}

TEST(LayerHomogenTest, EveryInkedDensityTakesTheValueAndEmptyPixelsStayEmpty) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer8bpp);
    CommandFixture::Paint8(layer, NRECT(10, 10, 5, 5), 40);
    CommandFixture::Paint8(layer, NRECT(200, 200, 5, 5), 250);
    // A whole cell of ink, held flat.
    layer->img8.SetFlat(1, 0, TBpp8{77});
    EventLayerHomogen(&f.event, 128, nullptr);
    EXPECT_EQ(layer->img8.PixelGet(12, 12).v, 128);
    EXPECT_EQ(layer->img8.PixelGet(202, 202).v, 128);
    EXPECT_EQ(layer->img8.PixelGet(130, 5).v, 128);
    EXPECT_EQ(layer->img8.PixelGet(100, 100).v, 0);
    EXPECT_EQ(layer->img8.PixelGet(9, 9).v, 0);
    EXPECT_EQ(f.undo.NextUndo()->m_label, "Layer (Homogenize)");

    // Under a selection only the selected ink changes.
    CommandFixture g;
    CMangaLayer* part = g.Add(Layer8bpp);
    CommandFixture::Paint8(part, NRECT(10, 10, 20, 5), 40);
    g.Select(NRECT(20, 0, 50, 50));
    EventLayerHomogen(&g.event, 200, nullptr);
    EXPECT_EQ(part->img8.PixelGet(19, 12).v, 40);
    EXPECT_EQ(part->img8.PixelGet(20, 12).v, 200);

    // A 1-bit layer is left alone.
    CommandFixture h;
    CMangaLayer* bits = h.Add(Layer1bpp);
    CommandFixture::Paint1(bits, NRECT(10, 10, 5, 5));
    const auto before = h.Dump();
    EventLayerHomogen(&h.event, 128, nullptr);
    EXPECT_EQ(h.Dump(), before);
    EXPECT_FALSE(h.undo.CanUndo());
}

} // namespace
} // namespace kiln
