/*
 * Tests the grouped brush list through mouse calls, paints and direct edits of its data. The list
 * works on the test's own vector of brushes; its rows are the group headers, the brushes of open
 * groups and then the ungrouped ones, so a row number is not an index into the vector. A press
 * selects a brush, arms a drag or flips a header, a move sets the hover, and a release drops the
 * brush or asks for its properties. Press and release return a CBrushUpdate: {1, index} for a
 * selection, {2, index} for the properties and {0, 0} when there is nothing to report.
 */
#include "core/brush/brush_info.h"
#include "core/control/ui_values.h"
#include "core/engine/text_render.h"
#include "core/panelviews/manga_brush_list_view.h"
#include "engine/test_fonts.h"
#include "view/view_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiln::brush_list_test {
namespace {

constexpr TBpp32 kWhite = Bpp32(0xFFFFFFFF);
constexpr TBpp32 kRed = Bpp32(0xFFFF0000);
// Mouse calls take panel coordinates, in which the list starts at y 30, while At reads the
// surface, where it starts at 0. The middle of row 2 is y 80 for the mouse and y 50 for At.
constexpr int kTop = 30;
constexpr int kWidth = 200;

// Groups "Pens" (open: B0, B1), "Inks" (open: B2, B3), "Empty" (open, no brushes), "Closed"
// (shut: B6), then the ungrouped B4 and B5. Rows of 20 from list y 0:
//   0 Pens   1 B0   2 B1   3 Inks   4 B2   5 B3   6 Empty   7 Closed   8 B4   9 B5
class BrushListTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseTestFonts();
        SetUIMag(1.0);
        // The position is the brush and the value its group, with -1 for none. B6 stands last in
        // the vector but belongs to group 3, so it comes before B4 and B5 in the list.
        const int groupOf[] = {0, 0, 1, 1, -1, -1, 3};
        for (int i = 0; i < 7; ++i) {
            CBrushInfo brush;
            brush.name = L"B" + std::to_wstring(i);
            brush.group = groupOf[i];
            brush.type = TBrushType(i);
            brushes.push_back(brush);
        }
        list.groups = {{true, L"Pens"}, {true, L"Inks"}, {true, L"Empty"}, {false, L"Closed"}};
        gear.Resize(18, 18);
        gear.Fill(Bpp32(0xFF00FF00));
        // The list gets the vector's address, so brushes a test adds, removes or regroups count
        // from the next call on.
        list.Initialize(&bar, kTop, &brushes);
        list.SetIconGear(&gear);
        // The last two numbers are the size of the stroke preview, whose middle row is therefore
        // 30.
        list.OnResize(kWidth, 240, 200, 60);
        Paint();
    }
    void TearDown() override { SetUIMag(1.0); }

    void Paint() { list.UpdateView(&window, false); }
    TBpp32 At(int x, int y) const { return list.Surface().PixelGet(x, y); }
    // Panel y of the middle of display row r.
    static int RowY(int r) { return kTop + 20 * r + 10; }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const CBrushInfo& brush : brushes) names.push_back(brush.name);
        return names;
    }
    CBrushUpdate Press(int x, int y, TButtonType button = ButtonLeft) {
        // The move comes first so that the hover index is the row under the press.
        list.OnMouseMove(x, y, button);
        return list.OnMouseDown(x, y, button);
    }
    // A press, a move to (x2, y2) and a release there.
    CBrushUpdate Drag(int x1, int y1, int x2, int y2) {
        Press(x1, y1);
        list.OnMouseMove(x2, y2, ButtonLeft);
        return list.OnMouseUp(x2, y2, ButtonLeft);
    }
    // Whether the surface shows exactly `text` drawn at (x, y) over a flat background, in the
    // columns x .. right and the rows of the row that holds it (y - 5 .. y + 14).
    bool ShowsText(const std::wstring& text, int x, int y, int right, TBpp32 colour, bool bold) {
        CImage32 reference(kWidth, 240);
        // The background is sampled from the row itself, so the helper works on rows of different
        // tints; the sampled point has to be clear of text.
        const TBpp32 background = At(right, y - 4);
        reference.Fill(background);
        CTextRender render;
        render.SetCharSize(12);
        render.SetBold(bold);
        render.SetColor(colour);
        NRECT box;
        render.DrawString(&reference, text.c_str(), x, y, &box, true);
        // The whole rectangle is compared, so surplus text fails as well, such as a count behind
        // the name of an empty group.
        for (int yy = y - 4; yy < y + 14; ++yy)
            for (int xx = x; xx <= right; ++xx)
                if (!(reference.PixelGet(xx, yy) == At(xx, yy))) return false;
        return true;
    }

    std::vector<CBrushInfo> brushes;
    CImage32 gear;
    test::FakeWindow window;
    test::FakeScrollBar bar;
    CMangaBrushListView list;
};

