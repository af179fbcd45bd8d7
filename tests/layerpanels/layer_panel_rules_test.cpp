/*
 * Checks the layer panel's rules without opening a window: the status text, the list's selection
 * and link events, the update bits of a press, the hover preview and the wheel. The events run on
 * a real page with its own undo history; the other rules take plain values and return plain
 * values. CLayerHoverPreview is the one with a memory: it keeps the layer it shows, so the order
 * of the Move calls in its tests matters.
 */
#include "app/layerpanels/layer_panel_rules.h"
#include "core/engine/manga_layer.h"

#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_update.h"

#include <gtest/gtest.h>

#include <memory>

namespace kiln {
namespace {

TEST(LayerStatusTextTest, UndoPartKeepsTwoDecimalsBelowTenMegabytes) {
    struct Case {
        uint64_t bytes;
        const wchar_t* text;
    };
    // 10485760 bytes are exactly 10 MiB, and from there on whole numbers are shown. One byte less
    // still gets decimals and rounds up to 10.00. Zero is a plain 0, while a single byte reads
    // 0.00.
    const Case cases[] = {
        {0, L"0"},         {10485759, L"10.00"}, {10485760, L"10"},
        {555745, L"0.53"}, {1, L"0.00"},         {uint64_t(5) << 30, L"5120"},
    };
    for (const Case& c : cases) EXPECT_EQ(UndoSizeText(c.bytes), c.text) << c.bytes;
}

TEST(LayerStatusTextTest, TotalAddsPageUndoAndViewInWholeMegabytes) {
    const uint64_t undo = 555745; // 0.53 MiB
    const uint64_t page = (uint64_t(200) << 20) + 123;
    // Chosen so that undo and view make exactly 12 MiB together. With the page that is 212 MiB and
    // 123 bytes, shown as 212; cutting each part to whole megabytes first would give 0 + 200 + 11
    // = 211.
    const uint64_t view = (uint64_t(12) << 20) - undo;
    EXPECT_EQ(LayerStatusText(undo, page, view), L"Undo 0.53 MB / Total 212 MB");
}

class LayerEventTest : public ::testing::Test {
protected:
    // Five 32-bit layers, the middle one active and the only one selected.
    LayerEventTest() : owned(AM()->CreateCore(64, 64, Layer32bpp, 600)), page(*owned) {
        // Tops the page up to five layers, however many it started with.
        int index = 0;
        while (page.LayerCount() < 5) page.AddLayer32(&index, false, false);
        page.SetActive(2);
    }
    std::vector<int> Selected() const {
        std::vector<int> marked;
        for (int i = 0; i < page.LayerCount(); ++i)
            if (page.layers.selected(i)) marked.push_back(i);
        return marked;
    }
    // Kind 2 links, 4 marks a range from the active layer and 5 toggles one mark.
    void Apply(int kind, int index) { ApplyLayerEvent(page, undo, {kind, index, -1}); }

    // Declared before page, which is a reference into it: members are initialised in the order of
    // declaration.
    std::unique_ptr<CMangaEngine> owned;
    CMangaEngine& page;
    CMangaUndo undo;
};

TEST_F(LayerEventTest, RangeMarksBothWaysAndUnmarksNothing) {
    // The toggle marks 0 beside the active 2. The range then adds 2 to 4 and leaves 0 alone.
    Apply(5, 0);
    Apply(4, 4);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 3, 4}));
    // Making 3 active drops the other marks, so the upward range ends with 1 to 3 only.
    page.SetActive(3);
    Apply(4, 1);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
}

TEST_F(LayerEventTest, ToggleLeavesTheActiveLayerSelected) {
    // Toggling the active layer changes nothing, 4 goes on and off again, and 7 lies beyond the
    // five layers and is ignored.
    Apply(5, 2);
    Apply(5, 4);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 4}));
    Apply(5, 4);
    Apply(5, 7);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
}

TEST_F(LayerEventTest, LinkPushesOneRecordOnlyForAnotherLayer) {
    // A layer cannot be linked to itself, so no record appears. Linking 0 puts both layers into
    // one group, and -1 stands for no group.
    Apply(2, 2);
    EXPECT_FALSE(undo.CanUndo());
    Apply(2, 0);
    ASSERT_TRUE(undo.CanUndo());
    EXPECT_EQ(undo.NextUndo()->m_label, "Link");
    EXPECT_NE(page.layers[0]->group, -1);
    EXPECT_EQ(page.layers[0]->group, page.ActiveLayer()->group);
}

