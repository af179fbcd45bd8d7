#pragma once
// A real document window on the offscreen platform, with a fake main window, the canvas view
// installed and a blank colour page shown at a known zoom.
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "fake_doc_host.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace kiln {

class MDIChildFixture : public ::testing::Test {
protected:
    MDIChildFixture() {
        TestApp();
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        AM()->System()->rulerShow = false;
        host.area = {1600, 1000, 200};
        host.windows = 1;
        window = std::make_unique<TMDIChild>(host);
    }
    ~MDIChildFixture() override {
        window.reset();
        AM()->System()->rulerShow = true;
    }

    // The window shown at the size, with a width x height page at zoom 1, centred.
    void ShowPage(int width, int height, int windowWidth = 700, int windowHeight = 500) {
        window->FormCreate();
        window->resize(windowWidth, windowHeight);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        TNewDocument page;
        page.width = width;
        page.height = height;
        ASSERT_TRUE(window->InitializePage(page));
        window->FirstView(false);
        window->SetReady();
        window->FormResize();
    }

    CMangaEngine& Page() { return window->PageRef(); }
    bool Painted(int x, int y) { return Page().ActiveLayer()->img32.PixelGet(x, y).a != 0; }
    // The canvas point (widget pixels) that shows page point (x, y).
    QPoint CanvasPoint(double x, double y) {
        double cx = 0, cy = 0;
        window->View().ImageToClient(x, y, &cx, &cy);
        const double ratio = window->Canvas()->PixelRatio();
        return QPoint(int(cx / ratio), int(cy / ratio));
    }
    // A left-button drag on the canvas from page point (x0, y) to (x1, y).
    void DragAcross(double x0, double x1, double y) {
        TDocCanvas* canvas = window->Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(x0, y));
        for (double x = x0; x <= x1; x += 4) QTest::mouseMove(canvas, CanvasPoint(x, y));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(x1, y));
    }

    CFakeDocHost host;
    std::unique_ptr<TMDIChild> window;
};

} // namespace kiln
