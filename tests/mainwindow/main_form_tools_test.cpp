/*
 * Drives the tool windows through the main window's menu actions, keys and pen events, and checks
 * both the windows and the current tool. The tool, the colours and the windows are reached through
 * separate objects, MangaTool(), AM()->Control() and Tools(), which the menu commands have to keep
 * in step. A tool window has two states: isVisible() is what is on screen, while Shown is the
 * choice that lasts while Tab hides the windows. Menu ticks, texts and greying are read after
 * aboutToShow has been emitted, since that is when they are brought up to date.
 */
#include "app/toolpanels/tool_panel_set.h"
#include "app/toolpanels/tool_window.h"
#include "core/control/manga_control.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "main_form_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointingDevice>
#include <QStatusBar>
#include <QTabletEvent>

namespace kiln {
namespace {

class MainFormToolsTest : public MainFormWithPanelsFixture {
protected:
    void Trigger(const char* name) {
        QAction* action = form.findChild<QAction*>(QLatin1String(name));
        // A failed ASSERT leaves this helper but not the test that called it, so the null action
        // is never used while the test's later checks still run.
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    CToolPanelSet& Tools() { return *form.ToolWindows(); }
};

TEST_F(MainFormToolsTest, TheToolWindowsAreRegisteredAndTheMenusDriveThem) {
    ASSERT_NE(form.ToolWindows(), nullptr);
    // Panels() and ToolWindowConfigs() are two separate lists of pointers, and both must lead to
    // the windows the set owns, not to copies.
    EXPECT_EQ(form.Panels().FormToolbar, &Tools().Toolbar());
    EXPECT_EQ(form.ToolWindowConfigs().FormBrush, &Tools().Brush());
    Trigger("ToolSelectLassoItem");
    EXPECT_TRUE(MangaTool()->IsSelectRope());
    Trigger("ActionToolEraser");
    EXPECT_TRUE(MangaTool()->IsBrushErase());
    // A colour other than black, so that the reset by ColorBarItem can be seen. The swap then
    // exchanges the two values just set: Color goes from 0xFF000000 to 0xFFFFFFFF.
    AM()->Control()->SetColor(Bpp32(0xFFFF0000));
    Trigger("ColorBarItem");
    EXPECT_EQ(AM()->Control()->Color(), Bpp32(0xFF000000));
    EXPECT_EQ(AM()->Control()->ColorBG(), Bpp32(0xFFFFFFFF));
    Trigger("ColorSwapItem");
    EXPECT_EQ(AM()->Control()->Color(), Bpp32(0xFFFFFFFF));
    Trigger("WindowColorItem");
    EXPECT_FALSE(Tools().Colour().isVisible());
    // Hiding a window by its own menu entry clears Shown too, unlike hiding it with Tab.
    EXPECT_FALSE(Tools().Colour().Shown);
}

// Tool windows float above the main window because they belong to it, never above every
// window: a window manager would keep them over the program's own dialogs, the New dialog's OK
// under the brush window.
TEST_F(MainFormToolsTest, ToolWindowsBelongToTheMainWindowAndStayUnderItsDialogs) {
    std::vector<const TToolWindow*> windows;
    for (const QWidget* widget : form.findChildren<QWidget*>())
        if (const auto* window = dynamic_cast<const TToolWindow*>(widget)) windows.push_back(window);
    // The search takes in each tool window under the form without naming it; the minimum of 10
    // keeps the loop below from passing on an empty list.
    ASSERT_GE(windows.size(), 10u);
    for (const TToolWindow* window : windows) {
        EXPECT_EQ(window->windowType(), Qt::Tool) << window->objectName().toStdString();
        EXPECT_EQ(window->parentWidget(), &form) << window->objectName().toStdString();
        EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint) << window->objectName().toStdString();
    }
}

TEST_F(MainFormToolsTest, TabHidesAndTheWindowMenuSaysSo) {
    // TabToolbar puts the toolbar among the windows that Tab hides.
    form.Config().TabToolbar = true;
    Trigger("WindowTabItem");
    EXPECT_FALSE(form.Commands().Window().PanelsShown());
    EXPECT_FALSE(Tools().Toolbar().isVisible());
    QAction* window = form.findChild<QAction*>(QStringLiteral("WindowItem"));
    // The menu is never really opened here, so the signal is sent by hand to refresh its entries.
    // While the windows are hidden, the Tab entry changes its text and the Init entry is greyed.
    emit window->menu()->aboutToShow();
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("WindowTabItem"))->text(),
              QString::fromStdWString(form.Str(5)));
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("WindowInitItem"))->isEnabled());
    Trigger("WindowTabItem");
    EXPECT_TRUE(Tools().Toolbar().isVisible());
}

