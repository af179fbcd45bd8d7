// The menu state in the real menu bar: what the entries show when their menu opens, over what the
// commands say, while the keys of the commands still run them.
#include "app/i18n/message_tables.h"
#include "app/mainwindow/menus/main_menu_builder.h"
#include "app/mainwindow/menus/menu_facts.h"
#include "app/toolpanels/brush_panel_rules.h"
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/commands/layer_add_command.h"
#include "core/image/png_save.h"
#include "main_form_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kiln {
namespace {

class MainMenuStateTest : public MainFormWithPanelsFixture {
protected:
    QAction* Item(const char* name) const { return form.menuBar()->findChild<QAction*>(name); }
    void Open(const char* menu) const { emit Item(menu)->menu()->aboutToShow(); }
    CFakeDocWindow& NewDocument(const std::wstring& title) {
        form.Workspace().CreateDocument(TNewDocument{});
        windows.back()->Page().title = title;
        return *windows.back();
    }
};

TEST_F(MainMenuStateTest, TheFileMenuSavesOnlyWhatTheSaveRoadWrites) {
    form.Config().TabletAPI = 1;
    Open("FileItem");
    for (const char* name : {"FileSaveItem", "FileSaveAsItem", "FileCloseItem"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    EXPECT_TRUE(Item("FileOpenItem")->isEnabled());
    EXPECT_TRUE(Item("FileTabletApiWintab")->isChecked());
    EXPECT_FALSE(Item("FileTabletApiBoth")->isChecked());

    NewDocument(L"/w/a.foo");
    Open("FileItem");
    EXPECT_FALSE(Item("FileSaveItem")->isEnabled());
    EXPECT_TRUE(Item("FileSaveAsItem")->isEnabled());
    EXPECT_TRUE(Item("FileCloseItem")->isEnabled());
}

// A key runs its command only when the menu entry would be enabled, and the question is asked as
// the key is pressed, not when the menu last opened.
TEST_F(MainMenuStateTest, TheKeyOfADisabledEntryDoesNothing) {
    NewDocument(L"/w/a.foo");
    log.clear();
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Logged(log, "Doc1.SaveProject(/w/a.foo, recent)"));

    CFakeDocWindow& document = NewDocument(L"Untitled");
    Open("EditItem");
    EXPECT_FALSE(Item("EditUndoItem")->isEnabled());
    log.clear();
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Logged(log, "Doc2.Undo"));
    document.Document().Run(EventLayerAdd, 0);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Logged(log, "Doc2.Undo"));
    Open("EditItem");
    EXPECT_TRUE(Item("EditUndoItem")->isEnabled());
    EXPECT_FALSE(Item("EditRedoItem")->isEnabled());
}

// Over a registry of one command: the state disables, checks and captions, but never enables an
// entry whose command is not there.
TEST(MainMenuBuilderStateTest, TheStateOnlyNarrowsWhatTheRegistryAllows) {
    TestApp();
    CCommandRegistry commands;
    int saved = 0;
    TCommand command;
    command.id = "ActionFileSave";
    command.run = [&saved](int) { ++saved; };
    commands.Add(std::move(command));
    TMenuState state;
    const auto opening = [&state](std::string_view menu) {
        return menu == "FileItem" ? state : TMenuState();
    };
    QMenuBar bar;
    BuildMainMenu(&bar, commands, opening);
    QAction* save = bar.findChild<QAction*>("FileSaveItem");
    QAction* saveAs = bar.findChild<QAction*>("FileSaveAsItem");
    QMenu* file = bar.findChild<QAction*>("FileItem")->menu();
    state["FileSaveItem"].enabled = true;
    state["FileSaveAsItem"].enabled = true;
    state["FileSaveAsItem"].checked = true;
    state["FileSaveAsItem"].caption = L"Elsewhere";
    emit file->aboutToShow();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(saveAs->isEnabled());
    EXPECT_TRUE(saveAs->isChecked());
    EXPECT_EQ(saveAs->text(), QStringLiteral("Elsewhere"));
    state["FileSaveItem"].enabled = false;
    emit file->aboutToShow();
    EXPECT_FALSE(save->isEnabled());
    // Each opening starts again from the registry.
    state.clear();
    emit file->aboutToShow();
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_EQ(saved, 1);
    state["FileSaveItem"].visible = false;
    emit file->aboutToShow();
    EXPECT_FALSE(save->isVisible());

    // A submenu of entries without commands opens nothing, though a separator stands among them.
    emit bar.findChild<QAction*>("EditItem")->menu()->aboutToShow();
    EXPECT_FALSE(bar.findChild<QAction*>("EditRotateItem")->isEnabled());
}

