// The main window's close: every document window is asked first and one refusal keeps everything
// as it was; otherwise the timers stop, the tool windows and the main window write their
// settings, the settings files with the recent lists reach the disk, every lock goes and the
// tool windows hide.
#include "app/mainwindow/main_ticks.h"
#include "core/base/config_file.h"
#include "core/base/path_text.h"
#include "fake_shell_window.h"
#include "main_form_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace kiln {
namespace {

// A tool window noting its close calls in the shared log, and which of them came after
// "config.xml" was written.
class CRecordingToolWindow : public CBrushWindowConfig {
public:
    // The log is shared with the test and the fake documents and is not owned. The config path is
    // only looked at, to tell whether the file exists yet.
    CRecordingToolWindow(CallLog* log, std::string name, std::filesystem::path config)
        : m_log(log), m_name(std::move(name)), m_config(std::move(config)) {}
    void SaveConfig() override { Note(".SaveConfig"); }
    void HideWindow() override { Note(".HideWindow"); }
    void SaveBrushFile() override { Note(".SaveBrushFile"); }
    void SaveBrushSizeFile() override { Note(".SaveBrushSizeFile"); }

private:
    // Looks for the file at the moment of the call, so an entry ending in " after config.xml"
    // proves the order without a clock.
    void Note(const std::string& call) {
        m_log->push_back(m_name + call + (std::filesystem::exists(m_config) ? " after config.xml" : ""));
    }

