// The View menu over a fake shell: the program-wide switches flipping whatever their marks
// show, the fixed zooms of exactly a third and two thirds, the colour-management toggles ending
// in the colour refresh, and the onion skin ending in the canvas and navigator refresh.
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/view_commands.h"
#include "app/mainwindow/commands/view_switch_commands.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_animation.h"
#include "core/engine/manga_engine_cms.h"
#include "fake_command_shell.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Keeps the zoom it is given as the number it is.
class CZoomKeepingWindow : public CFakeDocWindow {
public:
    using CFakeDocWindow::CFakeDocWindow;
    // Replaces the base window's handling and stores the double untouched, so a test can compare
    // it without any rounding.
    void Zoom(double value) override { zoom = value; }
    double zoom = 0;
};

class ViewMenuCommandsTest : public ::testing::Test {
protected:
    ViewMenuCommandsTest() {
        // Both command groups go into one registry, so a test runs any command by its id without
        // knowing which group holds it.
        view.Register(registry);
        switches.Register(registry);
        shell.document = &document.Document();
    }

    QApplication& app = TestApp();
    CallLog log;
    CZoomKeepingWindow document{&log, "Doc"};
    CFakeCommandShell shell;
    CCommandRegistry registry;
    CViewCommands view{shell};
    // The settings object is the program-wide one, not a copy made for the test, so a flag left
    // flipped here would carry over into later tests.
    CViewSwitchCommands switches{shell, *AM()->System()};
};

TEST_F(ViewMenuCommandsTest, SwitchesFlipTheirSettingEachTime) {
    CMangaSystem& system = *AM()->System();
    struct TCase {
        const char* id;
        bool* flag;
    };
    const TCase cases[] = {
        {"ActionViewOpenFit", &system.fitZoom},         {"ActionViewRuler", &system.rulerShow},
        {"ActionViewGrid", &system.grid.shown},         {"ActionViewPixelGrid", &system.gridZoomEnabled},
        {"ActionViewBrushSize", &system.brushSizeShow}, {"ActionViewLayerPreview", &system.layerPreview}};
    for (const TCase& c : cases) {
        // Read first rather than assumed, since the shared settings may hold either value. The
        // second run then puts the flag back.
        const bool before = *c.flag;
        ASSERT_TRUE(registry.Run(c.id));
        EXPECT_EQ(*c.flag, !before) << c.id;
        ASSERT_TRUE(registry.Run(c.id));
        EXPECT_EQ(*c.flag, before) << c.id;
    }
    // Six switches run twice each: every run must report to the shell once.
    EXPECT_EQ(shell.afterMenus, 12);
    // No document is needed.
    shell.document = nullptr;
    // Run twice so that the ruler setting ends as it began.
    ASSERT_TRUE(registry.Run("ActionViewRuler"));
    ASSERT_TRUE(registry.Run("ActionViewRuler"));
}

TEST_F(ViewMenuCommandsTest, ThirdsAreExact) {
    ASSERT_TRUE(registry.Run("ActionViewConst33"));
    // Compared for equality on purpose: a zoom of 0.33 would fail.
    EXPECT_EQ(document.zoom, 1.0 / 3.0);
    ASSERT_TRUE(registry.Run("ActionViewConst66"));
    EXPECT_EQ(document.zoom, 2.0 / 3.0);
}

TEST_F(ViewMenuCommandsTest, ColourManagementTogglesEndInTheColourRefresh) {
    CMangaEngineCMS& cms = *document.Page().cmsPart;
    ASSERT_FALSE(cms.Enabled());
    ASSERT_TRUE(registry.Run("ActionViewCMS"));
    EXPECT_TRUE(cms.Enabled());
    ASSERT_TRUE(registry.Run("ActionViewCMSCMYK"));
    EXPECT_TRUE(cms.CMYKSoftProof());
    ASSERT_TRUE(registry.Run("ActionViewCMS"));
    EXPECT_FALSE(cms.Enabled());
    // Soft proofing is a setting of its own, and switching colour management off must not clear
    // it.
    EXPECT_TRUE(cms.CMYKSoftProof());
    // Three commands have run so far, and each one, the switch-off included, repaints the document
    // once and sends the host the same update mask.
    EXPECT_EQ(log, CallLog(3, "Doc.UpdateViewDirty"));
    EXPECT_EQ(shell.host.updates, std::vector<int>(3, 0x80008));

    shell.document = nullptr;
    ASSERT_TRUE(registry.Run("ActionViewCMS"));
    // Without a document the command still counts as run, but sends no update: the count stays at
    // the three from above.
    EXPECT_EQ(shell.host.updates.size(), 3u);
}

TEST_F(ViewMenuCommandsTest, OnionSkinFlipsAndRepaintsCanvasAndNavigator) {
    CMangaEngineAnimation& animation = *document.Page().animationPart;
    ASSERT_FALSE(animation.enabled);
    ASSERT_TRUE(registry.Run("ActionViewOnion"));
    EXPECT_TRUE(animation.enabled);
    ASSERT_TRUE(registry.Run("ActionViewOnion"));
    EXPECT_FALSE(animation.enabled);
    // Switching off must refresh just as switching on does, hence two equal masks.
    EXPECT_EQ(shell.host.updates, std::vector<int>(2, 0x120));
}

} // namespace
} // namespace kiln
