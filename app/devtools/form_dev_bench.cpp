/*
 * Sets up the benchmark window and carries each click from its button to a run and the run's lines
 * into the log. AddButton ties a run to RunClearing, which turns the buttons off, empties the log,
 * runs on the calling thread and turns the buttons on again. Lines come back through AddMemo,
 * which appends and then handles pending events so that they show during the run. Start-up lines
 * go in through AppendLine instead, without that event handling.
 */
#include "app/devtools/form_dev_bench.h"

#include "app/document/document.h"

#include "app/devtools/bench_runs.h"
#include "app/devtools/bench_span.h"
#include "app/devtools/circle_runs.h"
#include "app/devtools/dev_bench_host.h"
#include "app/devtools/disk_runs.h"
#include "app/devtools/fill_runs.h"
#include "app/devtools/leak_measure.h"
#include "app/devtools/memory_runs.h"
#include "app/devtools/mipmap_runs.h"
#include "app/devtools/pixel_access_runs.h"
#include "app/devtools/stroke_runs.h"
#include "app/devtools/thread_runs.h"
#include "app/devtools/view_update_runs.h"
#include "app/docwindow/doc_canvas.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace kiln {
namespace {

// A run that answers all its lines at the end.
TFormDevBench::TRun Lines(std::function<std::vector<std::string>()> run) {
    // The run finishes before its first line is added, so the repainting that goes with each line
    // cannot fall inside its measurements.
    return [run](const TFormDevBench::TAddLine& addLine) {
        for (const std::string& line : run()) addLine(line);
    };
}

// Runs a repaint benchmark on the host's active document window, or on none.
TFormDevBench::TRun OnActiveView(CDevBenchHost* host, CMangaSystem& system,
                                 std::vector<std::string> (*run)(const TViewUpdateTarget*)) {
    // The document is looked up at each click, not when the button is made, so the run gets
    // whichever is active then. The system is held by reference and must outlive the window.
    return Lines([host, &system, run] {
        CDocument* document = host ? host->ActiveDocument() : nullptr;
        // A run is still called when there is no document or no view window, with null, so it must
        // accept null and choose its own answer.
        if (!document || !document->ViewWindow()) return run(nullptr);
        const TViewUpdateTarget target{document->Page(), document->View(), *document->ViewWindow(), system};
        return run(&target);
    });
}

} // namespace

TFormDevBench::TFormDevBench(QWidget* parent, const TDrawingState& drawing, CDevBenchHost* host)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_host(host), m_system(drawing.system), m_control(drawing.control), m_memo(new QPlainTextEdit(this)),
      m_popupWqm(new QMenu(this)), m_popupExperiment(new QMenu(this)) {
    setObjectName(QStringLiteral("FormDevBench"));
    setWindowTitle(QStringLiteral("Dev Bench"));
    setFixedSize(428, 393);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setGeometry(0, 0, 425, 232);
    // Tab order is the order of creation.
    AddButton("ButtonFillTest1", "Fill 1", 8, 237, 97, Lines([] { return RunFill1Bench(); }));
    AddButton("ButtonFillTest8", "Fill 8", 111, 237, 90, Lines([] { return RunFill8Bench(); }));
    AddButton("ButtonMipmap", "Mipmap", 207, 330, 97, Lines([] { return RunMipmapBench(); }));
    AddButton("ButtonCircle", "Circle", 8, 268, 97, Lines([] { return RunCircleBench(); }));
    AddButton("ButtonRot", "Rot", 111, 268, 90, Lines([] { return RunRotBench(); }));
    AddButton("ButtonAlloc", "Alloc", 207, 268, 97, Lines([] { return RunAllocBench(); }));
    AddButton("ButtonLine", "Line", 310, 299, 97, Lines([] { return RunLineBench(); }));
    // Takes addLine directly, so its lines appear while it is still running, and events are
    // handled at each of them.
    AddButton("ButtonStroke", "Stroke", 310, 268, 97,
              [](const TAddLine& addLine) { RunStrokeBench(addLine); });
    // The limit is asked for at the click, so it is the value at that moment.
    AddButton("ButtonMaxMalloc", "Max Malloc", 8, 360, 97,
              Lines([] { return RunMaxMallocBench(LeakLimit()); }));
    AddButton("ButtonUV", "UpdateView M", 111, 299, 90, OnActiveView(m_host, m_system, &RunUpdateViewMBench));
    AddButton("ButtonUV2", "UpdateView SC", 207, 299, 97,
              OnActiveView(m_host, m_system, &RunUpdateViewSCBench));
    AddButton("ButtonThread", "Thread", 8, 330, 97, [](const TAddLine& addLine) { RunThreadBench(addLine); });
    AddButton("ButtonFillTest32", "Fill 32", 207, 237, 97, Lines([] { return RunFill32Bench(); }));
    AddButton("ButtonSetGet", "Set/Get", 111, 330, 90,
              [](const TAddLine& addLine) { RunSetGetBench(addLine); });
    AddButton("ButtonFillTest64", "Fill 64/16", 310, 237, 97, Lines([] { return RunFill64And16Bench(); }));
    AddButton("ButtonExperiment", "", 310, 360, 97, [this](const TAddLine& addLine) {
        // The span is ended before any line is added, which keeps the log's repainting out of the
        // time. The blank line goes in ahead of the result, and AppendLine takes special care of a
        // blank that comes first in a cleared log.
        CBenchSpan span;
        TestRainbow();
        const std::string done = span.End("Done: ");
        addLine("");
        addLine(done);
    });
    // Given no run, this button goes straight to its handler without RunClearing: nothing here
    // clears the log or turns the buttons off for it. The WQM Test button below works the same
    // way.
    connect(AddButton("ButtonValidWqm", "Valid Wqm", 8, 299, 97, nullptr), &QPushButton::clicked, this,
            &TFormDevBench::ButtonValidWqmClick);
    AddButton("ButtonMallocSpeed", "Malloc Speed", 111, 360, 90,
              Lines([] { return std::vector<std::string>{RunMallocSpeedBench()}; }));
    connect(AddButton("ButtonWqmTest", "WQM Test", 207, 360, 97, nullptr), &QPushButton::clicked, this,
            &TFormDevBench::ButtonWqmTestClick);
    // The folder is looked up at the click, and the lines are shown phase by phase.
    AddButton("ButtonFileWrite", "File Write", 310, 329, 97,
              [this](const TAddLine& addLine) { RunFileWriteBench(SettingsFolder(), addLine); });
    MakeWqmMenu();
    MakeExperimentMenu();
}

