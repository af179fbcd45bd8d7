// The command registry the main window fills and the tables that name its commands: the menu
// classes fill it without a window, its rows are the ids of command_ids.h, and every entry of
// the menu table and every row of the shortcut table names one of its commands.
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/menu_commands.h"
#include "app/mainwindow/menus/main_menu_table.h"
#include "app/settings/shortcut_commands.h"
#include "core/commands/command_ids.h"
#include "core/control/manga_tool.h"

#include "fake_command_shell.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>

namespace kiln {
namespace {

// Every id of command_ids.h, from the list the constants are made of.
constexpr const char* kHeaderIds[] = {
#define COMMAND_ID(name) k##name,
#include "core/commands/command_ids.def"
#undef COMMAND_ID
};

// The main window's own set of menu classes, over a shell without a window.
class CommandTableTest : public ::testing::Test {
protected:
    CFakeCommandShell shell;
    CMenuCommands menus{shell, DrawingStateOf(*AM(), *MangaTool())};
    const CCommandRegistry& registry = menus.Registry();
};

// The tool windows and the tables name commands by the header's constants: each is a command,
// and no command has an id the header lacks.
TEST_F(CommandTableTest, TheHeaderNamesEveryCommandAndNoOther) {
    for (const char* id : kHeaderIds) EXPECT_TRUE(registry.Contains(id)) << id;
    const std::set<std::string_view> ids(std::begin(kHeaderIds), std::end(kHeaderIds));
    for (const TCommand& row : registry.Rows()) EXPECT_TRUE(ids.contains(row.id)) << row.id;
}

// An entry runs a command unless it is a separator or opens a menu or submenu.
TEST_F(CommandTableTest, EveryMenuEntryNamesACommand) {
    const std::span<const TMainMenuEntry> menu = MainMenuTable();
    for (const TMainMenuEntry& entry : menu) {
        const bool opensMenu = &entry != &menu.back() && (&entry + 1)->level > entry.level;
        if (IsSeparator(entry) || opensMenu) {
            EXPECT_EQ(entry.command, nullptr) << entry.name;
            continue;
        }
        ASSERT_NE(entry.command, nullptr) << entry.name;
        EXPECT_TRUE(registry.Contains(entry.command)) << entry.name << " names no command " << entry.command;
    }
}

TEST_F(CommandTableTest, EveryKeyActionNamesACommand) {
    for (const TShortcutCommand& command : ShortcutCommands())
        EXPECT_TRUE(registry.Contains(command.action)) << command.action;
}

// A command id names one row; a row runs with its own argument or the caller's, only while
// enabled, and tells its check mark and caption when it has them.
TEST(CommandRegistryTest, RowsRunByIdWithTheirArgument) {
    CCommandRegistry registry;
    std::vector<int> runs;
    bool enabled = true;
    TCommand row{.id = "ActionTest", .run = [&](int argument) { runs.push_back(argument); }, .argument = 7};
    row.enabled = [&] { return enabled; };
    row.checked = [] { return true; };
    EXPECT_TRUE(registry.Add(row));
    EXPECT_FALSE(registry.Add({.id = "ActionTest", .run = [](int) {}}));
    EXPECT_FALSE(registry.Add({.id = "ActionNothing", .run = nullptr}));
    EXPECT_TRUE(registry.Add({.id = "ActionPlain", .run = [&](int) { runs.push_back(-5); }}));

    EXPECT_TRUE(registry.Run("ActionTest"));
    EXPECT_TRUE(registry.Run("ActionTest", 3));
    EXPECT_FALSE(registry.Run("ActionMissing"));
    enabled = false;
    EXPECT_FALSE(registry.Run("ActionTest"));
    EXPECT_FALSE(registry.Enabled("ActionTest"));
    EXPECT_TRUE(registry.Run("ActionPlain"));
    EXPECT_EQ(runs, (std::vector<int>{7, 3, -5}));
    EXPECT_EQ(registry.Checked("ActionTest"), true);
    EXPECT_EQ(registry.Checked("ActionPlain"), std::nullopt);
    EXPECT_EQ(registry.Caption("ActionPlain"), std::nullopt);
}

TEST_F(CommandTableTest, WindowAndHelpRowsTellTheirStateAsTheMenuOpens) {
    EXPECT_EQ(registry.Caption(kActionWindowTab), menus.Window().TabCaption());
    EXPECT_TRUE(registry.Enabled(kActionWindowInit));
    EXPECT_EQ(registry.Checked(kHelpDevDebugWMItemClick), false);
    EXPECT_TRUE(registry.Run(kHelpDevDebugWMItemClick));
    EXPECT_EQ(registry.Checked(kHelpDevDebugWMItemClick), true);
    // Without tool windows the panel toggles show no tick.
    EXPECT_EQ(registry.Checked(kActionWindowBrush), false);
}

} // namespace
} // namespace kiln