    CallLog* m_log;
    std::string m_name;
    std::filesystem::path m_config;
};

class MainFormCloseTest : public MainFormFixture {
protected:
    MainFormCloseTest() {
        form.Workspace().SetDocWindowMaker([this](const TDocHost& host) {
            auto* window = new CFakeDocShellWindow(&log, "Doc" + std::to_string(++made), host);
            window->Document().NewAutoSaveId(made);
            documents.push_back(window);
            return DocWindowParts(window);
        });
    }
    std::filesystem::path Settings() const { return data.path() / "Tolvex++"; }
    // Starts the timers first and then collects them by name from the form's direct children, in
    // the order in which TimersActive reports them.
    void StartTimers() {
        form.Ticks().Start();
        for (const char* name : {"TimerWatch", "TimerAnt", "TimerTablet"})
            timers.push_back(form.findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
    }
    std::vector<bool> TimersActive() const {
        std::vector<bool> active;
        for (const QTimer* timer : timers) active.push_back(timer->isActive());
        return active;
    }
    std::wstring Document(const std::string& name) const { return PathText(data.path() / name); }
    // The auto-save folder of a document, made as a run would have made it.
    std::filesystem::path RecoveryFolder(CFakeDocShellWindow* document) const {
        const std::filesystem::path folder = Settings() / "autosave" / document->Document().AutoSaveId();
        // Made by hand, so its later absence shows that the close removed it.
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::vector<CFakeDocShellWindow*> documents;
    std::vector<QTimer*> timers;
};

TEST_F(MainFormCloseTest, OneDocumentWindowThatStaysOpenKeepsTheProgramRunningAsItWas) {
    ASSERT_TRUE(form.FormCreate());
    StartTimers();
    form.Workspace().CreateDocument(TNewDocument{});
    form.Workspace().CreateDocument(TNewDocument{});
    const std::filesystem::path recovery[] = {RecoveryFolder(documents[0]), RecoveryFolder(documents[1])};
    // The artist keeps the edited page open: Cancel to its question.
    documents[0]->Edit();
    services.answer = DA_Cancel;
    form.LockOptions().enabled = true;
    // Leaves "a.wqm.lock" beside the document's path. It has to survive the refused close, as the
    // program goes on working with the file.
    form.DocHost().files.LockAdd(Document("a.wqm"));
    // Registered so that the empty log after the refusal shows that no tool window was told to
    // save or hide.
    CRecordingToolWindow undoWindow(&log, "FormUndo", Settings() / "config.xml");
    form.ToolWindowConfigs().FormUndo = &undoWindow;
    // Drops what the windows noted while being made, so that only calls made by the close are left
    // to find.
    log.clear();

    EXPECT_FALSE(form.close());
    EXPECT_EQ(services.messages.size(), 1u);
    // The timers still run, so they are not stopped before the last window has agreed.
    EXPECT_EQ(TimersActive(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(log.empty());
    for (const char* name : {"config.xml", "label.xml", "shortcut.xml"})
        EXPECT_FALSE(std::filesystem::exists(Settings() / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "a.wqm.lock"));

    // Closed without saving: every recovery copy goes.
    services.answer = DA_No;
    EXPECT_TRUE(form.close());
    // The second close asks once more and brings the total to two; the unedited page is closed
    // without a question.
    EXPECT_EQ(services.messages.size(), 2u);
    for (const std::filesystem::path& folder : recovery)
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
    EXPECT_EQ(TimersActive(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(std::filesystem::exists(Settings() / "config.xml"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "a.wqm.lock"));
}

// A quit cancelled at a later window: the windows that already said No keep their recovery copies,
// for they stay open.
TEST_F(MainFormCloseTest, AQuitCancelledHalfWayKeepsEveryRecoveryCopy) {
    ASSERT_TRUE(form.FormCreate());
    form.Workspace().CreateDocument(TNewDocument{});
    form.Workspace().CreateDocument(TNewDocument{});
    const std::filesystem::path recovery[] = {RecoveryFolder(documents[0]), RecoveryFolder(documents[1])};
    // The first page was left unedited, the artist keeps the second open.
    documents[1]->Edit();
    services.answer = DA_Cancel;
    EXPECT_FALSE(form.close());
    EXPECT_EQ(services.messages.size(), 1u);
    for (const std::filesystem::path& folder : recovery)
        EXPECT_TRUE(std::filesystem::exists(folder)) << folder;
}

TEST_F(MainFormCloseTest, ANormalCloseWritesTheRecentListsMostRecentFirstAndReleasesEveryLock) {
    ASSERT_TRUE(form.FormCreate());
    // Added oldest first: the file added last is expected under MRUFiles0 and the one before it
    // under MRUFiles1.
    form.OpenRoad().RecentFiles().Add(L"/w/a.png");
    form.OpenRoad().RecentFiles().Add(L"/v/b.wqm");
    form.OpenRoad().RecentFolders().Add(L"/w");
    form.OpenRoad().RecentFolders().Add(L"/v");
    form.LockOptions().enabled = true;
    form.DocHost().files.LockAdd(Document("a.wqm"));
    form.DocHost().files.LockAdd(Document("b.wqm"));
    // Turned off during the run: the locks taken before still go.
    form.LockOptions().enabled = false;
    form.Workspace().CreateDocument(TNewDocument{});
    QMdiSubWindow* sub = form.Workspace().Area()->currentSubWindow();
    // Maximized, to check that the close also brings the document window back to its normal size.
    sub->showMaximized();
    ASSERT_TRUE(sub->isMaximized());

    ASSERT_TRUE(form.close());
    CConfigFile file;
    // Read back from the disk through a new object, so the lists held in memory cannot answer for
    // the file.
    ASSERT_TRUE(file.Open(Settings() / "config.xml"));
    const std::pair<const char*, std::wstring> expected[] = {{"MRUFiles0", L"/v/b.wqm"},
                                                             {"MRUFiles1", L"/w/a.png"},
                                                             {"MRUFolders0", L"/v"},
                                                             {"MRUFolders1", L"/w"}};
    for (const auto& [key, path] : expected) {
        std::wstring value;
        EXPECT_TRUE(ConfigGetStrW(file, "Config", key, value)) << key;
        EXPECT_EQ(value, path) << key;
    }
    EXPECT_TRUE(std::filesystem::exists(Settings() / "label.xml"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "a.wqm.lock"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "b.wqm.lock"));
    EXPECT_FALSE(std::filesystem::exists(Settings() / "lock.xml"));
    // The sub-window is still read after the close, which is possible because closing the form
    // does not destroy it.
    EXPECT_FALSE(sub->isMaximized());
}

TEST_F(MainFormCloseTest, ToolWindowsWriteTheirSettingsInOrderBeforeTheFilesAndHideAfter) {
    ASSERT_TRUE(form.FormCreate());
    // The order in which the settings are expected to be saved, whatever the order of registering.
    const char* names[] = {"FormUndo",    "FormNavi",       "FormLayer",     "FormProject",
                           "FormObject",  "FormObjectText", "FormBrush",     "FormBrushControl",
                           "FormAlign",   "FormControl",    "FormColor",     "FormPalette",
                           "FormToolbar", "FormNew",        "FormPSDOption", "FormProjectWeb"};
    // Held through pointers, so the addresses given to the form stay good while the vector grows.
    std::vector<std::unique_ptr<CRecordingToolWindow>> tools;
    auto make = [&](const char* name) {
        tools.push_back(std::make_unique<CRecordingToolWindow>(&log, name, Settings() / "config.xml"));
        return tools.back().get();
    };
    // Registered in another order than the close keeps.
    TToolWindowConfigs& configs = form.ToolWindowConfigs();
    configs.FormProjectWeb = make("FormProjectWeb");
    configs.FormPSDOption = make("FormPSDOption");
    configs.FormNew = make("FormNew");
    configs.FormToolbar = make("FormToolbar");
    configs.FormPalette = make("FormPalette");
    configs.FormColor = make("FormColor");
    configs.FormControl = make("FormControl");
    configs.FormAlign = make("FormAlign");
    configs.FormBrushControl = make("FormBrushControl");
    configs.FormBrush = make("FormBrush");
    configs.FormObjectText = make("FormObjectText");
    configs.FormObject = make("FormObject");
    configs.FormProject = make("FormProject");
    configs.FormLayer = make("FormLayer");
    configs.FormNavi = make("FormNavi");
    configs.FormUndo = make("FormUndo");

    ASSERT_TRUE(form.close());
    CallLog expected;
    // These entries have no ending, so the saving must be over before "config.xml" is written. The
    // brush window adds its two files right after its own settings, ahead of FormBrushControl.
    for (const char* name : names) {
        expected.push_back(std::string(name) + ".SaveConfig");
        if (std::string(name) == "FormBrush") {
            expected.push_back("FormBrush.SaveBrushFile");
            expected.push_back("FormBrush.SaveBrushSizeFile");
        }
    }
    // The order is not that of saving: FormControl hides after FormToolbar. FormUndo, FormProject,
    // FormPSDOption and FormProjectWeb save their settings but are not hidden by this call.
    for (const char* name :
         {"FormNavi", "FormLayer", "FormObject", "FormObjectText", "FormBrush", "FormBrushControl",
          "FormAlign", "FormColor", "FormPalette", "FormToolbar", "FormControl", "FormNew"})
        expected.push_back(std::string(name) + ".HideWindow after config.xml");
    // Compares the complete log, 16 + 2 + 12 = 30 entries, so an extra or repeated call fails as
    // well as a missing one.
    EXPECT_EQ(log, expected);
}

} // namespace
} // namespace kiln
