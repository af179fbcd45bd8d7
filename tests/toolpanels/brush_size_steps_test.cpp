// The size keys step through the artist's size list: up and down from sizes on, between and
// beyond the listed ones, at both ends, and through an unsorted list in its own order.
#include "app/toolpanels/brush_size_steps.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(BrushSizeStepsTest, TheDefaultListRunsFromOneToTwoThousand) {
    const std::vector<double> sizes = DefaultBrushSizes();
    ASSERT_EQ(sizes.size(), 30u);
    EXPECT_EQ(sizes.front(), 1);
    EXPECT_EQ(sizes[10], 12);
    EXPECT_EQ(sizes.back(), 2000);
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
}

TEST(BrushSizeStepsTest, StepsGoToTheNextListedSize) {
    const std::vector<double> defaults = DefaultBrushSizes();
    const std::vector<double> unsorted = {10, 5, 20};
    const struct {
        const std::vector<double>& sizes;
        double from;
        double up;
        double down;
    } cases[] = {
        {defaults, 15, 20, 12},       // on a listed size
        {defaults, 16, 20, 15},       // nearest 15 lies below: up takes the next one
        {defaults, 18, 20, 15},       // nearest 20 lies above: up takes it
        {defaults, 11, 12, 10},       // halfway between 10 and 12: the first, 10, is the nearest
        {defaults, 2000, 2000, 1700}, // the top stays
        {defaults, 1, 2, 1},          // the bottom stays
        {defaults, 0.1, 1, 1},        {unsorted, 5, 20, 10}, // the list's own order, not the sizes'
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LargerSize(c.sizes, c.from), c.up) << c.from;
        EXPECT_EQ(SmallerSize(c.sizes, c.from), c.down) << c.from;
    }
}

TEST(BrushSizeStepsTest, AnEmptyListGivesNoStep) {
    EXPECT_EQ(NearestSize({}, 10), -1);
    EXPECT_EQ(LargerSize({}, 10), std::nullopt);
    EXPECT_EQ(SmallerSize({}, 10), std::nullopt);
    // Repeats: the first of equals is the nearest.
    EXPECT_EQ(NearestSize({3, 7, 7}, 7), 1);
}

} // namespace
} // namespace kiln