TEST_F(BrushListTest, RowsFollowTheGroupsAndLeaveOutBrushesOfNoGroup) {
    // Four headers, two brushes each in Pens and Inks and the two ungrouped ones make 10.
    EXPECT_EQ(list.ListNum(), 10);
    brushes[6].group = 9; // past the groups
    EXPECT_EQ(list.ListNum(), 10);
    EXPECT_EQ(list.IndexToOrder(6), -1);
    list.groups[3].expand = true;
    EXPECT_EQ(list.ListNum(), 10) << "the open group shows nothing of the lost brush";
    brushes[6].group = 3;
    EXPECT_EQ(list.ListNum(), 11);

    // The index counts groups when isGroup is true and brushes otherwise, so rows 0 and 1 both
    // give 0 and only the flag tells them apart.
    struct Case {
        int row;
        int index;
        bool isGroup;
    };
    list.groups[3].expand = false;
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {2, 1, false}, {3, 1, true},  {5, 3, false},
                          {6, 2, true}, {7, 3, true},  {8, 4, false}, {9, 5, false}, {10, -1, false}};
    for (const Case& c : cases) {
        // Starts as true so that a brush row, or the place below the last row, has to clear it.
        bool isGroup = true;
        EXPECT_EQ(list.GetIndex(RowY(c.row), isGroup), c.index) << c.row;
        EXPECT_EQ(isGroup, c.isGroup) << c.row;
    }
    bool isGroup = false;
    EXPECT_EQ(list.GetIndex(kTop - 1, isGroup), -1);
    EXPECT_EQ(list.IndexToOrder(5), 9);
    EXPECT_EQ(list.IndexToOrder(2), 4);
    EXPECT_EQ(list.IndexToOrder(6), -1) << "in a shut group";

    // Scrolled by 40 the rows move up two.
    list.OnResize(kWidth, 100, 200, 60);
    // Ten rows of 20 need 200 pixels against a height of 100, so the bar comes on.
    EXPECT_TRUE(bar.enabled);
    EXPECT_EQ(bar.maximum, 200);
    EXPECT_EQ(bar.page, 101);
    // 60 pixels take three rows off the top, so the first visible row is list row 3, the header of
    // group 1.
    bar.position = 60;
    EXPECT_EQ(list.GetIndex(RowY(0), isGroup), 1);
    EXPECT_TRUE(isGroup);
}

TEST_F(BrushListTest, NavigationRunsThroughEveryGroupAndStaysWithinItsOrder) {
    std::vector<int> order;
    int pos = 0;
    // The groups come in turn, shut ones included, and the ungrouped brushes last, which puts 6
    // before 4 and 5.
    list.GetIndexOrder(order, pos);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 6, 4, 5}));
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(list.NextIndex(), 0) << "no active brush: the first of the order";
    EXPECT_EQ(list.PrevIndex(), -1);

    list.SetActiveIndex(3);
    EXPECT_EQ(list.NextIndex(), 6) << "the shut group takes part";
    list.SetActiveIndex(6);
    EXPECT_EQ(list.PrevIndex(), 3);
    EXPECT_EQ(list.NextIndex(), 4);

    // A brush in no valid group is not in the order, which is then shorter than the list: the
    // last brush of the order has no next one, and neither has a brush outside it.
    brushes.push_back(brushes[4]);
    brushes.back().group = 9;
    // Brush 5 stands at place 6, the last of seven, while the vector holds eight brushes. A limit
    // taken from the vector's size would run past the order.
    list.SetActiveIndex(5);
    EXPECT_EQ(list.NextIndex(), -1);
    EXPECT_EQ(list.PrevIndex(), 4);
    brushes.push_back(brushes[7]);
    // Place 7 makes the previous entry order[6], which is brush 5. The next place, 8, is within
    // the nine brushes now held but beyond the order.
    list.SetActiveIndex(7); // outside the order: its index stands for its place
    EXPECT_EQ(list.NextIndex(), -1);
    EXPECT_EQ(list.PrevIndex(), 5);

    brushes.resize(1);
    list.SetActiveIndex(0);
    EXPECT_EQ(list.NextIndex(), -1);
    EXPECT_EQ(list.PrevIndex(), -1);
}

