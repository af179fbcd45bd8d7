/*
 * Checks the main menu's table as plain data, with no menu bar or application built. The rows form
 * a tree by their level alone, so the first test walks them in order and compares neighbours. The
 * others read the captions in Japanese, English and Chinese, and the letters that Alt picks. The
 * fixed totals must be changed together with the table.
 */
#include "app/mainwindow/menus/main_menu_table.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <cwctype>
#include <map>
#include <set>
#include <string>

namespace kiln {
namespace {

// Rows without a name are skipped, as a null name cannot be compared. The result is null for an
// unknown name, and the tests below use it unchecked, so they may ask only for names in the table.
const TMainMenuEntry* Find(const std::string& name) {
    for (const TMainMenuEntry& entry : MainMenuTable())
        if (entry.name && name == entry.name) return &entry;
    return nullptr;
}

TEST(MainMenuTableTest, EntriesNestUnderTheMenusOfTheBar) {
    const auto table = MainMenuTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().level, 0);
    std::set<std::string> names;
    int menus = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const TMainMenuEntry& e = table[i];
        ASSERT_GE(e.level, 0);
        ASSERT_LE(e.level, 2);
        if (i > 0) {
            // A level may rise by one at most but fall by any amount: 0, 1, 2, 0 is accepted,
            // while 0, 2 would leave a row without a parent.
            EXPECT_LE(e.level, table[i - 1].level + 1) << i;
        }
        // A row is a submenu when the next row lies deeper, so the last row never is one.
        const bool submenu = i + 1 < table.size() && table[i + 1].level > e.level;
        if (e.level == 0) {
            ++menus;
            EXPECT_TRUE(submenu) << e.name;
        }
        if (submenu) {
            EXPECT_FALSE(IsSeparator(e)) << i;
            // A submenu only opens its entries, so it must not name a command too.
            EXPECT_EQ(e.command, nullptr) << e.name;
        }
        if (e.name) {
            // Names are the keys for finding entries, so insert must report each as new.
            EXPECT_TRUE(names.insert(e.name).second) << e.name;
        } else {
            EXPECT_TRUE(IsSeparator(e)) << i;
        }
    }
    EXPECT_EQ(menus, 10);
}

TEST(MainMenuTableTest, TheTranslatedEntriesCarryTheirEnglishAndChineseCaptions) {
    int translated = 0;
    for (const TMainMenuEntry& e : MainMenuTable()) {
        // A null English caption marks an entry kept the same in every language.
        if (IsSeparator(e) || !e.caption.en) continue;
        ++translated;
        EXPECT_NE(e.caption.zh, nullptr) << e.name;
        EXPECT_GT(std::wcslen(e.caption.ja), 0u) << e.name;
    }
    EXPECT_EQ(translated, 194);
    const std::map<std::string, std::wstring> english = {
        {"FileItem", L"&File"},
        {"FileNewItem", L"&New..."},
        {"FileSaveAsFolderItem", L"Sa&ve As"},
        {"EditUndoItem", L"Undo"},
        {"FilterItem", L"Fi&lter"},
        {"ViewFitWindowItem", L"Adjust"},
        {"SnapShapeCmItem", L"cm"},
        {"HelpSaveWQMFastItem", L"Save WQM &Fast (Beta)"},
    };
    for (const auto& [name, text] : english) EXPECT_EQ(Find(name)->caption.en, text) << name;
    EXPECT_EQ(std::wstring(Find("FileTabletInitItem")->caption.zh), L"初始化数位板(&I) ");
    EXPECT_EQ(std::wstring(Find("EditUndoItem")->caption.zh), L"撤销(&Z)");
    EXPECT_EQ(std::wstring(Find("FilterColorARGBItem")->caption.zh), L"Channel Operation...");
    // Kept as the layout holds them in every language.
    for (const char* name : {"HelpLangItem", "ViewZoom12Item", "SnapOffItem", "ReOpenItem15"})
        EXPECT_EQ(Find(name)->caption.en, nullptr) << name;
}

// Alt and a letter opens one menu of the bar: no two top-level menus share their letter, in
// any language (all three mark a Latin letter).
TEST(MainMenuTableTest, TheBarsMenusHaveDistinctAltLetters) {
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        std::map<wchar_t, std::string> owners;
        for (const TMainMenuEntry& e : MainMenuTable()) {
            if (e.level != 0) continue;
            const std::wstring caption = CaptionIn(e, language);
            const size_t amp = caption.find(L'&');
            ASSERT_LT(amp + 1, caption.size()) << e.name << " in language " << language;
            // The letter is raised to upper case, so &f and &F would clash. It need not be the
            // first: "Fi&lter" answers to L.
            const wchar_t letter = wchar_t(std::towupper(caption[amp + 1]));
            ASSERT_TRUE(letter >= L'A' && letter <= L'Z') << e.name;
            // When the letter is taken, emplace keeps the first owner, so the message can name
            // both menus.
            const auto [owner, fresh] = owners.emplace(letter, e.name);
            EXPECT_TRUE(fresh) << e.name << " and " << owner->second << " share Alt+" << char(letter)
                               << " in language " << language;
        }
        EXPECT_EQ(owners.size(), 10u) << language;
    }
}

} // namespace
} // namespace kiln
