// The main window's timers over a real document window: auto-save and the idle refreshes that
// fall due while a stroke is held wait for the release, then run; and nothing that can run inside
// a long operation's report (auto-save, the watch timer's refreshes, a later start's hand-over)
// does anything until the operation is over.
#include "app/dialogs/form_progress.h"
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/main_ticks.h"
#include "core/base/hand_over_message.h"
#include "core/base/path_text.h"
#include "core/control/progress_hooks.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/wqd_save_info.h"
#include "core/fileio/wqm_save.h"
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
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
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
    auto* document = form.ActiveChild();
    ASSERT_NE(document, nullptr);
    TDocCanvas* canvas = document->Canvas();
    CMainTicks& ticks = form.Ticks();
    ticks.WatchTick(10000);
    const std::filesystem::path folder =
        data.path() / "Tolvex++" / "autosave" / document->Document().AutoSaveId();

    // A first stroke leaves an unsaved change; the ants tick starts auto-save's minute.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 100, 100));
    QTest::mouseMove(canvas, CanvasPoint(*document, 300, 100));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 300, 100));
    ticks.TimerAntTimer();

    // A minute on the next stroke is held: auto-save and the histogram are due, and wait.
    clock.Set(70000);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 100, 200));
    QTest::mouseMove(canvas, CanvasPoint(*document, 300, 200));
    ASSERT_TRUE(document->Document().ButtonPressed());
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

// Every progress report pumps the program's events while its window is up: any timer or
// message handled there runs in the middle of the operation, whichever command began it.
TEST_F(MainTicksTest, NothingRunsInsideALongOperationsReport) {
    CSteppedClock clock{10000};
    ASSERT_TRUE(form.FormCreate());
    ShowActive();
    std::unique_ptr<TFormProgress> progress{InstallFormProgress(&form)};
    form.Workspace().CreateDocument(TNewDocument{});
    auto* document = form.ActiveChild();
    ASSERT_NE(document, nullptr);
    TDocCanvas* canvas = document->Canvas();
    CMainTicks& ticks = form.Ticks();
    ticks.WatchTick(10000);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 100, 100));
    QTest::mouseMove(canvas, CanvasPoint(*document, 300, 100));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(*document, 300, 100));
    ticks.TimerAntTimer();
    const CMangaLayer& layer = *document->PageRef().ActiveLayer();
    const std::filesystem::path autoSaved =
        data.path() / "Tolvex++" / "autosave" / document->Document().AutoSaveId();
    CWQDSaveInfo info;
    const std::filesystem::path handed = data.path() / "handed.wqm";
    ASSERT_TRUE(SaveWQMProject(&document->PageRef(), handed, &info));
    const int windows = form.Workspace().Count();
    clock.Set(90000);

    const struct {
        const char* handler;
        std::function<void()> run;
        std::function<bool()> acted;
    } handlers[] = {
        {"auto-save", [&] { ticks.TimerAntTimer(); }, [&] { return std::filesystem::exists(autoSaved); }},
        {"watch timer", [&] { ticks.WatchTick(90000); }, [&] { return !layer.NeedHistUpdate(); }},
        {"hand-over",
         [&] {
             const std::string message = EncodeHandOver(PathText(handed));
             form.WMCOPYDATA(QByteArray(message.data(), qsizetype(message.size())));
         },
         [&] { return form.Workspace().Count() > windows; }},
    };
    BeforeProgress(false);
    ASSERT_TRUE(progress->isVisible());
    for (const auto& h : handlers) {
        h.run();
        QCoreApplication::processEvents();
        EXPECT_FALSE(h.acted()) << h.handler;
    }
    AfterProgress();
    for (const auto& h : handlers) {
        h.run();
        // A held-back hand-over comes again on its own.
        EXPECT_TRUE(QTest::qWaitFor(h.acted, 5000)) << h.handler;
    }
}

} // namespace
} // namespace kiln
