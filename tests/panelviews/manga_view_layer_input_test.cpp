/*
 * Checks what presses, drags, releases and double clicks on the layer list do to the page, and
 * what the list answers. Some clicks change the page at once; others only fill in the event with a
 * kind and an index and leave the page alone. A press on a row body may become a drag, and then
 * the release decides whether layers move and an undo record is written. Rows are 40 high from y
 * 0, with layer 5 on top and layer 0 at y 200. The key state is shared, so tests with keys clear
 * it afterwards.
 */
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_undo_apply.h"
#include "engine/page_dump.h"
#include "layer_view_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kiln {
namespace {

// Typed as unsigned short so that they fit the key lists below without a narrowing conversion.
constexpr unsigned short kShift = MK_Shift, kCtrl = MK_Ctrl, kAlt = MK_Alt;

class LayerListInput : public test::LayerListTest {
protected:
    std::vector<bool> Visible() const {
        std::vector<bool> visible;
        for (int i = 0; i < page.LayerCount(); ++i) visible.push_back(page.LayerAt(i)->prop.visible);
        return visible;
    }
    // A press on the row body at y, a move to toY with a repaint, and the release there; answers
    // whether the repaint showed a drop marker.
    bool Drag(int fromY, int toY) {
        // The marker state is read between repaint and release, because the release ends the drag.
        Press(150, fromY);
        list.OnMouseMove(&canvas, 150, toY);
        Paint();
        const bool shown = list.DropAllowed();
        Release(150, toY);
        return shown;
    }
};

// One press after a move to the same point, from the six-layer page (Red, index 5, active).
TEST_F(LayerListInput, PressesShowHideOpenSelectAndRequest) {
    using Check = std::function<void(const CMangaEngine&)>;
    // bits is the answer of the press; kind, index and importIndex are the request left in the
    // event, with -1 for none. In this table bit 0x100 is set in just those rows that expect a
    // redraw.
    struct Case {
        const char* what;
        std::vector<unsigned short> keys;
        std::function<void(CMangaEngine&)> setUp;
        int x, y;
        TButtonType button;
        int bits, kind, index, importIndex;
        bool redraw;
        Check check;
    };
    const auto none = [](CMangaEngine&) {};
    // Most requests are checked with activeIs(5): the press asks for something but must leave the
    // selection as it was.
    const auto activeIs = [](int index) {
        return [index](const CMangaEngine& p) { EXPECT_EQ(p.ActiveIndex(), index); };
    };
    const Case cases[] = {
        {"link cell", {}, none, 25, 20, ButtonLeft, 0xA1, 2, 5, -1, false, activeIs(5)},
        {"eye",
         {},
         none,
         30,
         100,
         ButtonLeft,
         0x1A1,
         -1,
         -1,
         -1,
         true,
         [](const CMangaEngine& p) {
             // G is one folder deep, so its eye is 20 pixels further right than Red's, at x 30
             // instead of 10.
             EXPECT_FALSE(p.LayerAt(3)->prop.visible);
             EXPECT_TRUE(p.edited);
         }},
        {"Shift eye, a closed folder's layers too",
         {kShift},
         [](CMangaEngine& p) { p.LayerAt(3)->SetOpenFolder(false); },
         10,
         20,
         ButtonLeft,
         0x1A1,
         -1,
         -1,
         -1,
         true,
         [](const CMangaEngine& p) {
             // Showing Red alone has to hide every other layer, including the two inside the
             // closed folder that have no row.
             for (int i = 0; i < 5; ++i) EXPECT_FALSE(p.LayerAt(i)->prop.visible) << i;
             EXPECT_TRUE(p.LayerAt(5)->prop.visible);
         }},
        {"folder toggle",
         {},
         none,
         60,
         60,
         ButtonLeft,
         0x981,
         -1,
         -1,
         -1,
         true,
         [](const CMangaEngine& p) {
             // The click closes the folder and makes it the active layer too.
             EXPECT_FALSE(p.LayerAt(4)->OpenFolder());
             EXPECT_EQ(p.ActiveIndex(), 4);
         }},
        {"folder toggle in the indentation",
         {},
         none,
         5,
         100,
         ButtonLeft,
         0x981,
         -1,
         -1,
         -1,
         true,
         [](const CMangaEngine& p) { EXPECT_FALSE(p.LayerAt(3)->OpenFolder()); }},
        {"Shift on a body", {kShift}, none, 150, 140, ButtonLeft, 0x1A1, 4, 2, -1, true, activeIs(5)},
        {"Ctrl on a body", {kCtrl}, none, 150, 140, ButtonLeft, 0x1A1, 5, 2, -1, true, activeIs(5)},
        {"Ctrl on a thumbnail", {kCtrl}, none, 100, 140, ButtonLeft, 0x1A1, 6, 2, 2, true, activeIs(5)},
        {"Ctrl and Shift on a thumbnail",
         {kCtrl, kShift},
         none,
         100,
         140,
         ButtonLeft,
         0x1A1,
         7,
         -1,
         2,
         true,
         activeIs(5)},
        {"plain click on a body", {}, none, 150, 180, ButtonLeft, 0x181, -1, -1, -1, true, activeIs(1)},
        {"Alt on a body", {kAlt}, none, 150, 180, ButtonLeft, 0x181, -1, -1, -1, true, activeIs(5)},
        {"Alt on an eye",
         {kAlt},
         none,
         10,
         20,
         ButtonLeft,
         0x181,
         -1,
         -1,
         -1,
         true,
         [](const CMangaEngine& p) { EXPECT_TRUE(p.LayerAt(5)->prop.visible); }},
        {"right button", {}, none, 150, 180, ButtonRight, 0x181, -1, -1, -1, true, activeIs(1)},
        {"below the rows", {}, none, 150, 245, ButtonLeft, 0x181, -1, -1, -1, true, activeIs(5)},
        {"onion skin",
         {},
         [](CMangaEngine& p) { p.animationPart->enabled = true; },
         150,
         180,
         ButtonLeft,
         0x1A1,
         -1,
         -1,
         -1,
         true,
         activeIs(1)},
    };
    // Each case starts from a rebuilt page, with the edited mark cleared after the build so that
    // only the press can set it again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::BuildSixLayers(page);
        page.edited = false;
        c.setUp(page);
        KeyEventClear();
        // Keys go down before the move, so that hover and press see the same modifiers.
        for (unsigned short key : c.keys) KeyEventDown(key);
        Paint();
        list.OnMouseMove(&canvas, c.x, c.y);
        list.Invalidate(); // so that a redraw presents the list even where nothing changed
        // Counted just before the press, so that areas presented by the earlier repaint don't pass
        // for a redraw.
        const size_t shown = window.areas.size();
        EXPECT_EQ(list.OnMouseDown(&window, &canvas, c.x, c.y, c.button, &event), c.bits);
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.index, c.index);
        EXPECT_EQ(event.importIndex, c.importIndex);
        EXPECT_EQ(window.areas.size() > shown, c.redraw);
        c.check(page);
        // Keys are cleared before the release, so it counts as a plain one. A press and release on
        // the same point must never leave an undo record, whatever the press changed.
        KeyEventClear();
        Release(c.x, c.y);
        EXPECT_FALSE(undo.CanUndo());
    }
}

