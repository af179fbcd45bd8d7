#pragma once
// A real document window, offscreen, on an A4 600 dpi page of painted strokes over a wash: what
// the filter previews are timed on. Null, the benchmark skipped, when no window can be had.
#include "app/docwindow/mdi_child.h"
#include "core/engine/manga_layer.h"

#include "painted_tiles.h"
#include "shell_bench_app.h"

#include <benchmark/benchmark.h>

namespace kiln::bench {

inline TMDIChild* PaintedA4Window(CShellBench& shell, benchmark::State& state) {
    TMDIChild* child = shell.NewA4();
    if (!child) {
        state.SkipWithError("no document window");
        return nullptr;
    }
    CMangaLayer* layer = child->PageRef().ActiveLayer();
    PaintStrokesOverWash(layer->img32, layer->img32.Width(), layer->img32.Height(), 5);
    layer->OnUpdate();
    return child;
}

} // namespace kiln::bench