// Keys typed into a field of a tool window (the rectangle's opacity box) are the field's: Tab
// moves on from it and hides no window, a letter stays a letter and does not change the tool; on
// the canvas Tab hides them.
TEST_F(MainFormToolsTest, KeysInAToolWindowsFieldAreTheFields) {
    form.Config().TabToolbar = true;
    // The normal brush is chosen first so that a later eraser could come from nothing but the
    // typed E.
    MangaTool()->SetBrushNormal();
    Trigger("ToolFillRectItem");
    QLineEdit* field = nullptr;
    // Takes the first visible text field in a top-level window other than the main one, so the
    // test does not depend on which tool window shows it.
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QLineEdit* found : window->findChildren<QLineEdit*>())
            if (!field && found->isVisible() && window != &form) field = found;
    ASSERT_NE(field, nullptr) << "a tool window shows a text field";
    field->window()->activateWindow();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(form.Commands().Window().PanelsShown());
    EXPECT_TRUE(Tools().Toolbar().isVisible());
    // Tab has moved the focus on, so the field needs it back before the letter is typed.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_E);
    EXPECT_FALSE(MangaTool()->IsBrushErase());
    QTest::keyClick(&form, Qt::Key_Tab);
    EXPECT_FALSE(form.Commands().Window().PanelsShown());
}

TEST_F(MainFormToolsTest, WindowLayerTogglesThePanelWithItsTickAndTabHidesIt) {
    TToolWindow* layer = Tools().LayerWindow();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(form.Panels().FormLayer, nullptr);
    EXPECT_NE(form.ToolWindowConfigs().FormLayer, nullptr);
    EXPECT_NE(form.DocHost().dialogs.LayerFileImport(), nullptr);
    QAction* item = form.findChild<QAction*>(QStringLiteral("WindowLayerItem"));
    QAction* window = form.findChild<QAction*>(QStringLiteral("WindowItem"));
    // The test does not assume whether the panel starts shown: it checks that the entry reverses
    // the state, then makes sure the panel is visible before Tab is tried.
    const bool shown = layer->isVisible();
    Trigger("WindowLayerItem");
    EXPECT_NE(layer->isVisible(), shown);
    emit window->menu()->aboutToShow();
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->isChecked(), layer->isVisible());
    if (!layer->isVisible()) Trigger("WindowLayerItem");
    ASSERT_TRUE(layer->isVisible());
    form.Config().TabLayer = true;
    Trigger("WindowTabItem");
    EXPECT_FALSE(layer->isVisible());
    // Tab takes the window off the screen but leaves Shown set, and the second Tab shows it again.
    EXPECT_TRUE(layer->Shown);
    Trigger("WindowTabItem");
    EXPECT_TRUE(layer->isVisible());
}