TEST_F(LayerListInput, InOnionSkinModeAPressEmptiesTheCanvasScrollCache) {
    page.animationPart->enabled = true;
    canvas.ResizeView(400, 300);
    canvas.UpdateView(&window);
    int used = 0, count = 0;
    // Without cells in the cache beforehand, finding it empty after the press would prove nothing.
    ASSERT_GT(canvas.ScrollCache().Size(used, count), 0u) << "the repaint filled cells";
    EXPECT_EQ(Press(150, 180), 0x1A1);
    EXPECT_EQ(canvas.ScrollCache().Size(used, count), 0u);
    EXPECT_EQ(used, 0);
}

TEST_F(LayerListInput, AnEyeDragSetsEachLayerItPassesOnce) {
    Press(10, 20); // Red's eye: hidden
    // The drag goes by rows, not by eyes: at y 100 this x lies in G's indentation, and the last
    // move is over a row body.
    EXPECT_EQ(list.OnMouseMove(&canvas, 10, 60), 0x220);
    EXPECT_EQ(list.OnMouseMove(&canvas, 10, 70), 0) << "the same row again";
    EXPECT_EQ(list.OnMouseMove(&canvas, 10, 100), 0x220);
    EXPECT_EQ(list.OnMouseMove(&canvas, 10, 60), 0) << "passing a row twice changes it once";
    // The row of the press counts as passed too, so going back over Red doesn't show it again.
    EXPECT_EQ(list.OnMouseMove(&canvas, 10, 20), 0);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true, false, false, false}));
    page.LayerAt(1)->prop.visible = false; // each layer goes to the opposite of its state at the press
    // Ink was visible at the press, so the drag sets it hidden. A plain toggle would now show it,
    // because the line above has just hidden it.
    EXPECT_EQ(list.OnMouseMove(&canvas, 150, 180), 0x220);
    EXPECT_FALSE(page.LayerAt(1)->prop.visible);
    Release(150, 180);
    EXPECT_EQ(list.OnMouseMove(&canvas, 10, 220), 0) << "the drag ended";
    EXPECT_TRUE(page.LayerAt(0)->prop.visible);
}

