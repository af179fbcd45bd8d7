/*
 * Checks that a display stack reports the bounding rectangle of its entries and the first view
 * pushed, and takes no more than 32 entries.
 */
#include "platform/display_stack.h"
#include "platform/image_view.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

TEST(DisplayStackTest, HoldsUpTo32EntriesAndTheirUnion) {
    CDisplayStack stack;
    EXPECT_TRUE(stack.Rect().IsNull());
    EXPECT_EQ(stack.View(), nullptr);
    CImageViewWin32 first(2, 2), other(2, 2);
    stack.Push(&first, 10, 10, 5, 5);
    stack.Push(&other, 0, 20, 4, 4);
    // Together the entries span x from 0 to 15 and y from 10 to 24, hence width 15 and height 14.
    EXPECT_EQ(stack.Rect(), NRECT(0, 10, 15, 14));
    EXPECT_EQ(stack.View(), &first);
    // Adds 31 entries to the two above, 33 in all.
    for (int i = 2; i < 33; ++i) stack.Push(&other, 1000, 1000, 1, 1);
    EXPECT_EQ(stack.Size(), 32); // the 33rd is ignored
    stack.Clear();
    EXPECT_EQ(stack.Size(), 0);
}

} // namespace
} // namespace kiln
