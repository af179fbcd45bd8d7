#pragma once
// A real document window on the offscreen platform, with a fake main window, the canvas view
// installed and a blank colour page shown at a known zoom.
#include "app/docwindow/doc_canvas.h"
#include "core/control/manga_event.h"
#include "core/control/manga_system.h"
#include "core/control/manga_tool.h"
#include "core/control/marlet_manager.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "document/fake_doc_host.h"
#include "docwindow/standalone_doc_window.h"
#include "platform/qt_test_app.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
        window = std::make_unique<TStandaloneDocWindow>(host, host.drawing);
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
        ASSERT_TRUE(window->Document().InitializePage(page));
        window->FirstView(false);
        window->Document().SetReady();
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
    // The page point a canvas point (widget pixels) shows.
    CVector2d PagePoint(QPointF point) {
        const double ratio = window->Canvas()->PixelRatio();
        CVector2d p;
        window->View().ClientToImage(point.x() * ratio, point.y() * ratio, &p.x, &p.y);
        return p;
    }
    // Zoom, turn (radians) and the page point (x, y) at the canvas point (cx, cy), in device
    // pixels.
    void SetView(double zoom, double turn, double x, double y, int cx, int cy) {
        window->View().SetZoom(zoom);
        window->View().Info().SetRot(turn);
        window->View().SetViewAt(x, y, cx, cy);
        window->UpdateView();
    }
    // How far the ink reaches from a towards b (page pixels): the largest distance along the
    // line of a painted pixel within reach of it.
    double InkReach(CVector2d a, CVector2d b, double reach) {
        const CVector2d u = (b - a).Normalized();
        const CMangaLayer& layer = *Page().ActiveLayer();
        double far = -1;
        for (int y = 0; y < Page().height; ++y)
            for (int x = 0; x < Page().width; ++x) {
                if (layer.img32.PixelGet(x, y).a == 0) continue;
                const CVector2d v = CVector2d(x + 0.5, y + 0.5) - a;
                if (std::abs(v.x * u.y - v.y * u.x) <= reach) far = std::max(far, v.x * u.x + v.y * u.y);
            }
        return far;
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
