#pragma once
// One canvas preview of a filter dialog in a real document window, offscreen, at 100 % in the
// middle of an A4 600 dpi page of painted strokes, where the filter reads beyond every edge of
// the window: the work image restored from the layer, filtered and the canvas repainted, as one
// slider step does. Timed per step against memcpy of the bytes of the visible part (the copy a
// preview cannot do without), with the 60 Hz frame (16.7 ms) at p99.
#include "app/docwindow/mdi_child.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_filter.h"

#include "painted_a4_window.h"
#include "painted_tiles.h"
#include "shell_bench_app.h"
#include "step_against_memcpy.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace kiln::bench {

// make(document, status) gives the dialog at its settings; preview(form) runs one preview on the window.
template <class Make, class Preview>
void TimePreviewAt100(benchmark::State& state, Make make, Preview preview) {
    CShellBench shell;
    TMDIChild* child = PaintedA4Window(shell, state);
    if (!child) return;
    CMangaLayer* layer = child->PageRef().ActiveLayer();
    child->Zoom(1.0);
    child->View().SetViewAt(layer->Width() / 2, layer->Height() / 2, 0, 0);
    child->UpdateView();
    QApplication::processEvents();
    auto form = make(child->Document(), shell.form->DocHost().status);
    child->ViewFilter().WorkUpdate(32);
    const size_t workBytes = AllocatedTileBytes(child->ViewFilter().work32);
    // A first round outside the timing: the work tiles, the pool's threads and the canvas's
    // buffers are made once, not at every slider step.
    preview(*form);
    QApplication::processEvents();
    TimeStepAgainstMemcpy(state, workBytes, [&] {
        preview(*form);
        // The repaint the preview asked for, as the event loop would run it next.
        QApplication::processEvents();
    });
    child->ViewFilter().WorkClear();
    state.counters["frames_p99"] = state.counters["p99_ms"] / (1000.0 / 60.0);
}

} // namespace kiln::bench
