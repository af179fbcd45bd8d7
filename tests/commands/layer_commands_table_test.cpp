// Every layer command on one small page: a run that changes the page pushes exactly one record
// with its label and kind and answers its bits, undo gives the page back exactly and redo the
// result; a run refused by a guard changes neither the page nor the history.
#include "commands/command_fixture.h"
#include "core/commands/filter_bracket.h"
#include "core/commands/layer_add_command.h"
#include "core/commands/layer_content_commands.h"
#include "core/commands/layer_insert_commands.h"
#include "core/commands/layer_move_commands.h"
#include "core/commands/layer_property_commands.h"
#include "core/commands/layer_stack_commands.h"
#include "core/commands/page_commands.h"
#include "core/engine/manga_event_lock.h"

#include <functional>
#include <string>
#include <vector>

namespace kiln {
namespace {

using test::CommandFixture;

// The answer of the commands that answer nothing.
constexpr int kNone = -1;

// One row of the tables. Both tests build a fresh page, call setUp, dump the page, call run and
// compare its answer with bits, so whatever setUp does counts as the starting state and whatever
// run does counts as the command's effect.
struct TCommandCase {
    std::string what;
    std::function<void(CommandFixture&)> setUp;
    // The whole gesture: a drag's own changes (pixels lifted, objects turned) come before the
    // command, so that undo must give back the page as it was before the drag.
    std::function<int(CommandFixture&)> run;
    int bits;
    // Null: no record; then the page is unchanged unless changes says otherwise.
    const char* label;
    // Compared only when there is a label. Rows that give a label but no kind, such as the one
    // that duplicates a folder, therefore expect UndoCore.
    TUndoType kind = UndoCore;
    // Read only when label is null, where it says whether the page must differ after the run. The
    // trim row is the one that sets it.
    bool changes = false;
};

// The setup for rows that run on the base page just as it was built, with the active layer it
// comes with.
void Nothing(CommandFixture&) {}

// The index is captured by value because the returned function runs later, when the row's own
// fixture exists.
std::function<void(CommandFixture&)> Activate(int index) {
    return [index](CommandFixture& f) { f.page.SetActive(index); };
}

// Replaces the selection and makes the last index given the active layer, so {0, 5} leaves layer 5
// active. The list must not be empty, since back() is read from it.
std::function<void(CommandFixture&)> SelectLayers(std::vector<int> indexes) {
    return [indexes](CommandFixture& f) {
        f.page.layers.clear_selection();
        for (int i : indexes) f.page.layers.set_selected(i, true);
        f.page.layers.set_active(indexes.back());
    };
}

// Wraps a command that returns nothing so that it fits the run field. It answers kNone, which lets
// the tests compare an answer for every row in the same way.
template <class F> std::function<int(CommandFixture&)> Void(F command) {
    return [command](CommandFixture& f) {
        command(f);
        return kNone;
    };
}

// The indexes in these rows refer to the page from BuildBase: six layers, with 32-, 8- and 1-bit
// ones at 0, 1 and 2, a folder at 4 and its child at 3. A change to that base page shifts the
// meaning of the rows below.
std::vector<TCommandCase> ChangingCases() {
    std::vector<TCommandCase> cases;
    // The number is the argument of the add command and the name is the part of the label in
    // brackets. Positive numbers are bit depths, 0 is a folder and negative numbers are the other
    // types.
    const std::pair<int, const char*> adds[] = {{0, "Folder"}, {1, "1bpp"},    {8, "8bpp"},  {32, "32bpp"},
                                                {64, "64bpp"}, {-1, "Vector"}, {-2, "Text"}, {-3, "3D"},
                                                {-4, "Mask"},  {-5, "Stencil"}};
    // The rows keep bare pointers into these strings, so the strings must outlive this function. A
    // second call clears them, after which rows from an earlier call must not be read.
    static std::vector<std::string> addLabels;
    addLabels.clear();
    // All labels are built before the first c_str() is taken. Growing the vector later could move
    // the strings and leave earlier rows with dangling pointers.
    for (const auto& [kind, name] : adds) addLabels.push_back(std::string("Layer Add (") + name + ")");
    for (size_t i = 0; i < std::size(adds); ++i) {
        const int kind = adds[i].first;
        cases.push_back({"add " + addLabels[i], Activate(1),
                         Void([kind](CommandFixture& f) { EventLayerAdd(&f.event, kind); }), kNone,
                         addLabels[i].c_str(), UndoLayerAdd});
    }
    // Target and source are copied into the inner function because it runs long after this call
    // has returned.
    const auto insert = [](int target, int source) {
        return [=](CommandFixture& f) { return EventLayerInsert(&f.view, &f.undo, target, source, -1); };
    };
    cases.push_back(
        {"drop one layer", SelectLayers({2}), insert(5, 2), 0x920, "Layer (Insert)", UndoLayerInsert});
    // A single folder is recorded with the plural label and kind, the same as two selected layers.
    // Only the drop of one plain layer uses UndoLayerInsert.
    cases.push_back({"drop a folder", Activate(4), insert(1, 4), 0x920, "Layer (Inserts)", UndoLayerInserts});
    cases.push_back(
        {"drop two layers", SelectLayers({0, 1}), insert(6, 1), 0x920, "Layer (Inserts)", UndoLayerInserts});
    // The step commands use the plural record even when one layer moves, unlike the drop of one
    // layer above.
    cases.push_back({"one step up", Activate(1),
                     Void([](CommandFixture& f) { EventLayerInsertUpper(&f.view, &f.undo); }), kNone,
                     "Layer (Inserts)", UndoLayerInserts});
    cases.push_back({"one step down into the folder", Activate(5),
                     Void([](CommandFixture& f) { EventLayerInsertLower(&f.view, &f.undo); }), kNone,
                     "Layer (Inserts)", UndoLayerInserts});
    // Turns a plain function that takes the event into a run function, handing it the event of the
    // row's own fixture.
    const auto command = [](void (*c)(CMangaEvent*)) {
        return Void([c](CommandFixture& f) { c(&f.event); });
    };
    cases.push_back(
        {"duplicate", Activate(0), command(EventLayerDuplicate), kNone, "Layer (Duplicate)", UndoLayerAdd});
    // Copying one plain layer is recorded as UndoLayerAdd. A folder or several layers fall back to
    // the default kind, UndoCore, and each has a label of its own.
    cases.push_back(
        {"duplicate a folder", Activate(4), command(EventLayerDuplicate), kNone, "Folder (Duplicate)"});
    cases.push_back(
        {"duplicate two", SelectLayers({0, 5}), command(EventLayerDuplicate), kNone, "Layers (Duplicate)"});
    cases.push_back(
        {"delete", Activate(1), command(EventLayerRemove), kNone, "Layer (Delete)", UndoLayerDelete});
    // As with copying, one deleted layer has its own kind, while a folder or several layers share
    // the plural label under UndoCore.
    cases.push_back({"delete a folder", Activate(4), command(EventLayerRemove), kNone, "Layer (Deletes)"});
    cases.push_back(
        {"delete two", SelectLayers({0, 1}), command(EventLayerRemove), kNone, "Layer (Deletes)"});
    cases.push_back(
        {"merge down", Activate(2), command(EventLayerMergeDown), kNone, "Merge Down", UndoLayerMerge});
    cases.push_back({"merge a folder", Activate(4), command(EventLayerMergeFolder), kNone, "Merge Folder"});
    cases.push_back({"combine in a folder", SelectLayers({0, 1}), command(EventLayerCombineInFolder), kNone,
                     "Combine In Folder"});

    // One fill serves all the rows below. The expected kind follows the depth of the layer that is
    // active when it runs: UndoRect32, UndoRect8 or UndoRect1.
    const auto fill = [](CommandFixture& f) { return EventLayerFill(&f.event, Bpp32(0xFFE01010)); };
    cases.push_back({"fill 32-bit", Activate(0), fill, 0x221, "Fill (Selected)", UndoRect32});
    cases.push_back({"fill 8-bit", Activate(1), fill, 0x221, "Fill (Selected)", UndoRect8});
    cases.push_back({"fill 1-bit", Activate(2), fill, 0x221, "Fill (Selected)", UndoRect1});
    cases.push_back({"fill a selection", [](CommandFixture& f) { f.Select(NRECT(40, 40, 100, 100)); }, fill,
                     0x221, "Fill (Selected)", UndoRect32});
    cases.push_back({"fill the border",
                     [](CommandFixture& f) {
                         f.page.SetActive(0);
                         // The border fill follows the edge of a selection and is refused without
                         // one, so the row has to make it first.
                         f.Select(NRECT(60, 60, 100, 100));
                     },
                     [](CommandFixture& f) {
                         return EventLayerFillBorder(&f.event, Bpp32(0xFF000000), 1, 10, false, nullptr);
                     },
                     0x221, "Fill (Border)", UndoRect32});
    const auto clear = [](CommandFixture& f) { return EventLayerClear(&f.event); };
    cases.push_back({"clear", Activate(0), clear, 0x221, "Clear (Selected)", UndoRect32});
    cases.push_back({"clear a selection", [](CommandFixture& f) { f.Select(NRECT(100, 20, 50, 50)); }, clear,
                     0x221, "Clear (Selected)", UndoRect32});
    // With two layers selected the answer is 0 and not 0x221, though the page changes and a record
    // is pushed. A zero answer therefore does not mean that a command was refused.
    cases.push_back({"clear two", SelectLayers({0, 5}), clear, 0, "Clear (Selected)", UndoLayerIndex});
    cases.push_back({"delete drafts", [](CommandFixture& f) { f.page.LayerAt(1)->prop.draft = true; },
                     [](CommandFixture& f) { return EventDraftDelete(&f.event); }, 0xAA0, "Delete Draft"});
    // The added text layer gives the merge something to leave out.
    cases.push_back({"merge all but text", [](CommandFixture& f) { f.Add(LayerText); },
                     [](CommandFixture& f) { return EventMergeWithoutTextLayer(&f.event); }, 0xAA0, "Merge"});
    // Trim changes the page without pushing a record. With a null label the test checks that the
    // page differs and the revision does not, and then skips undo and redo.
    cases.push_back({"trim", [](CommandFixture& f) { f.Select(NRECT(10, 10, 200, 150)); },
                     [](CommandFixture& f) { return EventTrim(&f.event, true, nullptr); }, 0x11, nullptr,
                     UndoCore, true});
    // The position in this list is the number passed to the turn command, so the order matters.
    // Numbers 0 to 4 are valid, and the refused table tries 5.
    const char* turns[] = {"Rotate (Right)", "Rotate (Left)", "Rotate (Mirror)", "Rotate (Upside Down)",
                           "Rotate (180deg)"};
    for (int n = 0; n < 5; ++n)
        cases.push_back({turns[n], Nothing, [n](CommandFixture& f) { return EventRotate(&f.event, n); },
                         0xAA0, turns[n], UndoRotate});

    const std::pair<void (*)(CMangaEvent*), const char*> toggles[] = {
        {EventLayerClipping, "Clipping"},
        {EventLayerProtectAlpha, "ProtectAlpha"},
        {EventLayerLocked, "Locked"}};
    // Static for the same reason as the add labels: the rows hold pointers into these strings
    // after the function has returned. The order must match the toggles, as both are read with one
    // index.
    static const std::string many[] = {"Clipping2", "ProtectAlpha2", "Locked2"};
    for (size_t i = 0; i < std::size(toggles); ++i) {
        cases.push_back(
            {toggles[i].second, Nothing, command(toggles[i].first), kNone, toggles[i].second, UndoLayerProp});
        cases.push_back({many[i], SelectLayers({0, 5}), command(toggles[i].first), kNone, many[i].c_str(),
                         UndoLayerProps});
    }
    const auto alpha = Void([](CommandFixture& f) { EventLayerAlpha(&f.event, 128); });
    cases.push_back({"opacity", Nothing, alpha, kNone, "Opacity", UndoLayerProp});
    // The same command gives another label and kind once two layers are selected: "Opacity2" with
    // UndoLayerProps in place of "Opacity" with UndoLayerProp.
    cases.push_back({"opacity of two", SelectLayers({0, 5}), alpha, kNone, "Opacity2", UndoLayerProps});
    // Each conversion starts from a layer of another depth: 32-bit to 1, 1-bit to 8 and 8-bit to
    // 32.
    cases.push_back({"to 1bpp", Activate(0),
                     Void([](CommandFixture& f) { EventLayerConvert1(&f.event, nullptr); }), kNone,
                     "Layer (to 1bpp)", UndoLayer});
    cases.push_back({"to 8bpp", Activate(2),
                     Void([](CommandFixture& f) { EventLayerConvert8(&f.event, true, nullptr); }), kNone,
                     "Layer (to 8bpp)", UndoLayer});
    cases.push_back({"to 32bpp", Activate(1),
                     Void([](CommandFixture& f) { EventLayerConvert32(&f.event, nullptr); }), kNone,
                     "Layer (to 32bpp)", UndoLayer});

    cases.push_back({"move a layer", Nothing,
                     [](CommandFixture& f) {
                         // Stands in for the drag that comes before the command. It is part of
                         // run, after the first dump, so undo has to give back the page without
                         // this offset.
                         f.page.ActiveLayer()->SetMoving(10.4, -3.6);
                         return EventLayerMove(&f.event, true);
                     },
                     0x123, "Move Layer", UndoLayerMove});
    cases.push_back({"move two layers", SelectLayers({0, 5}),
                     [](CommandFixture& f) {
                         // The drag offset belongs to each layer, so every layer that takes part
                         // must be given it before the one command that commits the move.
                         f.page.LayerAt(0)->SetMoving(7, 5);
                         f.page.LayerAt(5)->SetMoving(7, 5);
                         return EventLayerMove(&f.event, true);
                     },
                     0x123, "Move Layers", UndoLayerMoveMany});
    cases.push_back({"move a folder", Activate(4),
                     [](CommandFixture& f) {
                         // Only the folder is active, but its child at 3 carries the same offset.
                         // The move is recorded as one of several layers.
                         f.page.LayerAt(3)->SetMoving(-20, 9);
                         f.page.LayerAt(4)->SetMoving(-20, 9);
                         return EventLayerMove(&f.event, true);
                     },
                     0x123, "Move Layers", UndoLayerMoveMany});
    cases.push_back({"move a text layer", [](CommandFixture& f) { f.Add(LayerText); },
                     [](CommandFixture& f) {
                         f.page.ActiveLayer()->SetMoving(4, 4);
                         return EventLayerMove(&f.event, true);
                     },
                     0x123, "Move Text", UndoLayerMove});
    cases.push_back({"move objects", [](CommandFixture& f) { f.AddVectorLayer(); },
                     [](CommandFixture& f) {
                         f.page.ActiveLayer()->SetMoving(12, 8);
                         // With false the objects keep their exact positions, and the record is of
                         // the kind UndoVectorMoves. The next row passes true and expects the
                         // layer kind instead.
                         return EventLayerMove(&f.event, false);
                     },
                     0x123, "Move Vector", UndoVectorMoves});
    // A vertex at 100.4 shows why a stored offset is not enough once points go onto the grid.
    // Moved by 12 and rounded it would be 112, and moving that back by 12 gives 100 and not 100.4.
    cases.push_back({"move objects onto the grid",
                     [](CommandFixture& f) { f.AddVectorLayer()->vectors[1]->m_vertex[0].x = 100.4; },
                     [](CommandFixture& f) {
                         f.page.ActiveLayer()->SetMoving(12, 8);
                         return EventLayerMove(&f.event, true);
                     },
                     0x123, "Move Vector", UndoLayer});
    // Plays the whole gesture: start the part, shift it, then commit it. With cut the pixels leave
    // their place and the label is "Move Selected"; without it they stay and the label is "Copy
    // Selected".
    const auto part = [](bool cut) {
        return [cut](CommandFixture& f) {
            f.view.BeginMovePart(cut, false);
            f.view.AddMovePartOfs(20.6, 10.2);
            return EventLayerMovePart(&f.event);
        };
    };
    // The layer is made active first, and then a square from 16 to 45 is selected on it as the
    // part to be lifted.
    const auto selectPart = [](CommandFixture& f) {
        f.page.SetActive(0);
        f.Select(NRECT(16, 16, 30, 30));
    };
    cases.push_back({"move a part", selectPart, part(true), 0x123, "Move Selected", UndoLayerMovePart});
    cases.push_back({"copy a part", selectPart, part(false), 0x123, "Copy Selected", UndoLayerMovePartCopy});
    cases.push_back({"turn objects", [](CommandFixture& f) { f.AddVectorLayer(); },
                     [](CommandFixture& f) {
                         // The objects are already turned before the command runs, and both calls
                         // are given the same centre. Undo must take back this turn as well.
                         f.page.ActiveLayer()->AddRoting(0.3, 120, 110);
                         return EventLayerRotate(&f.event, 120, 110);
                     },
                     0x123, "Rotate Layer", UndoLayer});
    cases.push_back({"centre objects", [](CommandFixture& f) { f.AddVectorLayer(); },
                     [](CommandFixture& f) { return EventLayerCenter(&f.event); }, 0x123, "Vector Centering",
                     UndoVectorMoves});
    // The bracket knows nothing of the filter between its two calls. The pixel written there
    // stands for the filter's work, and undo and redo must take it away and bring it back. The
    // name passed to the first call becomes the record's label.
    cases.push_back({"filter bracket", Activate(0), Void([](CommandFixture& f) {
                         EventFilterBefore(&f.event, "Gauss Blur");
                         f.page.ActiveLayer()->img32.PixelSet(3, 3, Bpp32(0xFF123456));
                         EventFilterAfter(&f.event);
                     }),
                     kNone, "Gauss Blur", UndoRect32});
    return cases;
}

// A new fixture for each row keeps history, selection and active layer from leaking into the next
// one.
TEST(LayerCommandTable, EachChangePushesOneLabelledRecordThatUndoesExactly) {
    for (const TCommandCase& c : ChangingCases()) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        f.BuildBase();
        c.setUp(f);
        const test::TPageDump before = f.Dump();
        // Read after setUp, so that records the setup may have pushed are not counted against the
        // command.
        const uint64_t revision = f.undo.m_revision;
        EXPECT_EQ(c.run(f), c.bits);
        const test::TPageDump after = f.Dump();
        // Rows without a record stop here. There is nothing of theirs to undo, and NextUndo would
        // not be their record.
        if (!c.label) {
            EXPECT_EQ(f.undo.m_revision, revision);
            EXPECT_EQ(before != after, c.changes);
            continue;
        }
        // An assertion and not an expectation, because the lines below read through NextUndo. A
        // failure here ends the whole test, so the rows after it are not run.
        ASSERT_EQ(f.undo.m_revision, revision + 1) << "one record";
        ASSERT_TRUE(f.undo.CanUndo());
        EXPECT_EQ(f.undo.NextUndo()->m_label, c.label);
        EXPECT_EQ(f.undo.NextUndo()->m_type, c.kind);
        f.Undo();
        // FirstDifference gives an empty text for equal dumps. Comparing its text makes a failure
        // show what differs, which a plain comparison of two dumps would not.
        EXPECT_EQ(test::FirstDifference(f.Dump(), before), "") << "undo";
        f.Redo();
        EXPECT_EQ(test::FirstDifference(f.Dump(), after), "") << "redo";
    }
}

// Each row leaves label null and changes false, so the page and the revision must both stay put.
// The answer still varies from row to row, since some commands answer nonzero bits even when they
// do nothing.
std::vector<TCommandCase> RefusedCases() {
    std::vector<TCommandCase> cases;
    const auto fill = [](CommandFixture& f) { return EventLayerFill(&f.event, Bpp32(0xFFE01010)); };
    const auto clear = [](CommandFixture& f) { return EventLayerClear(&f.event); };
    const auto hide = [](CommandFixture& f) { f.page.ActiveLayer()->prop.visible = false; };
    const auto lock = [](CommandFixture& f) { f.page.ActiveLayer()->prop.locked = true; };
    // Sets the mouse as pressed, as in the middle of a stroke, when fill and clear must not touch
    // the page.
    const auto press = [](CommandFixture& f) { f.event.Mouse().pressed = true; };
    cases.push_back({"fill, hidden", hide, fill, 0, nullptr});
    cases.push_back({"fill, locked", lock, fill, 0, nullptr});
    // The layer itself is not locked. Layer 3 lies in folder 4, and the lock on the folder alone
    // must be enough to refuse the fill.
    cases.push_back({"fill, in a locked folder",
                     [](CommandFixture& f) {
                         f.page.SetActive(3);
                         f.page.LayerAt(4)->prop.locked = true;
                     },
                     fill, 0, nullptr});
    cases.push_back({"fill, pressed", press, fill, 0, nullptr});
    cases.push_back({"clear, hidden", hide, clear, 0, nullptr});
    cases.push_back({"clear, locked", lock, clear, 0, nullptr});
    cases.push_back({"clear, pressed", press, clear, 0, nullptr});
    const auto border = [](CommandFixture& f) {
        return EventLayerFillBorder(&f.event, Bpp32(0xFF000000), 1, 10, false, nullptr);
    };
    cases.push_back({"border without a selection", Nothing, border, 0, nullptr});
    // The selection is there on purpose, so that the layer's type is the one thing left to refuse
    // the border.
    cases.push_back({"border on a vector layer",
                     [](CommandFixture& f) {
                         f.AddVectorLayer();
                         f.Select(NRECT(60, 60, 100, 100));
                     },
                     border, 0, nullptr});
    cases.push_back({"trim, locked events",
                     [](CommandFixture& f) {
                         f.Select(NRECT(10, 10, 200, 150));
                         SetEventLocked(true);
                     },
                     [](CommandFixture& f) {
                         const int bits = EventTrim(&f.event, true, nullptr);
                         // The lock is set without reference to a fixture, so it would outlast
                         // this row. It has to be released before the answer is returned, or the
                         // rows that follow would run with events locked.
                         SetEventLocked(false);
                         return bits;
                     },
                     0, nullptr});
    // None of these numbers is in the list of layer kinds: 2 and 16 are not offered as depths, and
    // -6 is one past the last special type.
    for (int kind : {2, 16, -6})
        cases.push_back({"add kind " + std::to_string(kind), Nothing,
                         Void([kind](CommandFixture& f) { EventLayerAdd(&f.event, kind); }), kNone, nullptr});
    const auto command = [](void (*c)(CMangaEvent*)) {
        return Void([c](CommandFixture& f) { c(&f.event); });
    };
    cases.push_back({"up from the top", Nothing,
                     Void([](CommandFixture& f) { EventLayerInsertUpper(&f.view, &f.undo); }), kNone,
                     nullptr});
    cases.push_back({"down from the bottom", Activate(0),
                     Void([](CommandFixture& f) { EventLayerInsertLower(&f.view, &f.undo); }), kNone,
                     nullptr});
    // The six indexes are the whole base page. Deleting them would leave a page without layers, so
    // nothing at all is deleted.
    cases.push_back(
        {"delete every layer", SelectLayers({0, 1, 2, 3, 4, 5}), command(EventLayerRemove), kNone, nullptr});
    cases.push_back(
        {"merge the bottom layer down", Activate(0), command(EventLayerMergeDown), kNone, nullptr});
    // A 32-bit layer does not go onto a 1-bit one.
    cases.push_back({"merge refused by the page", [](CommandFixture& f) { f.page.layers.insert(2, 0); },
                     command(EventLayerMergeDown), kNone, nullptr});
    cases.push_back({"merge a layer as a folder", Nothing, command(EventLayerMergeFolder), kNone, nullptr});
    // The same limit as for deleting every layer: with each layer a draft, none would remain.
    cases.push_back({"delete drafts, all drafts",
                     [](CommandFixture& f) {
                         for (int i = 0; i < f.page.LayerCount(); ++i) f.page.LayerAt(i)->prop.draft = true;
                     },
                     [](CommandFixture& f) { return EventDraftDelete(&f.event); }, 0, nullptr});
    // The unknown turn still answers 0xAA0, the same as a valid one. Only the page and the history
    // show that nothing happened.
    cases.push_back(
        {"turn 5", Nothing, [](CommandFixture& f) { return EventRotate(&f.event, 5); }, 0xAA0, nullptr});
    cases.push_back({"move under half a pixel", Nothing,
                     [](CommandFixture& f) {
                         // Neither 0.49 nor -0.5 amounts to a step of one pixel. The answer is
                         // 0x100 here, against 0x123 for a move that took place.
                         f.page.ActiveLayer()->SetMoving(0.49, -0.5);
                         return EventLayerMove(&f.event, true);
                     },
                     0x100, nullptr});
    cases.push_back({"move a hidden layer", hide,
                     [](CommandFixture& f) {
                         f.page.ActiveLayer()->SetMoving(10, 0);
                         return EventLayerMove(&f.event, true);
                     },
                     0, nullptr});
    cases.push_back({"move a part less than half a pixel",
                     [](CommandFixture& f) {
                         f.page.SetActive(0);
                         f.Select(NRECT(16, 16, 30, 30));
                     },
                     [](CommandFixture& f) {
                         // The part is cut out of the layer before the command runs. When the
                         // shift is too small to count, the lifted pixels must go back exactly
                         // where they were, and the answer is the same 0x123 as for a real move.
                         f.view.BeginMovePart(true, false);
                         f.view.AddMovePartOfs(0.4, 0.2);
                         return EventLayerMovePart(&f.event);
                     },
                     0x123, nullptr});
    cases.push_back({"turn only rectangles",
                     [](CommandFixture& f) {
                         // Object 1 is taken out of the selection and object 0 made active, which
                         // leaves the turn with nothing it can apply to.
                         f.AddVectorLayer()->vectors.set_selected(1, false);
                         f.page.ActiveLayer()->vectors.set_active(0);
                     },
                     [](CommandFixture& f) {
                         f.page.ActiveLayer()->AddRoting(0.3, 50, 50);
                         return EventLayerRotate(&f.event, 50, 50);
                     },
                     0, nullptr});
    return cases;
}

// Follows the steps of the test above up to the answer, then expects the same revision and an
// equal dump. There is no undo step, because no record may exist.
TEST(LayerCommandTable, ARefusedRunChangesNeitherPageNorHistory) {
    for (const TCommandCase& c : RefusedCases()) {
        SCOPED_TRACE(c.what);
        CommandFixture f;
        f.BuildBase();
        c.setUp(f);
        const test::TPageDump before = f.Dump();
        const uint64_t revision = f.undo.m_revision;
        EXPECT_EQ(c.run(f), c.bits);
        EXPECT_EQ(f.undo.m_revision, revision);
        EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
    }
}

} // namespace
} // namespace kiln