TEST_F(BrushListTest, PressesSelectArmOrFlipGroups) {
    struct Case {
        const char* what;
        int row;
        TButtonType button;
        CBrushUpdate result;
        int active;
        bool pressing;
    };
    const Case cases[] = {
        {"a left press on a brush selects it", 2, ButtonLeft, {1, 1}, 1, true},
        {"on the active brush it only arms a drag", 2, ButtonLeft, {0, 0}, 1, true},
        {"a right press only arms", 4, ButtonRight, {0, 0}, 1, true},
        {"button 0 does nothing", 5, ButtonNone, {0, 0}, 1, false},
        {"button 4 does nothing", 5, ButtonMiddle, {0, 0}, 1, false},
        {"below the rows nothing", 12, ButtonLeft, {0, 0}, 1, false},
    };
    // The cases build on each other: brush 1, selected by the first, stays active for the rest,
    // and the release at the end of each disarms the list for the next press.
    for (const Case& c : cases) {
        EXPECT_EQ(Press(50, RowY(c.row), c.button), c.result) << c.what;
        EXPECT_EQ(list.ActiveIndex(), c.active) << c.what;
        EXPECT_EQ(list.Pressing(), c.pressing) << c.what;
        if (c.pressing) {
            EXPECT_EQ(list.DragIndex(), list.HoverIndex()) << c.what;
        }
        list.OnMouseUp(50, RowY(c.row), c.button);
    }

    EXPECT_EQ(Press(50, RowY(0)), (CBrushUpdate{0, 0}));
    EXPECT_FALSE(list.groups[0].expand) << "a header with brushes flips";
    // Shutting Pens hides two rows, so Empty moves up to row 4 and B5 to row 7, which the presses
    // below count on.
    EXPECT_EQ(list.ListNum(), 8);
    list.OnMouseUp(50, RowY(0), ButtonLeft);
    Press(50, RowY(4)); // "Empty", now on row 4
    list.OnMouseUp(50, RowY(4), ButtonLeft);
    EXPECT_TRUE(list.groups[2].expand) << "an empty header keeps its state";
    Press(50, RowY(0), ButtonRight);
    EXPECT_FALSE(list.groups[0].expand) << "only the left button flips";
    list.OnMouseUp(50, RowY(0), ButtonRight);

    // After a double click the list ignores one press, which neither selects nor arms a drag; the
    // press after it works again.
    list.OnDoubleClick();
    EXPECT_EQ(Press(50, RowY(7)), (CBrushUpdate{0, 0})) << "the tail of a double click";
    EXPECT_EQ(list.ActiveIndex(), 1);
    EXPECT_FALSE(list.Pressing());
    EXPECT_EQ(Press(50, RowY(7)), (CBrushUpdate{1, 5}));
}

TEST_F(BrushListTest, ADropMovesTheBrushIntoThePlaceAndGroupUnderIt) {
    // B5 takes index 2, where B2 stood, and B2, B3 and B4 each shift one place on. The result
    // carries the new index.
    EXPECT_EQ(Drag(50, RowY(9), 50, RowY(4)), (CBrushUpdate{1, 2}));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"B0", L"B1", L"B5", L"B2", L"B3", L"B4", L"B6"}));
    EXPECT_EQ(brushes[2].group, 1) << "brush 2's group";
    EXPECT_EQ(list.ActiveIndex(), 2);
    EXPECT_FALSE(list.Pressing());

    // Down the list: the brushes between move up one.
    EXPECT_EQ(Drag(50, RowY(1), 50, RowY(9)), (CBrushUpdate{1, 5}));
    // B0 takes index 5 from B4 and so ends behind it, whereas a brush dragged up the list ends in
    // front of its target.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"B1", L"B5", L"B2", L"B3", L"B4", L"B0", L"B6"}));
    EXPECT_EQ(brushes[5].group, -1);

    // Onto a shut group's header: regrouped, the group opened, nothing selected.
    EXPECT_EQ(Drag(50, RowY(8), 50, RowY(7)), (CBrushUpdate{0, 0}));
    // Only the group number changes here: B4 keeps index 4 in the vector, whatever row it now
    // shows on.
    EXPECT_EQ(brushes[4].group, 3);
    EXPECT_TRUE(list.groups[3].expand);
    EXPECT_EQ(Names()[4], L"B4");
}