TEST_F(MainFormToolsTest, WindowNavigatorTogglesTheNavigatorWithItsTick) {
    TFormNavi& navi = Tools().Navi();
    EXPECT_EQ(form.Panels().FormNavi, &navi);
    EXPECT_EQ(form.ToolWindowConfigs().FormNavi, &navi);
    QAction* item = form.findChild<QAction*>(QStringLiteral("WindowNaviItem"));
    QAction* window = form.findChild<QAction*>(QStringLiteral("WindowItem"));
    // Two passes cover hiding and showing, whichever state comes first.
    for (int i = 0; i < 2; ++i) {
        const bool shown = navi.isVisible();
        Trigger("WindowNaviItem");
        EXPECT_NE(navi.isVisible(), shown);
        EXPECT_EQ(navi.Shown, navi.isVisible());
        emit window->menu()->aboutToShow();
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->isChecked(), navi.isVisible());
    }
}

TEST_F(MainFormToolsTest, InitMovesEveryWindowOnlyOnOk) {
    // An odd position and a hidden window make both effects of the command visible: Cancel must
    // leave both alone, OK must move the window and show it.
    Tools().Colour().move(5, 5);
    Tools().Colour().hide();
    services.answer = DA_Cancel;
    form.Commands().Window().ActionWindowInitExecute();
    EXPECT_EQ(Tools().Colour().pos(), QPoint(5, 5));
    EXPECT_FALSE(Tools().Colour().isVisible());
    services.answer = DA_OK;
    form.Commands().Window().ActionWindowInitExecute();
    EXPECT_NE(Tools().Colour().pos(), QPoint(5, 5));
    EXPECT_TRUE(Tools().Colour().isVisible());
    EXPECT_TRUE(Tools().Colour().Shown);
}

// The pen comes near and moves over the main window with one end, then the other: the eraser end
// selects the eraser, the tip brings back the tool chosen by hand, and the hand's choice is kept.
TEST_F(MainFormToolsTest, WithTailModeTheEraserEndIsTheEraserToolAndTheTipComesBack) {
    // Both devices have the id 7 and differ in pointer type, like the two ends of one pen.
    static QPointingDevice pen(QStringLiteral("tail pen"), 7, QInputDevice::DeviceType::Stylus,
                               QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 3);
    static QPointingDevice eraser(QStringLiteral("tail eraser"), 7, QInputDevice::DeviceType::Stylus,
                                  QPointingDevice::PointerType::Eraser, QInputDevice::Capability::Position, 1,
                                  3);
    form.SetInputReady();
    const auto comes = [this](const QPointingDevice& end) {
        QTabletEvent near(QEvent::TabletEnterProximity, &end, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0,
                          Qt::NoModifier, Qt::NoButton, Qt::NoButton);
        // The proximity event goes to the application and the move to a widget, as Qt delivers
        // them. The move has no button down, so coming near is enough to change the tool.
        QCoreApplication::sendEvent(qApp, &near);
        QWidget* target = form.statusBar();
        const QPointF global = target->mapToGlobal(QPointF(5, 5));
        QTabletEvent move(QEvent::TabletMove, &end, QPointF(5, 5), global, 0.2, 0, 0, 0, 0, 0, Qt::NoModifier,
                          Qt::NoButton, Qt::NoButton);
        QApplication::sendEvent(target, &move);
    };
    Trigger("ActionToolHandMove");
    // TailMode has not been set yet, and the eraser end leaves the tool alone.
    comes(eraser);
    EXPECT_TRUE(MangaTool()->IsViewMove());
    comes(pen);

    form.Config().TailMode = 1;
    comes(eraser);
    EXPECT_TRUE(MangaTool()->IsBrushErase());
    // The current tool is now the eraser while ManualTool still holds the tool picked by hand,
    // which is what the tip goes back to.
    EXPECT_TRUE(Tools().Toolbar().ManualTool.IsViewMove());
    comes(pen);
    EXPECT_TRUE(MangaTool()->IsViewMove());
    EXPECT_TRUE(Tools().Toolbar().ManualTool.IsViewMove());
    // Twice over: the tip still returns to the hand's tool.
    comes(eraser);
    // Had the first round stored the eraser in ManualTool, the tip would bring back the eraser
    // here instead of the hand.
    comes(pen);
    EXPECT_TRUE(MangaTool()->IsViewMove());
}

} // namespace
} // namespace kiln
