// The main window's own settings: where it opens, what it writes at close, the locking choice
// and the shortcut file.
#include "main_form_fixture.h"

#include "core/base/config_file.h"
#include "core/control/manga_control.h"
#include "core/control/marlet_manager.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace kiln {
namespace {

// Starts the main window on settings files in the fixture's data folder and checks what it takes
// from them and what it writes back. Files a test prepares must be in place before FormCreate,
// which reads them. After SaveConfig the values are looked up in the form's own configuration,
// while after a close the file is opened again from disk. The pen-as-mouse flag belongs to the
// shared manager behind AM(), so a test that turns it on must turn it off again.
class MainFormConfigTest : public MainFormFixture {
protected:
    std::filesystem::path Settings() const { return data.path() / "Tolvex++"; }
    // A config.xml with these keys in folder "MainWindow", there before start-up.
    void WriteConfig(const std::function<void(CConfigFile&)>& fill) {
        // The folder must exist before the file is saved. The call does nothing when it is already
        // there, so a test may write the file several times.
        std::filesystem::create_directories(Settings());
        CConfigFile file;
        fill(file);
        ASSERT_TRUE(file.Save(Settings() / "config.xml"));
    }
    // A fatal assert in a helper ends only the helper, and the test that called it goes on.
    void Start() { ASSERT_TRUE(form.FormCreate()); }
    // The "MainWindow" keys of the file written at close, in order.
    std::vector<std::string> WrittenKeys() {
        CConfigFile file;
        EXPECT_TRUE(file.Open(Settings() / "config.xml"));
        size_t folder = 0;
        std::vector<std::string> keys;
        // The index is used only when the folder was found; otherwise the list stays empty.
        if (file.FolderExists("MainWindow", &folder))
            for (const CConfigValue& value : file.FolderValues()[folder]) keys.push_back(value.key);
        return keys;
    }
    int Num(const char* key) {
        // A start value that no test expects, so a key that was not read cannot pass for a stored
        // one.
        int value = -12345;
        ConfigGetNum(form.Config().config, "MainWindow", key, value);
        return value;
    }
    QAction* MouseItem() { return form.findChild<QAction*>(QStringLiteral("FileTabletMouseItem")); }
    // Gives the first key sequence only, even when the action has several, and the action must
    // exist under this name.
    QKeySequence KeyOf(const char* action) {
        return form.findChild<QAction*>(QLatin1String(action))->shortcut();
    }
};

// Stores all five keys of the window's place. State 0 is a normal window and 1 a maximised one.
void Place(CConfigFile& file, int left, int top, int width, int height, int state) {
    ConfigSetNum(file, "MainWindow", "Left", left);
    ConfigSetNum(file, "MainWindow", "Top", top);
    ConfigSetNum(file, "MainWindow", "Width", width);
    ConfigSetNum(file, "MainWindow", "Height", height);
    ConfigSetNum(file, "MainWindow", "WindowState", state);
}

TEST_F(MainFormConfigTest, AFirstStartFillsTheScreenWithLockingOff) {
    Start();
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    // The window gets the size of the screen's usable area while remaining a normal window, not a
    // maximised one.
    EXPECT_EQ(form.size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    EXPECT_FALSE(form.isMaximized());
    EXPECT_FALSE(form.LockOptions().enabled);
    EXPECT_EQ(form.LockOptions().user, L"UserName");
    EXPECT_FALSE(AM()->Control()->tabletAsMouse);
    // Ctrl+; is read first (the menu shows it); Ctrl+= serves keyboards with no ";" beside "-".
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("ActionViewZoomIn"))->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+;"), QKeySequence("Ctrl+=")}));
    EXPECT_EQ(form.Shortcuts().GetShortcut(L"ViewZoomIn"), L"Ctrl+;");
}

TEST_F(MainFormConfigTest, TheStoredStateDecidesWhatOfThePlaceIsTaken) {
    struct Case {
        int state;
        bool maximized;
        bool sized;
    };
    // The position is taken in all three cases. State 0 also takes the size 900 x 700, state 1
    // maximises instead, and state 2 does neither.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.state);
        MainFormConfigTest::WriteConfig([&](CConfigFile& file) { Place(file, 40, 30, 900, 700, c.state); });
        // Each case needs a window of its own, since the place is read at start-up; the fixture's
        // form is not started here.
        TMainForm window(&system);
        ASSERT_TRUE(window.FormCreate());
        EXPECT_EQ(window.pos(), QPoint(40, 30));
        EXPECT_EQ(window.isMaximized(), c.maximized);
        // Comparing the two truth values also fails when the stored size is applied in a case that
        // should ignore it.
        EXPECT_EQ(window.size() == QSize(900, 700), c.sized);
    }
}

