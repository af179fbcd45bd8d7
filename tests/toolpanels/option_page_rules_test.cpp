/*
 * Checks the rules of the tool options pages as plain functions, without any widgets. Two of them
 * turn typed text into a number and report whether the text was usable; the other two take a brush
 * or a tool and say which controls are enabled.
 */
#include "app/toolpanels/option_page_rules.h"
#include "core/brush/brush_info.h"
#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(OptionPageRules, TypedPositionsClampAndIgnoreWords) {
    int position = 42;
    EXPECT_TRUE(TypedPosition(L"150", 1, 100, &position));
    EXPECT_EQ(position, 100);
    // Spaces around the number are accepted, and 0 is raised to the lower limit of 1.
    EXPECT_TRUE(TypedPosition(L" 0 ", 1, 100, &position));
    EXPECT_EQ(position, 1);
    position = 42;
    // Refused text leaves the old position alone. A number too large for an int is refused as well
    // and not clamped to 100.
    for (const wchar_t* text : {L"abc", L"", L"12.5", L"99999999999"}) {
        EXPECT_FALSE(TypedPosition(text, 1, 100, &position)) << text;
        EXPECT_EQ(position, 42);
    }
}

TEST(OptionPageRules, TheWidthStepNeverGoesBelowOne) {
    int width = 0;
    // The result is held at 1 from below: 1 - 1 = 0 and -7 + 1 = -6 both give 1. At the largest
    // int a step up stays put, since adding 1 would overflow.
    EXPECT_TRUE(SteppedWidth(L"1", false, &width));
    EXPECT_EQ(width, 1);
    EXPECT_TRUE(SteppedWidth(L"-7", true, &width));
    EXPECT_EQ(width, 1);
    EXPECT_TRUE(SteppedWidth(L"15", true, &width));
    EXPECT_EQ(width, 16);
    EXPECT_TRUE(SteppedWidth(L"2147483647", true, &width));
    EXPECT_EQ(width, 2147483647);
    EXPECT_FALSE(SteppedWidth(L"wide", true, &width));
}

TEST(OptionPageRules, BrushPageFollowsTheBrush) {
    CBrushInfo brush;
    brush.type = BrushBlur;
    EXPECT_FALSE(BrushPageEnables(brush).dither);
    brush.type = BrushPen;
    EXPECT_TRUE(BrushPageEnables(brush).dither);
    brush.correction = 3;
    EXPECT_FALSE(BrushPageEnables(brush).stabiliser);
    brush.correction = -1;
    EXPECT_TRUE(BrushPageEnables(brush).stabiliser);
}

TEST(OptionPageRules, FillPageFollowsTheShape) {
    // Each row names the setter that chooses the shape, and it is called on a fresh CMangaTool so
    // that nothing carries over from the row before. The first two rows differ only in the round
    // tick, which switches anti-aliasing on for a rectangle.
    struct TCase {
        const char* tool;
        void (CMangaTool::*choose)();
        bool round;
        TFillPageEnables enables;
    };
    // width, round, aspect and centre, anti-alias, odd/even, gap level (gap ticked).
    const TCase cases[] = {
        {"rectangle", &CMangaTool::SetFillRect, false, {false, true, true, false, false, true}},
        {"round rectangle", &CMangaTool::SetFillRect, true, {false, true, true, true, false, true}},
        {"ellipse", &CMangaTool::SetFillEllipse, false, {false, false, true, true, false, true}},
        {"polygon", &CMangaTool::SetFillPolygon, false, {false, true, false, true, true, true}},
        {"line", &CMangaTool::SetFillLine, false, {true, false, false, true, false, true}},
        {"frame", &CMangaTool::SetFillFrame, false, {true, false, false, true, false, true}},
        {"frame rectangle", &CMangaTool::SetFillFrameRect, false, {true, false, true, true, false, true}},
        {"bucket", &CMangaTool::SetFillBucket, false, {false, false, false, true, false, true}},
    };
    for (const TCase& c : cases) {
        CMangaTool tool;
        (tool.*c.choose)();
        EXPECT_EQ(FillPageEnables(tool, c.round, true), c.enables) << c.tool;
    }
    CMangaTool bucket;
    bucket.SetFillBucket();
    // The last argument is the gap tick. It is true for the whole table above, so this is the case
    // that shows the level going grey without it.
    EXPECT_FALSE(FillPageEnables(bucket, false, false).gapLevel);
}

} // namespace
} // namespace kiln