TEST(LayerEventEmptyPageTest, DoesNothingWithoutLayers) {
    const std::unique_ptr<CMangaEngine> page = AM()->CreateCore();
    CMangaUndo undo;
    for (int kind : {2, 4, 5}) ApplyLayerEvent(*page, undo, {kind, 0, -1});
    EXPECT_FALSE(undo.CanUndo());
}

// The swap needs both flags, the body region and the canvas bit together. Each later line takes
// one of them away and gets its bits back unchanged.
TEST(PressUpdateBitsTest, APressOnARowBodySwapsTheCanvasForThePreview) {
    const int bits = muCanvasView | muLayerView;
    EXPECT_EQ(PressUpdateBits(bits, true, LayerRegionBody, true), muLayerPreview | muLayerView);
    EXPECT_EQ(PressUpdateBits(bits, false, LayerRegionBody, true), bits);
    EXPECT_EQ(PressUpdateBits(bits, true, LayerRegionEye, true), bits);
    EXPECT_EQ(PressUpdateBits(bits, true, LayerRegionBody, false), bits);
    EXPECT_EQ(PressUpdateBits(muLayerView, true, LayerRegionBody, true), muLayerView);
}

TEST(LayerHoverPreviewTest, ShowsABodyOnlyAfterTheDelayAndTheEyeRemovesIt) {
    CLayerHoverPreview preview;
    THoverInput hover;
    hover.region = LayerRegionBody;
    hover.hoveredRow = true;
    hover.layer = 3;
    hover.pressTick = 1000;
    // 1399 - 1000 = 399 ticks is one short of the delay; at 400 the preview shows.
    hover.now = 1399;
    EXPECT_EQ(preview.Move(hover), THoverAction::None);
    hover.now = 1400;
    EXPECT_EQ(preview.Move(hover), THoverAction::Show);
    EXPECT_EQ(preview.Layer(), 3);
    // The same layer again shows nothing new.
    EXPECT_EQ(preview.Move(hover), THoverAction::None);
    hover.region = LayerRegionEye;
    EXPECT_EQ(preview.Move(hover), THoverAction::Remove);
    EXPECT_EQ(preview.Layer(), -1);
    // Nothing is shown any more, so a second move over the eye has nothing to remove.
    EXPECT_EQ(preview.Move(hover), THoverAction::None);
}

TEST(LayerHoverPreviewTest, ADragOrAPressKeepsItHidden) {
    CLayerHoverPreview preview;
    THoverInput hover;
    hover.region = LayerRegionBody;
    hover.hoveredRow = true;
    hover.layer = 1;
    // Far past the delay, so only the held button keeps the preview away.
    hover.now = 5000;
    hover.pressed = true;
    EXPECT_EQ(preview.Move(hover), THoverAction::None);
    hover.pressed = false;
    EXPECT_EQ(preview.Move(hover), THoverAction::Show);
    // A drag that starts while the preview is up removes it.
    hover.dragSource = 2;
    EXPECT_EQ(preview.Move(hover), THoverAction::Remove);
    hover.dragSource = -1;
    hover.hoveredRow = false;
    hover.layer = -1;
    EXPECT_EQ(preview.Move(hover), THoverAction::None);
}

// The step is half a row: 40 gives 20, and 41 also gives 20, so 7 becomes 27. Results are held
// between 0 and the maximum: 90 + 20 stops at 100 and 10 - 20 at 0.
TEST(WheelScrollPositionTest, HalfARowWithinTheEnds) {
    EXPECT_EQ(WheelScrollPosition(0, 100, 40, true), 20);
    EXPECT_EQ(WheelScrollPosition(90, 100, 40, true), 100);
    EXPECT_EQ(WheelScrollPosition(30, 100, 40, false), 10);
    EXPECT_EQ(WheelScrollPosition(10, 100, 40, false), 0);
    EXPECT_EQ(WheelScrollPosition(0, 0, 40, true), 0);
    EXPECT_EQ(WheelScrollPosition(7, 100, 41, true), 27);
}

} // namespace
} // namespace kiln
