#pragma once
// The main window of the shell benchmarks: an offscreen application, the canvas view and raster
// services installed, message boxes that answer OK without showing, settings in a private
// folder, and real document windows.
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/main_form.h"
#include "core/base/system_services.h"
#include "core/control/marlet_manager.h"
#include "core/filters/raster_services.h"
#include "core/view/manga_view_install.h"
#include "layered_page.h"
#include "offscreen_app.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace kiln::bench {

class CSilentServices : public CSystemServices {
public:
    TDialogAnswer MessageBox(const std::wstring&, const std::wstring&, TDialogType, TDialogButton) override {
        ++messages;
        return DA_OK;
    }
    bool ChooseColor(uint32_t*) override { return false; }
    std::filesystem::path ChooseFolder(const std::wstring&) override { return {}; }
    std::vector<NRECT> Monitors() override { return {NRECT{0, 0, 1600, 1000}}; }
    int messages = 0;
};

// One main window shown at 1600 x 1000 that makes real document windows.
class CShellBench {
public:
    CShellBench() {
        BenchApp();
        const auto data = std::filesystem::temp_directory_path() / "kiln-shell-bench";
        std::filesystem::create_directories(data);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        NSetSystemServices(&services);
        InstallRasterServices();
        InstallMangaView();
        form = std::make_unique<TMainForm>(AM()->System());
        form->Workspace().SetDocWindowMaker(
            [this](const TDocHost& host) { return NewDocWindow(host, form->Drawing()); });
        form->FormCreate();
        form->resize(1600, 1000);
        form->show();
        form->SetInputReady();
        QApplication::processEvents();
    }
    ~CShellBench() {
        CloseAll();
        form.reset();
        NSetSystemServices(nullptr);
    }
    void CloseAll() {
        for (QMdiSubWindow* sub : form->Workspace().Area()->subWindowList()) delete sub;
    }
    TMDIChild* Active() const { return form->ActiveChild(); }
    // A new A4 page at 600 dpi (4961 x 7016) in a document window of its own; null when none opened.
    TMDIChild* NewA4() {
        TNewDocument a4;
        a4.width = 4961;
        a4.height = 7016;
        a4.dpi = 600;
        form->Workspace().CreateDocument(a4);
        return Active();
    }
    // The same with a heavy page's layers: the first and layers - 1 painted, overlapping ones over
    // it (see layered_page.h), the top one active.
    TMDIChild* NewA4(int layers) {
        TMDIChild* child = NewA4();
        if (!child || layers <= 1) return child;
        CMangaEngine& page = child->Document().Page();
        BuildLayeredPage(
            page, [](const CImageTile32&, const NRECT&) {}, layers - 1);
        page.SetActive(page.LayerCount() - 1);
        page.UpdateCopy();
        child->UpdateViewDirty();
        return child;
    }

    CSilentServices services;
    std::unique_ptr<TMainForm> form;
};

} // namespace kiln::bench
