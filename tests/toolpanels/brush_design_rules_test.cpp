/*
 * Checks the arithmetic behind the brush design panel: stepping, reading and showing sizes,
 * rounding percentages, the rows of the correction list and of the brush kinds, the defaults of a
 * new brush and the pressure graph's exponent. The functions take plain values and need no
 * fixture. Some work in pairs, one turning a value into a list row and the other turning it back,
 * so the two sides of a pair have to change together.
 */
#include "app/toolpanels/brush_design_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace kiln {
namespace {

TEST(BrushDesignRules, ArrowsStepBySizeBand) {
    struct Case {
        double size;
        int direction;
        double expected;
    };
    // A step lands on a multiple of the band's step instead of keeping the remainder: 197 + 5 =
    // 202 becomes 200, 101 - 5 = 96 becomes 95, and 31 goes to 32, not 33. The results stay within
    // 0.1 and 2000, where a further step changes nothing.
    for (const Case& c :
         {Case{9.5, 1, 10}, Case{10.5, 1, 11}, Case{10, -1, 9}, Case{29, 1, 30}, Case{30, 1, 32},
          Case{31, 1, 32}, Case{99, 1, 100}, Case{100, 1, 105}, Case{150, -1, 145}, Case{197, 1, 200},
          Case{200, 1, 210}, Case{1999, 1, 2000}, Case{2000, 1, 2000}, Case{0.5, -1, 0.1}, Case{0.1, -1, 0.1},
          Case{3, -1, 2.5}, Case{101, -1, 95}})
        EXPECT_DOUBLE_EQ(StepBrushSize(c.size, c.direction), c.expected) << c.size << " by " << c.direction;
}

TEST(BrushDesignRules, TypedSizesAreClampedAndOtherTextIgnored) {
    struct Case {
        const wchar_t* text;
        std::optional<double> size;
    };
    // No value means the text is to be ignored, which differs from a number out of range, which is
    // clamped. Words such as nan and inf need refusing by name or value, since common number
    // parsers accept them.
    for (const Case& c : {Case{L"abc", std::nullopt}, Case{L"", std::nullopt}, Case{L"12abc", std::nullopt},
                          Case{L"nan", std::nullopt}, Case{L"inf", std::nullopt}, Case{L"5000", 2000.0},
                          Case{L"0", 0.1}, Case{L"-3", 0.1}, Case{L"12.5", 12.5}, Case{L" 40 ", 40.0}})
        EXPECT_EQ(ParseBrushSize(c.text), c.size) << std::wstring(c.text).size();
}

TEST(BrushDesignRules, SizeTextDropsAWholeNumbersDecimals) {
    EXPECT_EQ(BrushSizeText(7), L"7");
    // The shown text may drop digits, so it does not always read back to the same size.
    EXPECT_EQ(BrushSizeText(7.004), L"7");
    EXPECT_EQ(BrushSizeText(99.5), L"99.5");
    EXPECT_EQ(BrushSizeText(0.1), L"0.1");
}

TEST(BrushDesignRules, PercentsRoundHalvesAwayFromZero) {
    // 0.125 is 12.5 percent and gives 13; rounding halves to even would give 12, and 0 instead of
    // 1 for 0.005.
    EXPECT_EQ(PercentOf(0.125), 13);
    EXPECT_EQ(PercentOf(0.004), 0);
    EXPECT_EQ(PercentOf(0.005), 1);
    EXPECT_EQ(PercentOf(1.0), 100);
}

TEST(BrushDesignRules, CorrectionRowsAreClampedToTheList) {
    EXPECT_EQ(CorrectionItem(-1), 0);
    EXPECT_EQ(CorrectionItem(-7), 0);
    // Row 0 is the "----" entry that negative corrections share, so a correction from 0 to 40 sits
    // one row further down, 40 in row 41. Using the value itself as the row would be off by one.
    EXPECT_EQ(CorrectionItem(0), 1);
    EXPECT_EQ(CorrectionItem(40), 41);
    EXPECT_EQ(CorrectionItem(55), 41);
    EXPECT_EQ(CorrectionOfItem(41), 40);
    EXPECT_EQ(CorrectionItemText(0), L"----");
    EXPECT_EQ(CorrectionItemText(41), L"40");
}

TEST(BrushDesignRules, EveryKindFindsItsRowInItsGroup) {
    for (int type = 0; type < kBrushKinds; ++type) {
        const auto kind = TBrushType(type);
        // Going to the group and row and back must give the same kind, which fails if two kinds
        // claim one place or a kind is missing from its group's list.
        EXPECT_EQ(BrushTypeAt(GetBrushGroup(kind), BrushTypeIndex(kind)), kind) << type;
    }
    EXPECT_EQ(BrushTypeIndex(BrushAir), 3);
    EXPECT_EQ(BrushTypeIndex(BrushErase), 1);
    EXPECT_EQ(BrushTypeIndex(BrushPattern), 4);
    // The renderer's own kinds are no brush's: they count as the normal group's first row.
    EXPECT_EQ(GetBrushGroup(BrushDotPen), BrushGroupNormal);
    EXPECT_EQ(BrushTypeIndex(BrushDotPen), 0);
    EXPECT_EQ(BrushTypeAt(BrushGroupBitmap, 9), BrushBitmap);
}

TEST(BrushDesignRules, NewBrushDefaults) {
    const TBrushDefaults roller = BrushDefaults(BrushRoller);
    EXPECT_EQ(roller.size, 50);
    EXPECT_EQ(roller.minPercent, 80);
    // The default is stored as a list row, not as the correction value, so it is compared by its
    // text: "5" stands in row 6.
    EXPECT_EQ(CorrectionItemText(roller.correctionItem), L"5");
    EXPECT_TRUE(BrushDefaults(BrushProgram).keepsShape);
    EXPECT_EQ(BrushDefaults(BrushPen).size, 10);
    EXPECT_TRUE(BrushDefaults(BrushScatter).pressTrans);
    EXPECT_FALSE(BrushDefaults(BrushPattern).pressTrans);
}

TEST(BrushDesignRules, GraphExponentNeverReachesZero) {
    EXPECT_DOUBLE_EQ(PressureExponentAt(0, 80), 0.01);
    EXPECT_DOUBLE_EQ(PressureExponentAt(-5, 80), 0.01);
    // The left half of the graph runs from 0 to 1, so 20 of 80 gives 20 / 40 = 0.5. The right half
    // rises three times as steeply: 79 gives 1 + 3 * 39 / 40 = 3.925. Positions at or left of the
    // edge are held at 0.01.
    EXPECT_DOUBLE_EQ(PressureExponentAt(20, 80), 0.5);
    EXPECT_DOUBLE_EQ(PressureExponentAt(40, 80), 1.0);
    EXPECT_DOUBLE_EQ(PressureExponentAt(79, 80), 3.925);
}

} // namespace
} // namespace kiln
