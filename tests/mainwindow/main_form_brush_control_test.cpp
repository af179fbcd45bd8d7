// The brush size window as the main window holds it: registered with the panels and the close,
// and shown or hidden from the Window menu, whose entry is ticked while it shows.
#include "app/toolpanels/tool_panel_set.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "main_form_fixture.h"

#include <QAction>
#include <QMenu>

namespace kiln {
namespace {

class MainFormBrushControlTest : public MainFormWithPanelsFixture {
protected:
    QAction* Entry() { return form.findChild<QAction*>(QStringLiteral("WindowBrushControlItem")); }
    // The Window menu opens: its entries take their ticks.
    void OpenWindowMenu() {
        emit form.findChild<QAction*>(QStringLiteral("WindowItem"))->menu()->aboutToShow();
    }
};

TEST_F(MainFormBrushControlTest, TheWindowMenuShowsAndHidesItAndTicksItWhileShown) {
    TFormBrushControl& window = form.ToolWindows()->BrushControl();
    EXPECT_EQ(form.Panels().FormBrushControl, &window);
    EXPECT_EQ(form.ToolWindowConfigs().FormBrushControl, &window);
    ASSERT_NE(Entry(), nullptr);
    ASSERT_TRUE(window.isVisible());
    OpenWindowMenu();
    EXPECT_TRUE(Entry()->isEnabled());
    EXPECT_TRUE(Entry()->isChecked());
    Entry()->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Shown);
    OpenWindowMenu();
    EXPECT_FALSE(Entry()->isChecked());
    Entry()->trigger();
    EXPECT_TRUE(window.isVisible());
    OpenWindowMenu();
    EXPECT_TRUE(Entry()->isChecked());
}

} // namespace
} // namespace kiln
