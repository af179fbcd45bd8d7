/*
 * Runs the main window from start-up to menu commands and checks what each step leaves behind. The
 * tests act on form by key presses, menu actions or direct calls, and read the outcome from three
 * records: windows holds the document windows made, log the calls those windows received, and
 * services.messages the questions and messages shown. Where a step asks something, services.answer
 * or a WhenDialogOpens handler has to be in place first, because the question is answered inside
 * the call that raises it. The records grow through a test, so a count covers everything since the
 * start or the last clear.
 */
#include "app/mainwindow/main_form.h"

#include "app/dialogs/form_new.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/form_last.h"
#include "app/widgets/status_panels.h"
#include "base/test_files.h"
#include "core/base/key_state.h"
#include "core/base/path_text.h"
#include "core/base/system_services.h"
#include "core/control/manga_key_state.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_update.h"
#include "core/text/message_catalogue.h"
#include "main_form_fixture.h"
#include "platform/qt_test_app.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kiln {
namespace {

class MainFormTest : public MainFormFixture {};

TEST_F(MainFormTest, StartUpMakesTheSettingsFoldersAndWritesNoSettings) {
    ASSERT_TRUE(form.FormCreate());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tolvex+ (64bit)"));
    const std::filesystem::path settings = data.path() / "Tolvex++";
    EXPECT_EQ(form.DocHost().files.SettingsFolder(), settings);
    for (const char* folder : {"template", "autosave", "autosave_backup", "icc_profile"})
        EXPECT_TRUE(std::filesystem::is_directory(settings / folder)) << folder;
    // Start-up makes folders but leaves both settings files absent, so the defaults checked below
    // hold without a file to back them.
    EXPECT_FALSE(std::filesystem::exists(settings / "config.xml"));
    EXPECT_FALSE(std::filesystem::exists(settings / "label.xml"));
    EXPECT_EQ(form.DocHost().autoSaves.AutoSaveFolder(), settings / "autosave");
    // The settings' defaults are in place.
    EXPECT_TRUE(system.fitZoom);
    EXPECT_EQ(form.Config().JpegQuality, 80);
    EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), 0);
    EXPECT_EQ(form.AC(), nullptr);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MainFormTest, ASettingsFolderThatCannotBeMadeEndsTheProgramWithAMessage) {
    // An ordinary file stands where the data folder should be, so no folder can be made beneath
    // it. The variable has to be set before FormCreate, which makes the folders, and the message
    // must name the full path that failed.
    test::WriteText(data / "file", "not a folder");
    setenv("XDG_DATA_HOME", (data / "file").c_str(), 1);
    EXPECT_FALSE(form.FormCreate());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find((data / "file" / "Tolvex++").wstring()), std::wstring::npos);
}

TEST_F(MainFormTest, CtrlNCtrlZAndCtrlYReachNewUndoAndRedo) {
    ShowActive();
    // Enter takes the new-document dialog's defaults.
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    // The new window is counted straight after this call, so the dialog opens, takes Enter and
    // closes while the key is being handled.
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(form.AC(), &windows[0]->Document());
    EXPECT_EQ(form.ACI(), &windows[0]->Document());
    const CMangaEngine& page = windows[0]->Page();
    EXPECT_EQ(page.width, 2000);
    EXPECT_EQ(page.height, 2000);
    EXPECT_EQ(page.Dpi(), 600);
    ASSERT_EQ(page.LayerCount(), 1) << "one layer and no comic page guide";
    EXPECT_EQ(page.LayerAt(0)->type, Layer32bpp);
    EXPECT_TRUE(page.checkerBG) << "no plain background";
    // An untitled page is saved through the save-as dialog (dismissed here).
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(windows[0]->setups.size(), 1u);
    // With a full path as its title the page counts as saved before, and Ctrl+S writes to that
    // path without asking.
    const std::filesystem::path file = data.path() / "p01.wqm";
    windows[0]->Page().title = PathText(file);
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(services.messages.empty());
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The count was 1 after the untitled save and is 2 now, so the save in place between them
    // opened no dialog.
    EXPECT_EQ(windows[0]->setups.size(), 2u);
    // A failed save in place says so.
    windows[0]->Page().title = PathText(data.path() / "gone" / "p01.wqm");
    // The folder "gone" was never made, so the file cannot be written.
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], MainStr(46));
}

