/*
 * Checks the owning list class_array and its variant with selection flags: adding, moving,
 * gathering, erasing and replacing entries. Each entry is tagged with the index it was added at,
 * so the tags read in list order show where everything went. Most checks pair that order with the
 * active index, which has rules of its own for each operation.
 */
#include "core/engine/class_array.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kiln;

namespace {

struct Item {
    int tag = 0;
};

template <class List> std::vector<int> Tags(const List& list) {
    std::vector<int> tags;
    for (int i = 0; i < list.count(); ++i) tags.push_back(list.get(i)->tag);
    return tags;
}

// Each add makes its entry active, so the list is left with entry n - 1 active, which the expected
// active indexes below start from.
template <class List> void Fill(List& list, int n) {
    for (int i = 0; i < n; ++i) list.add()->tag = i;
}

} // namespace

// The default capacity is 1024. A full list answers null and keeps its count.
TEST(ClassArrayTest, AddMakesTheEntryActiveUntilFull) {
    class_array<Item> list;
    int index = -1;
    for (int i = 0; i < 1024; ++i) ASSERT_NE(list.add(&index), nullptr);
    EXPECT_EQ(index, 1023);
    EXPECT_EQ(list.active(), 1023);
    EXPECT_EQ(list.add(&index), nullptr);
    EXPECT_EQ(list.count(), 1024);
}

TEST(ClassArrayTest, MovesOfOneEntryAndOfARun) {
    struct Case {
        int to, from, n;
        std::vector<int> order;
        int active;
    };
    // The target is a position in the list before the move. In the first row entries 1 and 2 go in
    // front of old entry 5; with the two taken out that place is 5 - 2 = 3, so they land at 3 and
    // 4. The last entry of the moved run becomes active, here 4. A target equal to the count, as
    // in the third row, means the end.
    const Case cases[] = {
        {5, 1, 2, {0, 3, 4, 1, 2, 5}, 4},
        {1, 3, 2, {0, 3, 4, 1, 2, 5}, 2},
        {6, 0, 1, {1, 2, 3, 4, 5, 0}, 5},
        {0, 4, 2, {4, 5, 0, 1, 2, 3}, 1},
    };
    for (const Case& c : cases) {
        class_array<Item> list;
        Fill(list, 6);
        ASSERT_TRUE(list.inserts(c.to, c.from, c.n));
        EXPECT_EQ(Tags(list), c.order) << c.to << " " << c.from;
        EXPECT_EQ(list.active(), c.active);
    }

    class_array<Item> list;
    Fill(list, 4);
    EXPECT_TRUE(list.insert(0, 3));
    EXPECT_EQ(Tags(list), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_EQ(list.active(), 0);
    EXPECT_FALSE(list.insert(2, 2));
    // A single move takes only an existing index as its target, so 4 is refused in a list of four,
    // although a run may be moved there.
    EXPECT_FALSE(list.insert(4, 0));
    EXPECT_FALSE(list.inserts(-1, 0, 1));
    EXPECT_FALSE(list.inserts(5, 0, 1));
    EXPECT_EQ(Tags(list), (std::vector<int>{3, 0, 1, 2}));
}

TEST(ClassArrayTest, GatheringListedEntries) {
    struct Case {
        int to;
        std::vector<int> indexes;
        std::vector<int> order;
    };
    // In these rows the gathered entries start at the target less their number, but not below 0: 6
    // - 2 = 4, 3 - 2 = 1, and both 0 and -7 give 0. They keep their listed order.
    const Case cases[] = {
        {0, {2, 4}, {2, 4, 0, 1, 3, 5}},
        {6, {0, 2}, {1, 3, 4, 5, 0, 2}},
        {3, {1, 4}, {0, 1, 4, 2, 3, 5}},
        {-7, {5}, {5, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        class_array<Item> list;
        Fill(list, 6);
        list.set_active(2);
        ASSERT_TRUE(list.inserts(c.to, c.indexes));
        EXPECT_EQ(Tags(list), c.order) << c.to;
        // The active index stays 2 whichever entry now stands there; it does not follow the entry.
        EXPECT_EQ(list.active(), 2);
    }
}

TEST(ClassArrayTest, EraseKeepsTheActiveIndexInside) {
    class_array<Item> list;
    Fill(list, 3);
    EXPECT_TRUE(list.erase(2));
    EXPECT_EQ(list.active(), 1);
    EXPECT_FALSE(list.erase(2));
    EXPECT_FALSE(list.erase(-1));
    EXPECT_TRUE(list.erase(0));
    EXPECT_TRUE(list.erase(0));
    // An empty list also reports 0 as active, so the index alone does not prove that an entry
    // exists.
    EXPECT_EQ(list.active(), 0);
    EXPECT_TRUE(list.empty());
}

TEST(ClassArrayTest, ReplaceHandsBackTheEntryItSwappedOut) {
    class_array_sel<Item> list;
    Fill(list, 3);
    list.set_selected(1, true);
    Item* stored = new Item{7};
    Item* old = list.replace(1, stored);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->tag, 1);
    delete old; // the caller owns what came out
    EXPECT_EQ(Tags(list), (std::vector<int>{0, 7, 2}));
    // The selection flag belongs to the position here: the new entry inherits it.
    EXPECT_TRUE(list.selected(1));
    // A local object will do, because a refused replace returns null and the item stays with the
    // caller.
    Item outside;
    EXPECT_EQ(list.replace(3, &outside), nullptr);
    EXPECT_EQ(list.replace(-1, &outside), nullptr);
    EXPECT_EQ(list.count(), 3);
}

TEST(ClassArraySelTest, TheActiveEntryStaysSelected) {
    class_array_sel<Item> list;
    Fill(list, 3);
    // Three adds leave one flag set: each new entry takes the selection from the one before.
    EXPECT_EQ(list.selected_count(), 1);
    EXPECT_TRUE(list.selected(2));

    // Adding at a position moves the entry and its flag there.
    Item* added = list.add(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(list.index_of(added), 1);
    EXPECT_EQ(list.active(), 1);
    EXPECT_TRUE(list.selected(1));
    EXPECT_EQ(list.selected_count(), 1);

    // A refused move (the last index) leaves the entry at the end.
    Item* last = list.add(4);
    EXPECT_EQ(list.index_of(last), 4);

    // Flags travel with their entries.
    list.set_selected(0, true);
    ASSERT_TRUE(list.insert(3, 0));
    EXPECT_TRUE(list.selected(3));

    // With flags set but not on the active entry, the highest selected one becomes active.
    list.clear_selection();
    list.set_selected(1, true);
    list.set_selected(2, true);
    list.set_active(0);
    list.select_adjust();
    EXPECT_EQ(list.active(), 2);
}

TEST(ClassArraySelTest, FullListAddsNothing) {
    class_array_sel<Item, 4> list;
    Fill(list, 4);
    EXPECT_EQ(list.add(), nullptr);
    EXPECT_EQ(list.add(0), nullptr);
    EXPECT_EQ(list.count(), 4);
    // Flags are kept in a list of their own, so a refused add must leave both lists at the same
    // length.
    EXPECT_EQ(list.flags.count(), 4);
}
