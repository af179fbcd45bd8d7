// A home folder whose name is Japanese, or no text at all: the program starts, writes its
// settings files and auto-save folder under it at the close, and reads them at the next start.
#include "app/toolpanels/form_brush.h"
#include "app/toolpanels/tool_panel_set.h"
#include "core/base/path_text.h"
#include "core/brush/brush_list_file.h"
#include "main_form_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kiln {
namespace {

class SettingsHomeTest : public MainFormFixture {
protected:
    SettingsHomeTest() {
        if (const char* home = std::getenv("HOME")) savedHome = home;
        unsetenv("XDG_DATA_HOME");
    }
    ~SettingsHomeTest() override { setenv("HOME", savedHome.c_str(), 1); }

    std::string savedHome;
};

TEST_F(SettingsHomeTest, TheSettingsLiveUnderAHomeOfAnyName) {
    for (const std::string name : {"\xE3\x83\x9B\xE3\x83\xBC\xE3\x83\xA0", "home-\xFF\xFE"}) { // ホーム
        SCOPED_TRACE(name);
        const std::string home = data.path().native() + "/" + name;
        ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
        setenv("HOME", home.c_str(), 1);
        const std::string settings = home + "/.local/share/Tolvex++";
        const std::wstring picture = PathBytesText(home + "/\xE7\x94\xBB.png");
        // A brush list to read and write back.
        std::filesystem::create_directories(std::filesystem::path(settings));
        std::vector<CBrushInfo> brushes(1);
        brushes[0].name = L"ペン";
        ASSERT_TRUE(SaveBrush(std::filesystem::path(settings + "/brush.xml"), brushes, {}, 0));
        {
            TMainForm first{&system};
            ASSERT_TRUE(first.FormCreate());
            EXPECT_EQ(first.Folders().settings.native(), settings);
            first.Config().JpegQuality = 55;
            first.OpenRoad().RecentFiles().Add(picture);
            ASSERT_TRUE(first.close());
        }
        for (const char* file : {"/config.xml", "/shortcut.xml", "/brush.xml"})
            EXPECT_EQ(::access((settings + file).c_str(), R_OK), 0) << file;
        EXPECT_EQ(::access((settings + "/autosave").c_str(), X_OK), 0);

        TMainForm next{&system};
        ASSERT_TRUE(next.FormCreate());
        EXPECT_EQ(next.Config().JpegQuality, 55);
        ASSERT_GT(next.OpenRoad().RecentFiles().count, 0);
        EXPECT_EQ(next.OpenRoad().RecentFiles().entries[0], picture);
        ASSERT_EQ(next.ToolWindows()->Brush().Brushes().size(), 1u);
        EXPECT_EQ(next.ToolWindows()->Brush().Brushes()[0].name, L"ペン");
        EXPECT_TRUE(services.messages.empty());
    }
}

} // namespace
} // namespace kiln
