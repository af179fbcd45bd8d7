#include "app/toolpanels/form_resource.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/config_file.h"
#include "panel_fixture.h"

#include <QCheckBox>

namespace kiln {
namespace {

class ToolWindowTest : public PanelFixture {
protected:
    CConfigFile& Config() { return host.config.config; }
};

TEST_F(ToolWindowTest, WithoutLeftTheDefaultLayoutIsTakenAndShown) {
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
    set.Colour().close();
    EXPECT_FALSE(set.Colour().Shown);
    bool shown = set.ChangeTabState(true, host.config);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(set.Toolbar().isVisible());
    EXPECT_TRUE(set.Brush().isVisible());
    set.Toolbar().SaveConfig();
    bool visible = false;
    ASSERT_TRUE(ConfigGetBool(Config(), "ToolWindow", "Visible", visible));
    EXPECT_TRUE(visible);
    shown = set.ChangeTabState(shown, host.config);
    EXPECT_TRUE(set.Toolbar().isVisible());
    EXPECT_FALSE(set.Colour().isVisible());
    set.Colour().move(10, 10);
    set.InitWindowPos();
    EXPECT_TRUE(set.Colour().isVisible());
    EXPECT_TRUE(set.Colour().Shown);
    EXPECT_EQ(set.Colour().pos(), QPoint(1156, 52));
    EXPECT_EQ(set.Toolbar().pos().x(), 1156 - 2 - set.Toolbar().frameGeometry().width());
}

TEST_F(ToolWindowTest, TabSettingsChangeTheFlagsOnlyOnOk) {
    CToolPanelSet set(host, drawing);
    host.config.TabBrush = false;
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
