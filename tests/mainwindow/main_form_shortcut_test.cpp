// The keys of the main window's commands and File > Shortcut Settings.
#include "main_form_fixture.h"

#include "app/mainwindow/menus/main_menu_builder.h"
#include "app/settings/form_shortcut.h"
#include "app/settings/form_shortcut_input.h"
#include "app/settings/shortcut_commands.h"
#include "core/control/manga_align.h"
#include "core/control/marlet_manager.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include <set>

namespace kiln {
namespace {

// Drives the main window's key bindings with real key events and through the shortcut editor, then
// checks the actions, menu texts and bindings that result. EditShortcuts runs a callback inside
// the modal editor, and Rebind, called from such a callback, does the same one level deeper in the
// key input dialog. At both levels the callback is registered before the dialog is opened, since
// the opening call returns only once the dialog has closed. What a key did is read from the
// fixture's log, cleared beforehand, or from the snap brush.
class MainFormShortcutTest : public MainFormFixture {
protected:
    // Looks an action up by object name and gives null if there is none. Menu entries such as
    // "FileSaveAsItem" are found the same way as the commands themselves.
    QAction* Action(const char* name) { return form.findChild<QAction*>(QLatin1String(name)); }

    // File > Shortcut Settings; inside runs while the editor is open and closes it.
    void EditShortcuts(std::function<void(TFormShortcut*)> inside) {
        // Without this flag an editor that never opened would skip the callback, and the checks in
        // it, unnoticed.
        bool ran = false;
        WhenDialogOpens<TFormShortcut>([&](TFormShortcut* editor) {
            ran = true;
            inside(editor);
        });
        form.findChild<QAction*>(QStringLiteral("FileShortcutItem"))->trigger();
        EXPECT_TRUE(ran);
    }
    // In the editor: a new key for row `row` of category `category`.
    static void Rebind(TFormShortcut* editor, int category, int row, Qt::Key key,
                       Qt::KeyboardModifiers held) {
        // The category is chosen before the row, because the rows listed are those of the current
        // category.
        editor->findChild<QListWidget*>(QStringLiteral("ListBoxMenu"))->setCurrentRow(category);
        auto* list = editor->findChild<QTreeWidget*>(QStringLiteral("ListView"));
        list->setCurrentItem(list->topLevelItem(row));
        WhenDialogOpens<TFormShortcutInput>([key, held](TFormShortcutInput* input) {
            QTest::keyPress(input, key, held);
            // The key is accepted with one of two buttons: ButtonOver when the dialog shows it, as
            // when Ctrl+S is taken over from another command, otherwise BitBtnOk.
            QPushButton* over = input->findChild<QPushButton*>(QStringLiteral("ButtonOver"));
            QTest::mouseClick(over->isVisible() ? over
                                                : input->findChild<QPushButton*>(QStringLiteral("BitBtnOk")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("ButtonEdit")), Qt::LeftButton);
    }
};

TEST_F(MainFormShortcutTest, EveryBindableCommandHasAnApplicationWideAction) {
    std::set<std::string> enabled;
    int count = 0;
    for (const TShortcutCommand& command : ShortcutCommands()) {
        const std::string name = command.action;
        const QAction* action = Action(name.c_str());
        // Stops the test here, as the action is used right below.
        ASSERT_NE(action, nullptr) << name;
        // Counted apart from the set of names, in which a command listed twice would show only
        // once.
        ++count;
        // An application-wide shortcut also fires while another window of the program has the
        // keyboard, such as a floating panel.
        EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut);
        if (action->isEnabled()) enabled.insert(name);
    }
    EXPECT_EQ(count, 141);
    // The commands that exist so far; the others wait for theirs. Every tool, colour, brush and
    // filter command exists (a filter's runs only once it has its filter), and the layer
    // panel's adds, merge down, flags and colours.
    std::set<std::string> expected{
        "ActionFileNew",     "ActionFileOpen",      "ActionFileSave",     "ActionFileSaveAs",
        "ActionFileClose",   "ActionEditUndo",      "ActionEditRedo",     "ActionViewZoomIn",
        "ActionViewZoomOut", "ActionViewFit",       "ActionViewConst100", "ActionEditCut",
        "ActionEditCopy",    "ActionEditPaste",     "ActionEditClear",    "ActionSelectAll",
        "ActionSelectClear", "ActionSelectInverse", "ActionViewLeft",     "ActionViewRight",
        "ActionViewFlip",    "ActionViewFlipInit",  "ActionViewTransBG"};
    expected.insert({"ActionSelectTransform", "ActionSelectMesh"});
    expected.insert({"ActionFileClipboard", "ActionFileRasterizeNew", "ActionFileRasterizeClip",
                     "ActionFileProject", "ActionFileEnv", "ActionFilePrint"});
    expected.insert({"ActionEditCrop", "ActionEditResample", "ActionEditResize", "ActionEditRotateLeft",
                     "ActionEditRotateRight", "ActionEditRotate180", "ActionEditRotateMirror",
                     "ActionEditRotateUpside", "ActionEditLayerMerge"});
    // The Edit, Select and View rows; the selection's dialog commands run only once they have
    // their dialogs.
    expected.insert({"ActionEditFill", "ActionEditFillPat", "ActionEditDeleteDraft", "ActionSelectRect",
                     "ActionViewRuler", "ActionViewGrid", "ActionViewPixelGrid", "ActionViewOnion",
                     "ActionSelectExpand", "ActionSelectContract", "ActionSelectGauss", "ActionSelectBorder",
                     "ActionViewBGColor"});
    // These are picked from the command list itself, so a new command with one of the prefixes
    // joins by itself; the total below then has to be raised.
    for (const TShortcutCommand& command : ShortcutCommands()) {
        const std::string name = command.action;
        if (name.starts_with("ActionTool") || name.starts_with("ActionColor") ||
            name.starts_with("ActionBrush") || name.starts_with("ActionSnap") ||
            name.starts_with("ActionFilter") || name.starts_with("ActionLayerAdd") ||
            name == "ActionLayerMergeDown" || name == "ActionLayerProtectAlpha" ||
            name == "ActionLayerClipping" || name == "ActionLayerLock" || name == "ActionLayerFore2Layer" ||
            name == "ActionLayerLayer2Fore" || name == "ActionLayerProp" || name == "ActionLayerDup" ||
            name == "ActionLayerRaster" || name == "ActionLayerMask" || name == "ActionLayerMaskInv" ||
            name == "ActionLayerMergeFolder")
            expected.insert(name);
    }
    // The first five numbers are the names written out above, 23 + 2 + 6 + 9 + 13 = 53. The others
    // are what the loop adds, 88 in all. Together they make 141, the number of bindable commands
    // counted earlier, so not one is expected to be disabled.
    EXPECT_EQ(expected.size(), 23u + 2u + 6u + 9u + 13u + 26u + 5u + 4u + 14u + 8u + 5u + 20u + 1u + 5u);
    // Compared as whole sets: a command enabled without being expected fails just as a missing one
    // does.
    EXPECT_EQ(enabled, expected);
    EXPECT_EQ(Action("ActionFileSaveAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(Action("ActionEditResample")->shortcut(), QKeySequence("Ctrl+Alt+I"));
    // A command can be bindable and still have no key by default.
    EXPECT_TRUE(Action("ActionFileProject")->shortcut().isEmpty());
    // Each menu entry shows its command's key; an entry without a key shows its caption alone.
    EXPECT_EQ(Action("FileSaveAsItem")->text(), QStringLiteral("名前を付けて保存(&A)...\tCtrl+Shift+S"));
    EXPECT_EQ(Action("FileSaveItem")->text(), QStringLiteral("上書き保存(&S)\tCtrl+S"));
    EXPECT_FALSE(Action("FileNewProjectItem")->text().contains(QLatin1Char('\t')));
}

TEST_F(MainFormShortcutTest, TheDefaultKeysReachTheZooms) {
    ShowActive();
    form.Workspace().CreateDocument(TNewDocument{});
    // Cleared after the document is made, so the entries found below come from the keys.
    log.clear();
    // In order: Ctrl+0 fits the page to the window, Ctrl+; zooms in and Ctrl+- zooms out.
    QTest::keyClick(&form, Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Semicolon, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(Logged(log, "Doc1.FitWindow"));
    EXPECT_TRUE(Logged(log, "Doc1.ZoomIn"));
    EXPECT_TRUE(Logged(log, "Doc1.ZoomOut"));
}

// A digit typed into a dialog's list picks its entry: the snap key of the same digit waits until
// the keyboard is back outside the dialog.
TEST_F(MainFormShortcutTest, PlainKeysInADialogAreTheDialogs) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    form.Workspace().CreateDocument(TNewDocument{});
    CMangaAlign& align = *AM()->Align();
    // Starts from no snapping, so a key that slipped through to the snap commands would show as a
    // changed brush.
    align.SetBrush(AlignBrushNone);
    QDialog dialog(&form);
    auto* paper = new QComboBox(&dialog);
    // The box starts on "A0", so finding "A4" afterwards shows that the typed characters really
    // reached it.
    paper->addItems({QStringLiteral("A0"), QStringLiteral("A4"), QStringLiteral("B5")});
    dialog.show();
    dialog.activateWindow();
    // The box can take the keyboard only in an active window, so the test waits for that before
    // giving it the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    paper->setFocus();
    QTest::keyClicks(paper, QStringLiteral("A4"));
    EXPECT_EQ(paper->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(align.Brush(), AlignBrushNone);
    // The same in the list opened below it.
    paper->showPopup();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    // The popup may pass the keyboard to a widget inside it; the key goes there if so, else to the
    // popup itself.
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_5);
    EXPECT_EQ(align.Brush(), AlignBrushNone);
    paper->hidePopup();
    dialog.close();
    ShowActive();
    // The counterpart of the checks above: the same digit does switch the brush from the main
    // window, so it was the dialog that held it back, not a missing binding.
    QTest::keyClick(&form, Qt::Key_4);
    EXPECT_EQ(align.Brush(), AlignBrushVanish);
    // The align object comes from AM() and is not the test's own, so its brush is put back.
    align.SetBrush(AlignBrushNone);
}

TEST_F(MainFormShortcutTest, OkGivesTheNewKeyToTheCommand) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    EditShortcuts([](TFormShortcut* editor) {
        Rebind(editor, 4, 0, Qt::Key_F5, Qt::NoModifier); // View > Zoom In
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("BitBtnOk")), Qt::LeftButton);
    });
    // The command's action has the new key as soon as the editor has closed with OK.
    EXPECT_EQ(Action("ActionViewZoomIn")->shortcut(), QKeySequence("F5"));
    // The View menu shows the new key beside Zoom In.
    const QAction* zoomInEntry = nullptr;
    // A menu entry is an action separate from its command's and names that command in a property,
    // which is how Zoom In's entry is found here.
    for (QAction* entry : form.menuBar()->findChildren<QAction*>())
        if (entry->property(kMenuCommandProperty).toString() == QStringLiteral("ActionViewZoomIn"))
            zoomInEntry = entry;
    ASSERT_NE(zoomInEntry, nullptr);
    // Qt shows the part of a menu text after the tab in the shortcut column.
    EXPECT_TRUE(zoomInEntry->text().endsWith(QStringLiteral("\tF5"))) << zoomInEntry->text().toStdString();
    form.Workspace().CreateDocument(TNewDocument{});
    log.clear();
    // The old key is tried first, while the log is still empty; after F5 the entry would be there
    // and this check could not tell which key wrote it.
    QTest::keyClick(&form, Qt::Key_Semicolon, Qt::ControlModifier);
    EXPECT_FALSE(Logged(log, "Doc1.ZoomIn"));
    QTest::keyClick(&form, Qt::Key_F5);
    EXPECT_TRUE(Logged(log, "Doc1.ZoomIn"));
}

TEST_F(MainFormShortcutTest, ClosingTheEditorOtherwiseRestoresEveryBinding) {
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    EditShortcuts([this](TFormShortcut* editor) {
        Rebind(editor, 0, 5, Qt::Key_S, Qt::ControlModifier); // Save As takes Ctrl+S over from Save
        // The bindings change while the editor is still open. Two commands are touched, Save As
        // gaining the key and Save losing it, so closing has to restore both.
        EXPECT_EQ(form.Shortcuts().GetShortcut(L"FileSaveAs"), L"Ctrl+S");
        EXPECT_EQ(form.Shortcuts().GetShortcut(L"FileSave"), L"");
        // Leaves the editor by the way Escape takes, without OK.
        editor->reject();
    });
    EXPECT_EQ(form.Shortcuts().GetShortcut(L"FileSaveAs"), L"Ctrl+Shift+S");
    EXPECT_EQ(form.Shortcuts().GetShortcut(L"FileSave"), L"Ctrl+S");
    // The actions are checked besides the bindings, since it is the action's own shortcut that
    // answers the key.
    EXPECT_EQ(Action("ActionFileSaveAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(Action("ActionFileSave")->shortcut(), QKeySequence("Ctrl+S"));
    // The names stay: the editor made once keeps them.
    EXPECT_EQ(form.Shortcuts().Find(L"FileSave")->name.empty(), false);
}

} // namespace
} // namespace kiln
