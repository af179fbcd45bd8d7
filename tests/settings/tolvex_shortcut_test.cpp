/*
 * Checks the shortcut table in its default state, its lookups by id, by binding and by id prefix,
 * and the edits that change it. Each test builds its own CTolvexShortcut and compares it with
 * literals written here, so changing a default binding or adding a command means changing the
 * numbers and texts below as well. The edit tests read their results back through the same
 * lookups, mainly GetShortcut.
 */
#include "app/settings/tolvex_shortcut.h"

#include "app/settings/shortcut_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiln {
namespace {

TEST(TolvexShortcutTest, TheDefaultBindingsAsShortcutTexts) {
    const CTolvexShortcut table;
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"FileSaveAs", L"Ctrl+Shift+S"}, {L"EditFillPat", L"Shift+Ins"}, {L"EditResolution", L"Ctrl+Alt+I"},
        {L"ViewLeft", L"Left"},           {L"FileEnv", L"Ctrl+K"},        {L"ViewZoomIn", L"Ctrl+;"},
        {L"BrushSizeSmall", L":"},        {L"FileNewProject", L""},       {L"NoSuchCommand", L""},
    };
    // An empty text is a normal answer: GetShortcut gives it for an id it does not know as well as
    // for a command without a binding, so a caller that must tell the two apart needs Find.
    for (const auto& [id, text] : cases) EXPECT_EQ(table.GetShortcut(id), text) << id;
}

TEST(TolvexShortcutTest, HoldsTheCommandsInMenuOrderWithDistinctDefaults) {
    const CTolvexShortcut table;
    const auto& patterns = table.Patterns();
    // The size has to stop the test when wrong, because front() and back() on an empty list are
    // undefined. 141 is also the sum of the ten category counts below.
    ASSERT_EQ(patterns.size(), 141u);
    EXPECT_EQ(patterns.front().id, L"FileNew");
    EXPECT_EQ(patterns.back().id, L"BrushSizeSmall");
    // The categories follow each other in the editor's order, each with its number of commands.
    const int expectedCounts[kShortcutCategoryCount] = {11, 18, 10, 20, 14, 14, 5, 26, 19, 4};
    int counts[kShortcutCategoryCount] = {};
    int previous = 0;
    std::set<std::wstring> ids;
    std::set<std::wstring> bindings;
    int bound = 0;
    for (const CShortcutPattern& p : patterns) {
        const int category = ShortcutCategoryOf(p.id);
        // Starting previous at 0 makes this check reject a negative category too, before it is
        // used as an index into counts.
        ASSERT_GE(category, previous) << p.id;
        previous = category;
        ++counts[category];
        EXPECT_TRUE(ids.insert(p.id).second) << p.id;
        EXPECT_EQ(p.name, p.id);
        EXPECT_TRUE(p.category.empty());
        if (!p.Bound()) {
            // A command without a key must not keep a stray modifier. The unbound ones, 141 - 74 =
            // 67 of them, are then skipped, since only real bindings have to differ from each
            // other.
            EXPECT_FALSE(p.ctrl || p.shift || p.alt) << p.id;
            continue;
        }
        ++bound;
        EXPECT_TRUE(bindings.insert(p.Text()).second) << p.id << " " << p.Text();
    }
    EXPECT_EQ(bound, 74);
    for (int i = 0; i < kShortcutCategoryCount; ++i) EXPECT_EQ(counts[i], expectedCounts[i]) << i;
}

