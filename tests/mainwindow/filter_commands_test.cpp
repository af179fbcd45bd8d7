// The Filter menu's commands over a fake shell: the codes and the menu's layout, the code kept
// before the filter runs so that a cancelled dialog is still the one to repeat, the repeat that
// keeps its code and runs no after-menu refresh, codes given nothing staying disabled, and the
// filter rule checked again when a key runs a command with the menu closed.
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/filter_commands.h"
#include "app/mainwindow/menus/filter_codes.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "app/settings/shortcut_commands.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "document/fake_doc_host.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include "fake_command_shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace kiln {
namespace {
class FilterCommandsTest : public ::testing::Test {
protected:
    FilterCommandsTest() {
        filters.Register(registry);
        // One 32-bit layer, active and the only one selected.
        document.Page().Initialize(300, 200, Layer32bpp);
        shell.document = &document.Document();
    }
    // Fakes that count their runs, on the codes given.
    void Fake(std::initializer_list<int> codes) {
        for (const int code : codes)
            ASSERT_TRUE(filters.SetExecute(code, [this, code] { runs += std::to_string(code) + ' '; }));
    }
    bool Run(const std::string& id) { return registry.Run(id); }
    CMangaEngine& Page() { return document.Page(); }

    QApplication& app = TestApp();
    CallLog log;
    CFakeDocWindow document{&log, "Doc"};
    CFakeCommandShell shell;
    CCommandRegistry registry;
    CFilterCommands filters{shell};
    std::string runs;
};

// The menu's Filter entries as codes, submenu by submenu, "|" for a separator.
std::string FilterMenuLayout() {
    std::string layout;
    bool inFilter = false;
    for (const TMainMenuEntry& entry : MainMenuTable()) {
        if (entry.level == 0) inFilter = std::string(entry.name) == "FilterItem";
        if (!inFilter || entry.level == 0) continue;
        if (IsSeparator(entry)) {
            layout += "| ";
        } else if (entry.level == 1 && !entry.command) {
            layout += std::string(";") + entry.name + ": ";
        } else {
            const auto codes = FilterCodes();
            const auto row = std::ranges::find_if(codes, [&](const TFilterCode& c) {
                return entry.command && std::string(c.action) == entry.command;
            });
            layout += row == codes.end() ? std::string(entry.command ? entry.command : "?") + ' '
                                         : std::to_string(row->code) + ' ';
        }
    }
    return layout;
}

TEST(FilterCodesTest, TheCodesAreInOrderAndTheMenuShowsThemInItsLayout) {
    const auto codes = FilterCodes();
    ASSERT_EQ(codes.size(), 23u);
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].code, int(i) + 1);
        EXPECT_EQ(FindFilterCode(int(i) + 1), &codes[i]);
    }
    for (const int none : {0, 24, -1}) EXPECT_EQ(FindFilterCode(none), nullptr) << none;
    EXPECT_EQ(FilterMenuLayout(), "ActionFilterRetry | ;FilterColorItem: 1 2 3 4 | 5 6 7 | 8 9 | 10 "
                                  ";FilterBlurItem: 11 12 13 | 14 ;FilterSharpItem: 23 "
                                  ";FilterPixelItem: 15 16 ;FilterDrawItem: 17 18 19 | 20 21 | 22 ");
    // The shortcut table's filter rows name these commands.
    for (const TShortcutCommand& command : ShortcutCommands()) {
        const std::string id = command.action;
        if (id.starts_with("ActionFilter") && id != "ActionFilterRetry") {
            EXPECT_TRUE(std::ranges::any_of(codes, [&](const TFilterCode& c) { return id == c.action; }))
                << id;
        }
    }
}

