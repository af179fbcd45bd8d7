// The selection commands: the shapes of the selection tools in their three modes, the whole-mask
// commands, and the selections taken from pixels, each one undo step back to the old mask and
// kind.
#include "commands/command_fixture.h"
#include "core/commands/manga_wand.h"
#include "core/commands/select_commands.h"
#include "core/commands/select_commands_install.h"
#include "core/control/event_commands.h"
#include "core/control/select_limits.h"
#include "core/engine/manga_event_lock.h"
#include "engine/stop_at_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

namespace kiln {
namespace {

using test::CommandFixture;

// Hands out the live mask by reference, so a PixelSet through it changes the selection at once and
// no undo step is made for it.
CImageTile8& Mask(CommandFixture& f) {
    return f.page.ActiveSelect()->m_image;
}
// Returns a copy of the kind, so a value read before a command still holds the old kind after it.
TSelectType Kind(CommandFixture& f) {
    return f.page.ActiveSelect()->m_type;
}
// An empty history gives an empty label, so a test that expects a label fails with a readable
// difference and no null step is dereferenced.
std::string LastLabel(const CommandFixture& f) {
    return f.undo.CanUndo() ? f.undo.NextUndo()->m_label : "";
}
// Counts the cells that own a tile. A cell without one is described by its flat value alone, so a
// completely selected mask can still count 0.
int Allocated(const CImageTile8& mask) {
    int n = 0;
    for (int row = 0; row < mask.Rows(); ++row)
        for (int col = 0; col < mask.Cols(); ++col) n += mask.Tile(col, row) != nullptr;
    return n;
}

// A soft selection: a graded blob inside (40, 50, 30, 20), its edge below 255.
void SelectSoft(CommandFixture& f) {
    // Fills columns 41 to 68 and rows 51 to 68. The loop below then writes rows 50 and 69 from
    // column 40 to 69, which widens the bounds to (40, 50, 30, 20). Columns 40 and 69 stay empty
    // between those two rows, and the reshaping cases below rely on that.
    f.Select(NRECT(41, 51, 28, 18));
    for (int x = 40; x < 70; ++x) {
        Mask(f).PixelSet(x, 50, Bpp8(60));
        Mask(f).PixelSet(x, 69, Bpp8(30));
    }
    // The border pixels went straight into the mask, so the kind is set by hand to match. The undo
    // check then has a kind to restore that differs from the ones the clear, select-all and
    // to-rectangle commands leave.
    f.page.ActiveSelect()->m_type = SelectShape;
}

// One row of the table. The state to come back to is recorded between setUp and run, so setUp may
// leave undo steps of its own, while run has to make exactly one. check sees the page after run
// and before the undo, and must leave the history as it found it.
struct TSelectCase {
    const char* what;
    std::function<void(CommandFixture&)> setUp;
    std::function<void(CommandFixture&)> run;
    const char* label;
    std::function<void(CommandFixture&)> check;
};

TEST(SelectCommandTest, EachCommandIsOneStepBackToTheOldMaskAndKind) {
    const auto none = [](CommandFixture&) {};
    const auto soft = [](CommandFixture& f) { SelectSoft(f); };
    // The fields stand in the order name, setUp, run, label, check.
    const TSelectCase cases[] = {
        {"plain rectangle", none,
         [](CommandFixture& f) { EventSelectRect(&f.event, 10.7, 5.2, 20.9, 8.9, 20.9, 8.9, SelectOpNew); },
         "Select (Rect)",
         [](CommandFixture& f) {
             // Position and size are truncated separately: 10.7 gives 10 and 20.9 gives 20, so the
             // last column is 29. Adding first would give 31.6 and a box that is wider by one or
             // two columns. The rows go the same way, 5.2 to 5 and 8.9 to 8, so rows 5 to 12.
             EXPECT_EQ(f.SelectedBounds(255), NRECT(10, 5, 20, 8))
                 << "coordinates truncated: pixels 10 to 29";
             EXPECT_EQ(Kind(f), SelectRect);
         }},
        {"rounded rectangle", [](CommandFixture& f) { f.control.selectRound = true; },
         [](CommandFixture& f) { EventSelectRect(&f.event, 10, 10, 60, 40, 60, 40, SelectOpNew); },
         "Select (Rect)",
         [](CommandFixture& f) {
             // Cut corners mean the mask is no longer a plain rectangle, so the kind has to be the
             // general one although the tool and the label are those of the rectangle.
             EXPECT_EQ(Kind(f), SelectShape);
             EXPECT_EQ(f.Selected(40, 30), 255);
             EXPECT_LT(f.Selected(10, 10), 255) << "the corner is cut";
         }},
        {"rectangle in a turned view", [](CommandFixture& f) { f.view.Info().SetRot(std::numbers::pi / 6); },
         [](CommandFixture& f) { EventSelectRect(&f.event, 60, 60, 80, 40, 80, 40, SelectOpNew); },
         "Select (Rect)",
         [](CommandFixture& f) {
             EXPECT_EQ(Kind(f), SelectShape);
             // The drag's box has its centre at 60 + 80 / 2 and 60 + 40 / 2, which is (100, 80).
             // That point stays inside however the box is turned about it.
             EXPECT_EQ(f.Selected(100, 80), 255);
             EXPECT_EQ(f.Selected(62, 62), 0) << "the turned rectangle leaves the drag's corner";
             // Where the slanted edges fall is not fixed here, so the whole page is searched until
             // one pixel with a value between 0 and 255 turns up.
             bool partial = false;
             for (int x = 0; x < 256 && !partial; ++x)
                 for (int y = 0; y < 256 && !partial; ++y)
                     partial = f.Selected(x, y) > 0 && f.Selected(x, y) < 255;
             EXPECT_TRUE(partial) << "anti-aliased edges";
         }},
        {"rectangle partly off the page", none,
         [](CommandFixture& f) { EventSelectRect(&f.event, 200, -30, 100, 60, 100, 60, SelectOpNew); },
         "Select (Rect)",
         [](CommandFixture& f) {
             // Columns 200 to 299 are cut at the page's last column 255, which leaves 56. Rows -30
             // to 29 are cut at 0, which leaves 30. A clipped rectangle is still a rectangle, so
             // the kind does not change.
             EXPECT_EQ(f.SelectedBounds(255), NRECT(200, 0, 56, 30));
             EXPECT_EQ(Kind(f), SelectRect);
         }},
        {"ellipse taken from the whole page", [](CommandFixture& f) { EventSelectAll(&f.event); },
         [](CommandFixture& f) { EventSelectEllipse(&f.event, 50, 50, 100, 60, 100, 60, SelectOpSubtract); },
         "Select (-Ellipse)",
         [](CommandFixture& f) {
             // The box covers columns 50 to 149 and rows 50 to 109, so (100, 80) is its centre,
             // and (10, 10) lies outside and keeps the value from select-all.
             EXPECT_EQ(f.Selected(100, 80), 0);
             EXPECT_EQ(f.Selected(10, 10), 255);
             int blended = 0;
             // Row 80 runs through the centre, and columns 40 to 99 cross the left rim near column
             // 50.
             for (int x = 40; x < 100; ++x) blended += f.Selected(x, 80) > 0 && f.Selected(x, 80) < 255;
             EXPECT_GT(blended, 0) << "the rim is blended by coverage";
             EXPECT_EQ(Kind(f), SelectShape);
             // Added again, the inside is whole once more.
             EventSelectEllipse(&f.event, 50, 50, 100, 60, 100, 60, SelectOpAdd);
             EXPECT_EQ(LastLabel(f), "Select (+Ellipse)");
             EXPECT_EQ(f.Selected(100, 80), 255);
             // Takes back the extra ellipse. The loop undoes one step after check, and without
             // this line that undo would remove the added ellipse and leave the subtracted one in
             // place.
             f.Undo();
         }},
        {"polygon added", soft,
         [](CommandFixture& f) {
             EventSelectPolygon(&f.event, {{150, 150}, {200, 150}, {175, 200}}, SelectOpAdd);
         },
         "Select (+Polygon)",
         [](CommandFixture& f) {
             // At row 170 the triangle reaches from column 160 to 190, so column 175 is well
             // inside. The pixel in the next check belongs to the soft blob, far from the
             // triangle.
             EXPECT_EQ(f.Selected(175, 170), 255);
             EXPECT_EQ(f.Selected(50, 60), 255) << "the old selection stays";
             EXPECT_EQ(Kind(f), SelectShape);
         }},
        {"rounded polygon added", [](CommandFixture& f) { f.control.selectRound = true; },
         [](CommandFixture& f) {
             EventSelectPolygon(&f.event, {{100, 100}, {160, 100}, {160, 160}, {100, 160}}, SelectOpAdd);
         },
         "Select (+Polygon)", [](CommandFixture& f) { EXPECT_EQ(f.Selected(130, 130), 255); }},
        {"invert an empty selection", none, [](CommandFixture& f) { EventSelectInverse(&f.event); },
         "Select (Inverse)",
         [](CommandFixture& f) {
             // An empty mask has no tiles, so inverting it needs to change nothing but the flat
             // values. Allocating tiles here would cost memory for cells that hold a single value.
             EXPECT_EQ(Allocated(Mask(f)), 0) << "flat cells stay flat";
             // The arguments are a column and row of cells, as with Tile, not a pixel position.
             EXPECT_EQ(Mask(f).Flat(1, 1).v, 255);
             EXPECT_EQ(Kind(f), SelectShape) << "the inverse of nothing is a shape, not select-all";
         }},
        {"invert a rectangle", [](CommandFixture& f) { f.Select(NRECT(10, 10, 20, 20)); },
         [](CommandFixture& f) { EventSelectInverse(&f.event); }, "Select (Inverse)",
         [](CommandFixture& f) {
             EXPECT_EQ(f.Selected(15, 15), 0);
             EXPECT_EQ(f.Selected(5, 5), 255);
             EXPECT_EQ(f.Selected(200, 200), 255);
         }},
        {"to rectangle", soft, [](CommandFixture& f) { EventSelectRectize(&f.event, nullptr); },
         "Select (to Rect)",
         [](CommandFixture& f) {
             // The faint rows 50 and 69, with values 60 and 30, count towards the bounds, and the
             // whole box comes out at 255. Bounds taken from the full-strength pixels alone would
             // give (41, 51, 28, 18).
             EXPECT_EQ(f.SelectedBounds(255), NRECT(40, 50, 30, 20));
             EXPECT_EQ(f.SelectedBounds(0).width, 256);
             EXPECT_EQ(Kind(f), SelectRect);
         }},
        {"to rectangle of nothing", none, [](CommandFixture& f) { EventSelectRectize(&f.event, nullptr); },
         "Select (to Rect)",
         [](CommandFixture& f) {
             // The step is recorded and the kind set although there are no bounds to take. A mask
             // of kind SelectRect can therefore be empty, and code that needs to know whether
             // something is selected has to ask SelectHasContent.
             EXPECT_FALSE(SelectHasContent(Mask(f)));
             EXPECT_EQ(Kind(f), SelectRect);
         }},
        {"move left", [](CommandFixture& f) { f.Select(NRECT(20, 20, 100, 10)); },
         [](CommandFixture& f) { EventSelectMove(&f.event, -50, 0); }, "Select (Move)",
         [](CommandFixture& f) {
             // Columns 20 to 119 move to -30 to 69, and what lands left of 0 is dropped, so
             // columns 0 to 69 are left.
             EXPECT_EQ(f.SelectedBounds(255), NRECT(0, 20, 70, 10)) << "30 columns went past the edge";
             EXPECT_EQ(Kind(f), SelectRect);
             // Moving back does not bring them back.
             EventSelectMove(&f.event, 50, 0);
             // Only the 70 surviving columns travel back, to 50 to 119. The original started at
             // 20.
             EXPECT_EQ(f.SelectedBounds(255), NRECT(50, 20, 70, 10));
             // Removes the second move, so that the loop's undo meets the first one.
             f.Undo();
         }},
        {"move the whole page", [](CommandFixture& f) { EventSelectAll(&f.event); },
         [](CommandFixture& f) { EventSelectMove(&f.event, 0, 10); }, "Select (Move)",
         [](CommandFixture& f) {
             // Rows 0 to 9 have nothing above them to move in, so they end up empty. That is why
             // the kind can no longer be select-all.
             EXPECT_EQ(f.Selected(5, 5), 0);
             EXPECT_EQ(f.Selected(5, 15), 255);
             EXPECT_EQ(Kind(f), SelectShape) << "no longer the whole page";
         }},
        {"grow square", soft, [](CommandFixture& f) { EventSelectExtend(&f.event, 3, false, nullptr); },
         "Select (Extend)",
         [](CommandFixture& f) {
             // The nearest full-strength pixel is (41, 51), 3 columns and 3 rows away, which a
             // square of reach 3 just covers. A round reach would miss it, since the straight
             // distance is about 4.2. Column 36 in the next check is 5 away from column 41 and
             // stays empty.
             EXPECT_EQ(f.Selected(38, 48), 255) << "the square reaches the corner";
             EXPECT_EQ(f.Selected(36, 60), 0);
         }},
        {"shrink round", soft, [](CommandFixture& f) { EventSelectShrink(&f.event, 4, true, nullptr); },
         "Select (Shrink)",
         [](CommandFixture& f) {
             // At row 55 the first empty column is 40, so (44, 55) is 4 away from it and is eaten
             // by a shrink of 4. The pixel (55, 60) is at least 9 away from the faint border rows
             // and further from the sides, so it keeps its full value.
             EXPECT_EQ(f.Selected(44, 55), 0);
             EXPECT_EQ(f.Selected(55, 60), 255);
         }},
        {"blur", soft, [](CommandFixture& f) { EventSelectGauss(&f.event, 4, nullptr); }, "Select (Gauss)",
         [](CommandFixture& f) {
             // Column 38 was empty before and gains from its neighbours, while column 41, the
             // first full one in this row, loses to them. Together they show that the edge spreads
             // in both directions.
             EXPECT_GT(f.Selected(38, 60), 0);
             EXPECT_LT(f.Selected(41, 60), 255);
         }},
        {"clear", soft, [](CommandFixture& f) { EventSelectClear(&f.event); }, "Select (Clear)",
         [](CommandFixture& f) {
             EXPECT_FALSE(SelectHasContent(Mask(f)));
             EXPECT_EQ(Kind(f), SelectNone);
         }},
        {"all", soft, [](CommandFixture& f) { EventSelectAll(&f.event); }, "Select (All)",
         [](CommandFixture& f) {
             // The whole page is selected through flat values, with no tile allocated, and tiles
             // left from the soft selection are gone.
             EXPECT_EQ(Allocated(Mask(f)), 0);
             EXPECT_EQ(f.Selected(255, 255), 255);
             EXPECT_EQ(Kind(f), SelectAll);
         }},
    };
    for (const TSelectCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fixture of its own, so neither the options that a setUp switches on nor
        // its undo steps reach the next row.
        CommandFixture f;
        f.BuildBase();
        c.setUp(f);
        // Read after setUp, because the undo below has to return to this state and not to the bare
        // page.
        const test::TPageDump before = f.Dump();
        const TSelectType kindBefore = Kind(f);
        // The step on top before the command, or null when there is none. It is compared by
        // address at the end: had the command recorded two steps, one undo would leave the first
        // of them on top and the addresses would differ.
        const TUndoData* earlier = f.undo.NextUndo();
        c.run(f);
        // Must come before check, since some checks run another command and change the label for a
        // while.
        EXPECT_EQ(LastLabel(f), c.label);
        c.check(f);
        f.Undo();
        EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
        EXPECT_EQ(Kind(f), kindBefore);
        EXPECT_EQ(f.undo.NextUndo(), earlier) << "one step";
    }
}

TEST(SelectCommandTest, AClickWithoutExtentClearsOnlyWhatHasContent) {
    // The three modes are expected to behave alike here: a click without extent clears in add and
    // subtract mode too.
    for (int op : {SelectOpNew, SelectOpAdd, SelectOpSubtract}) {
        SCOPED_TRACE(op);
        CommandFixture f;
        EventSelectRect(&f.event, 30, 30, 0, 0, 0, 0, op);
        EventSelectEllipse(&f.event, 30, 30, 0, 0, 0, 0, op);
        // Neither click may leave a step, or the user would have to undo something that changed
        // nothing.
        EXPECT_FALSE(f.undo.CanUndo()) << "nothing to clear";
        f.Select(NRECT(10, 10, 50, 50));
        EventSelectRect(&f.event, 30, 30, 0, 0, 0, 0, op);
        EXPECT_EQ(LastLabel(f), "Select (Clear)");
        EXPECT_FALSE(SelectHasContent(Mask(f)));
        // Selects again, because the rectangle click above has already emptied the mask and the
        // ellipse would find nothing to clear.
        f.Select(NRECT(10, 10, 50, 50));
        EventSelectEllipse(&f.event, 30, 30, 0, 0, 0, 0, op);
        EXPECT_EQ(LastLabel(f), "Select (Clear)");
        // A rectangle wholly off the page has no extent either.
        f.Select(NRECT(10, 10, 50, 50));
        // The page is 256 wide, so a box from column 300 is clipped to nothing and is handled like
        // a click, although its size is 20 by 20.
        EventSelectRect(&f.event, 300, 30, 20, 20, 20, 20, op);
        EXPECT_FALSE(SelectHasContent(Mask(f)));
    }
}

TEST(SelectCommandTest, NothingRunsWhileEventsAreLocked) {
    CommandFixture f;
    SetEventLocked(true);
    EventSelectAll(&f.event);
    EventSelectRect(&f.event, 10, 10, 20, 20, 20, 20, SelectOpNew);
    EventSelectWand(&f.event, 10, 10, SelectOpNew, 0, nullptr);
    // The lock is set through a free function and not through the fixture's event, so the test has
    // to release it itself.
    SetEventLocked(false);
    EXPECT_FALSE(f.undo.CanUndo());
    EXPECT_FALSE(SelectHasContent(Mask(f)));
}

TEST(SelectCommandTest, AnAddedShapeRecordsOnlyItsRectangle) {
    CommandFixture f;
    f.Select(NRECT(10, 10, 20, 20));
    EventSelectRect(&f.event, 100, 100, 30, 30, 30, 30, SelectOpAdd);
    // Adding cannot change a pixel outside the new shape, so its rectangle is enough to restore
    // the old mask.
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(100, 100, 30, 30));
    EventSelectRect(&f.event, 100, 100, 30, 30, 30, 30, SelectOpNew);
    // A new selection also wipes what was selected elsewhere, here the square at (10, 10), so the
    // record has to cover the whole page of 256 by 256.
    EXPECT_EQ(f.undo.NextUndo()->m_rect, NRECT(0, 0, 256, 256));
    // A smoothed polygon bulges past its points: its record holds what it filled.
    f.control.selectRound = true;
    const test::TPageDump before = f.Dump();
    EventSelectPolygon(&f.event, {{150, 150}, {250, 150}, {150, 250}}, SelectOpAdd);
    f.Undo();
    // The whole page is compared, not just the box of the three points. A record limited to that
    // box would leave the bulging pixels behind after the undo, and they would show up here.
    EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
}

TEST(SelectCommandTest, FromALayer) {
    CommandFixture f;
    f.BuildBase();
    // The 1-bit layer: ink gives 255 and nothing else.
    EventSelectImportLayer(&f.event, 2, 0, false, nullptr);
    EXPECT_EQ(LastLabel(f), "Select Pixels");
    EXPECT_EQ(f.SelectedBounds(255), NRECT(30, 150, 50, 20));
    // Every third pixel in both directions is looked at, 86 by 86 samples. ASSERT stops at the
    // first bad one instead of printing thousands of failures.
    for (int y = 0; y < 256; y += 3)
        for (int x = 0; x < 256; x += 3) ASSERT_TRUE(f.Selected(x, y) == 0 || f.Selected(x, y) == 255);
    EXPECT_EQ(Kind(f), SelectShape);
    // Added, it only adds: the 1-bit layer's empty pixels leave the 8-bit layer's density.
    EventSelectImportLayer(&f.event, 1, 0, false, nullptr);
    // The fourth argument selects adding over replacing. The previous call replaced the mask with
    // the 8-bit layer, so (110, 110) holds its density of 200. The 1-bit layer has no ink there
    // and must not lower it, while at (40, 160) it has ink and raises the mask to 255.
    EventSelectImportLayer(&f.event, 2, 0, true, nullptr);
    EXPECT_EQ(f.Selected(110, 110), 200);
    EXPECT_EQ(f.Selected(40, 160), 255);
    // A folder gives its composite's alpha.
    EventSelectImportLayer(&f.event, 4, 0, false, nullptr);
    EXPECT_EQ(f.SelectedBounds(255), NRECT(60, 60, 30, 30));
    // A text layer in replace mode leaves nothing.
    f.Add(LayerText);
    EventSelectImportLayer(&f.event, f.page.ActiveIndex(), 0, false, nullptr);
    EXPECT_FALSE(SelectHasContent(Mask(f)));
    // A vector layer or an index outside the stack: no step.
    const int steps = int(f.undo.NextUndo() != nullptr);
    f.AddVectorLayer();
    EventSelectImportLayer(&f.event, f.page.ActiveIndex(), 0, false, nullptr);
    EventSelectImportLayer(&f.event, 99, 0, false, nullptr);
    EXPECT_EQ(LastLabel(f), "Select Pixels");
    EXPECT_EQ(int(f.undo.NextUndo() != nullptr), steps);
}

TEST(SelectCommandTest, FromALayerReadsItAtItsOffset) {
    // Whole tiles would put the pixels 72 pixels off.
    CommandFixture f(512, 256);
    CMangaLayer* layer = f.Add(Layer8bpp);
    // Painted while the layer still sits at offset 0, then moved, so the layer's column 0 ends up
    // at page column 200.
    CommandFixture::Paint8(layer, NRECT(0, 10, 30, 20), 255);
    layer->SetOffset(200, 0);
    EventSelectImportLayer(&f.event, f.page.ActiveIndex(), 0, false, nullptr);
    // The cells are 128 pixels wide and 200 is 128 + 72, so the layer's tiles do not line up with
    // the mask's. The pixels have to be copied one by one to columns 200 to 229.
    EXPECT_EQ(f.SelectedBounds(255), NRECT(200, 10, 30, 20));
}

TEST(SelectCommandTest, ByColourTakesExactlyOpaquePixelsOfTheForegroundColour) {
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    CommandFixture::Paint32(layer, NRECT(10, 10, 20, 20), 0xFF336699);
    CommandFixture::Paint32(layer, NRECT(40, 10, 20, 20), 0xFF336698);     // one level off in blue
    CommandFixture::Paint32(layer, NRECT(70, 10, 20, 20), 0x80336699);     // half transparent
    CommandFixture::Paint32(layer, NRECT(130, 130, 126, 126), 0xFF336699); // fills whole cells
    f.control.SetColor(Bpp32(0xFF336699));
    // Clears the mark first, so that finding it set at the end proves the command set it.
    f.page.ActiveSelect()->SetEdited(false);
    EventSelectForeColor(&f.event, nullptr);
    EXPECT_EQ(LastLabel(f), "Select (Range)");
    EXPECT_EQ(f.Selected(15, 15), 255);
    EXPECT_EQ(f.Selected(45, 15), 0);
    // The colour part matches, but the alpha is 0x80, so the pixel does not count as opaque.
    EXPECT_EQ(f.Selected(75, 15), 0);
    EXPECT_EQ(f.Selected(200, 200), 255);
    // The bounds span both matching squares, from column and row 10 to the page's last pixel 255,
    // which makes 246.
    EXPECT_EQ(f.SelectedBounds(255), NRECT(10, 10, 246, 246));
    EXPECT_EQ(Kind(f), SelectShape);
    // It ends like every selection edit: the page's copy of the selection follows, the
    // selection is marked edited.
    EXPECT_TRUE(f.page.ActiveSelect()->IsEdited());
    EXPECT_EQ(f.page.copySelect.PixelGet(15, 15).v, 255);
}

// A page five cells tall painted over every row of cells in the foreground colour, a selection
// and a redo step in the history, which a stopped command must keep.
void PaintedWithSelectionAndRedo(CommandFixture& f) {
    // Rows 10 to 609 touch each of the five rows of cells of a page 640 tall, so stopping at a
    // later report comes after real work has been done on the earlier rows.
    CommandFixture::Paint32(f.Add(Layer32bpp), NRECT(20, 10, 200, 600), 0xFF336699);
    f.control.SetColor(Bpp32(0xFF336699));
    f.Select(NRECT(5, 5, 40, 40));
    // Doing and undoing a select-all leaves a step to redo and brings back the square selected
    // above.
    EventSelectAll(&f.event);
    f.Undo();
}

// The selections from pixels report once per row of cells. Stopped at any report, the page, the
// selection and the history are as before; not stopped, they are those of a run without a
// progress.
TEST(SelectCommandTest, FromPixelsStoppedAtAnyReportLeavesEverythingAsBefore) {
    using TSelect = void (*)(CMangaEvent*, TProgressCallback);
    struct Case {
        const char* what;
        TSelect select;
    };
    const Case cases[] = {
        {"from a layer",
         [](CMangaEvent* e, TProgressCallback p) {
             EventSelectImportLayer(e, e->Page()->ActiveIndex(), 0, false, p);
         }},
        {"from a layer, added",
         [](CMangaEvent* e, TProgressCallback p) {
             EventSelectImportLayer(e, e->Page()->ActiveIndex(), 1, true, p);
         }},
        {"by colour", [](CMangaEvent* e, TProgressCallback p) { EventSelectForeColor(e, p); }},
    };
    // 640 pixels of height divided by cells of 128.
    constexpr int kRows = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandFixture reference(256, 640);
        PaintedWithSelectionAndRedo(reference);
        // Run without a progress, to give the result that the unstopped run with a progress has to
        // match.
        c.select(&reference.event, nullptr);
        // 0 means never stopped and 1 to 5 name the report to stop at. The fifth is the last one,
        // when all rows are done, and even then nothing may have been written to the page.
        for (int stopAt = 0; stopAt <= kRows; ++stopAt) {
            SCOPED_TRACE(stopAt);
            CommandFixture f(256, 640);
            PaintedWithSelectionAndRedo(f);
            const test::TPageDump before = f.Dump();
            const test::THistory history = test::History(f.undo);
            {
                const test::CStopAtReport stop(stopAt);
                c.select(&f.event, stop.Callback());
                // A stopped command must not report again, so the count equals the report it was
                // stopped at. An unstopped one reports for all five rows.
                EXPECT_EQ(stop.Reports(), stopAt == 0 ? kRows : stopAt);
            }
            if (stopAt == 0) {
                // Makes sure the command changes something on this page. Otherwise the comparisons
                // after a stop would pass without proving anything.
                EXPECT_NE(test::FirstDifference(f.Dump(), before), "");
                EXPECT_EQ(test::FirstDifference(f.Dump(), reference.Dump()), "");
                EXPECT_TRUE(test::History(f.undo) == test::History(reference.undo));
            } else {
                EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
                // The history read before has a step to redo, so a command that recorded its own
                // step before the last report was answered would be caught here.
                EXPECT_TRUE(test::History(f.undo) == history);
            }
        }
    }
}

