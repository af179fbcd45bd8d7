// Start-up to the first painted page, offscreen: the main window made, created and shown, then
// File > New's blank page (2000 x 2000, the dialog's defaults) in a document window until its
// canvas has painted. The peer is the least a Qt program does for the same picture: a bare
// QMainWindow with a QMdiArea shown, then a sub-window whose widget paints a QImage of the
// canvas's size, also until that widget has painted. Both run alternately in the same run.
// Counters: ours_ms, peer_ms and ratio for the whole road; start_ms and new_ms split ours into
// the main window's start and the new page. BM_NewA4PagePainted times File > New of an A4 page at
// 600 dpi alone in a made main window, beside a bare Qt program's fitted page-sized picture.
// The program's own start, which this process cannot time (loading the program, the toolkit, the
// forms made before the window shows), is timed on the real binary: BM_ProgramStartToFirstPaint
// launches it as its own process, offscreen and under Xvfb, until its main window and the tool
// windows shown with it have painted, beside the floor: a bare Qt main window program's launch to
// its first paint. Counters: ours_ms, floor_ms (medians) and their ratio, and the median of each
// step of the program's start-up timeline in milliseconds since its main.
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/form_last.h"
#include "app/mainwindow/main_form.h"
#include "core/base/system_services.h"
#include "core/base/ui_services.h"
#include "core/control/marlet_manager.h"
#include "core/filters/raster_services.h"
#include "core/scene3d/vector_scene3d.h"
#include "core/view/manga_view_install.h"
#include "peer_ratio.h"
#include "percentile.h"
#include "platform/key_state_tracker.h"
#include "platform/qt_system_services.h"
#include "platform/qt_ui_services.h"
#include "program_start.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes the first paint event a widget receives; the paint itself runs before control returns
// to the loop that waits for the note.
class CPaintWatch : public QObject {
public:
    explicit CPaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Notes the first paint event any document canvas receives. The new page's canvas paints while
// File > New makes the window (the view presents its first picture at once), before a watch on
// that canvas could be set up: the watch is on the application, set before the command runs.
class CCanvasPaintWatch : public QObject {
public:
    CCanvasPaintWatch() { qApp->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && dynamic_cast<TDocCanvas*>(watched)) painted = true;
        return false;
    }
};

template <class Watch> void WaitForPaint(const Watch& watch) {
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Shows a main window until its document area has painted: the window itself need not paint.
void ShowUntilPainted(QMainWindow& window) {
    auto* area = window.findChild<QMdiArea*>();
    CPaintWatch shown(area ? area->viewport() : &window);
    window.show();
    WaitForPaint(shown);
}

// The program's services and a private settings folder, once per process.
struct CProgram {
    CProgram() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        settings =
            std::filesystem::temp_directory_path() / ("tolvex-startup-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(settings);
        setenv("XDG_DATA_HOME", settings.c_str(), 1);
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Tolvex+"));
        // Made once the application exists: they watch its events.
        systemServices = std::make_unique<kiln::CQtSystemServices>();
        uiServices = std::make_unique<kiln::CQtUiServices>();
        keyState = std::make_unique<kiln::CKeyStateTracker>();
        kiln::NSetSystemServices(systemServices.get());
        kiln::NSetUiServices(uiServices.get());
        kiln::InstallRasterServices();
        kiln::InstallScene3D();
        kiln::InstallMangaView();
    }
    ~CProgram() {
        kiln::NSetUiServices(nullptr);
        kiln::NSetSystemServices(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(settings, ignored);
        // Destroyed at exit, the application would delete its input devices after the toolkit's
        // own statics are gone: it is left to the end of the process, as BenchApp's is.
        (void)app.release();
    }

    int argc = 1;
    char name[8] = "tolvex";
    char* argv[2] = {name, nullptr};
    std::filesystem::path settings;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<kiln::CQtSystemServices> systemServices;
    std::unique_ptr<kiln::CQtUiServices> uiServices;
    std::unique_ptr<kiln::CKeyStateTracker> keyState;
};

CProgram& Program() {
    static CProgram program;
    return program;
}

// A widget that paints one image, as a bare Qt program shows a picture.
class CImageWidget : public QWidget {
public:
    explicit CImageWidget(QSize size) : m_image(size, QImage::Format_RGB32) { m_image.fill(0xFF707070); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), m_image, event->rect());
    }

private:
    QImage m_image;
};

