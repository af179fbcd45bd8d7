/*
 * Checks how the snap window follows the ruler state and the tool. A press on a strip becomes a
 * mode number, SnapUpdateControl decides whether the placing button is enabled and may switch
 * align.setting itself, and the caption and strip are picked from the current mode and tool.
 */
#include "app/toolpanels/snap_rules.h"

#include "app/toolpanels/tool_buttons.h"
#include "core/control/manga_align.h"
#include "core/control/manga_tool.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Modes count from 1. Positions 125 and 53 are the last inside their strips, and one further gives
// -1.
TEST(SnapRules, StripPresses) {
    EXPECT_EQ(SnapStripMode(kSnapStripBrush, 0), 1);
    EXPECT_EQ(SnapStripMode(kSnapStripBrush, 125), AlignBrush3D);
    EXPECT_EQ(SnapStripMode(kSnapStripBrush, 126), -1);
    EXPECT_EQ(SnapStripMode(kSnapStripShape, 53), AlignShapeRulerMm);
    EXPECT_EQ(SnapStripMode(kSnapStripShape, 54), -1);
}

TEST(SnapRules, UnplacedCurveAndVanishingPointGoStraightIntoPlacing) {
    CMangaAlign align;
    align.SetBrush(AlignBrushCurve);
    EXPECT_FALSE(SnapUpdateControl(align, true));
    EXPECT_TRUE(align.setting);
    // Placing is reset by hand, since a ruler still being placed would keep the button disabled.
    align.setting = false;
    align.curve.resize(2);
    EXPECT_TRUE(SnapUpdateControl(align, true));
    EXPECT_FALSE(align.setting);

    // Four vanishing points are needed: with three, placing starts again. A false second argument
    // disables the button even for a placed ruler.
    align.SetBrush(AlignBrushVanish);
    align.vanishCount = 3;
    EXPECT_FALSE(SnapUpdateControl(align, true));
    EXPECT_TRUE(align.setting);
    align.setting = false;
    align.vanishCount = 4;
    EXPECT_TRUE(SnapUpdateControl(align, true));
    EXPECT_FALSE(SnapUpdateControl(align, false));
}

// A ruler without a placing step drops a leftover setting flag, while a settable one keeps it.
TEST(SnapRules, NothingToPlaceClearsPlacing) {
    CMangaAlign align;
    align.SetBrush(AlignBrushCross);
    align.setting = true;
    EXPECT_FALSE(SnapUpdateControl(align, true));
    EXPECT_FALSE(align.setting);
    // Placing in progress disables the button of a settable ruler.
    align.SetBrush(AlignBrushRadial);
    align.setting = true;
    EXPECT_FALSE(SnapUpdateControl(align, true));
    EXPECT_TRUE(align.setting);
}

TEST(SnapRules, CaptionNamesTheStripsMode) {
    // The expected captions are English, so the language is set first.
    SetSLocale(kLanguageEnglish);
    CMangaAlign align;
    EXPECT_EQ(SnapCaption(align, kSnapStripBrush), L"Snap: off");
    align.SetBrush(AlignBrushPara);
    align.SetShape(AlignShapeGrid);
    EXPECT_EQ(SnapCaption(align, kSnapStripBrush), L"Snap: Parallel");
    EXPECT_EQ(SnapCaption(align, kSnapStripShape), L"Snap: Grid");
}

TEST(SnapRules, StripOfTheTool) {
    CMangaTool tool;
    ApplyToolButton(tool, 0);
    EXPECT_EQ(SnapStripFor(tool), kSnapStripBrush);
    ApplyToolButton(tool, 16);
    EXPECT_EQ(SnapStripFor(tool), kSnapStripShape);
    ApplyToolButton(tool, 21);
    EXPECT_EQ(SnapStripFor(tool), kSnapStripBrush);
    ApplyToolButton(tool, 24);
    EXPECT_EQ(SnapStripFor(tool), -1);
}

} // namespace
} // namespace kiln
