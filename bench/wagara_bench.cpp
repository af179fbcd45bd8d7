// The Japanese pattern filter on an A4 600 dpi page (4961 x 7016) of one blank 32-bit layer: the
// command as OK runs it (the tile drawn, the filter's and the fill's undo records, the fill over
// the page), with the fill over the worker pool and on one worker, against libvips replicating
// the same tile over the page and compositing it over the layer's pixels, with its own threads.
// Patterns: the wave fans at size 32 (a 64 x 32 tile) and the hemp leaf at 256 (442 x 256).
// Counters: ours_ms, vips_ms and ratio_vips = ours / vips.
// The preview of the dialog in a real document window, offscreen, at fit zoom: the work image
// copied again from the layer, the tile and its looped mipmap made, the level filled and the
// canvas repainted, over a painted layer; p50 and p99 against memcpy of the work image's bytes.
// TOLVEX_WAGARA_BENCH_SIDE makes the page of the command benchmark a square of that side.

// The peers come first: glib names a member "signals", which Qt's headers make a keyword.
#include <vips/vips.h>

#include "app/filterdialogs/filter_japanese_pattern_dialog.h"
#include "app/filterdialogs/filter_japanese_pattern_dialog_apply.h"
#include "core/base/parallel.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/tile_count.h"
#include "core/view/manga_view_filter.h"

#include "canvas_document.h"
#include "elapsed.h"
#include "painted_a4_window.h"
#include "painted_tiles.h"
#include "shell_bench_app.h"
#include "step_against_memcpy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace kiln;
using Clock = std::chrono::steady_clock;

const int kWidth = bench::SideFromEnv("TOLVEX_WAGARA_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_WAGARA_BENCH_SIDE", 7016);

using bench::Since;

// A 4-band sRGB image over bytes that outlive it.
VipsImage* VipsRgba(const void* data, size_t bytes, int width, int height) {
    VipsImage* raw = vips_image_new_from_memory(data, bytes, width, height, 4, VIPS_FORMAT_UCHAR);
    VipsImage* out = nullptr;
    if (raw && vips_copy(raw, &out, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr) != 0) out = nullptr;
    if (raw) g_object_unref(raw);
    return out;
}

// libvips: the tile repeated over the page and composited over the layer's pixels, to memory.
bool VipsPattern(const std::vector<TBpp32>& tile, int tw, int th, const std::vector<TBpp32>& layer) {
    VipsImage* pattern = VipsRgba(tile.data(), tile.size() * sizeof(TBpp32), tw, th);
    VipsImage* base = VipsRgba(layer.data(), layer.size() * sizeof(TBpp32), kWidth, kHeight);
    VipsImage *repeated = nullptr, *cropped = nullptr, *over = nullptr, *bytes = nullptr;
    bool ok =
        pattern && base &&
        vips_replicate(pattern, &repeated, (kWidth + tw - 1) / tw, (kHeight + th - 1) / th, nullptr) == 0 &&
        vips_crop(repeated, &cropped, 0, 0, kWidth, kHeight, nullptr) == 0 &&
        vips_composite2(base, cropped, &over, VIPS_BLEND_MODE_OVER, nullptr) == 0 &&
        vips_cast(over, &bytes, VIPS_FORMAT_UCHAR, nullptr) == 0;
    size_t size = 0;
    if (ok) g_free(vips_image_write_to_memory(bytes, &size));
    for (VipsImage* image : {pattern, base, repeated, cropped, over, bytes})
        if (image) g_object_unref(image);
    return ok && size == size_t(kWidth) * kHeight * 4;
}

// The dialog's settings: the wave fans at 32 or the hemp leaf at 256, black on white.
CWagaraDialogModel Pattern(int type) {
    CWagaraDialogModel model;
    model.type = type;
    model.size = type == 0 ? 32 : 256;
    return model;
}

// state.range(0): the pattern; state.range(1): 1 for the fill over the pool.
void BM_WagaraCommand(benchmark::State& state) {
    if (VIPS_INIT("wagara_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    bench::CShellBench shell;
    TNewDocument page;
    page.width = kWidth;
    page.height = kHeight;
    shell.form->Workspace().CreateDocument(page);
    TMDIChild* child = shell.Active();
    if (!child) {
        state.SkipWithError("no document window");
        return;
    }
    const CWagaraDialogModel model = Pattern(int(state.range(0)));
    CImageTile32 tile;
    model.Generate(tile);
    const std::vector<TBpp32> tileBytes = PixelRows(tile);
    const std::vector<TBpp32> layerBytes = PixelRows(child->PageRef().ActiveLayer()->img32);
    NSetMultiThread(state.range(1) != 0);
    double ours = 0, vips = 0;
    bool ok = true;
    for (auto _ : state) {
        auto t0 = Clock::now();
        WagaraFilter({child->Document(), shell.form->DocHost().status}, model);
        const double o = Since(t0);
        ours += o;
        state.SetIterationTime(o / 1e3);
        // Back to the blank layer for the next round, and no history piling up.
        child->UndoRedoAct(0);
        child->UndoRedoAct(0);
        t0 = Clock::now();
        ok = VipsPattern(tileBytes, tile.Width(), tile.Height(), layerBytes) && ok;
        vips += Since(t0);
    }
    NSetMultiThread(true);
    if (!ok) state.SkipWithError("libvips failed");
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["vips_ms"] = vips / n;
    state.counters["ratio_vips"] = vips > 0 ? ours / vips : 0;
}

BENCHMARK(BM_WagaraCommand)
    ->ArgsProduct({{0, 12}, {1, 0}})
    ->ArgNames({"pattern", "pool"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_WagaraPreview(benchmark::State& state) {
    bench::CShellBench shell;
    TMDIChild* child = bench::PaintedA4Window(shell, state);
    if (!child) return;
    child->FitWindow();
    QApplication::processEvents();
    TFormFilterWagara form(child->Document(), shell.form->DocHost().status, shell.form->Drawing().control);
    child->ViewFilter().WorkUpdate(32);
    // A first round outside the timing: the work tiles, the pool's threads and the canvas's
    // buffers are made once, not at every change.
    form.UpdateChild();
    QApplication::processEvents();
    const size_t workBytes = AllocatedTileBytes(child->ViewFilter().work32);
    bench::TimeStepAgainstMemcpy(state, workBytes, [&form] {
        form.UpdateChild();
        QApplication::processEvents();
    });
    child->ViewFilter().WorkClear();
}

BENCHMARK(BM_WagaraPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
