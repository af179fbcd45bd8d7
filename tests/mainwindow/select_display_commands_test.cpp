// How the selection shows: Show Ants and Show Color stepping the display mode, and the colour
// dialog storing its colours opaque and its opacities within 16..240, Cancel keeping them.
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/select_display_commands.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "fake_command_shell.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Stands in for the colour dialog: Execute notes the colours it is opened with and gives back
// whatever the test put in answer. An empty answer, the state it starts in, plays Cancel.
class CFakeSelectColorDialog : public CSelectColorDialog {
public:
    std::optional<TSelectColors> Execute(const TSelectColors& start) override {
        shown = start;
        return answer;
    }
    TSelectColors shown;
    std::optional<TSelectColors> answer;
};

class SelectDisplayCommandsTest : public ::testing::Test {
protected:
    SelectDisplayCommandsTest() { commands.Register(registry); }
    // The settings belong to the program-wide system object, so each field these tests change is
    // put back here; otherwise the next test would start from this one's values.
    ~SelectDisplayCommandsTest() override {
        system.selectDisplay = saved.selectDisplay;
        system.selectColor = saved.selectColor;
        system.selectColorAlpha = saved.selectColorAlpha;
        system.quickMaskColor = saved.quickMaskColor;
        system.quickMaskAlpha = saved.quickMaskAlpha;
    }

    struct TSaved {
        int selectDisplay;
        TBpp32 selectColor;
        uint8_t selectColorAlpha;
        TBpp32 quickMaskColor;
        uint8_t quickMaskAlpha;
    };
    QApplication& app = TestApp();
    CMangaSystem& system = *AM()->System();
    // Members initialise in declaration order, so this copy must stay below system. It is taken
    // before the constructor body registers the commands and before a test changes anything.
    const TSaved saved{system.selectDisplay, system.selectColor, system.selectColorAlpha,
                       system.quickMaskColor, system.quickMaskAlpha};
    CFakeCommandShell shell;
    CCommandRegistry registry;
    CSelectDisplayCommands commands{shell, *AM()->System()};
};

TEST_F(SelectDisplayCommandsTest, AntsAndColourStepTheDisplayMode) {
    struct TCase {
        const char* id;
        int from, to;
    };
    // Ants goes to 2 from 1 or 3, and from 2 on to 3. Colour goes to 1 from 2 or 3, and from 1 to
    // 3.
    const TCase cases[] = {{"ActionSelectAnts", 1, 2},  {"ActionSelectAnts", 2, 3},
                           {"ActionSelectAnts", 3, 2},  {"ActionSelectColor", 1, 3},
                           {"ActionSelectColor", 2, 1}, {"ActionSelectColor", 3, 1}};
    for (const TCase& c : cases) {
        system.selectDisplay = c.from;
        // The shell counts on through the whole loop, so each step is measured against the count
        // just before it.
        const int menus = shell.afterMenus;
        ASSERT_TRUE(registry.Run(c.id));
        EXPECT_EQ(system.selectDisplay, c.to) << c.id << " from " << c.from;
        EXPECT_EQ(shell.afterMenus, menus + 1);
    }
}

TEST_F(SelectDisplayCommandsTest, ColourSettingsClampTheOpacitiesAndCancelKeepsThem) {
    // With no dialog set yet, the command is disabled.
    EXPECT_FALSE(registry.Enabled("ActionSelectSettings"));
    CFakeSelectColorDialog dialog;
    commands.SetColorDialog(&dialog);
    system.selectColor = Bpp32(0xFF0000FFu);
    system.selectColorAlpha = 96;
    system.quickMaskColor = Bpp32(0xFFFF0000u);
    system.quickMaskAlpha = 100;
    CallLog log;
    CFakeDocWindow document{&log, "Doc"};
    shell.document = &document.Document();

    ASSERT_TRUE(registry.Run("ActionSelectSettings"));
    EXPECT_EQ(dialog.shown.selectColor.Word(), 0xFF0000FFu);
    EXPECT_EQ(dialog.shown.selectAlpha, 96);
    EXPECT_EQ(dialog.shown.quickMaskColor.Word(), 0xFFFF0000u);
    EXPECT_EQ(dialog.shown.quickMaskAlpha, 100);
    // The answer is still empty, so this run was a Cancel: the opacity stays 96 and the document
    // gets no call, yet the menus are still refreshed once.
    EXPECT_EQ(system.selectColorAlpha, 96);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(shell.afterMenus, 1);

    struct TCase {
        int selectSlider, maskSlider;
        int selectAlpha, maskAlpha;
    };
    // Sliders 10 and 250 are pulled in to 16 and 240, the limits themselves pass unchanged, and 15
    // on the mask side rises to 16.
    for (const TCase& c : {TCase{10, 250, 16, 240}, TCase{16, 240, 16, 240}, TCase{128, 15, 128, 16}}) {
        // The alpha bytes 0x10 and 0x00 differ from 0xFF, so the stored words show that alpha is
        // replaced while the other three bytes are kept.
        dialog.answer = TSelectColors{Bpp32(0x10203040u), c.selectSlider, Bpp32(0x00506070u), c.maskSlider};
        ASSERT_TRUE(registry.Run("ActionSelectSettings"));
        EXPECT_EQ(system.selectColorAlpha, c.selectAlpha) << c.selectSlider;
        EXPECT_EQ(system.quickMaskAlpha, c.maskAlpha) << c.maskSlider;
        EXPECT_EQ(system.selectColor.Word(), 0xFF203040u);
        EXPECT_EQ(system.quickMaskColor.Word(), 0xFF506070u);
    }
    // One resize for each of the three accepted answers, and none from the Cancel before them.
    EXPECT_EQ(log, CallLog(3, "Doc.FormResize"));
}

} // namespace
} // namespace kiln
