// File > Settings...: the settings filled into the dialog and, only on OK, read back; the
// document and the navigator refreshed.
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/env_commands.h"
#include "app/projects/env_controls.h"
#include "core/control/main_config.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/fileio/lock_info.h"
#include "fake_command_shell.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

#include <functional>

namespace kiln {
namespace {

// Runs ActionFileEnv through the registry against a fake dialog, which copies the controls it is
// handed into shown, lets edit change them and returns ok as the user's answer. The command stays
// disabled until SetDialog gives it a dialog. One config and one lock serve both runs, first
// cancelled and then accepted, so the second starts from what the first left.
class CFakeEnvDialog : public CEnvDialog {
public:
    bool Execute(TEnvControls& controls) override {
        shown = controls;
        if (edit) edit(controls);
        return ok;
    }
    TEnvControls shown;
    std::function<void(TEnvControls&)> edit;
    bool ok = true;
};

TEST(EnvCommandsTest, OnlyOKWritesTheSettingsBackAndTheLockWaitsForNoDocument) {
    TestApp();
    CFakeCommandShell shell;
    CCommandRegistry registry;
    CEnvCommands commands{shell, *AM()->System()};
    commands.Register(registry);
    EXPECT_FALSE(registry.Enabled("ActionFileEnv"));
    CFakeEnvDialog dialog;
    CLockInfo lock;
    commands.SetDialog([&dialog]() -> CEnvDialog& { return dialog; }, &lock);
    ASSERT_TRUE(registry.Enabled("ActionFileEnv"));

    CMainConfig& config = shell.Host().window.Config();
    config.ThumbWidth = 256;
    dialog.ok = false;
    dialog.edit = [](TEnvControls& c) { c.thumbWidth = L"5000"; };
    ASSERT_TRUE(registry.Run("ActionFileEnv"));
    // The cancelled dialog did put 5000 into its controls; none of it may reach the config.
    EXPECT_EQ(config.ThumbWidth, 256);
    EXPECT_TRUE(dialog.shown.lockEditable);

    CallLog log;
    CFakeDocWindow document{&log, "Doc"};
    shell.document = &document.Document();
    shell.documents = {&document.Document()};
    dialog.ok = true;
    dialog.edit = [](TEnvControls& c) {
        c.thumbWidth = L"5000";
        c.lock = true;
        c.frameMarginX = 9;
    };
    // AM()'s system outlives this test, so the margin is kept here and put back at the end.
    const int margin = AM()->System()->frameMarginX;
    ASSERT_TRUE(registry.Run("ActionFileEnv"));
    EXPECT_FALSE(dialog.shown.lockEditable);
    // 5000 is cut to the largest width, 2048.
    EXPECT_EQ(config.ThumbWidth, 2048);
    EXPECT_FALSE(lock.enabled) << "the lock cannot change while a document is open";
    EXPECT_EQ(AM()->System()->frameMarginX, 9);
    // The whole log is compared, so a second refresh or another logged call would fail too.
    EXPECT_EQ(log, CallLog{"Doc.UpdateViewDirty"});
    AM()->System()->frameMarginX = margin;
}

} // namespace
} // namespace kiln
