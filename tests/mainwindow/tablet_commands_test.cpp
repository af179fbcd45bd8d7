// The File menu's pen tablet entries on the real main window: each keeps its setting, a new
// mapping or precision reopens the pen reader and says so only when it reopened, and the mouse
// coordinates switch reaches the drawing state with its tick.
#include "app/docwindow/mdi_child.h"
#include "app/i18n/message_tables.h"
#include "app/widgets/status_panels.h"
#include "core/control/main_config.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event_brush.h"
#include "core/control/marlet_manager.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"

namespace kiln {
namespace {

class TabletCommandsTest : public MainFormWithPanelsFixture {
protected:
    TabletCommandsTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        TNewDocument page;
        page.width = 64;
        page.height = 48;
        form.Workspace().CreateDocument(page);
        child = form.ActiveChild();
    }
    ~TabletCommandsTest() override {
        SetSLocale(language);
        AM()->Control()->tabletAsMouse = false;
    }

    bool Run(const char* id) { return form.Commands().Registry().Run(id); }
    std::wstring Status() const { return form.StatusPanels()->PanelText(0).toStdWString(); }

    TMDIChild* child = nullptr;
    const int language = SLocale();
};

// Under a stroke the reader stays as it is and nothing is said, yet every entry keeps its choice.
TEST_F(TabletCommandsTest, SettingsChangeEvenWhenTheReaderCannotReopen) {
    ASSERT_NE(child, nullptr);
    CMainConfig& config = form.Config();
    config.TabletHQ = false;
    struct Case {
        const char* id;
        int api, mode;
        bool hq;
    };
    child->Document().Dispatcher().Brush().drawing = true;
    for (const Case c :
         {Case{"ActionFileTabletApiWin32", 2, 0, false}, Case{"ActionFileTabletApiWintab", 1, 0, false},
          Case{"ActionFileTabletPrimary", 1, 1, false}, Case{"ActionFileTabletStd", 1, 0, false},
          Case{"ActionFileTabletHigh", 1, 0, true}, Case{"ActionFileTabletApiBoth", 0, 0, true},
          Case{"ActionFileTabletHigh", 0, 0, false}, Case{"ActionFileTabletInit", 0, 0, false}}) {
        SCOPED_TRACE(c.id);
        form.DocHost().status.SetInfoStatus(L"");
        EXPECT_TRUE(Run(c.id));
        EXPECT_EQ(config.TabletAPI, c.api);
        EXPECT_EQ(config.TabletMode, c.mode);
        EXPECT_EQ(config.TabletHQ, c.hq);
        EXPECT_EQ(Status(), L"");
    }
    child->Document().Dispatcher().Brush().drawing = false;
    // High quality is offered in the standard mode only.
    for (const char* id : {"ActionFileTabletInit", "ActionFileTabletHigh", "ActionFileTabletPrimary"}) {
        SCOPED_TRACE(id);
        form.DocHost().status.SetInfoStatus(L"");
        EXPECT_TRUE(Run(id));
        EXPECT_EQ(Status(), MainStr(22));
    }
    EXPECT_EQ(config.TabletMode, 1);
    EXPECT_TRUE(config.TabletHQ);
    form.DocHost().status.SetInfoStatus(L"");
    EXPECT_TRUE(Run("ActionFileTabletApiWintab"));
    EXPECT_EQ(Status(), L"") << "the interface choice reopens nothing";
}

TEST_F(TabletCommandsTest, MouseCoordinatesToggleTheDrawingStateAndTheTick) {
    const CCommandRegistry& registry = form.Commands().Registry();
    for (const bool on : {true, false}) {
        EXPECT_TRUE(Run("ActionFileTabletMouse"));
        EXPECT_EQ(AM()->Control()->tabletAsMouse, on);
        EXPECT_EQ(registry.Checked("ActionFileTabletMouse"), on);
    }
}

} // namespace
} // namespace kiln
