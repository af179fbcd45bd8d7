#pragma once
// The main window of the main-window tests, with fresh settings in a private folder, message
// boxes that answer as the test says, and fake document windows noting their calls.
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_dialogs.h"
#include "app/mainwindow/main_form.h"

#include "answering_services.h"
#include "base/test_files.h"
#include "core/base/key_state.h"
#include "core/base/system_services.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/text/language_index.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kiln {

inline bool Logged(const CallLog& log, const std::string& call) {
    return std::find(log.begin(), log.end(), call) != log.end();
}

// A Filter menu's form as its command makes it: on the active document, owned by the window.
template <class TForm, class... Given> TForm& FilterForm(TMainForm& main, Given&... given) {
    return TForm::Form(*main.AC(), main.DocHost().status, &main, given...);
}

class MainFormFixture : public ::testing::Test {
protected:
    MainFormFixture() {
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        NSetSystemServices(&services);
        form.Workspace().SetDocWindowMaker([this](const TDocHost& host) {
            auto* window = new CFakeDocWindow(&log, "Doc" + std::to_string(++made), host);
            windows.push_back(window);
            return DocWindowParts(window);
        });
    }
    ~MainFormFixture() override {
        // Start-up may have chosen the locale's language; the next test starts as the program does.
        SetSLocale(startLanguage);
        NSetSystemServices(nullptr);
        KeyEventClear();
        unsetenv("XDG_DATA_HOME");
    }

    void ShowActive() {
        form.resize(800, 600);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The application exists before the window.
    QApplication& app = TestApp();
    const int startLanguage = SLocale();
    test::TempFolder data;
    CAnsweringServices services;
    CMangaSystem system;
    TMainForm form{&system};
    CallLog log;
    std::vector<CFakeDocWindow*> windows;
    int made = 0;
};

// The main window made whole, tool windows and all, and shown; the drawing state, which is the
// program's, starts and ends with the brush in black.
class MainFormWithPanelsFixture : public MainFormFixture {
protected:
    MainFormWithPanelsFixture() {
        MangaTool()->SetBrushNormal();
        AM()->Control()->InitColor();
        EXPECT_TRUE(form.FormCreate());
        ShowActive();
    }
    ~MainFormWithPanelsFixture() override {
        MangaTool()->SetBrushNormal();
        CMangaControl& control = *AM()->Control();
        control.InitColor();
        control.stroke.SetInfo(control.brushNormal);
    }
};

} // namespace kiln