void BM_StartupToFirstPaintedPage(benchmark::State& state) {
    Program();
    QSize canvasSize(900, 800);
    double startSeconds = 0, newSeconds = 0;
    int rounds = 0;
    auto ours = [&] {
        const auto t0 = Clock::now();
        auto form = std::make_unique<TMainForm>(kiln::AM()->System());
        form->Workspace().SetDocWindowMaker(
            [&form](const kiln::TDocHost& host) { return kiln::NewDocWindow(host, form->Drawing()); });
        if (!form->FormCreate()) return;
        TFormLast::FormCreate(*form);
        ShowUntilPainted(*form);
        const auto t1 = Clock::now();
        CCanvasPaintWatch painted;
        form->Workspace().CreateDocument(kiln::TNewDocument{});
        TMDIChild* document = form->ActiveChild();
        if (!document) return;
        WaitForPaint(painted);
        const auto t2 = Clock::now();
        canvasSize = document->Canvas()->size();
        startSeconds += std::chrono::duration<double>(t1 - t0).count();
        newSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++rounds;
    };
    auto peer = [&] {
        QMainWindow window;
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.resize(1600, 1000);
        ShowUntilPainted(window);
        auto* picture = new CImageWidget(canvasSize);
        CPaintWatch painted(picture);
        QMdiSubWindow* sub = area->addSubWindow(picture);
        sub->resize(canvasSize + QSize(8, 30));
        sub->show();
        WaitForPaint(painted);
    };
    kiln::bench::OursAgainstPeer(
        state, [] {}, ours, peer);
    state.counters["start_ms"] = rounds ? startSeconds / rounds * 1e3 : 0;
    state.counters["new_ms"] = rounds ? newSeconds / rounds * 1e3 : 0;
}
BENCHMARK(BM_StartupToFirstPaintedPage)->Unit(benchmark::kMillisecond)->UseManualTime();

// File > New of an A4 page at 600 dpi (4961 x 7016) in the made main window, until its canvas has
// painted; the peer shows a picture of the canvas's size in a new sub-window of a bare main
// window's document area, until that has painted: what the screen shows of a new page. (A bare
// program holding the whole page as one picture pays for touching its 139 MB, over a second on a
// virtual machine, which the tiled page never does for blank paper.) The windows are closed
// between the rounds, outside the timing.
void BM_NewA4PagePainted(benchmark::State& state) {
    Program();
    TMainForm form(kiln::AM()->System());
    form.Workspace().SetDocWindowMaker(
        [&form](const kiln::TDocHost& host) { return kiln::NewDocWindow(host, form.Drawing()); });
    if (!form.FormCreate()) {
        state.SkipWithError("the main window was not created");
        return;
    }
    TFormLast::FormCreate(form);
    ShowUntilPainted(form);
    QMainWindow bare;
    auto* area = new QMdiArea(&bare);
    bare.setCentralWidget(area);
    bare.resize(1600, 1000);
    ShowUntilPainted(bare);
    QSize canvasSize(900, 800);
    bool opened = true;
    auto closeAll = [&] {
        for (QMdiArea* a : {form.Workspace().Area(), area})
            for (QMdiSubWindow* sub : a->subWindowList()) delete sub;
        QCoreApplication::processEvents();
    };
    auto ours = [&] {
        kiln::TNewDocument a4;
        a4.width = 4961;
        a4.height = 7016;
        a4.dpi = 600;
        CCanvasPaintWatch painted;
        form.Workspace().CreateDocument(a4);
        TMDIChild* document = form.ActiveChild();
        if (!document) {
            opened = false;
            return;
        }
        WaitForPaint(painted);
        canvasSize = document->Canvas()->size();
    };
    auto peer = [&] {
        auto* page = new CImageWidget(canvasSize);
        CPaintWatch painted(page);
        QMdiSubWindow* sub = area->addSubWindow(page);
        sub->resize(canvasSize + QSize(8, 30));
        sub->show();
        WaitForPaint(painted);
    };
    kiln::bench::OursAgainstPeer(state, closeAll, ours, peer);
    closeAll();
    if (!opened) state.SkipWithError("no document window opened");
}
BENCHMARK(BM_NewA4PagePainted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// A private settings folder shared by the starts of one run, and a runtime folder of each start's
// own (so that no running copy of the program takes the start over, and no killed start's
// single-instance socket is met). The runtime folders lie in memory where the machine has such a
// folder, as a desktop session's do: the single-instance lock is synced to its disk.
class CStartFolders {
public:
    CStartFolders()
        : m_root(std::filesystem::temp_directory_path() / Name()), m_runtimeRoot(RuntimeParent() / Name()) {
        std::filesystem::create_directories(m_root / "data");
    }
    ~CStartFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        std::filesystem::remove_all(m_runtimeRoot, ignored);
    }
    std::map<std::string, std::string> Environment() {
        const std::filesystem::path runtime = m_runtimeRoot / ("runtime-" + std::to_string(m_starts++));
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        return {{"XDG_DATA_HOME", (m_root / "data").string()}, {"XDG_RUNTIME_DIR", runtime.string()}};
    }

private:
    static std::string Name() { return "tolvex-program-start-" + std::to_string(getpid()); }
    static std::filesystem::path RuntimeParent() {
        std::error_code ignored;
        const std::filesystem::path memory = "/dev/shm";
        return std::filesystem::is_directory(memory, ignored) ? memory
                                                              : std::filesystem::temp_directory_path();
    }

    std::filesystem::path m_root;
    std::filesystem::path m_runtimeRoot;
    int m_starts = 0;
};