QPushButton* TFormDevBench::AddButton(const char* name, const char* caption, int left, int top, int width,
                                      TRun run) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, 25);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then start
    // a benchmark.
    button->setAutoDefault(false);
    // Buttons without a run are listed too, so they are also off while another button's run is on.
    m_runnable.push_back(button);
    // A button without a run is connected by its caller.
    if (!run) return button;
    // The run moves into the connection, which keeps it for the button's life; the run parameter
    // is empty afterwards.
    connect(button, &QPushButton::clicked, this, [this, run = std::move(run)] { RunClearing(run); });
    return button;
}

// Finds the button by its object name, such as "ButtonRot", not its caption; null when there is
// none of that name.
QPushButton* TFormDevBench::Button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void TFormDevBench::FormCreate(const std::vector<std::string>& report) {
    // Written without pumping events: this runs during start-up, where handling events early let
    // a document opened at start be fitted into a window not laid out yet (a 1 % zoom).
    for (const std::string& line : report) AppendLine(line);
}

void TFormDevBench::AppendLine(const std::string& text) {
    const QString line = QString::fromStdString(text);
    // An empty document shows no line or one empty line alike, and appending to it fills its
    // one block: after an empty first line the next one needs a block of its own.
    if (m_memo->document()->isEmpty() && m_blankFirstLine) {
        QTextCursor cursor(m_memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(line);
    } else {
        m_memo->appendPlainText(line);
    }
    // After a clear, adding "" leaves the document empty and sets this flag. The next line then
    // takes the branch above and gets a second block, which makes the document non-empty and drops
    // the flag again. It must be worked out after the append.
    m_blankFirstLine = m_memo->document()->isEmpty();
}

void TFormDevBench::ClearMemo() {
    m_memo->clear();
    // A cleared log has no line at all; with the flag left on, the next line would be put under a
    // blank one that nobody added.
    m_blankFirstLine = false;
}

void TFormDevBench::AddMemo(const std::string& text) {
    AppendLine(text);
    // Handles all pending events, not just repaints, so clicks and other input can arrive here in
    // the middle of a run.
    QApplication::processEvents();
}

void TFormDevBench::SetButtonsEnabled(bool on) {
    for (QPushButton* button : m_runnable) button->setEnabled(on);
}

void TFormDevBench::RunClearing(const TRun& run) {
    // The buttons must be off before events are first handled below, or a waiting click could
    // start another run.
    SetButtonsEnabled(false);
    ClearMemo();
    // The cleared log shows before the run holds the window.
    QApplication::processEvents();
    // Returns only when the run is over, so the callback's pointer to this window is used during
    // the call, and the buttons come back on after the last line.
    run([this](const std::string& line) { AddMemo(line); });
    SetButtonsEnabled(true);
}

} // namespace kiln