// The press has to keep all three selected, since it may start a drag of the whole group. Only a
// release close by settles that it was a click, which then selects F alone.
TEST_F(LayerListInput, AClickOnOneOfSeveralSelectedKeepsThemUntilARelease) {
    page.layers.set_selected(4, true);
    page.layers.set_selected(0, true);
    Press(150, 60); // F
    EXPECT_EQ(page.layers.selected_count(), 3);
    EXPECT_EQ(page.ActiveIndex(), 5);
    // From 60 to 79 is 19 pixels, one short of half a row.
    Release(150, 79); // less than half a row
    EXPECT_EQ(page.ActiveIndex(), 4);
    EXPECT_EQ(page.layers.selected_count(), 1);
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(LayerListInput, DropPositionsFollowTheThirdsOfARow) {
    Press(150, 20); // Red
    struct Case {
        int y, position;
        bool into;
    };
    // F's row, 40..79: its upper third is above it, the middle third into it, the lower below it.
    for (const Case& c : {Case{52, 5, false}, Case{53, 4, true}, Case{66, 4, true}, Case{67, 4, false},
                          Case{245, 0, false}, Case{250, -1, false}, Case{-1, -1, false}}) {
        list.OnMouseMove(&canvas, 150, c.y);
        // Starting from true shows that the call clears the flag wherever a drop doesn't go into a
        // folder.
        bool into = true;
        EXPECT_EQ(list.InsertPos(&canvas, &into), c.position) << c.y;
        EXPECT_EQ(into, c.into) << c.y;
    }
    // Below the last row only its upper third takes a drop.
    list.OnResize(&window, &canvas, 234, 300);
    bool into = false;
    list.OnMouseMove(&canvas, 150, 252);
    EXPECT_EQ(list.InsertPos(&canvas, &into), 0);
    list.OnMouseMove(&canvas, 150, 253);
    EXPECT_EQ(list.InsertPos(&canvas, &into), -1);
}

// The six layers' ids and folder ids, bottom to top, as BuildSixLayers leaves them.
const std::vector<int32_t> kSixIds{1, 2, 3, 20, 10, 4};

TEST_F(LayerListInput, DropsMoveLayersWithOneRecordWhereTheRulesAllow) {
    struct Case {
        // An empty ids list means that nothing may move. The drop into the folder that already
        // holds the layer names kSixIds instead, because it changes no order and yet must write a
        // record.
        const char* what;
        std::function<void(CMangaEngine&)> setUp;
        int fromY, toY;
        bool marker;
        // Ids and folder ids after the drop; none when nothing moves.
        std::vector<int32_t> ids, parents;
    };
    const auto none = [](CMangaEngine&) {};
    // Selecting F besides the active Red makes a drag from y 20 carry both.
    const auto selectF = [](CMangaEngine& p) { p.layers.set_selected(4, true); };
    // Rows start at y 0 for Red, 40 for F, 80 for G, 120 for Clip, 160 for Ink and 200 for Paper.
    // In the first case Clip, id 3, is dropped at 85, above G but below F, so it leaves G (20) and
    // becomes a child of F (10). With G closed in the last case, a drop below its row has to go
    // beneath its two hidden layers, so Red ends up at index 1 outside both folders.
    const Case cases[] = {
        {"above a folder", none, 140, 85, true, {1, 2, 20, 3, 10, 4}, {-1, 20, 10, 10, -1, -1}},
        {"into the folder right above: it is there", none, 140, 100, true, kSixIds, {-1, 20, 20, 10, -1, -1}},
        {"below the folder right above: where it is", none, 140, 110, false, {}, {}},
        {"on its own row", none, 140, 125, false, {}, {}},
        {"on its own row, lower third", none, 140, 150, false, {}, {}},
        {"below the last row", none, 140, 245, true, {3, 1, 2, 20, 10, 4}, {-1, -1, 20, 10, -1, -1}},
        {"not yet half a row away", none, 140, 159, false, {}, {}},
        {"a folder into its own contents", none, 60, 125, false, {}, {}},
        {"a folder into a folder inside it", none, 60, 100, false, {}, {}},
        {"a folder below everything", none, 60, 245, true, {2, 3, 20, 10, 1, 4}, {20, 20, 10, -1, -1, -1}},
        {"several selected into their span", selectF, 20, 100, false, {}, {}},
        {"several selected below it", selectF, 20, 245, true, {2, 3, 20, 10, 4, 1}, {20, 20, 10, -1, -1, -1}},
        {"below a closed folder's hidden layers",
         [](CMangaEngine& p) { p.LayerAt(3)->SetOpenFolder(false); },
         20,
         110,
         true,
         {1, 4, 2, 3, 20, 10},
         {-1, -1, 20, 20, 10, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::BuildSixLayers(page);
        c.setUp(page);
        // Clearing comes before the revision is read, so the difference counted below belongs to
        // the drop alone.
        undo.Clear();
        const uint64_t revision = undo.m_revision;
        const test::TPageDump before = test::DumpPage(page);
        EXPECT_EQ(Drag(c.fromY, c.toY), c.marker);
        // For the refused drops it isn't enough that no marker shows: the release must leave both
        // the order and the undo list untouched.
        if (c.ids.empty()) {
            EXPECT_FALSE(undo.CanUndo());
            EXPECT_EQ(test::Ids(page), kSixIds);
            continue;
        }
        EXPECT_EQ(test::Ids(page), c.ids);
        EXPECT_EQ(test::ParentIds(page), c.parents);
        EXPECT_EQ(undo.m_revision, revision + 1) << "one record";
        int kind = -1;
        // The record has to restore folders as well as order, hence the comparison of whole page
        // dumps instead of ids.
        UndoRedoAct(UndoStep, nullptr, &page, &undo, &kind);
        EXPECT_EQ(test::FirstDifference(test::DumpPage(page), before), "") << "undone exactly";
    }
}

TEST_F(LayerListInput, ADropAnswersTheInsertBitsAndNothingWhenItsLayerIsGone) {
    Press(150, 140);
    list.OnMouseMove(&canvas, 150, 245);
    // Called directly and not through the helper, so the full answer of the release can be
    // checked.
    EXPECT_EQ(list.OnMouseUp(&window, &canvas, &undo, 150, 245, ButtonLeft, &event), 0x920);
    EXPECT_EQ(undo.NextUndo()->m_label, "Layer (Insert)");

    // The pressed layer was removed during the drag: index 2 now holds another layer.
    undo.Clear();
    test::BuildSixLayers(page);
    Press(150, 140);
    // With the lowest layer gone each index drops by one and G takes index 2. An index alone would
    // move G, so the list has to recognise the layer it was pressed on.
    page.RemoveLayer(0);
    EXPECT_EQ(Release(150, 245), 0);
    // The pressed layer's index left the page.
    Press(150, 20);
    // Five layers were left and the top one, index 4, was pressed; after this removal only indexes
    // 0 to 3 exist.
    page.RemoveLayer(0);
    EXPECT_EQ(Release(150, 245), 0);
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(LayerListInput, AReleaseInTheGearColumnAsksForTheRowsProperties) {
    list.SetGearIcon(&icons.gear);
    // The column is the icon's 18 pixels plus 4, so it starts at 212: x 225 is inside and 205 is
    // not.
    EXPECT_EQ(list.GearLeft(), 234 - 18 - 4);
    // No press comes before it; a release in the column is enough for the request, and it names G,
    // the row at y 80.
    Release(225, 100);
    EXPECT_EQ(event.kind, 3);
    EXPECT_EQ(event.index, 3);
    Release(205, 100);
    EXPECT_EQ(event.kind, -1);
}

TEST_F(LayerListInput, ADoubleClickOnABodyOpensItAndSwallowsTheNextPress) {
    list.OnMouseMove(&canvas, 150, 100);
    EXPECT_EQ(list.CurrentRegion(&canvas), LayerRegionBody);
    EXPECT_EQ(list.OnDoubleClick(&window, &canvas), 3);
    const size_t shown = window.areas.size();
    // The second click of a double click arrives as one more press. It is swallowed whole, without
    // answer, redraw or drag, and the press after it works again.
    EXPECT_EQ(list.OnMouseDown(&window, &canvas, 150, 100, ButtonLeft, &event), 0);
    EXPECT_EQ(window.areas.size(), shown) << "no redraw";
    EXPECT_FALSE(list.Pressed());
    EXPECT_EQ(Press(150, 100), 0x181);
    EXPECT_EQ(page.ActiveIndex(), 3);
    Release(150, 100);

    // On an eye a double click is two clicks.
    list.OnMouseMove(&canvas, 10, 20);
    EXPECT_EQ(list.CurrentRegion(&canvas), LayerRegionEye);
    // The answer -1 also means that no press is swallowed, so quick clicks on an eye each count.
    EXPECT_EQ(list.OnDoubleClick(&window, &canvas), -1);
    EXPECT_EQ(Press(10, 20), 0x1A1);
    EXPECT_FALSE(page.LayerAt(5)->prop.visible);

    const std::pair<int, TLayerRowRegion> regions[] = {
        {25, LayerRegionLink}, {60, LayerRegionFolder}, {90, LayerRegionBody}};
    for (const auto& [x, region] : regions) {
        list.OnMouseMove(&canvas, x, 60);
        EXPECT_EQ(list.CurrentRegion(&canvas), region) << x;
    }
    // The clipped layer's row starts at x 50, so 45 is in its indentation; at y 250 the same x is
    // outside the list.
    list.OnMouseMove(&canvas, 45, 140);
    EXPECT_EQ(list.CurrentRegion(&canvas), LayerRegionIndent);
    list.OnMouseMove(&canvas, 45, 250);
    EXPECT_EQ(list.CurrentRegion(&canvas), LayerRegionNone);
}

TEST_F(LayerListInput, WithoutADocumentTheListIsEmpty) {
    Press(150, 20); // the document closes during a drag
    // The document goes away between press and release, so both calls get null while a drag is
    // still under way.
    list.OnMouseMove(nullptr, 150, 5);
    EXPECT_EQ(list.OnMouseUp(&window, nullptr, &undo, 150, 5, ButtonLeft, &event), 0);
    EXPECT_FALSE(undo.CanUndo());

    list.OnMouseMove(nullptr, 150, 20);
    EXPECT_EQ(list.CurrentPos(nullptr), -1);
    // The press answers the same bits as a press below the rows, and the list is painted as plain
    // background.
    EXPECT_EQ(list.OnMouseDown(&window, nullptr, 150, 20, ButtonLeft, &event), 0x181);
    EXPECT_EQ(list.OnMouseUp(&window, nullptr, &undo, 150, 20, ButtonLeft, &event), 0);
    EXPECT_EQ(list.Surface().PixelGet(100, 30), test::kListGrey);
    // With no rows there is nothing to scroll, so the resize turns the bar off.
    list.OnResize(&window, nullptr, 234, 250);
    EXPECT_FALSE(bar.enabled);
}

} // namespace
} // namespace kiln
