// The main window's timers over a real document window: auto-save and the idle refreshes that
// fall due while a stroke is held wait for the release, then run.
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/main_ticks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/filters/raster_services.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"
#include "stepped_clock.h"

#include <filesystem>

namespace kiln {
namespace {

class MainTicksTest : public MainFormFixture {
protected:
    MainTicksTest() {
        InstallRasterServices();
        InstallMangaView();
        MangaTool()->SetBrushNormal();
        form.Workspace().SetDocWindowMaker([](CDocHost& host) { return new TMDIChild(host); });
    }
    static QPoint CanvasPoint(TMDIChild& document, double x, double y) {
        double cx = 0, cy = 0;
        document.View().ImageToClient(x, y, &cx, &cy);
        return QPoint(int(cx), int(cy));
    }
};

TEST_F(MainTicksTest, AutoSaveAndTheHistogramDueDuringAHeldStrokeRunAfterTheRelease) {
    CSteppedClock clock{10000};
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    form.Workspace().CreateDocument(TNewDocument{});
    auto* document = dynamic_cast<TMDIChild*>(form.AC());
    ASSERT_NE(document, nullptr);
    TDocCanvas* canvas = document->Canvas();
    CMainTicks& ticks = form.Ticks();
    ticks.WatchTick(10000);
    const std::filesystem::path folder = data.path() / "Tolvex++" / "autosave" / document->AutoSaveId();

    // A first stroke leaves an unsaved change; the ants tick starts auto-save's minute.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 100, 100));
    QTest::mouseMove(canvas, CanvasPoint(*document, 300, 100));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 300, 100));
    ticks.TimerAntTimer();

    // A minute on the next stroke is held: auto-save and the histogram are due, and wait.
    clock.Set(70000);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 100, 200));
    QTest::mouseMove(canvas, CanvasPoint(*document, 300, 200));
    ASSERT_TRUE(document->ButtonPressed());
    const CMangaLayer& layer = *document->PageRef().ActiveLayer();
    ASSERT_TRUE(layer.NeedHistUpdate());
    clock.Set(80000);
    ticks.WatchTick(80000);
    ticks.TimerAntTimer();
    EXPECT_TRUE(layer.NeedHistUpdate());
    EXPECT_FALSE(std::filesystem::exists(folder));

    // Released: the next watch tick past the edit's second brings the histogram, and auto-save
    // begins once its quiet pause after the release has passed.
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 300, 200));
    ticks.WatchTick(81001);
    EXPECT_FALSE(layer.NeedHistUpdate());
    clock.Set(84999);
    ticks.TimerAntTimer();
    EXPECT_FALSE(std::filesystem::exists(folder));
    clock.Set(85000);
    ticks.TimerAntTimer();
    EXPECT_TRUE(std::filesystem::exists(folder));
}

} // namespace
} // namespace kiln