// A grow or shrink stopped at its first report leaves the mask and the history as they were,
// the step to redo included, on the round road and the squared one.
TEST(SelectCommandTest, ReshapingStoppedKeepsTheStepToRedo) {
    for (const bool grow : {true, false})
        for (const bool round : {true, false}) {
            SCOPED_TRACE(grow ? "grow" : "shrink");
            SCOPED_TRACE(round ? "round" : "squared");
            CommandFixture f(256, 640);
            PaintedWithSelectionAndRedo(f);
            const test::TPageDump before = f.Dump();
            const test::THistory history = test::History(f.undo);
            // Without a step to redo the history comparison at the end would miss the very thing
            // this test is about.
            ASSERT_TRUE(history.canRedo);
            {
                const test::CStopAtReport stop(1);
                if (grow)
                    EventSelectExtend(&f.event, 3, round, stop.Callback());
                else
                    EventSelectShrink(&f.event, 3, round, stop.Callback());
                // How many reports a reshape makes is left open. At least one is needed, as
                // otherwise the stop never happened.
                ASSERT_GE(stop.Reports(), 1);
            }
            EXPECT_EQ(test::FirstDifference(f.Dump(), before), "");
            EXPECT_TRUE(test::History(f.undo) == history);
        }
}

TEST(SelectCommandTest, TheInputDispatcherReachesTheCommands) {
    // The table of commands is shared, so it is copied here and put back on the last line. The
    // test uses EXPECT throughout, because a failing ASSERT would return early and skip that.
    const TEventCommands saved = EventCommands();
    InstallSelectCommands();
    CommandFixture f;
    CMangaLayer* layer = f.Add(Layer32bpp);
    RunEventCommand(&TEventCommands::selectAll, &f.event);
    EXPECT_EQ(Kind(f), SelectAll);
    RunEventCommand(&TEventCommands::selectRect, &f.event, 10.0, 10.0, 20.0, 20.0, 20.0, 20.0,
                    int(SelectOpNew));
    EXPECT_EQ(f.SelectedBounds(255), NRECT(10, 10, 20, 20));
    // The calls build on each other: the rectangle from column 10 moves to 15, and that moved box
    // is what the bucket fills and what the wand has to find again.
    RunEventCommand(&TEventCommands::selectMove, &f.event, 5, 0);
    EXPECT_EQ(f.SelectedBounds(255), NRECT(15, 10, 20, 20));
    RunEventCommand(&TEventCommands::fillBucket, &f.event, 20, 20, Bpp32(0xFF0000FF), TProgressCallback{});
    EXPECT_EQ(layer->img32.PixelGet(20, 20).Word(), 0xFF0000FFu);
    // The selection limits the bucket, so a pixel outside columns 15 to 34 stays untouched.
    EXPECT_EQ(layer->img32.PixelGet(5, 5).Word(), 0u);
    RunEventCommand(&TEventCommands::selectInverse, &f.event);
    EXPECT_EQ(f.Selected(5, 5), 255);
    RunEventCommand(&TEventCommands::selectClear, &f.event);
    EXPECT_EQ(Kind(f), SelectNone);
    // The selection was cleared just before, so these bounds can come only from the colour area
    // the bucket left on the layer.
    RunEventCommand(&TEventCommands::selectWand, &f.event, 20, 20, int(SelectOpNew), 0, TProgressCallback{});
    EXPECT_EQ(f.SelectedBounds(255), NRECT(15, 10, 20, 20));
    RunEventCommand(&TEventCommands::selectEllipse, &f.event, 100.0, 100.0, 40.0, 40.0, 40.0, 40.0,
                    int(SelectOpAdd));
    EXPECT_EQ(f.Selected(120, 120), 255);
    RunEventCommand(&TEventCommands::selectPolygon, &f.event,
                    TEventPoints{{200, 200}, {250, 200}, {225, 250}}, int(SelectOpNew));
    EXPECT_EQ(f.Selected(225, 220), 255);
    // The last polygon came in as a new selection, which has to remove the ellipse added before
    // it.
    EXPECT_EQ(f.Selected(120, 120), 0);
    SetEventCommands(saved);
}

} // namespace
} // namespace kiln