void BM_ProgramStartToFirstPaint(benchmark::State& state) {
    const bool underXvfb = state.range(0) != 0;
    std::unique_ptr<kiln::bench::CXvfb> server;
    std::map<std::string, std::string> screen = {{"QT_QPA_PLATFORM", "offscreen"}};
    if (underXvfb) {
        server = std::make_unique<kiln::bench::CXvfb>();
        if (server->Display().empty()) {
            state.SkipWithError("no Xvfb");
            return;
        }
        screen = {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server->Display()}};
    }
    CStartFolders folders;
    auto start = [&](const char* program) {
        std::map<std::string, std::string> env = folders.Environment();
        env.insert(screen.begin(), screen.end());
        return kiln::bench::TimeProgramStart(program, env);
    };
    // One untimed start each: the settings folder is made, the files are in the page cache.
    if (start(TOLVEX_PROGRAM).seconds < 0 || start(TOLVEX_STARTUP_FLOOR).seconds < 0) {
        state.SkipWithError("a start did not paint");
        return;
    }
    std::vector<double> ours, floor;
    std::map<std::string, std::vector<double>> steps;
    for (auto _ : state) {
        const kiln::bench::TProgramStart program = start(TOLVEX_PROGRAM);
        const kiln::bench::TProgramStart bare = start(TOLVEX_STARTUP_FLOOR);
        if (program.seconds < 0 || bare.seconds < 0) {
            state.SkipWithError("a start did not paint");
            return;
        }
        state.SetIterationTime(program.seconds);
        ours.push_back(program.seconds * 1e3);
        floor.push_back(bare.seconds * 1e3);
        for (const auto& [step, ms] : program.steps) steps[step].push_back(ms);
    }
    const double oursMs = kiln::bench::Percentile(ours, 0.5), floorMs = kiln::bench::Percentile(floor, 0.5);
    state.counters["ours_ms"] = oursMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? oursMs / floorMs : 0;
    for (const auto& [step, ms] : steps) {
        std::string name = step;
        for (char& c : name)
            if (c == ' ') c = '_';
        state.counters[name] = kiln::bench::Percentile(ms, 0.5);
    }
}
BENCHMARK(BM_ProgramStartToFirstPaint)
    ->ArgName("xvfb")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