TEST_F(MainFormConfigTest, MouseCoordinatesAndLockingComeBack) {
    WriteConfig([](CConfigFile& file) {
        ConfigSetBool(file, "MainWindow", "MouseCoordinates", true);
        ConfigSetBool(file, "MainWindow", "FileLock", true);
        ConfigSetStrW(file, "MainWindow", "FileLockUser", L"tester");
    });
    Start();
    EXPECT_TRUE(MouseItem()->isChecked());
    EXPECT_TRUE(AM()->Control()->tabletAsMouse);
    EXPECT_TRUE(form.LockOptions().enabled);
    EXPECT_EQ(form.LockOptions().user, L"tester");
    // The first-start test expects this shared flag to be off.
    AM()->Control()->tabletAsMouse = false;
}

TEST_F(MainFormConfigTest, LockingOffStillReleasesTheLastRunsLocks) {
    WriteConfig([](CConfigFile& file) { ConfigSetBool(file, "MainWindow", "FileLock", false); });
    const std::filesystem::path lock = data.path() / "a.wqm.lock";
    test::WriteText(lock, "");
    // The list names the lock file left behind. Start-up has to delete both that file and the
    // list, although locking is switched off. The settings folder already exists, because
    // WriteConfig made it.
    test::WriteText(Settings() / "lock.xml", "<Files><File name=\"" + lock.string() + "\" /></Files>");
    Start();
    EXPECT_FALSE(form.LockOptions().enabled);
    EXPECT_FALSE(std::filesystem::exists(lock));
    EXPECT_FALSE(std::filesystem::exists(Settings() / "lock.xml"));
}

TEST_F(MainFormConfigTest, AMinimisedWindowStoresItsPlaceOnly) {
    WriteConfig([](CConfigFile& file) { Place(file, 40, 30, 900, 700, 0); });
    Start();
    form.move(70, 60);
    form.resize(500, 400);
    // The move and resize come first, so the minimised window has a place and a size that both
    // differ from the stored ones.
    form.setWindowState(Qt::WindowMinimized);
    form.SaveConfig();
    EXPECT_EQ(Num("Left"), form.x());
    EXPECT_EQ(Num("Top"), form.y());
    // Shows that the move took effect; without it the checks above could pass on the old value.
    EXPECT_NE(Num("Left"), 40);
    // The resize to 500 x 400 is not stored: the width and height from the file remain.
    EXPECT_EQ(Num("Width"), 900);
    EXPECT_EQ(Num("Height"), 700);
    EXPECT_EQ(Num("WindowState"), 0);
}

TEST_F(MainFormConfigTest, AMaximisedWindowStoresItsMaximisedSize) {
    // The stored size is small, so the growth to the maximised size can be noticed.
    WriteConfig([](CConfigFile& file) { Place(file, 40, 30, 300, 200, 0); });
    Start();
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The window system may apply the new size some time after the call, so the test waits until
    // the width is no longer 300 before it saves.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form.width() != 300; }));
    form.SaveConfig();
    EXPECT_EQ(Num("WindowState"), 1);
    EXPECT_EQ(Num("Width"), form.width());
    EXPECT_EQ(Num("Height"), form.height());
    EXPECT_NE(Num("Width"), 300);
}