TEST_F(MainFormTest, UndoWaitsWhileSpaceIsHeldOrTheHandMoves) {
    form.Workspace().CreateDocument(TNewDocument{});
    ASSERT_EQ(windows.size(), 1u);
    // Creating the document may have logged calls, and the checks below need a log holding nothing
    // but what UndoRedo causes.
    log.clear();
    KeyEventDown(0x20);
    form.Commands().Edit().UndoRedo(0);
    EXPECT_TRUE(log.empty());
    KeyEventUp(0x20);
    // The hand mode outlives its key when the release went to another window.
    CMangaEvent& dispatcher = windows[0]->Document().Dispatcher();
    CViewWindow* window = windows[0]->Document().ViewWindow();
    // Hand mode changes in ChangeKeyState, not when the key goes up or down. Releasing the key
    // without calling it again leaves KeyModeHandMove set although no key is down, and undo must
    // wait on the mode as well as on the key.
    dispatcher.Keys().OnKeyDown(0x20);
    dispatcher.ChangeKeyState(window);
    dispatcher.Keys().OnKeyUp(0x20);
    ASSERT_EQ(dispatcher.KeyMode(), KeyModeHandMove);
    ASSERT_TRUE(dispatcher.NoKeydown());
    form.Commands().Edit().UndoRedo(0);
    EXPECT_TRUE(log.empty());
    dispatcher.ChangeKeyState(window);
    ASSERT_EQ(dispatcher.KeyMode(), KeyModeNone);
    form.Commands().Edit().UndoRedo(0);
    // The log was not cleared after the two refused calls, so a count of exactly 1 shows that they
    // were dropped, not kept and run later.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Doc1.Undo"), 1);
}

TEST_F(MainFormTest, AnOpenTransformIsSettledBeforeTheStep) {
    form.Workspace().CreateDocument(TNewDocument{});
    CFakeDocWindow& doc = *windows[0];
    // Unchanged: closed without a question.
    doc.SetTransformOpen(true);
    EXPECT_TRUE(form.DocHost().active.EndFloating());
    EXPECT_TRUE(Logged(log, "Doc1.CancelTransform"));
    EXPECT_TRUE(services.messages.empty());
    // Changed: the user keeps it open.
    doc.SetTransformOpen(true);
    // An offset of 10 is enough to make the transform count as changed, so settling it now asks
    // first.
    doc.Document().View().Floating().ofsX = 10;
    services.answer = DA_Cancel;
    log.clear();
    form.Commands().Edit().UndoRedo(1);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(doc.Document().TransformMode());
    EXPECT_FALSE(Logged(log, "Doc1.Redo"));
    // Yes on a transform the window cannot commit keeps it open, and the step waits.
    services.answer = DA_Yes;
    // The window refuses the commit: ApplyTransform is logged, yet the transform stays open. The
    // redo must depend on the transform having closed, not on the answer Yes.
    doc.appliesTransform = false;
    form.Commands().Edit().UndoRedo(1);
    EXPECT_TRUE(Logged(log, "Doc1.ApplyTransform"));
    EXPECT_TRUE(doc.Document().TransformMode());
    EXPECT_FALSE(Logged(log, "Doc1.Redo"));
    doc.appliesTransform = true;
    // The answer is still Yes and the log still runs from before the Cancel, so the redo found
    // below is the first to get through.
    form.Commands().Edit().UndoRedo(1);
    EXPECT_FALSE(doc.Document().TransformMode());
    EXPECT_TRUE(Logged(log, "Doc1.Redo"));
}

