#pragma once
// Tool windows on the offscreen platform with a fake main window: a settings folder of their own,
// the panel table the main window would hold, a log of what the panels are asked, and
// optionally a real document window as the active one.
#include "app/toolpanels/panel_host.h"
#include "core/control/manga_align.h"
#include "core/control/manga_control.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view_install.h"
#include "document/fake_doc_host.h"
#include "docwindow/standalone_doc_window.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kiln {

class CFakePanelHost : public CFakeDocHost, public CPanelHost {
public:
    TDocHost DocHost() override { return Host(); }
    bool EndFloating() override {
        log.push_back("EndFloating");
        return endFloatingAnswer;
    }
    // As the main window does: the active document commits its pending moves.
    void EndFloatingLayerMove() override {
        log.push_back("EndFloatingLayerMove");
        if (active) active->LayerMoveDone();
    }
    TLayoutFrame LayoutFrame() const override { return layoutFrame; }
    TPanels& Panels() override { return panels; }
    QWidget* MainWidget() override { return mainWidget; }
    QWidget* ActiveDocumentWidget() const override { return documentWidget; }
    bool RunCommand(std::string_view id) override {
        log.push_back("RunCommand " + std::string(id));
        return true;
    }
    const std::filesystem::path& SettingsFolder() const override { return folder; }

    std::filesystem::path folder;
    // The main window's frame, which a test gives a window manager's frame extents.
    TLayoutFrame layoutFrame{{0, 0, 1600, 1000}, 20, 52, 1200, {}};
    // The window holding the commands' keys, as the main window holds them; none by default.
    QWidget* mainWidget = nullptr;
    // The active document's window, which the test sets beside the active document.
    QWidget* documentWidget = nullptr;
    bool endFloatingAnswer = true;
    std::vector<std::string> log;
};

class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() {
        TestApp();
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        CMangaControl& control = *AM()->Control();
        control.InitColor();
        control.transparentColor = false;
        // A test before may have left the brush drawing lines or polygons.
        control.brushShape = CMangaControl::ShapeFreehand;
        control.SetBrushNormal(&control.brush);
        control.stroke.SetInfo(&control.brush);
        AM()->System()->selectPenActive = false;
        CMangaAlign& align = *AM()->Align();
        align.SetBrush(AlignBrushNone);
        align.SetShape(AlignShapeNone);
        align.setting = false;
        align.curve.clear();
        align.vanishCount = 0;
        host.folder = std::filesystem::temp_directory_path() /
                      ("tolvex-toolpanels-" +
                       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(host.folder);
        std::filesystem::create_directories(host.folder);
    }
    ~PanelFixture() override {
        host.active = nullptr;
        host.documentWidget = nullptr;
        document.reset();
        std::filesystem::remove_all(host.folder);
    }

    // A real document window with a blank page becomes the active one.
    void OpenDocument() {
        document = std::make_unique<TStandaloneDocWindow>(host, host.drawing);
        document->FormCreate();
        document->resize(600, 400);
        document->show();
        TNewDocument page;
        page.width = 400;
        page.height = 300;
        ASSERT_TRUE(document->Document().InitializePage(page));
        document->FirstView(false);
        document->Document().SetReady();
        document->FormResize();
        host.active = &document->Document();
        host.documentWidget = document.get();
    }

    CFakePanelHost host;
    // The real manager's state, as the main window hands it.
    const TDrawingState& drawing = host.drawing;
    std::unique_ptr<TMDIChild> document;
};

} // namespace kiln