TEST_F(FilterCommandsTest, ACodeGivenNothingIsDisabledAndRunsNothing) {
    for (const TFilterCode& filter : FilterCodes())
        EXPECT_FALSE(registry.Enabled(filter.action)) << filter.action;
    Fake({11});
    EXPECT_TRUE(registry.Enabled("ActionFilterBlurGauss"));
    EXPECT_FALSE(Run("ActionFilterBlurMotion"));
    EXPECT_EQ(filters.RetryCode(), 0);
    // Taken away again.
    ASSERT_TRUE(filters.SetExecute(11, nullptr));
    EXPECT_FALSE(Run("ActionFilterBlurGauss"));
    EXPECT_EQ(runs, "");
    EXPECT_FALSE(filters.SetExecute(0, [] {}));
    EXPECT_FALSE(filters.SetExecute(24, [] {}));
}

TEST_F(FilterCommandsTest, ACancelledDialogIsStillTheOneTheRepeatRunsWhichKeepsItsCode) {
    Fake({1, 11});
    // At start there is nothing to repeat.
    EXPECT_FALSE(registry.Enabled("ActionFilterRetry"));
    EXPECT_FALSE(Run("ActionFilterRetry"));

    // The fake changes nothing, as a dialog closed with Cancel.
    ASSERT_TRUE(Run("ActionFilterBlurGauss"));
    EXPECT_EQ(filters.RetryCode(), 11);
    EXPECT_EQ(shell.afterMenus, 1);
    ASSERT_TRUE(Run("ActionFilterRetry"));
    ASSERT_TRUE(Run("ActionFilterRetry"));
    EXPECT_EQ(runs, "11 11 11 ");
    EXPECT_EQ(filters.RetryCode(), 11);
    EXPECT_EQ(shell.afterMenus, 1);

    // Without a document nothing runs, the kept code stays.
    shell.document = nullptr;
    EXPECT_FALSE(registry.Enabled("ActionFilterRetry"));
    EXPECT_FALSE(Run("ActionFilterRetry"));
    EXPECT_FALSE(Run("ActionFilterColorLevel"));
    EXPECT_EQ(filters.RetryCode(), 11);
    EXPECT_EQ(runs, "11 11 11 ");
}

// With the menu closed a key reaches the command itself: each row asks the rule again.
TEST_F(FilterCommandsTest, AKeyRunsNoFilterTheRuleRefuses) {
    Fake({4, 11, 16});
    ASSERT_TRUE(Run("ActionFilterBlurGauss"));
    runs.clear();
    struct Case {
        const char* what;
        std::function<void(CMangaEngine&)> set;
        std::string allowed;
    };
    const Case cases[] = {
        {"a locked layer", [](CMangaEngine& page) { page.ActiveLayer()->prop.locked = true; }, ""},
        {"two selected layers",
         [](CMangaEngine& page) {
             int index = 0;
             page.AddLayer32(&index, false, false);
             page.layers.set_selected(0, true);
         },
         ""},
        {"a selection on a colour layer",
         [](CMangaEngine& page) {
             CMangaSelect& select = *page.ActiveSelect();
             select.m_ants.GetRegionRect(&select.m_image, 10, 10, 50, 40);
         },
         "11 16 "},
        {"a 1-bit layer",
         [](CMangaEngine& page) {
             int index = 0;
             page.AddLayer1(&index, false);
         },
         "16 "},
        {"a transform under way", [this](CMangaEngine&) { document.SetTransformOpen(true); }, ""},
    };
    for (const Case& c : cases) {
        document.SetTransformOpen(false);
        Page().Initialize(300, 200, Layer32bpp);
        c.set(Page());
        runs.clear();
        for (const char* id :
             {"ActionFilterColorChannelOp", "ActionFilterBlurGauss", "ActionFilterPixelNoise"}) {
            const bool enabled = registry.Enabled(id);
            EXPECT_EQ(Run(id), enabled) << c.what << ' ' << id;
        }
        EXPECT_EQ(runs, c.allowed) << c.what;
        // The repeat follows the entry of the filter it repeats.
        ASSERT_NE(FindFilterCode(filters.RetryCode()), nullptr);
        EXPECT_EQ(registry.Enabled("ActionFilterRetry"),
                  registry.Enabled(FindFilterCode(filters.RetryCode())->action))
            << c.what;
    }
}

} // namespace
} // namespace kiln