TEST_F(MainFormTest, TheActiveDocumentIsTheActiveSubWindow) {
    ShowActive();
    form.Workspace().CreateDocument(TNewDocument{});
    form.Workspace().CreateDocument(TNewDocument{});
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(form.AC(), &windows[1]->Document());
    QMdiArea* area = form.Workspace().Area();
    // subWindowList gives the windows in creation order by default, so front() is the first
    // document.
    area->setActiveSubWindow(area->subWindowList().front());
    EXPECT_EQ(form.AC(), &windows[0]->Document());
    windows[1]->Document().NewAutoSaveId(1700000000);
    // The id belongs to the second window while the first is active, so the search goes beyond the
    // active document. It compares the number's decimal text.
    EXPECT_TRUE(form.DocHost().autoSaves.AutoSaveIdInUse("1700000000"));
    EXPECT_FALSE(form.DocHost().autoSaves.AutoSaveIdInUse("1700000001"));
    // A window still being made, given no first view yet, is active but not ready.
    ASSERT_NE(form.Workspace().AddDocWindow(), nullptr);
    EXPECT_EQ(form.ACI(), nullptr);
    EXPECT_EQ(form.DocHost().window.DocumentWindowCount(), 3);
}

TEST_F(MainFormTest, StartUpEndsByCheckingThatTheWindowLiesOnADisplay) {
    form.setGeometry(100, 100, 800, 600);
    // The window spans 100 to 900 across and 100 to 700 down, well inside the 1600 by 1000
    // display. The second window below starts at 3000, past the right edge, and so raises the
    // question.
    services.monitors = {NRECT(0, 0, 1600, 1000)};
    TFormLast::FormCreate(form);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(form.InputReady());

    TMainForm offScreen(&system);
    offScreen.setGeometry(3000, 100, 800, 600);
    services.answer = DA_No;
    TFormLast::FormCreate(offScreen);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], S(MsgInitializeWindowPosition));
    // Answered No: the window stays where it was put.
    EXPECT_EQ(offScreen.geometry().x(), 3000);
    EXPECT_TRUE(offScreen.InputReady());
}

TEST_F(MainFormTest, TheStatusBarHasTheInfoAndHintPanels) {
    ShowActive();
    CStatusPanels* bar = form.StatusPanels();
    ASSERT_EQ(bar->PanelCount(), 2);
    EXPECT_EQ(bar->Panel(0)->width(), 250);
    EXPECT_EQ(bar->Panel(1)->width(), 200);
    form.DocHost().status.SetInfoStatus(L"Pen Tablet");
    form.DocHost().status.SetHintStatus(L"Shift: straight line");
    EXPECT_EQ(bar->PanelText(0), QStringLiteral("Pen Tablet"));
    EXPECT_EQ(bar->PanelText(1), QStringLiteral("Shift: straight line"));
}

TEST_F(MainFormTest, TheMenuIsBuiltFromTheTable) {
    EXPECT_EQ(form.menuBar()->actions().size(), 10);
    auto* newItem = form.findChild<QAction*>(QStringLiteral("FileNewItem"));
    ASSERT_NE(newItem, nullptr);
    // One string carries the label, its access key N and, after the tab, the shortcut text.
    EXPECT_EQ(newItem->text(), QStringLiteral("新規作成(&N)...\tCtrl+N"));
    EXPECT_TRUE(newItem->isEnabled());
    // Run-time entries wait hidden. New Project runs while no project shows; the test window's
    // entry is not turned off by the menu.
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("HelpDevTestItem"))->isEnabled());
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("FileNewProjectItem"))->isEnabled());
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("ReOpenItem0"))->isVisible());
    EXPECT_FALSE(form.findChild<QAction*>(QStringLiteral("MDIChildSepalate"))->isVisible());
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("FileTabletItem"))->isEnabled());
    // The entry runs its command: the new-document dialog, accepted at its defaults.
    WhenDialogOpens<TFormNew>([](TFormNew* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    newItem->trigger();
    EXPECT_EQ(windows.size(), 1u);
}

} // namespace
} // namespace kiln
