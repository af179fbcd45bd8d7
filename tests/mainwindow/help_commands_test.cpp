// The Help menu over a fake shell: the developer view modes setting the three display switches
// and laying every document out again, the canvas-only items doing nothing without a document,
// and the language: the current one changes nothing, another is stored and the program closes
// after saying why.
#include "answering_services.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/developer_commands.h"
#include "app/mainwindow/commands/help_commands.h"
#include "core/base/parallel.h"
#include "core/control/main_config.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/control/ui_values.h"
#include "fake_command_shell.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// The commands keep hold of the shell, so it and the registry are declared before them; the
// constructor body registers both command sets once all members exist.
class HelpCommandsTest : public ::testing::Test {
protected:
    HelpCommandsTest() {
        developer.Register(registry);
        help.Register(registry);
        NSetSystemServices(&services);
    }
    ~HelpCommandsTest() override {
        // Runs before the members are destroyed, so the global pointer never outlives the services
        // object it points to.
        NSetSystemServices(nullptr);
        // The system object is shared through AM() and outlives the fixture, so later tests must
        // not inherit the mode set here.
        system.SetDisplayMode(0);
    }

    QApplication& app = TestApp();
    CMangaSystem& system = *AM()->System();
    CAnsweringServices services;
    CFakeCommandShell shell;
    CCommandRegistry registry;
    CDeveloperCommands developer{shell, *AM()->System()};
    CHelpCommands help{shell};
};

// Modes 0 to 2 set all three switches, while mode 3 only turns the tile cache on. From 1 to 3 the
// margin bitmap therefore stays off and the scroll cache on; from 2 to 3 both stay off.
TEST_F(HelpCommandsTest, ViewModesSetTheDisplaySwitches) {
    CallLog log;
    CFakeDocWindow first{&log, "A"}, second{&log, "B"};
    shell.documents = {&first.Document(), &second.Document()};
    struct TCase {
        int from, mode;
        bool margin, scroll, tiles;
    };
    // Mode 3 adds the tile cache to whatever the mode before left on.
    const TCase cases[] = {{3, 0, true, true, false}, {3, 1, false, true, false}, {3, 2, false, false, false},
                           {0, 3, true, true, true},  {1, 3, false, true, true},  {2, 3, false, false, true},
                           {1, 1, false, true, false}};
    for (const TCase& c : cases) {
        // The starting mode matters: coming from 3 the tile cache is on, so a false afterwards
        // proves that the new mode cleared it.
        developer.SetViewMode(c.from);
        // Drops whatever setting the starting mode logged, leaving the menu command's own calls.
        log.clear();
        ASSERT_TRUE(registry.Run("HelpDevView" + std::to_string(c.mode) + "Click"));
        EXPECT_EQ(developer.ViewMode(), c.mode);
        EXPECT_EQ(system.useMarginBitmap, c.margin) << c.from << " to " << c.mode;
        EXPECT_EQ(system.useScrollCache, c.scroll) << c.from << " to " << c.mode;
        EXPECT_EQ(system.useTileCache, c.tiles) << c.from << " to " << c.mode;
        // Each document is laid out once, in the shell's order, even in the last row, where mode 1
        // is chosen while already current.
        EXPECT_EQ(log, (CallLog{"A.FormResize", "B.FormResize"}));
    }
    // 4 is past the last mode and is ignored, so the 1 from the last row stays.
    developer.SetViewMode(4);
    EXPECT_EQ(developer.ViewMode(), 1);
}

TEST_F(HelpCommandsTest, CanvasItemsWithoutADocumentDoNothingAndSwitchesFlip) {
    // The shell has no document here; both items must still run and return normally.
    ASSERT_TRUE(registry.Run("HelpDevSCItemClick"));
    ASSERT_TRUE(registry.Run("HelpDevUVFItemClick"));
    // This switch lives outside the fixture, so its value is saved and put back by hand.
    const bool layerIds = DebugLayerID();
    ASSERT_TRUE(registry.Run("HelpDevDebugLayerItemClick"));
    EXPECT_EQ(DebugLayerID(), !layerIds);
    SetDebugLayerID(layerIds);
    const bool threads = NMultiThread();
    ASSERT_TRUE(registry.Run("ActionHelpMT"));
    EXPECT_EQ(NMultiThread(), !threads);
    // The second run checks the flip back and also restores the threading switch for later tests.
    ASSERT_TRUE(registry.Run("ActionHelpMT"));
    EXPECT_EQ(NMultiThread(), threads);
}

TEST_F(HelpCommandsTest, OnlyAnotherLanguageIsStoredAndClosesTheProgram) {
    CMainConfig& config = shell.host.config;
    // 2 is the index of English, so the next command picks the language already in use: no
    // message, no quit.
    config.LangIndex = 2;
    ASSERT_TRUE(registry.Run("HelpLangEnglishItemClick"));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(shell.quits, 0);

    ASSERT_TRUE(registry.Run("HelpLangAutoItemClick"));
    EXPECT_EQ(config.LangIndex, 0);
    EXPECT_EQ(services.messages, std::vector<std::wstring>{MainStr(47)});
    EXPECT_EQ(shell.quits, 1);
    const char* const ids[] = {"HelpLangAutoItemClick", "HelpLangJapaneseItemClick",
                               "HelpLangEnglishItemClick", "HelpLangChineseItemClick"};
    // Starts at 1 because Auto, index 0, is already stored. Each pass picks a language other than
    // the one before it, so each adds a quit: 1 from Auto and 3 here make the 4 below.
    for (int index = 1; index < 4; ++index) {
        ASSERT_TRUE(registry.Run(ids[index]));
        EXPECT_EQ(config.LangIndex, index);
    }
    EXPECT_EQ(shell.quits, 4);
}

} // namespace
} // namespace kiln