TEST_F(MainFormConfigTest, ClosingWritesTheSettingsFilesWithTheWindowsKeysFirst) {
    Start();
    form.LockOptions().user = L"tester";
    form.Shortcuts().Overwrite(CShortcutPattern(L"ViewZoomIn", false, false, false, L"F5"));
    form.close();
    const std::vector<std::string> keys = WrittenKeys();
    // Guards the range below, which reads nine keys from the start of the list.
    ASSERT_GT(keys.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 9),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "WindowState", "MouseCoordinates",
                                        "FileLock", "FileLockUser", "ChildLeft"}));
    // The window's own 8 keys are followed by 90 others, the first of them "ChildLeft". A key
    // added to or dropped from this folder changes the total of 98.
    EXPECT_EQ(keys.size(), 8u + 90u);
    EXPECT_TRUE(std::filesystem::exists(Settings() / "label.xml"));
    const std::string shortcuts = test::ReadText(Settings() / "shortcut.xml");
    EXPECT_NE(shortcuts.find(
                  "<Action id=\"ViewZoomIn\" key=\"F5\" ctrl=\"false\" shift=\"false\" alt=\"false\" />"),
              std::string::npos);

    // The next start finds them again.
    TMainForm next(&system);
    ASSERT_TRUE(next.FormCreate());
    EXPECT_EQ(next.LockOptions().user, L"tester");
    // The artist's binding replaces both defaults, and the second one was never stored.
    EXPECT_EQ(next.findChild<QAction*>(QStringLiteral("ActionViewZoomIn"))->shortcuts(),
              QList<QKeySequence>{QKeySequence("F5")});
    EXPECT_EQ(shortcuts.find("key=\"=\""), std::string::npos);
}

TEST_F(MainFormConfigTest, AShortcutFileThatDoesNotReadLeavesTheDefaults) {
    std::filesystem::create_directories(Settings());
    // The element is cut off before it closes. Its F5 for FileNew must not be used, so a file that
    // breaks halfway changes nothing.
    test::WriteText(Settings() / "shortcut.xml", "<Shortcut><Action id=\"FileNew\" key=\"F5\"");
    Start();
    EXPECT_EQ(KeyOf("ActionFileNew"), QKeySequence("Ctrl+N"));
    EXPECT_EQ(KeyOf("ActionViewFit"), QKeySequence("Ctrl+0"));
}

// The menus show the keys the file binds, not the defaults: X and Ctrl+O, unbound, show nowhere.
TEST_F(MainFormConfigTest, TheMenusShowTheKeysOfTheShortcutFile) {
    std::filesystem::create_directories(Settings());
    // This file reads well but binds a single action. It replaces the whole set of defaults, so
    // actions it does not name end up without a key.
    test::WriteText(Settings() / "shortcut.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Shortcut>\n"
                    "    <Action id=\"ColorSwap\" key=\"J\" ctrl=\"false\" shift=\"false\" alt=\"false\" />\n"
                    "</Shortcut>\n");
    Start();
    EXPECT_EQ(KeyOf("ActionColorSwap"), QKeySequence("J"));
    EXPECT_TRUE(KeyOf("ActionFileOpen").isEmpty());
    const auto keyShown = [this](const char* menu, const char* entry) {
        // The entry texts are read after this signal, which stands in for opening the menu.
        emit form.menuBar()->findChild<QAction*>(QLatin1String(menu))->menu()->aboutToShow();
        // The key follows the caption after a tab. An entry without a tab gives an empty string,
        // which is how an unbound action is recognised.
        return form.menuBar()
            ->findChild<QAction*>(QLatin1String(entry))
            ->text()
            .section(QLatin1Char('\t'), 1);
    };
    EXPECT_EQ(keyShown("ColorItem", "ColorSwapItem"), QStringLiteral("J"));
    EXPECT_EQ(keyShown("FileItem", "FileOpenItem"), QString());
    EXPECT_EQ(keyShown("FileItem", "FileNewItem"), QString());
}

} // namespace
} // namespace kiln