TEST_F(BrushListTest, OnlyVerticalTravelPastThirteenPixelsDrops) {
    // B5 from row 9 toward B4 on row 8: sideways travel never counts, 13 pixels down is not enough.
    const int rowTop = kTop + 180;
    // The press is on the top pixel of row 9, so 13 and 14 pixels up both land on row 8 and only
    // the distance decides.
    Press(50, rowTop);
    list.OnMouseMove(150, rowTop, ButtonLeft);
    list.OnMouseMove(20, rowTop, ButtonLeft);
    list.OnMouseMove(20, rowTop - 13, ButtonLeft);
    EXPECT_EQ(list.HoverIndex(), 4);
    EXPECT_FALSE(list.CanDragInsert());
    EXPECT_EQ(list.OnMouseUp(20, rowTop - 13, ButtonLeft), (CBrushUpdate{0, 0}));
    EXPECT_EQ(Names()[5], L"B5");

    Press(50, rowTop);
    list.OnMouseMove(50, rowTop - 14, ButtonLeft);
    EXPECT_TRUE(list.CanDragInsert());
    EXPECT_EQ(list.OnMouseUp(50, rowTop - 14, ButtonLeft), (CBrushUpdate{1, 4}));
}

TEST_F(BrushListTest, AReleaseOverTheGearColumnAsksForTheProperties) {
    EXPECT_EQ(list.GearLeft(), 178);
    EXPECT_EQ(list.GearOfsY(), 2);
    Press(60, RowY(2));
    // The press has already reported that B1 is selected, so the release tells of the properties
    // alone.
    EXPECT_EQ(list.OnMouseUp(178, RowY(2), ButtonLeft), (CBrushUpdate{2, 0})) << "the index stays 0";
    Press(60, RowY(2));
    EXPECT_EQ(list.OnMouseUp(177, RowY(2), ButtonLeft), (CBrushUpdate{0, 0}));
    // The drop still moves B5 to index 3; the gear only turns the 1 of the result into a 2.
    EXPECT_EQ(Drag(60, RowY(9), 190, RowY(5)), (CBrushUpdate{2, 3})) << "after a drop";
    Press(60, RowY(0), ButtonRight);
    EXPECT_EQ(list.OnMouseUp(190, RowY(0), ButtonRight), (CBrushUpdate{0, 0})) << "not on a header";

    // Without a gear picture there is no gear column, and the same release reports nothing.
    list.SetIconGear(nullptr);
    Press(60, RowY(2));
    EXPECT_EQ(list.OnMouseUp(190, RowY(2), ButtonLeft), (CBrushUpdate{0, 0}));
}

TEST_F(BrushListTest, RowsShowKindSizeNameTintsAndTheGear) {
    struct Colour {
        int type;
        uint32_t word;
    };
    const Colour colours[] = {{0, 0xFF303030},  {1, 0xFFD0D0D0},  {2, 0xFF83E6FF},  {3, 0xFFFFFFFF},
                              {4, 0xFF1BBB00},  {5, 0xFF107300},  {6, 0xFFFFB4FE},  {7, 0xFFFFE4CF},
                              {8, 0xFFFF3A3A},  {9, 0xFFEEE323},  {10, 0xFFC6ED74}, {11, 0xFF3A59F8},
                              {12, 0xFFBE22FF}, {13, 0xFFFFAC00}, {14, 0xFFC7AA72}, {15, 0xFFFFFFFF},
                              {-1, 0xFFFFFFFF}};
    for (const Colour& c : colours) EXPECT_EQ(ThumbColor(c.type), Bpp32(c.word)) << c.type;

    // Row 2 is B1 (kind 1) at x 20: its square of 14 from (23, 43).
    EXPECT_EQ(At(24, 44), Bpp32(0xFFD0D0D0));
    EXPECT_EQ(At(5, 45), kWhite) << "the checker left of a grouped row";
    EXPECT_EQ(At(5, 49), Bpp32(0xFFE8E8E8));
    EXPECT_EQ(At(150, 10), Bpp32(0xFFDBDBDB)) << "a header";
    EXPECT_EQ(At(150, 230), kWhite) << "the checker below the rows";

    // B1 is active on row 2 and B3 hovered on row 5; on the surface these rows cover y 40 to 59
    // and 100 to 119.
    list.SetActiveIndex(1);
    list.OnMouseMove(100, RowY(5), ButtonLeft); // hover B3
    Paint();
    EXPECT_EQ(At(150, 50), Bpp32(0xFFBFE1FA)) << "the active row";
    // At 210 the green gear leaves 45 parts in 255 of the row's tint: red is 191 * 45 / 255 = 33,
    // or 21 in hex.
    EXPECT_EQ(At(185, 50), Bpp32(0xFF21F92C)) << "its gear at 210";
    EXPECT_EQ(At(150, 110), Bpp32(0xFFF3F9FE)) << "the hovered row";
    EXPECT_EQ(At(185, 110), Bpp32(0xFFF3F9FE)) << "no gear while the pointer is left of it";
    list.OnMouseMove(185, RowY(5), ButtonLeft);
    Paint();
    EXPECT_EQ(At(185, 110), Bpp32(0xFF97FB9E)) << "the hovered row's gear at 96";
    EXPECT_EQ(At(185, 50), Bpp32(0xFF00FF00)) << "the active gear in full under the pointer";

    // Sizes: one decimal, whole from 100, red while the working size is not the stored one.
    const double sizes[] = {12.5, 100.0, 2000.0};
    const wchar_t* texts[] = {L"12.5", L"100", L"2000"};
    for (int i = 0; i < 3; ++i) {
        // Both sizes change together, since a difference between them would turn the text red.
        brushes[4].size = brushes[4].registeredSize = sizes[i];
        Paint();
        EXPECT_TRUE(ShowsText(texts[i], 22, 165, 52, Bpp32(0xFF000000), false)) << texts[i];
    }
    brushes[4].size = 30;
    Paint();
    EXPECT_TRUE(ShowsText(L"30", 22, 165, 52, kRed, false));
    EXPECT_TRUE(ShowsText(L"B4", 54, 165, 120, Bpp32(0xFF000000), false));
    EXPECT_TRUE(ShowsText(L"Inks [2]", 24, 65, 150, Bpp32(0xFF000000), false));
    EXPECT_TRUE(ShowsText(L"Empty", 24, 125, 150, Bpp32(0xFF000000), false)) << "no count when empty";
}