// The Filter menu's rules keep its submenus open to browse, their filters greyed, without a
// document.
TEST(MainMenuBuilderStateTest, ASubmenuTheRulesKeepOpenStaysEnabledWithGreyedEntries) {
    TestApp();
    CCommandRegistry commands;
    QMenuBar bar;
    BuildMainMenu(&bar, commands, [](std::string_view menu) { return MenuState(menu, TMenuFacts()); });
    emit bar.findChild<QAction*>("FilterItem")->menu()->aboutToShow();
    EXPECT_TRUE(bar.findChild<QAction*>("FilterColorItem")->isEnabled());
    EXPECT_FALSE(bar.findChild<QAction*>("FilterColorLevelItem")->isEnabled());
}

// The state captions the entry from the messages.
TEST_F(MainMenuStateTest, AnOpenTransformIsAppliedFromItsEntryWhoseCaptionFollows) {
    CFakeDocWindow& document = NewDocument(L"Untitled");
    document.SetTransformOpen(true);
    Open("SelectItem");
    EXPECT_EQ(Item("SelectTransformItem")->text().section(QLatin1Char('\t'), 0, 0),
              QString::fromStdWString(MainStr(27)));
    EXPECT_EQ(Item("SelectMeshItem")->text().section(QLatin1Char('\t'), 0, 0),
              QString::fromStdWString(MainStr(48)));
    document.SetTransformOpen(false);
    Open("SelectItem");
    EXPECT_EQ(Item("SelectTransformItem")->text().section(QLatin1Char('\t'), 0, 0),
              QString::fromStdWString(MainStr(26)));
}

TEST_F(MainMenuStateTest, TheWindowMenuListsTheDocumentsAndChecksTheActiveOne) {
    Open("WindowItem");
    EXPECT_FALSE(Item("MDIChildSepalate")->isVisible());
    EXPECT_FALSE(Item("MDIChildItem0")->isVisible());
    NewDocument(L"Untitled");
    NewDocument(L"/w/b.wqm");
    Open("WindowItem");
    EXPECT_TRUE(Item("MDIChildSepalate")->isVisible());
    EXPECT_EQ(Item("MDIChildItem0")->text(), QStringLiteral("&1 Untitled"));
    EXPECT_EQ(Item("MDIChildItem1")->text(), QStringLiteral("&2 /w/b.wqm"));
    EXPECT_FALSE(Item("MDIChildItem0")->isChecked());
    EXPECT_TRUE(Item("MDIChildItem1")->isChecked());
    EXPECT_FALSE(Item("MDIChildItem2")->isVisible());
}

TEST_F(MainMenuStateTest, TheEditingMenusSettleAFloatingMoveFirstAndTheViewMenuEndsAsACommand) {
    NewDocument(L"Untitled");
    for (const char* menu : {"FileItem", "EditItem", "SelectItem", "FilterItem", "ToolItem"}) {
        log.clear();
        Open(menu);
        EXPECT_TRUE(Logged(log, "Doc1.LayerMoveDone")) << menu;
    }
    log.clear();
    Open("ViewItem");
    EXPECT_FALSE(Logged(log, "Doc1.LayerMoveDone"));
    EXPECT_TRUE(Logged(log, "Doc1.ClearKeyState"));
    EXPECT_TRUE(Logged(log, "Doc1.FormResize"));
}

// Edit > Fill (Pattern)... and Shift+Ins fill with the pattern chosen in the pattern panel: they
// wait for one to be chosen, not for ever.
TEST_F(MainMenuStateTest, FillWithAPatternFollowsThePatternPanel) {
    EXPECT_FALSE(GatherMenuFacts(form, "EditItem").brushPattern);
    CImage32 checker(16, 16);
    const std::filesystem::path pattern = data.path() / "チェック.png";
    ASSERT_TRUE(SavePng32(pattern, &checker, nullptr, nullptr));
    TFormBrush& panel = form.ToolWindows()->Brush();
    panel.ChangeMode(kBrushModePatterns);
    panel.DropFiles({pattern});
    EXPECT_TRUE(GatherMenuFacts(form, "EditItem").brushPattern);
}

} // namespace
} // namespace kiln
