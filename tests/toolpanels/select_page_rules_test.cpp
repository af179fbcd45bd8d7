// Which selection and wand controls each selection tool allows.
#include "app/toolpanels/select_page_rules.h"

#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The round field is the round-corner setting passed to the rule, not the expected state of its
// box, which is the third value of want.
struct SelectCase {
    const char* tool;
    void (CMangaTool::*set)();
    bool round;
    TSelectPageEnables want; // oddEven, aspectCenter, round, antiAlias, wandRef, wandGapLevel
};

// The rectangle appears twice because round corners alone turn on anti-aliasing for it. The wand
// reference is 0 and the gap box off throughout, so wandRef is true and wandGapLevel false in
// every row, even for tools other than the wand.
TEST(SelectPageRules, EachSelectionToolAllowsItsOwnControls) {
    const SelectCase cases[] = {
        {"rectangle", &CMangaTool::SetSelectRect, false, {false, true, true, false, true, false}},
        {"round rectangle", &CMangaTool::SetSelectRect, true, {false, true, true, true, true, false}},
        {"ellipse", &CMangaTool::SetSelectEllipse, false, {false, true, false, true, true, false}},
        {"polygon", &CMangaTool::SetSelectPolygon, false, {true, false, true, true, true, false}},
        {"lasso", &CMangaTool::SetSelectRope, false, {true, false, false, true, true, false}},
        {"wand", &CMangaTool::SetSelectWand, false, {false, false, false, true, true, false}},
    };
    for (const SelectCase& c : cases) {
        CMangaTool tool;
        (tool.*c.set)();
        EXPECT_EQ(SelectPageEnables(tool, c.round, 0, false), c.want) << c.tool;
    }
}

// Each argument is changed alone: reference 1 turns off wandRef, and ticking the gap box turns on
// wandGapLevel.
TEST(SelectPageRules, TheWandReferenceAndGapBoxGateTheirControls) {
    CMangaTool tool;
    tool.SetSelectWand();
    EXPECT_TRUE(SelectPageEnables(tool, false, 0, false).wandRef);
    EXPECT_FALSE(SelectPageEnables(tool, false, 1, false).wandRef);
    EXPECT_FALSE(SelectPageEnables(tool, false, 0, false).wandGapLevel);
    EXPECT_TRUE(SelectPageEnables(tool, false, 0, true).wandGapLevel);
}

} // namespace
} // namespace kiln
