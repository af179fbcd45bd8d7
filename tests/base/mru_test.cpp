/*
 * Exercises a most-recently-used path list that is bound to a section and key prefix of a settings
 * object. Open reads the numbered keys into a packed list, Add, Top and Remove reorder it in
 * memory, and Save writes it back. The list has a fixed capacity and holds its newest path at
 * index 0.
 */
#include "core/base/mru.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

using Paths = std::vector<std::wstring>;

// Slots from count onwards exist but hold no path, so only the first count entries are compared.
Paths Listed(const CMRU& mru) {
    return Paths(mru.entries.begin(), mru.entries.begin() + mru.count);
}

CMRU RecentFiles(CConfigFile& settings) {
    CMRU mru;
    mru.Initialize(&settings, kRecentFileCapacity, "Config", "MRUFiles");
    return mru;
}

TEST(MruTest, OpenPacksTheStoredKeysAndSkipsRepeats) {
    CConfigFile settings;
    ConfigSetStrN(settings, "Config", "MRUFiles0", L"/a.wqm");
    ConfigSetStrN(settings, "Config", "MRUFiles2", L"/c.wqm");
    ConfigSetStrN(settings, "Config", "MRUFiles3", L"/d.wqm");
    ConfigSetNum(settings, "Config", "MRUFiles4", 5); // not a string: skipped
    ConfigSetStrN(settings, "Config", "MRUFiles5", L""); // names no file: skipped
    CMRU mru = RecentFiles(settings);
    EXPECT_TRUE(mru.Open());
    // Keys 0, 2 and 3 land in slots 0, 1 and 2: gaps in the numbering close up.
    EXPECT_EQ(Listed(mru), (Paths{L"/a.wqm", L"/c.wqm", L"/d.wqm"}));
    EXPECT_EQ(mru.entries.size(), 16u);

    CConfigFile repeated;
    // The stored order is A, B, A; the second A is dropped and the first keeps its place.
    for (int i = 0; i < 3; ++i)
        ConfigSetStrN(repeated, "Config", "MRUFolders" + std::to_string(i), i == 1 ? L"B" : L"A");
    CMRU folders;
    folders.Initialize(&repeated, kRecentFolderCapacity, "Config", "MRUFolders");
    folders.Open();
    EXPECT_EQ(Listed(folders), (Paths{L"A", L"B"}));
}

TEST(MruTest, AddPutsNewPathsFirstAndMovesListedOnesUp) {
    CConfigFile settings;
    CMRU mru = RecentFiles(settings);
    EXPECT_TRUE(mru.Add(L"A"));
    EXPECT_TRUE(mru.Add(L"B"));
    // False means that the path was already listed, though it still moves to the front.
    EXPECT_FALSE(mru.Add(L"A"));
    EXPECT_EQ(Listed(mru), (Paths{L"A", L"B"}));

    EXPECT_TRUE(mru.Add(L"C"));
    EXPECT_EQ(Listed(mru), (Paths{L"C", L"A", L"B"}));
    // Removing from the back keeps the lower indices valid for the calls that follow.
    mru.Remove(2), mru.Remove(1), mru.Remove(0);
    for (const wchar_t* p : {L"C", L"B", L"A"}) mru.Add(p);
    EXPECT_FALSE(mru.Add(L"B"));
    EXPECT_EQ(Listed(mru), (Paths{L"B", L"A", L"C"}));

    EXPECT_FALSE(mru.Add(L""));
    EXPECT_TRUE(mru.Add(L"b")); // letter case makes another path
    EXPECT_EQ(mru.count, 4);
    EXPECT_TRUE(mru.Exists(L"b"));
    EXPECT_FALSE(mru.Exists(L""));
}

TEST(MruTest, AFullListDropsItsLastEntry) {
    CConfigFile settings;
    CMRU files = RecentFiles(settings);
    for (int i = 0; i < 20; ++i) files.Add(L"/f" + std::to_wstring(i));
    EXPECT_EQ(files.count, 16);
    EXPECT_EQ(files.entries.front(), L"/f19");
    // Twenty paths went into 16 slots, so f0 to f3 fell off the end and f4 is the oldest left.
    EXPECT_EQ(files.entries.back(), L"/f4");
    files.Save();
    std::wstring value;
    EXPECT_TRUE(ConfigGetStrN(settings, "Config", "MRUFiles15", value));
    EXPECT_EQ(value, L"/f4");
    EXPECT_FALSE(ConfigGetStrN(settings, "Config", "MRUFiles16", value));

    CMRU folders;
    folders.Initialize(&settings, kRecentFolderCapacity, "Config", "MRUFolders");
    for (int i = 0; i < 9; ++i) folders.Add(L"/d" + std::to_wstring(i));
    EXPECT_EQ(folders.count, 8);
    EXPECT_EQ(folders.entries.back(), L"/d1");
}

TEST(MruTest, TopRemoveAndSave) {
    CConfigFile settings;
    ConfigSetStrN(settings, "Config", "MRUFiles3", L"stale");
    CMRU mru = RecentFiles(settings);
    for (const wchar_t* p : {L"C", L"B", L"A"}) mru.Add(p);
    // An index outside the list returns false and leaves the order alone.
    EXPECT_FALSE(mru.Top(5));
    EXPECT_FALSE(mru.Top(-1));
    EXPECT_EQ(Listed(mru), (Paths{L"A", L"B", L"C"}));
    // Index 2 moves to the front and the entries before it shift down one, keeping their order.
    EXPECT_TRUE(mru.Top(2));
    EXPECT_EQ(Listed(mru), (Paths{L"C", L"A", L"B"}));
    mru.Remove(7);
    mru.Remove(0);
    EXPECT_EQ(Listed(mru), (Paths{L"A", L"B"}));
    // The last entry moved up, and the slot it left is emptied rather than keeping a stale copy.
    EXPECT_EQ(mru.entries[2], L"");

    // Two paths are saved, so key 3 keeps its old text and Open packs it into slot 2.
    mru.Save();
    CMRU back = RecentFiles(settings);
    back.Open();
    // Keys beyond the list stay as the file held them.
    EXPECT_EQ(Listed(back), (Paths{L"A", L"B", L"stale"}));
}

} // namespace
} // namespace kiln
