/*
 * Checks the input rules of a document window as plain functions of values, with no window or real
 * events. Button numbers, popup clicks, busy states, cursor ids and the view's border are each
 * judged from the arguments alone. The pen tail is the exception: one object remembers whether it
 * has switched, so its steps have to run in the order written.
 */
#include "app/document/doc_input_rules.h"
#include "app/widgets/canvas_cursors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kiln {
namespace {

// The two numberings do not run in parallel: right is 2 and 5, middle is 4 and 4. Neither can be
// worked out from the other by a fixed offset.
TEST(DocInputRulesTest, ButtonsAreStoredAndPassedOnByTheirOwnNumbers) {
    EXPECT_EQ(MapMouseButton(TDocMouseButton::Left).pressButton, 1);
    EXPECT_EQ(MapMouseButton(TDocMouseButton::Left).touchType, 3);
    EXPECT_EQ(MapMouseButton(TDocMouseButton::Right).pressButton, 2);
    EXPECT_EQ(MapMouseButton(TDocMouseButton::Right).touchType, 5);
    EXPECT_EQ(MapMouseButton(TDocMouseButton::Middle).pressButton, 4);
    EXPECT_EQ(MapMouseButton(TDocMouseButton::Middle).touchType, 4);
}

TEST(DocInputRulesTest, PopupOpensOnlyForAStillClick) {
    struct Case {
        const char* name;
        TPopupRelease release;
        bool opens;
    };
    // A right click is compared with the dispatcher's press point, while the middle one below
    // fills pressX, pressY and the ticks. The fields a helper leaves out keep their defaults.
    auto right = [](int x, int y, bool noKey) {
        TPopupRelease r;
        r.button = TDocMouseButton::Right;
        r.x = x;
        r.y = y;
        r.dispatcherPressX = 100;
        r.dispatcherPressY = 50;
        r.noKeydown = noKey;
        return r;
    };
    auto middle = [](int dx, int dy, uint32_t held) {
        TPopupRelease r;
        r.button = TDocMouseButton::Middle;
        r.pressX = 100;
        r.pressY = 50;
        r.x = 100 + dx;
        r.y = 50 + dy;
        r.middlePressTick = 0xFFFFFF00u; // the tick wraps while the button is down
        // With held at 299 the sum passes 32 bits and now becomes 43. Unsigned subtraction still
        // gives 299, whereas comparing the two ticks directly would put the release before the
        // press.
        r.now = r.middlePressTick + held;
        return r;
    };
    // Differs from a right click that opens the menu by its button alone, so the button must be
    // what refuses it.
    TPopupRelease left = right(100, 50, true);
    left.button = TDocMouseButton::Left;
    const Case cases[] = {
        {"right, same pixel", right(100, 50, true), true},
        {"right, one pixel off", right(101, 50, true), false},
        {"right with Ctrl held", right(100, 50, false), false},
        {"middle, 9 px and 299 ms", middle(9, -9, 299), true},
        {"middle, 10 px", middle(10, 0, 100), false},
        {"middle, 300 ms", middle(0, 0, 300), false},
        {"left", left, false},
    };
    // The move (9, -9) is about 12.7 pixels long and still opens the menu, so the limit of 10
    // holds for x and y separately, not for the distance. Both limits are exclusive: 10 pixels or
    // 300 ms is too much.
    for (const Case& c : cases) EXPECT_EQ(PopupWanted(c.release), c.opens) << c.name;
}

TEST(DocInputRulesTest, ABusyPageTakesOnlyPointerMoves) {
    const TDocInput all[] = {TDocInput::Press,   TDocInput::Release, TDocInput::Move,       TDocInput::Wheel,
                             TDocInput::KeyDown, TDocInput::KeyUp,   TDocInput::DoubleClick};
    TDocBusyState busy;
    busy.pageBusy = true;
    TDocBusyState preview;
    preview.filterPreview = true;
    for (TDocInput input : all) {
        EXPECT_EQ(DocInputAccepted(input, busy), input == TDocInput::Move);
        EXPECT_EQ(DocInputAccepted(input, preview), input == TDocInput::Move);
        EXPECT_TRUE(DocInputAccepted(input, TDocBusyState{}));
    }
    // The narrower states block just part of the input: a showing layer preview refuses keys but
    // takes a press, and a stroke refuses the wheel but takes keys.
    TDocBusyState layerPreview;
    layerPreview.layerPreviewShowing = true;
    EXPECT_FALSE(DocInputAccepted(TDocInput::KeyDown, layerPreview));
    EXPECT_FALSE(DocInputAccepted(TDocInput::KeyUp, layerPreview));
    EXPECT_TRUE(DocInputAccepted(TDocInput::Press, layerPreview));
    TDocBusyState stroke;
    stroke.strokeInProgress = true;
    EXPECT_FALSE(DocInputAccepted(TDocInput::Wheel, stroke));
    EXPECT_TRUE(DocInputAccepted(TDocInput::KeyDown, stroke));
}

TEST(CanvasCursorsTest, TheTableHoldsSixtyNamedCursorsUnderTheirIds) {
    const auto cursors = CanvasCursors();
    ASSERT_EQ(cursors.size(), 60u);
    std::set<std::string> names;
    int previous = 0;
    for (const TCanvasCursor& c : cursors) {
        // Strictly rising ids rule out duplicates. From 5 to 66 there are 62 numbers, and without
        // 7 and 59 exactly 60 remain, so the table has no other gap.
        EXPECT_GT(c.id, previous);
        EXPECT_NE(c.id, 7);
        EXPECT_NE(c.id, 59);
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_TRUE(c.hotX >= 0 && c.hotX < kCanvasCursorSide && c.hotY >= 0 && c.hotY < kCanvasCursorSide);
        previous = c.id;
    }
    EXPECT_EQ(cursors.front().id, 5);
    EXPECT_EQ(cursors.back().id, 66);
    EXPECT_STREQ(FindCanvasCursor(66)->name, "MOVELINK");
    EXPECT_EQ(FindCanvasCursor(7), nullptr);
}

TEST(CanvasCursorsTest, ToolCursorsMapToTheTableOrToSystemCursors) {
    struct Row {
        int tool;
        int window;
    };
    // Tool numbers and table ids are separate numberings: tool 1 maps to id 5 and tool 62 to id
    // 29. Tools without a cursor of their own, such as 5 and 60, give 0.
    for (const Row r : {Row{1, 5}, Row{2, 52}, Row{26, 66}, Row{36, kCursorHourglass}, Row{21, kCursorNo},
                        Row{57, kCursorIBeam}, Row{62, 29}, Row{0, 0}, Row{5, 0}, Row{60, 0}, Row{63, 0}})
        EXPECT_EQ(WindowCursorOf(r.tool), r.window) << r.tool;
    EXPECT_STREQ(FindCanvasCursor(WindowCursorOf(1))->name, "BRUSH");
    // Every positive id a tool cursor maps to has a picture.
    for (int tool = 0; tool < 70; ++tool) {
        const int id = WindowCursorOf(tool);
        if (id > 0) {
            EXPECT_NE(FindCanvasCursor(id), nullptr) << tool;
        }
    }
}

TEST(PenTailTest, TheSwitchWaitsForStrokesAndHeldButtons) {
    CPenTail tail;
    // altitude, tail mode, stroking, button held
    EXPECT_EQ(tail.Step(-1, 1, false, true), CPenTail::None);
    EXPECT_EQ(tail.Step(-1, 0, false, false), CPenTail::None);
    EXPECT_EQ(tail.Step(-1, 1, false, false), CPenTail::ToEraser);
    EXPECT_EQ(tail.Step(-1, 1, false, false), CPenTail::None);
    // The pen is back on its tip, but the stroke and the held button put the return off until the
    // next step, where both are over. An altitude of 0.0 already counts as the tip.
    EXPECT_EQ(tail.Step(0.8, 1, true, true), CPenTail::None);
    EXPECT_EQ(tail.Step(0.0, 1, false, false), CPenTail::Restore);
    EXPECT_EQ(tail.Step(-1, 1, false, false), CPenTail::ToEraser);
    EXPECT_TRUE(tail.Switched());
    tail.Reset();
    EXPECT_FALSE(tail.Switched());
}

// The canvas's border of 2 device pixels counts as outside; a panel's list has none.
TEST(CursorInsideViewTest, TheBorderOfTwoPixelsIsOutside) {
    // In a view of 100 by 80 the inside runs from 2 up to but not including 98 across and 78 down:
    // 2 is in, 98 is out.
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{2, 2, true},    {1.9, 50, false}, {97.9, 50, true},
                 {98, 50, false}, {50, 78, false},  {50, 77.5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(CursorInsideView(c.x, c.y, 100, 80, kCanvasCursorMargin), c.inside) << c.x << ", " << c.y;
    EXPECT_TRUE(CursorInsideView(0, 79, 100, 80, 0));
    EXPECT_FALSE(CursorInsideView(100, 0, 100, 80, 0));
    EXPECT_FALSE(CursorInsideView(-1, 0, 100, 80, 0));
}

} // namespace
} // namespace kiln
