// The command registry and the tables that name its commands: the menu classes fill it without a
// window, every id the menu table and the shortcut table name must be a command, and the rows
// still without one are listed.
#include "app/document/panels.h"
#include "app/mainwindow/commands/brush_commands.h"
#include "app/mainwindow/commands/color_commands.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/command_shell.h"
#include "app/mainwindow/commands/crop_merge_commands.h"
#include "app/mainwindow/commands/developer_commands.h"
#include "app/mainwindow/commands/devtools_commands.h"
#include "app/mainwindow/commands/edit_commands.h"
#include "app/mainwindow/commands/env_commands.h"
#include "app/mainwindow/commands/export_commands.h"
#include "app/mainwindow/commands/file_commands.h"
#include "app/mainwindow/commands/filter_commands.h"
#include "app/mainwindow/commands/grid_commands.h"
#include "app/mainwindow/commands/help_commands.h"
#include "app/mainwindow/commands/image_size_commands.h"
#include "app/mainwindow/commands/print_commands.h"
#include "app/mainwindow/commands/project_commands.h"
#include "app/mainwindow/commands/rotate_commands.h"
#include "app/mainwindow/commands/select_commands.h"
#include "app/mainwindow/commands/select_display_commands.h"
#include "app/mainwindow/commands/snap_commands.h"
#include "app/mainwindow/commands/tablet_commands.h"
#include "app/mainwindow/commands/tool_commands.h"
#include "app/mainwindow/commands/transform_commands.h"
#include "app/mainwindow/commands/view_commands.h"
#include "app/mainwindow/commands/view_switch_commands.h"
#include "app/mainwindow/commands/window_commands.h"
#include "app/mainwindow/main_menu_table.h"
#include "app/settings/shortcut_commands.h"
#include "core/engine/manga_engine.h"
#include "docwindow/fake_doc_host.h"

#include "fake_command_shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace kiln {
namespace {
class CommandTableTest : public ::testing::Test {
protected:
    CommandTableTest() {
        file.Register(registry);
        env.Register(registry);
        exports.Register(registry);
        print.Register(registry);
        tablet.Register(registry);
        edit.Register(registry);
        imageSize.Register(registry);
        cropMerge.Register(registry);
        rotate.Register(registry);
        select.Register(registry);
        transform.Register(registry);
        filter.Register(registry);
        view.Register(registry);
        snap.Register(registry);
        color.Register(registry);
        tool.Register(registry);
        brush.Register(registry);
        window.Register(registry);
        help.Register(registry);
        selectDisplay.Register(registry);
        viewSwitch.Register(registry);
        grid.Register(registry);
        developer.Register(registry);
        project.Register(registry);
        devTools.Register(registry);
    }

    CFakeCommandShell shell;
    CCommandRegistry registry;
    CFileCommands file{shell};
    CEnvCommands env{shell};
    CExportCommands exports{shell};
    CPrintCommands print{shell};
    CTabletCommands tablet{shell};
    CEditCommands edit{shell};
    CImageSizeCommands imageSize{shell};
    CCropMergeCommands cropMerge{shell, file.Render()};
    CRotateCommands rotate{shell};
    CSelectCommands select{shell};
    CTransformCommands transform{shell};
    CFilterCommands filter{shell};
    CViewCommands view{shell};
    CSnapCommands snap{shell};
    CColorCommands color{shell};
    CToolCommands tool{shell};
    CBrushCommands brush{shell};
    CWindowCommands window{shell};
    CHelpCommands help{shell};
    CSelectDisplayCommands selectDisplay{shell};
    CViewSwitchCommands viewSwitch{shell};
    CGridCommands grid{shell};
    CDeveloperCommands developer{shell};
    CProjectCommands project{shell};
    CDevToolsCommands devTools{shell};
};

TEST_F(CommandTableTest, EveryCommandTheMenuNamesIsRegistered) {
    std::vector<std::string> without;
    for (const TMainMenuEntry& entry : MainMenuTable()) {
        if (entry.command) {
            EXPECT_TRUE(registry.Contains(entry.command))
                << entry.name << " names no command " << entry.command;
            continue;
        }
        const bool submenu = &entry != &MainMenuTable().back() && (&entry + 1)->level > entry.level;
        if (entry.name && !IsSeparator(entry) && !submenu) without.push_back(entry.name);
    }
    std::cout << "Menu entries still without a command (" << without.size() << "):";
    for (const std::string& name : without) std::cout << ' ' << name;
    std::cout << '\n';
    // The entries that run something today keep doing so.
    for (const char* name :
         {"FileNewItem", "FileOpenItem", "FileSaveItem", "FileSaveAsItem", "FileCloseItem", "FileQuitItem",
          "FileShortcutItem", "FileRasterCMYKItem", "FileSerialItem", "FileTabletMouseItem", "EditUndoItem",
          "EditRedoItem", "ViewZoomInItem", "ViewZoom100Item", "ToolHandRotItem", "ColorWheelItem",
          "WindowInitItem", "HelpFolderItem", "ReOpenItem15"})
        EXPECT_EQ(std::count(without.begin(), without.end(), name), 0) << name;
}

TEST_F(CommandTableTest, EveryKeyActionNamesACommandOrIsListedAsWaiting) {
    std::vector<std::string> without;
    for (const TShortcutCommand& command : ShortcutCommands()) {
        const std::string id = command.action;
        if (!registry.Contains(id)) without.push_back(id);
    }
    std::cout << "Key actions still without a command (" << without.size() << "):";
    for (const std::string& id : without) std::cout << ' ' << id;
    std::cout << '\n';
    for (const char* id : {"ActionFileNew", "ActionViewFit", "ActionViewConst100", "ActionToolSelectMagic",
                           "ActionColorForeBg", "ActionToolDot", "ActionBrushNext", "ActionBrushSmall"})
        EXPECT_TRUE(registry.Contains(id)) << id;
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
    EXPECT_EQ(registry.Caption("ActionWindowTab"), window.TabCaption());
    EXPECT_TRUE(registry.Enabled("ActionWindowInit"));
    EXPECT_EQ(registry.Checked("HelpDevDebugWMItemClick"), false);
    EXPECT_TRUE(registry.Run("HelpDevDebugWMItemClick"));
    EXPECT_EQ(registry.Checked("HelpDevDebugWMItemClick"), true);
    // Without tool windows the panel toggles show no tick.
    EXPECT_EQ(registry.Checked("ActionWindowBrush"), false);
}

} // namespace
} // namespace kiln
