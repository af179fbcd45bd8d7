/*
 * Checks the tool bar's mapping between button numbers and tools, and its geometry.
 * ApplyToolButton sets a tool, and ToolIndex and ToolCaptionIndex must lead back to the same
 * button. The buttons stand in two columns, each 24 pixels square.
 */
#include "app/toolpanels/tool_buttons.h"

#include "core/control/manga_tool.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(ToolButtons, EverySetterIsShownByItsOwnButton) {
    for (int i = 0; i < kToolCount; ++i) {
        CMangaTool tool;
        ASSERT_TRUE(ApplyToolButton(tool, i));
        EXPECT_EQ(ToolIndex(tool), i) << "button " << i;
        EXPECT_EQ(ToolCaptionIndex(tool), i) << "button " << i;
    }
}

TEST(ToolButtons, IndicesOutsideTheBarSetNothing) {
    CMangaTool tool;
    // Hand movement is set first, so a refused index that still changed the tool would show.
    tool.SetViewMove();
    EXPECT_FALSE(ApplyToolButton(tool, kToolCount));
    EXPECT_FALSE(ApplyToolButton(tool, -1));
    EXPECT_TRUE(tool.IsViewMove());
}

TEST(ToolButtons, ToolsWithoutAButtonShowTheBrushAndAnEmptyCaption) {
    CMangaTool zoom;
    zoom.SetViewZoomIn();
    EXPECT_EQ(ToolIndex(zoom), 0);
    EXPECT_EQ(ToolCaptionIndex(zoom), -1);
    CMangaTool rotate;
    rotate.SetRot();
    // The move button stands for both modes of its group.
    EXPECT_EQ(ToolIndex(rotate), 15);
    EXPECT_EQ(ToolCaptionIndex(rotate), 15);
}

TEST(ToolButtons, HitRule) {
    struct Case {
        int x, y, index;
    };
    // The index is the column plus twice the row: at 24,300 that is 1 + 2 * 12 = 25. An x of -1
    // needs its own check, because -1 / 24 is 0 in integers.
    for (const Case& c : {Case{24, 0, 1}, Case{0, 24, 2}, Case{47, 23, 1}, Case{48, 10, -1}, Case{0, 312, -1},
                          Case{24, 300, 25}, Case{-1, 5, -1}}) {
        EXPECT_EQ(ToolButtonAt(c.x, c.y), c.index) << c.x << "," << c.y;
    }
    EXPECT_EQ(ToolButtonAt(0, 24, 2), -1);
}

TEST(ToolButtons, GridAndClientSize) {
    EXPECT_EQ(ToolButtonX(3), 25);
    EXPECT_EQ(ToolButtonY(3), 25);
    EXPECT_EQ(ToolbarClientWidth(), 50);
    EXPECT_EQ(ToolbarClientHeight(20), 20 + 314);
    // Three buttons need two rows, so the row count rounds up.
    EXPECT_EQ(ToolbarClientHeight(20, 3), 20 + 24 + 2 + 24);
}

} // namespace
} // namespace kiln
