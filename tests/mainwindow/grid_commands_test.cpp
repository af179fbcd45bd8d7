// Grid Settings: the form filled from the grid, read back by the page open at OK (clamped
// numbers, texts that are no numbers ignored, the emphasis always stored), a stored unit without
// a page of its own, and the canvas repainted after OK and after Cancel.
#include "app/mainwindow/commands/command_registry.h"
#include "app/mainwindow/commands/grid_commands.h"
#include "core/control/manga_system.h"
#include "core/control/marlet_manager.h"
#include "fake_command_shell.h"
#include "fake_doc_window.h"
#include "platform/qt_test_app.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Stands in for the settings dialog. It keeps the form as it came in, before any edit, so a test
// can check what the command filled in separately from what the test then typed.
class CFakeGridDialog : public CGridSettingsDialog {
public:
    bool Execute(TGridForm& form) override {
        shown = form;
        // An empty edit leaves the form alone, since calling an empty std::function would throw.
        // The edit is made even when ok is false, so a cancelled dialog still hands back a changed
        // form.
        if (edit) edit(form);
        return ok;
    }
    TGridForm shown;
    std::function<void(TGridForm&)> edit;
    bool ok = true;
};

TEST(GridFormTest, FormShowsThePitchAndOpensThePageOfTheUnit) {
    CMangaSystem system;
    EXPECT_EQ(system.grid.unit, CMangaGrid::UnitCm);
    TGridForm form = GridForm(system);
    EXPECT_EQ(form.page, 1);
    EXPECT_EQ(form.widthCm, L"1.00");
    EXPECT_EQ(form.heightPixel, L"100");
    EXPECT_EQ(form.emphasis, 8);
    system.grid.cmX = 2.345;
    system.grid.unit = CMangaGrid::UnitPixel;
    form = GridForm(system);
    EXPECT_EQ(form.page, 0);
    EXPECT_EQ(form.widthCm, L"2.35");
    // Unit 2 is neither pixels (0) nor centimetres (1), so no page matches and the form says -1.
    system.grid.unit = 2;
    EXPECT_EQ(GridForm(system).page, -1);
}

// A page's two numbers and its unit are stored together or not at all: "12" with "3.5" on page 0
// leaves 40 x 50 and centimetres, because 3.5 is no whole number. Numbers that do parse are
// clamped, pixels to 5..1000 (3 becomes 5, 2000 becomes 1000) and centimetres to 0.1..100.
TEST(GridFormTest, OkStoresByTheOpenPage) {
    struct TCase {
        int page;
        const wchar_t *widthPixel, *heightPixel, *widthCm, *heightCm;
        int unit, pixelX, pixelY;
        double cmX, cmY;
    };
    // The grid starts as 40 x 50 pixels, 2 x 3 cm, in centimetres.
    const TCase cases[] = {
        {0, L"3", L"2000", L"", L"", 0, 5, 1000, 2.0, 3.0},
        {0, L" 12 ", L"+30", L"", L"", 0, 12, 30, 2.0, 3.0},
        {0, L"12", L"3.5", L"", L"", 1, 40, 50, 2.0, 3.0},
        {1, L"", L"", L"0.05", L"250", 1, 40, 50, 0.1, 100.0},
        {1, L"", L"", L"1.5", L"2", 1, 40, 50, 1.5, 2.0},
        {1, L"", L"", L"", L"7", 1, 40, 50, 2.0, 3.0},
        {1, L"", L"", L"1,5", L"7", 1, 40, 50, 2.0, 3.0},
        {-1, L"7", L"7", L"7", L"7", 1, 40, 50, 2.0, 3.0},
    };
    for (const TCase& c : cases) {
        CMangaSystem system;
        // Centimetres to begin with, so a unit of 1 in a page 0 row shows that the refused form
        // left the unit alone too.
        system.grid = {CMangaGrid::UnitCm, true, 40, 50, 2.0, 3.0};
        TGridForm form{c.page, c.widthPixel, c.heightPixel, c.widthCm, c.heightCm, 16};
        ApplyGridForm(form, system);
        EXPECT_EQ(system.grid.unit, c.unit) << c.page << ' ' << c.widthPixel << c.widthCm;
        EXPECT_EQ(system.grid.pixelX, c.pixelX) << c.widthPixel;
        EXPECT_EQ(system.grid.pixelY, c.pixelY) << c.heightPixel;
        EXPECT_DOUBLE_EQ(system.grid.cmX, c.cmX) << c.widthCm;
        EXPECT_DOUBLE_EQ(system.grid.cmY, c.cmY) << c.heightCm;
        // Holds for the refused rows and for page -1 as well: the emphasis does not depend on the
        // numbers.
        EXPECT_EQ(system.gridZoom, 16);
    }
}

TEST(GridCommandsTest, TheCanvasRepaintsAfterOkAndAfterCancel) {
    TestApp();
    CMangaSystem& system = *AM()->System();
    // Copies, because the commands below write to the system object shared through AM(); both are
    // put back at the end.
    const CMangaGrid grid = system.grid;
    const int emphasis = system.gridZoom;
    CFakeCommandShell shell;
    CCommandRegistry registry;
    CGridCommands commands{shell, *AM()->System()};
    commands.Register(registry);
    // Registered but still without a dialog, the command must read as disabled.
    EXPECT_FALSE(registry.Enabled("ActionViewGridSettings"));
    CFakeGridDialog dialog;
    commands.SetDialog(&dialog);

    // Without a document the grid still changes.
    system.grid.unit = CMangaGrid::UnitCm;
    // The height keeps the text the command filled in, which lets the pair parse and the new width
    // be stored.
    dialog.edit = [](TGridForm& form) {
        form.page = 0;
        form.widthPixel = L"25";
        form.emphasis = 4;
    };
    ASSERT_TRUE(registry.Run("ActionViewGridSettings"));
    EXPECT_EQ(system.grid.unit, CMangaGrid::UnitPixel);
    EXPECT_EQ(system.grid.pixelX, 25);
    EXPECT_EQ(system.gridZoom, 4);
    EXPECT_EQ(shell.afterMenus, 1);

    CallLog log;
    CFakeDocWindow document{&log, "Doc"};
    // The document joins only now, so the log holds nothing from the OK run.
    shell.document = &document.Document();
    dialog.ok = false;
    dialog.edit = [](TGridForm& form) { form.widthPixel = L"60"; };
    ASSERT_TRUE(registry.Run("ActionViewGridSettings"));
    // The form is filled afresh from the stored grid, hence 25; the 60 typed before Cancel is
    // thrown away.
    EXPECT_EQ(dialog.shown.widthPixel, L"25");
    EXPECT_EQ(system.grid.pixelX, 25);
    EXPECT_EQ(log, CallLog{"Doc.UpdateView"});

    system.grid = grid;
    system.gridZoom = emphasis;
}

} // namespace
} // namespace kiln