TEST_F(BrushListTest, ADraggedBrushShowsAtItsDropPlaceOverAVeil) {
    Press(50, RowY(9));
    list.OnMouseMove(50, RowY(4), ButtonLeft);
    Paint();
    // The list under a white veil at 128, B5 drawn on B2's row, framed in blue from x 0.
    EXPECT_EQ(At(150, 10), Bpp32(0xFFEDEDED));
    // The dragged brush is framed from x 0, although the row it hovers over is indented by 20 in
    // its group.
    EXPECT_EQ(At(0, 85), Bpp32(0xFF0000FF));
    EXPECT_EQ(At(1, 85), Bpp32(0xFF0000FF));
    EXPECT_EQ(At(150, 81), Bpp32(0xFF0000FF));
    EXPECT_EQ(At(150, 90), Bpp32(0xFFBFE1FA)) << "drawn as the active row";

    list.OnMouseUp(50, RowY(9), ButtonLeft);
    // The header's DB comes out as F6 under the dimming alone; with the drag's veil still on, it
    // would be lighter.
    list.UpdateView(&window, true);
    EXPECT_EQ(At(150, 10), Bpp32(0xFFF6F6F6)) << "dimmed: white at 192 over the header";
    EXPECT_EQ(window.last.clientY, kTop);
}

TEST_F(BrushListTest, ThePreviewShowsTheActiveBrushInAFrame) {
    list.SetActiveIndex(0); // the pen
    // A reference to the list's own picture, so later redraws can be read through it.
    const CImage32& preview = list.Preview();
    EXPECT_EQ(preview.PixelGet(0, 0), Bpp32(0xFF7F7F7F));
    int black = -1;
    for (int x = 0; x < 200 && black == -1; ++x)
        if (preview.PixelGet(x, 30) == Bpp32(0xFF000000)) black = x;
    // ASSERT, because black serves as a column below and -1 lies outside the picture.
    ASSERT_NE(black, -1) << "the stroke crosses the middle row";

    list.previewOn = false;
    list.SetActiveIndex(-1);
    EXPECT_EQ(preview.PixelGet(black, 30), Bpp32(0xFF000000)) << "left alone while off";
    // Setting the flag draws nothing by itself, so the picture is brought up to date by the call
    // that follows.
    list.previewOn = true;
    list.UpdateBrushPreview();
    // With no active brush no stroke is left. Columns 0 and 199 belong to the frame and are passed
    // over.
    for (int x = 1; x < 199; ++x) EXPECT_NE(preview.PixelGet(x, 30), Bpp32(0xFF000000)) << x;
}

} // namespace
} // namespace kiln::brush_list_test
