/*
 * Checks that tool panels place themselves from stored keys or from a default layout, and that
 * hiding them with the tab switch stays apart from closing them. The first tests write keys
 * through the host's config and then call FormCreate, which reads them, so keys must be in place
 * before that call. The later tests build a whole CToolPanelSet on the same host and work on its
 * panels together: tab state, window frames and the settings dialog.
 */
#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/config_file.h"
#include "panel_fixture.h"

#include <QCheckBox>

#include <iterator>
#include <utility>

namespace kiln {
namespace {

class ToolWindowTest : public PanelFixture {
protected:
    // The store inside the host that the panels are built with, so a key set here is what
    // FormCreate finds and what SaveConfig writes.
    CConfigFile& Config() { return host.config.config; }
};

TEST_F(ToolWindowTest, WithoutLeftTheDefaultLayoutIsTakenAndShown) {
    // Each key here contradicts the expectation below: top 500 against 52, hidden against shown,
    // type 1 against 0. A missing "Left" therefore has to discard the whole section, not just the
    // position.
    ConfigSetNum(Config(), "ColorWindow", "Top", 500);
    ConfigSetBool(Config(), "ColorWindow", "Visible", false);
    ConfigSetNum(Config(), "ColorWindow", "Type", 1);
    TFormColor colour(host, drawing);
    colour.FormCreate();
    EXPECT_EQ(colour.pos(), QPoint(1156, 52));
    EXPECT_EQ(colour.size(), QSize(212, 196));
    EXPECT_TRUE(colour.isVisible());
    EXPECT_TRUE(colour.Shown);
    // The panel's own keys are read only beside "Left".
    EXPECT_EQ(colour.PickerType(), 0);
}

TEST_F(ToolWindowTest, StoredKeysAreApplied) {
    // "Left" is what makes the other keys count. With it present, width 250 and the hidden state
    // are taken, while the missing top and the zero height fall back one by one to 52 and 196.
    ConfigSetNum(Config(), "ColorWindow", "Left", 300);
    ConfigSetNum(Config(), "ColorWindow", "Width", 250);
    ConfigSetNum(Config(), "ColorWindow", "Height", 0);
    ConfigSetBool(Config(), "ColorWindow", "Visible", false);
    ConfigSetNum(Config(), "ColorWindow", "Type", 1);
    TFormColor colour(host, drawing);
    colour.FormCreate();
    // A missing top keeps the layout's; a height below one pixel takes the layout's.
    EXPECT_EQ(colour.pos(), QPoint(300, 52));
    EXPECT_EQ(colour.size(), QSize(250, 196));
    EXPECT_FALSE(colour.isVisible());
    EXPECT_FALSE(colour.Shown);
    EXPECT_EQ(colour.PickerType(), 1);
}

TEST_F(ToolWindowTest, TabHiddenPanelsAreSavedVisibleAndInitShowsThemAll) {
    CToolPanelSet set(host, drawing);
    host.config.TabColor = true;
    host.config.TabToolbar = true;
    // Closing clears Shown, the panel's own state, which the tab switch must respect later on.
    set.Colour().close();
    EXPECT_FALSE(set.Colour().Shown);
    // The argument is the present state and the result is the new one, so true comes back as false
    // and is passed on to the next call. The toolbar goes because its flag is set; the brush panel
    // stays.
    bool shown = set.ChangeTabState(true, host.config);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(set.Toolbar().isVisible());
    EXPECT_TRUE(set.Brush().isVisible());
    set.Toolbar().SaveConfig();
    // Starting from false means that a true below can come only from the stored key. A panel
    // hidden by the tab switch must be saved as visible, or it would stay hidden at the next
    // start.
    bool visible = false;
    ASSERT_TRUE(ConfigGetBool(Config(), "ToolWindow", "Visible", visible));
    EXPECT_TRUE(visible);
    // Switching back restores the toolbar but not the colour panel, whose Shown was already false
    // before the switch.
    shown = set.ChangeTabState(shown, host.config);
    EXPECT_TRUE(set.Toolbar().isVisible());
    EXPECT_FALSE(set.Colour().isVisible());
    set.Colour().move(10, 10);
    // Resets both visibility and place: the colour panel returns from (10, 10) to its layout
    // position although it had been closed, and the toolbar stands 2 pixels to its left.
    set.InitWindowPos();
    EXPECT_TRUE(set.Colour().isVisible());
    EXPECT_TRUE(set.Colour().Shown);
    EXPECT_EQ(set.Colour().pos(), QPoint(1156, 52));
    EXPECT_EQ(set.Toolbar().pos().x(), 1156 - 2 - set.Toolbar().width());
}

// A window manager frames every window (openbox: borders of 1 pixel, a title bar of 20 and a foot
// of 5), which the main window reports. At a first start on a low and a common screen, every
// panel with its frame stands inside the main window's panel area, the undo bar included, and none
// covers another: the options under the snap window's frame, not over it.
TEST_F(ToolWindowTest, AFirstStartLeavesRoomForTheFrameOfEveryPanel) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1600, 1000}})
        for (const TFrameExtents& frame : {TFrameExtents{}, TFrameExtents{1, 20, 1, 5}}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << ", title bar " << frame.top);
            // Set before the panel set is built, since nothing later in the loop lays the panels
            // out again.
            host.layoutFrame = {{0, 0, width, height}, 22, frame.top + 30, height, frame};
            CToolPanelSet set(host, drawing);
            const std::pair<const char*, TToolWindow*> panels[] = {
                {"navigator", &set.Navi()},  {"colour", &set.Colour()},
                {"palette", &set.Palette()}, {"tools", &set.Toolbar()},
                {"snap", &set.Align()},      {"options", &set.Control()},
                {"brush", &set.Brush()},     {"brush size", &set.BrushControl()},
                {"undo", &set.Undo()}};
            // The lower limit leaves out the frame's foot, 4 pixels and the 22 also given to the
            // layout: 768 - 5 - 4 - 22 = 737 on the low screen with frames, 742 without.
            const int bottom = height - frame.bottom - 4 - 22;
            for (const auto& [name, panel] : panels) {
                const TPanelRect r = panel->OuterRect();
                EXPECT_TRUE(r.left >= 0 && r.top >= frame.top + 30 && r.left + r.width <= width &&
                            r.top + r.height <= bottom)
                    << name << " at " << r.left << "," << r.top << " " << r.width << "x" << r.height;
            }
            for (size_t i = 0; i < std::size(panels); ++i)
                for (size_t j = i + 1; j < std::size(panels); ++j) {
                    const TPanelRect a = panels[i].second->OuterRect();
                    const TPanelRect b = panels[j].second->OuterRect();
                    // Two rectangles are apart if one ends at or before the start of the other on
                    // either axis. Touching edges are allowed, so panels may stand flush.
                    EXPECT_TRUE(a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                a.top + a.height <= b.top || b.top + b.height <= a.top)
                        << panels[i].first << " and " << panels[j].first;
                }
        }
}

TEST_F(ToolWindowTest, TabSettingsChangeTheFlagsOnlyOnOk) {
    CToolPanelSet set(host, drawing);
    host.config.TabBrush = false;
    // The handler is registered before the call that opens the dialog, because it has to act while
    // that dialog is up. Box 3 stands for TabBrush; ticking it and then rejecting must leave the
    // flag alone.
    WhenDialogOpens<TFormTab>([](TFormTab* tab) {
        tab->CheckBox(3)->setChecked(true);
        tab->reject();
    });
    EXPECT_FALSE(set.EditTabSettings(host.config));
    EXPECT_FALSE(host.config.TabBrush);
    WhenDialogOpens<TFormTab>([](TFormTab* tab) {
        tab->CheckBox(3)->setChecked(true);
        tab->accept();
    });
    EXPECT_TRUE(set.EditTabSettings(host.config));
    EXPECT_TRUE(host.config.TabBrush);
}

} // namespace
} // namespace kiln