TEST(TolvexShortcutTest, IsDuplicateReportsTheFirstCommandWithTheBinding) {
    const CTolvexShortcut table;
    struct Case {
        bool ctrl, shift, alt;
        const wchar_t* holder;
    };
    // All three modifiers take part in the comparison: N alone, Ctrl+N and Ctrl+Shift+N belong to
    // three different commands, and Alt+N to none.
    const Case cases[] = {
        {true, false, false, L"FileNew"},
        {false, false, false, L"ToolFillRect"},
        {true, true, false, L"FileNewClip"},
        {false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        // The marker id shows that found is written only on a match; without one it keeps what the
        // caller put in.
        CShortcutPattern found(L"untouched");
        const bool duplicate =
            table.IsDuplicate(CShortcutPattern(L"FileOpen", c.ctrl, c.shift, c.alt, L"N"), found);
        EXPECT_EQ(duplicate, c.holder != nullptr);
        EXPECT_EQ(found.id, c.holder ? c.holder : L"untouched");
        if (c.holder) {
            EXPECT_EQ(found.key, L"N");
        }
    }
}

TEST(TolvexShortcutTest, GetCategorySelectsByPrefixAndAppends) {
    const CTolvexShortcut table;
    std::vector<CShortcutPattern> list;
    table.GetCategory(list, L"File");
    ASSERT_EQ(list.size(), 11u);
    for (const CShortcutPattern& p : list) EXPECT_EQ(p.id.find(L"Filter"), std::wstring::npos) << p.id;
    table.GetCategory(list, L"File");
    EXPECT_EQ(list.size(), 22u);
    // The second call adds its 11 commands behind the first 11, so index 11 is where the run
    // starts again. A caller that wants a fresh list clears it first.
    EXPECT_EQ(list[11].id, L"FileNew");
    // An empty prefix selects nothing, although every id begins with it.
    table.GetCategory(list, L"");
    EXPECT_EQ(list.size(), 22u);
}

TEST(TolvexShortcutTest, EditsActOnTheirCommandOnlyAndSetDefaultKeepsNames) {
    CTolvexShortcut table;
    table.Translate(L"FileSave", L"Save", L"File");
    // Edits for an unknown id are ignored and add no row; the search for F6 below would find one
    // if Overwrite had added it.
    table.Translate(L"NoSuchCommand", L"x", L"y");
    table.Overwrite(CShortcutPattern(L"FileSave", false, false, false, L"F5"));
    table.Overwrite(CShortcutPattern(L"NoSuchCommand", false, false, false, L"F6"));
    table.Delete(CShortcutPattern(L"FileOpen"));
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"F5");
    EXPECT_EQ(table.GetShortcut(L"FileOpen"), L"");
    EXPECT_EQ(table.GetShortcut(L"FileClose"), L"Ctrl+W");
    CShortcutPattern found;
    EXPECT_FALSE(table.IsDuplicate(CShortcutPattern(L"", false, false, false, L"F6"), found));

    // SetDefault resets the keys only: the name and category given by Translate must survive, or
    // resetting shortcuts would lose the translated menu texts.
    table.SetDefault();
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"Ctrl+S");
    EXPECT_EQ(table.GetShortcut(L"FileOpen"), L"Ctrl+O");
    const CShortcutPattern* save = table.Find(L"FileSave");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->name, L"Save");
    EXPECT_EQ(save->category, L"File");
    EXPECT_EQ(save->Text(), L"Ctrl+S");
}

TEST(TolvexShortcutTest, RestoreGoesBackToTheBackup) {
    CTolvexShortcut table;
    // The backup has to be taken before the edits, as Restore returns to the state it holds.
    // FileNew is touched by neither the overwrite nor the delete, so its check covers ClearKey
    // alone.
    table.Backup();
    table.Overwrite(CShortcutPattern(L"FileSaveAs", true, false, false, L"S"));
    table.Delete(CShortcutPattern(L"FileSave"));
    table.ClearKey();
    table.Restore();
    EXPECT_EQ(table.GetShortcut(L"FileSave"), L"Ctrl+S");
    EXPECT_EQ(table.GetShortcut(L"FileSaveAs"), L"Ctrl+Shift+S");
    EXPECT_EQ(table.GetShortcut(L"FileNew"), L"Ctrl+N");
}

} // namespace
} // namespace kiln
