/*
 * Checks which pixels a dither rule inks at a given level, by collecting the inked positions of an
 * 8 x 8 block and comparing them with sets written out by hand. A block of 8 holds a matrix of
 * side 4 twice each way, so the repeat is tested along with the thresholds. Other tests cover what
 * carries over when the rule changes, and editing a matrix entry by entry.
 */
#include "core/filters/dither.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kiln {
namespace {

// The inked pixels of the 8 x 8 block at the level.
std::set<std::pair<int, int>> Inked(const CDither& dither, int level) {
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (dither.Exists(x, y, level)) ink.insert({x, y});
    return ink;
}

std::set<std::pair<int, int>> EveryFourth(std::set<std::pair<int, int>> more = {}) {
    for (int y = 0; y < 8; y += 4)
        for (int x = 0; x < 8; x += 4) more.insert({x, y});
    return more;
}

TEST(Dither, ANewRuleIsRoundDotsOfSixtyLinesAtSixHundredDpi) {
    const CDither dither;
    EXPECT_EQ(dither.Type(), DitherHalftone);
    EXPECT_EQ(dither.Halftone().CellWidth(), 7);
    EXPECT_EQ(dither.Halftone().CellHeight(), 7);
    // Paper never inks, full ink always.
    EXPECT_TRUE(Inked(dither, 0).empty());
    EXPECT_EQ(Inked(dither, 255).size(), 64u);
}

TEST(Dither, TheOrderedMatricesInkAboveSixteenTimesTheirEntry) {
    CDither dither;
    dither.SetType(DitherOrder4);
    // The comparison is strict: entry 0 has threshold 0 and inks from level 1, entry 1 has
    // threshold 16 and inks only from 17.
    EXPECT_EQ(Inked(dither, 1), EveryFourth());
    EXPECT_EQ(Inked(dither, 16), EveryFourth());
    EXPECT_EQ(Inked(dither, 17), EveryFourth({{2, 2}, {6, 2}, {2, 6}, {6, 6}}));
    EXPECT_TRUE(Inked(dither, 0).empty());
    EXPECT_EQ(Inked(dither, 255).size(), 64u);
    // Along rows: at 64 the first row of each block (thresholds 0 to 48).
    dither.SetType(DitherHorizontal4);
    std::set<std::pair<int, int>> rows;
    for (int x = 0; x < 8; ++x) rows.insert({x, 0}), rows.insert({x, 4});
    // The second row starts at threshold 64, which level 64 does not exceed.
    EXPECT_EQ(Inked(dither, 64), rows);
    dither.SetType(DitherVertical4);
    std::set<std::pair<int, int>> columns;
    for (int y = 0; y < 8; ++y) columns.insert({0, y}), columns.insert({4, y});
    EXPECT_EQ(Inked(dither, 64), columns);
}

TEST(Dither, TheThresholdInksFromHalfAndKeepsTheMatrixForLater) {
    CDither dither;
    dither.SetType(DitherOrder4);
    dither.SetType(DitherThreshold);
    EXPECT_FALSE(dither.Exists(3, 5, 127));
    EXPECT_TRUE(dither.Exists(3, 5, 128));
    EXPECT_EQ(dither.Side(), 4);
    dither.SetType(DitherOrder4);
    EXPECT_EQ(Inked(dither, 17), EveryFourth({{2, 2}, {6, 2}, {2, 6}, {6, 6}}));
}

TEST(Dither, HalftoneSettingsTakeEffectAtTheNextChoiceOfTheHalftone) {
    CDither dither;
    dither.SetHalftoneInfo(30, 600);
    // The new setting is stored but the cell stays at 7 until SetType runs again; half as many
    // lines then double it to 14.
    EXPECT_EQ(dither.Halftone().CellWidth(), 7);
    dither.SetType(DitherHalftone);
    EXPECT_EQ(dither.Halftone().CellWidth(), 14);
    EXPECT_EQ(dither.Halftone().CellHeight(), 14);
}

TEST(Dither, AMatrixOfOnesOwn) {
    CDither dither;
    dither.SetType(DitherOrder4);
    dither.SetSize(2);
    dither.Clear();
    dither.Set(1, 1, 10);
    dither.Set(2, 0, 99); // outside the side: nothing
    // Side 2: thresholds min(4 m, 255); entry 10 asks for more than 40.
    EXPECT_TRUE(dither.Exists(0, 0, 1));
    EXPECT_FALSE(dither.Exists(1, 1, 40));
    EXPECT_TRUE(dither.Exists(3, 3, 41));
    // Column 2 wraps to column 0, whose cleared entry inks from level 1. Had the Set above wrapped
    // too, its 99 would stop this.
    EXPECT_TRUE(dither.Exists(2, 0, 1));
    // Positions left of and above the origin continue the pattern.
    EXPECT_FALSE(dither.Exists(-1, -1, 40));
}

} // namespace
} // namespace kiln
