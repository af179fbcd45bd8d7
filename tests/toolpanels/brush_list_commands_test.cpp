// The brush list's commands as plain rules: names of duplicates in each language, the brush
// chosen after a delete, the files a deleted brush may take along, and groups that keep their
// brushes when they are removed or moved.
#include "app/toolpanels/brush_list_commands.h"
#include "core/text/language_index.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

class BrushListCommandsTest : public ::testing::Test {
protected:
    ~BrushListCommandsTest() override { SetSLocale(kLanguageEnglish); }

    // Brushes in the given groups, named after their place.
    static std::vector<CBrushInfo> Grouped(std::vector<int> groups) {
        std::vector<CBrushInfo> brushes(groups.size());
        for (size_t i = 0; i < groups.size(); ++i) {
            brushes[i].group = groups[i];
            brushes[i].name = std::to_wstring(i);
        }
        return brushes;
    }
    static std::vector<int> GroupsOf(const std::vector<CBrushInfo>& brushes) {
        std::vector<int> groups;
        for (const CBrushInfo& brush : brushes) groups.push_back(brush.group);
        return groups;
    }
};

TEST_F(BrushListCommandsTest, ADuplicateIsNamedACopyOnce) {
    const struct {
        int language;
        const wchar_t* name;
        const wchar_t* copy;
    } cases[] = {
        {kLanguageEnglish, L"Pen", L"Copy of Pen"},
        {kLanguageEnglish, L"Copy of Pen", L"Copy of Pen"},
        {kLanguageJapanese, L"ペン", L"ペンのコピー"},
        {kLanguageJapanese, L"ペンのコピー", L"ペンのコピー"},
        // A marker in the name is the name's own, not a place for a parameter.
        {kLanguageEnglish, L"G%0", L"Copy of G%0"},
    };
    for (const auto& c : cases) {
        SetSLocale(c.language);
        EXPECT_EQ(DuplicateBrushName(c.name), c.copy) << c.language;
    }
}

TEST_F(BrushListCommandsTest, TheBrushThatTakesTheDeletedOnesPlaceIsChosen) {
    EXPECT_EQ(ActiveAfterDelete(4, 4), 3); // the last of five: the new last
    EXPECT_EQ(ActiveAfterDelete(1, 4), 1); // the following one moved up
    EXPECT_EQ(ActiveAfterDelete(0, 0), -1);
}

TEST_F(BrushListCommandsTest, ADeletedBrushTakesOnlyFilesNoOtherBrushUses) {
    std::vector<CBrushInfo> brushes(5);
    brushes[0].type = BrushProgram;
    brushes[0].scriptFile = L"Bichu.bs";
    brushes[1] = brushes[0];
    brushes[2].type = BrushProgram;
    brushes[2].scriptFile = L"Own.bs";
    brushes[3].type = BrushScatter;
    brushes[3].tipFile = L"leaf.png";
    brushes[3].scriptFile = L"Own.bs"; // not a script brush: its script name means nothing
    brushes[4].type = BrushProgram;
    brushes[4].scriptFile = L"../../config.xml";
    const std::filesystem::path scripts = "s", tips = "t";
    using Paths = std::vector<std::filesystem::path>;
    EXPECT_EQ(UnsharedBrushFiles(brushes, 0, scripts, tips), Paths{});
    EXPECT_EQ(UnsharedBrushFiles(brushes, 2, scripts, tips), Paths{});
    EXPECT_EQ(UnsharedBrushFiles(brushes, 3, scripts, tips), Paths{tips / "leaf.png"});
    EXPECT_EQ(UnsharedBrushFiles(brushes, 4, scripts, tips), Paths{});
    brushes[3].scriptFile.clear();
    EXPECT_EQ(UnsharedBrushFiles(brushes, 2, scripts, tips), Paths{scripts / "Own.bs"});
    // A pen names no file, even with an empty name.
    EXPECT_EQ(UnsharedBrushFiles(Grouped({-1}), 0, scripts, tips), Paths{});
}

TEST_F(BrushListCommandsTest, GroupsKeepTheirBrushesWhenRemovedOrMoved) {
    std::vector<CBrushListGroup> groups = {{true, L"A"}, {false, L"B"}, {true, L"C"}};
    std::vector<CBrushInfo> brushes = Grouped({0, -1, 2, 0, 2, 7});

    // Only an empty group goes; the later group's brushes follow it down, as does a brush of
    // no existing group.
    EXPECT_FALSE(DeleteBrushGroup(brushes, groups, 0));
    EXPECT_FALSE(DeleteBrushGroup(brushes, groups, 3));
    ASSERT_TRUE(DeleteBrushGroup(brushes, groups, 1));
    EXPECT_EQ(GroupsOf(brushes), (std::vector<int>{0, -1, 1, 0, 1, 6}));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].name, L"C");

    // The second moved up: names, open flags and brushes change places together.
    ASSERT_TRUE(SwapBrushGroups(brushes, groups, 1, 0));
    EXPECT_EQ(groups[0].name, L"C");
    EXPECT_EQ(groups[1].name, L"A");
    EXPECT_EQ(GroupsOf(brushes), (std::vector<int>{1, -1, 0, 1, 0, 6}));
    EXPECT_FALSE(SwapBrushGroups(brushes, groups, 0, -1));
    EXPECT_FALSE(SwapBrushGroups(brushes, groups, 1, 2));
}

TEST_F(BrushListCommandsTest, TheGroupMenuOffersWhatTheGroupAllows) {
    const std::vector<CBrushInfo> brushes = Grouped({0, -1, 0});
    const struct {
        int groupCount;
        int group;
        bool dialogs;
        TGroupMenuState state;
    } cases[] = {
        {3, 0, true, {true, false, false, true, 0}}, // holds brushes: no delete; first: no up
        {3, 1, true, {true, true, true, true, 1}},
        {3, 2, true, {true, true, true, false, 2}},   // last: no down
        {1, 0, true, {true, false, false, false, 0}}, // alone
        {1, 0, false, {false, false, false, false, -1}},
        {3, -1, true, {false, false, false, false, -1}}, // over a brush row
    };
    for (const auto& c : cases) {
        const TGroupMenuState state = GroupMenuState(brushes, c.groupCount, c.group, c.dialogs);
        EXPECT_EQ(state.rename, c.state.rename) << c.groupCount << ' ' << c.group;
        EXPECT_EQ(state.remove, c.state.remove) << c.groupCount << ' ' << c.group;
        EXPECT_EQ(state.upper, c.state.upper) << c.groupCount << ' ' << c.group;
        EXPECT_EQ(state.lower, c.state.lower) << c.groupCount << ' ' << c.group;
        EXPECT_EQ(state.group, c.state.group) << c.groupCount << ' ' << c.group;
    }
}

} // namespace
} // namespace kiln
