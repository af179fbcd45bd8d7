// The main window's auto-save and recovery: the active document window is saved with the setting
// on, the info panel and the debug log show it, and a recovered page opens in a new ready window
// that takes the auto-save folder over.
#include "app/i18n/message_tables.h"
#include "app/widgets/status_panels.h"
#include "core/fileio/wqm_save.h"
#include "fake_shell_window.h"
#include "fileio/page_compare.h"
#include "main_form_fixture.h"
#include "stepped_clock.h"

#include <QMdiArea>

namespace kiln {
namespace {

// Runs the saver through the main window. The documents are fake windows numbered from 1 as they
// are made, and that number is also the auto-save id, so folder "2" belongs to the second one.
class MainFormAutoSaveTest : public MainFormFixture {
protected:
    MainFormAutoSaveTest() {
        form.Workspace().SetDocWindowMaker([this](const TDocHost& host) {
            auto* window = new CFakeDocShellWindow(&log, "Doc" + std::to_string(++made), host);
            window->Document().NewAutoSaveId(made);
            window->BuildPage(3);
            // Kept only as a pointer for the tests to reach the window by; the parts returned
            // below hand it to the workspace.
            documents.push_back(window);
            return DocWindowParts(window);
        });
        // Kept apart from the call log that the fake windows write to.
        form.DebugLog().Show([this](const std::wstring& line) { debugLog.push_back(line); });
    }
    std::filesystem::path AutoSaveFolder() const { return data.path() / "Tolvex++" / "autosave"; }
    void Tick(uint32_t at) {
        clock.Set(at);
        form.AutoSave(&CSteppedClock::Timed);
    }
    std::wstring InfoText() const { return form.StatusPanels()->PanelText(0).toStdWString(); }

    CSteppedClock clock{1000};
    std::vector<CFakeDocShellWindow*> documents;
    std::vector<std::wstring> debugLog;
};

TEST_F(MainFormAutoSaveTest, TheActiveWindowIsSavedWithTheSettingOnAndPanelZeroSaysSo) {
    ASSERT_TRUE(form.FormCreate());
    form.Workspace().CreateDocument(TNewDocument{});
    form.Workspace().CreateDocument(TNewDocument{});
    // Both are edited, so being the active one is all that sets the second window apart.
    for (CFakeDocShellWindow* document : documents) document->Edit();
    form.Config().AutoSave = false;
    Tick(1000);
    // More than a minute after the first tick, yet nothing begins while the setting is off.
    Tick(70000);
    EXPECT_TRUE(debugLog.empty());

    form.Config().AutoSave = true;
    // The ticks with the setting off did not start the minute. It runs from this one, so the run
    // is due at 70000 + 60000 = 130000 and 129999 is too early.
    Tick(70000);
    Tick(129999);
    EXPECT_TRUE(debugLog.empty());
    Tick(130000);
    EXPECT_EQ(debugLog, std::vector<std::wstring>{L"[AutoSave] Begin..."});
    // Two steps of 60 ms would take 120, more than the 100 a tick allows, so a tick takes one.
    clock.SetStepCost(60);
    Tick(130200);
    EXPECT_TRUE(InfoText().starts_with(MainStr(50) + L" 0/")) << InfoText();
    // A tick per layer, and the one that finds the written file in place.
    for (uint32_t at = 130400; at < 140000 && InfoText() != MainStr(51); at += 200) {
        // Lets a file being written land first, so the number of ticks needed does not depend on
        // the disk.
        documents[1]->Document().AutoSaveState().Wait();
        Tick(at);
    }
    EXPECT_EQ(InfoText(), MainStr(51));
    // The line before the empty one that closes the run.
    EXPECT_EQ(debugLog.end()[-2], L"[AutoSave] Merge - 60 [ms]");
    EXPECT_TRUE(std::filesystem::exists(AutoSaveFolder() / "2" / "auto_save.wqm"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Tolvex++" / "autosave_backup" / "2.wqm"));
    // Only the active window.
    EXPECT_FALSE(std::filesystem::exists(AutoSaveFolder() / "1"));

    form.DocHost().autoSaves.AutoSaveClean("2", true);
    EXPECT_FALSE(std::filesystem::exists(AutoSaveFolder() / "2"));
}

TEST_F(MainFormAutoSaveTest, ARecoveredPageOpensInANewReadyWindowThatTakesTheFolder) {
    ASSERT_TRUE(form.FormCreate());
    // Not a window of the form: it only supplies the page that is written to disk and compared
    // later.
    CFakeShellWindow left;
    left.BuildPage(2);
    const std::filesystem::path folder = AutoSaveFolder() / "1600000000";
    std::filesystem::create_directories(folder);
    CWQDSaveInfo info;
    // Only the finished copy and its path file are there; the pair is not needed when the ".wqm"
    // opens.
    ASSERT_TRUE(SaveWQMProject(&left.Page(), folder / "auto_save.wqm", &info));
    ASSERT_TRUE(CMangaAutoSave::ProcessDone(folder / "auto_save_path.xml", L"/home/artist/p01.wqm"));
    services.answer = DA_Yes;

    form.AutoSaveRecover();
    ASSERT_EQ(documents.size(), 1u);
    CFakeDocShellWindow& recovered = *documents[0];
    EXPECT_EQ(form.AC(), &recovered.Document());
    EXPECT_TRUE(recovered.Document().Ready());
    // The maker gave the window the id 1; it must take over the folder's id, so that later
    // auto-saves and the cleaning go to the same folder.
    EXPECT_EQ(recovered.Document().AutoSaveId(), "1600000000");
    EXPECT_EQ(recovered.Page().title, L"/home/artist/p01.wqm");
    // The title names a file, but the recovered content is not in it yet, so closing has to ask.
    EXPECT_TRUE(recovered.Document().NeedsSave());
    test::ExpectSamePages(recovered.Page(), left.Page());
    // A folder whose id is in use belongs to an open window, which is also why the copy checked
    // next is still there.
    EXPECT_TRUE(form.DocHost().autoSaves.AutoSaveIdInUse("1600000000"));
    EXPECT_TRUE(std::filesystem::exists(folder / "auto_save.wqm"));
}

} // namespace
} // namespace kiln
