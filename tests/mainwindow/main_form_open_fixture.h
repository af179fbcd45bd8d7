#pragma once
// The open road as the main window drives it: a main window whose document windows are fakes
// that take the page a reader made, with its settings in a private folder.
#include "app/mainwindow/main_form.h"
#include "core/control/manga_system.h"
#include "open_fixture.h"

#include <cstdlib>

namespace kiln {

class MainFormOpenFixture : public OpenFixture {
protected:
    MainFormOpenFixture() {
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        form.Workspace().SetDocWindowMaker([this](const TDocHost&) {
            auto* window = new CFakeDocWindow(&log, "Window" + std::to_string(made.size() + 1));
            made.push_back(window);
            return DocWindowParts(window);
        });
        EXPECT_TRUE(form.FormCreate());
    }
    ~MainFormOpenFixture() override { unsetenv("XDG_DATA_HOME"); }

    int WindowCount() { return form.DocHost().window.DocumentWindowCount(); }
    CFakeDocWindow* Last() const { return made.empty() ? nullptr : made.back(); }
    std::vector<std::wstring> Recent() {
        CMRU& list = form.OpenRoad().RecentFiles();
        return {list.entries.begin(), list.entries.begin() + list.count};
    }

    test::TempFolder data;
    CMangaSystem system;
    TMainForm form{&system};
    std::vector<CFakeDocWindow*> made;
};

} // namespace kiln
