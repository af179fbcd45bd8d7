// A page's saved snap rulers: newest or last chosen first, ten at most, captioned for the Snap
// menu with their place, kind and name.
#include "core/engine/snap_list.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

CSnapData Ruler(const std::wstring& name, int type = 0) {
    CSnapData snap;
    snap.name = name;
    snap.type = type;
    return snap;
}

std::vector<std::wstring> SnapNames(const std::vector<CSnapData>& snaps) {
    std::vector<std::wstring> names;
    for (const CSnapData& snap : snaps) names.push_back(snap.name);
    return names;
}

TEST(SavedSnaps, AnEleventhRulerDropsTheOldestAndComesFirst) {
    // Captions are worded in the current language, so it is fixed before they are compared.
    SetSLocale(kLanguageEnglish);
    std::vector<CSnapData> snaps;
    // Only r11 gets type 1, so the captions show that the kind travels with its ruler. Adding r11
    // to a full list pushes out r1.
    for (int i = 1; i <= 11; ++i) AddSavedSnap(snaps, Ruler(L"r" + std::to_wstring(i), i == 11 ? 1 : 0));
    ASSERT_EQ(snaps.size(), 10u);
    EXPECT_EQ(snaps.front().name, L"r11");
    EXPECT_EQ(snaps.back().name, L"r2");
    // The caption numbers places from 1 and keeps one digit: index 0 gives 1, and index 9, the
    // tenth place, gives 0. The ampersand marks the menu's access key.
    EXPECT_EQ(SavedSnapCaption(snaps, 0), L"&1 Radial : r11");
    EXPECT_EQ(SavedSnapCaption(snaps, 9), L"&0 Parallel : r2");
    EXPECT_EQ(SavedSnapCaption(snaps, 10), L"");
    EXPECT_EQ(SavedSnapCaption(snaps, -1), L"");
}

TEST(SavedSnaps, AChosenRulerMovesFirstAndTheOthersKeepTheirOrder) {
    std::vector<CSnapData> snaps = {Ruler(L"a"), Ruler(L"b"), Ruler(L"c"), Ruler(L"d")};
    // Taking c from index 2 moves a and b back one place and leaves d alone. Swapping c with a
    // would give c, b, a, d and fail here.
    EXPECT_TRUE(BringSavedSnapFirst(snaps, 2));
    EXPECT_EQ(SnapNames(snaps), (std::vector<std::wstring>{L"c", L"a", L"b", L"d"}));
    EXPECT_TRUE(BringSavedSnapFirst(snaps, 0));
    EXPECT_EQ(SnapNames(snaps), (std::vector<std::wstring>{L"c", L"a", L"b", L"d"}));
    // With four rulers, 4 is the first index past the end. A refused index must leave the list
    // untouched.
    EXPECT_FALSE(BringSavedSnapFirst(snaps, 4));
    EXPECT_FALSE(BringSavedSnapFirst(snaps, -1));
    EXPECT_EQ(SnapNames(snaps), (std::vector<std::wstring>{L"c", L"a", L"b", L"d"}));
}

TEST(SavedSnaps, EveryKindHasItsName) {
    SetSLocale(kLanguageEnglish);
    // Type and index agree here, so caption i shows kind i. The empty name still leaves the
    // separator at the end.
    const std::vector<CSnapData> snaps = {Ruler(L"", 0), Ruler(L"x", 1), Ruler(L"x", 2), Ruler(L"x", 3),
                                          Ruler(L"x", 4)};
    EXPECT_EQ(SavedSnapCaption(snaps, 0), L"&1 Parallel : ");
    EXPECT_EQ(SavedSnapCaption(snaps, 2), L"&3 Circle : x");
    EXPECT_EQ(SavedSnapCaption(snaps, 3), L"&4 Curve : x");
    EXPECT_EQ(SavedSnapCaption(snaps, 4), L"&5 Vanishing Point : x");
}

} // namespace
} // namespace kiln
