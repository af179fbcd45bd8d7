// The lookup-table filters on an A4 600 dpi page (4961 x 7016) of one painted 32-bit layer:
// FilterLevel (black 10, white 200, gamma 0.7) and FilterCurve (an S curve), over the whole
// layer and through a selection mask covering its left half with a soft edge. They run on the
// calling thread, as the filters do; the peer is libvips' maplut with the same tables (alpha
// mapped through the identity) and, for the masked run, its ifthenelse blend by the same mask,
// both on its own threads and written to memory; beside both, memcpy of the layer's bytes.
// Counters: ours_ms, peer_ms, ratio (ours / vips), memcpy_ms and ratio_memcpy, and vips_copy_ms,
// libvips copying the page to memory without changing it (its pipeline and fresh output alone).
// The levels dialog's preview step in a real document window at fit zoom, as each drag step of
// a handle runs it: the work image copied again from the layer, levelled and the canvas
// repainted; p50 and p99 against memcpy of the work image.
// TOLVEX_FILTER_TABLE_BENCH_SIDE makes the page of the filter benchmarks a square of that side.

// The peers come first: glib names a member "signals", which Qt's headers make a keyword.
#include <vips/vips.h>

#include "app/docwindow/doc_canvas.h"
#include "app/filterdialogs/filter_level_dialog.h"
#include "core/engine/manga_layer.h"
#include "core/engine/tile_count.h"
#include "core/filters/table_filters.h"
#include "core/view/manga_view_filter.h"

#include "canvas_document.h"
#include "painted_a4_window.h"
#include "painted_tiles.h"
#include "peer_ratio.h"
#include "shell_bench_app.h"
#include "step_against_memcpy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace kiln;

const int kWidth = bench::SideFromEnv("TOLVEX_FILTER_TABLE_BENCH_SIDE", 4961);
const int kHeight = bench::SideFromEnv("TOLVEX_FILTER_TABLE_BENCH_SIDE", 7016);

const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* p = new CImageTile32;
        PaintStrokesOverWash(*p, kWidth, kHeight, 7);
        return p;
    }();
    return *image;
}

// The left half selected, fading to nothing over 64 pixels.
const CImageTile8& HalfMask() {
    static CImageTile8* mask = [] {
        auto* m = new CImageTile8;
        m->Resize(kWidth, kHeight);
        const int edge = kWidth / 2;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < edge + 64; ++x)
                m->PixelSet(x, y, TBpp8{uint8_t(x < edge ? 255 : 255 - (x - edge) * 4)});
        return m;
    }();
    return *mask;
}

TLevelTableInfo Levels() {
    TLevelTableInfo info;
    info.inputBlack = 10;
    info.inputWhite = 200;
    info.gamma = 0.7;
    return info;
}

TToneCurveTable SCurve() {
    TToneCurveTable curve;
    for (size_t v = 0; v < 256; ++v)
        curve[v] = 127.5 - 127.5 * std::cos(double(v) / 255.0 * 3.14159265358979);
    return curve;
}

// The page's pixels in rows, as libvips reads them, made once.
const std::vector<TBpp32>& Rows() {
    static const std::vector<TBpp32> rows = [] {
        std::vector<TBpp32> out(size_t(kWidth) * size_t(kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) out[size_t(y) * kWidth + x] = Painted().PixelGet(x, y);
        return out;
    }();
    return rows;
}

const std::vector<uint8_t>& MaskRows() {
    static const std::vector<uint8_t> rows = [] {
        std::vector<uint8_t> out(size_t(kWidth) * size_t(kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) out[size_t(y) * kWidth + x] = HalfMask().PixelGet(x, y).v;
        return out;
    }();
    return rows;
}

// The page copied to memory by libvips: what its pipeline and its fresh output cost before any
// pixel work, for the reader of peer_ms.
bool VipsCopy() {
    VipsImage* page = vips_image_new_from_memory(Rows().data(), Rows().size() * sizeof(TBpp32), kWidth,
                                                 kHeight, 4, VIPS_FORMAT_UCHAR);
    VipsImage* copy = nullptr;
    const bool ok = page && vips_copy(page, &copy, nullptr) == 0;
    size_t size = 0;
    if (ok) g_free(vips_image_write_to_memory(copy, &size));
    for (VipsImage* image : {page, copy})
        if (image) g_object_unref(image);
    return ok;
}

// maplut of the page through table (B, G, R) and the identity (A), blended with the page by the
// mask when masked, written to memory; false when libvips fails.
bool VipsMap(const TFilterTable& table, bool masked) {
    std::vector<uint8_t> lut(256 * 4);
    for (size_t v = 0; v < 256; ++v) {
        lut[v * 4 + 0] = lut[v * 4 + 1] = lut[v * 4 + 2] = table[v];
        lut[v * 4 + 3] = uint8_t(v);
    }
    VipsImage* page = vips_image_new_from_memory(Rows().data(), Rows().size() * sizeof(TBpp32), kWidth,
                                                 kHeight, 4, VIPS_FORMAT_UCHAR);
    VipsImage* lutImage = vips_image_new_from_memory(lut.data(), lut.size(), 256, 1, 4, VIPS_FORMAT_UCHAR);
    VipsImage* mapped = nullptr;
    bool ok = page && lutImage && vips_maplut(page, &mapped, lutImage, nullptr) == 0;
    VipsImage* result = mapped;
    VipsImage* mask = nullptr;
    if (ok && masked) {
        mask = vips_image_new_from_memory(MaskRows().data(), MaskRows().size(), kWidth, kHeight, 1,
                                          VIPS_FORMAT_UCHAR);
        result = nullptr;
        ok = mask && vips_ifthenelse(mask, mapped, page, &result, "blend", TRUE, nullptr) == 0;
    }
    size_t size = 0;
    if (ok) g_free(vips_image_write_to_memory(result, &size));
    for (VipsImage* image : {page, lutImage, mapped, mask, masked ? result : nullptr})
        if (image) g_object_unref(image);
    return ok;
}

// state.range(0): 0 levels, 1 curve; state.range(1): 1 through the mask.
void BM_TableFilter(benchmark::State& state) {
    if (VIPS_INIT("filter_table_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    const bool curve = state.range(0) != 0, masked = state.range(1) != 0;
    CFilterInfo info;
    info.rect = NRECT(0, 0, kWidth, kHeight);
    if (masked) info.mask = const_cast<CImageTile8*>(&HalfMask());
    TFilterTable table{};
    if (curve)
        MakeCurveTable(&table, SCurve());
    else
        MakeLevelTable(&table, Levels());
    Rows();
    if (masked) MaskRows();
    CImageTile32 image;
    bool peerOk = true;
    bench::OursAgainstPeer(
        state, [&] { image.Copy(Painted()); },
        [&] {
            if (curve) {
                const TToneCurveTable s = SCurve();
                FilterCurve(&info, &image, s, s, s);
            } else {
                const TLevelTableInfo l = Levels();
                FilterLevel(&info, &image, {l, l, l});
            }
        },
        [&] { peerOk = VipsMap(table, masked) && peerOk; });
    if (!peerOk) state.SkipWithError("libvips failed");
    bench::TMemcpyPeer copy(AllocatedTileBytes(Painted()));
    constexpr int kCopies = 3;
    auto averageMs = [](auto run) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCopies; ++i) run();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
               kCopies;
    };
    const double memcpyMs = averageMs([&] { copy.Run(); });
    state.counters["vips_copy_ms"] = averageMs([] { VipsCopy(); });
    state.counters["memcpy_ms"] = memcpyMs;
    state.counters["ratio_memcpy"] = memcpyMs > 0 ? state.counters["ours_ms"] / memcpyMs : 0;
}

BENCHMARK(BM_TableFilter)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"curve", "masked"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LevelsPreviewStep(benchmark::State& state) {
    bench::CShellBench shell;
    TMDIChild* child = bench::PaintedA4Window(shell, state);
    if (!child) return;
    child->FitWindow();
    QApplication::processEvents();
    TFormFilterLevel form(child->Document(), shell.form->DocHost().status);
    form.Open(-1);
    form.Model().Input().SetPos(1, 90); // the middle a little towards black
    child->ViewFilter().WorkUpdate(32);
    const size_t workBytes = AllocatedTileBytes(child->ViewFilter().work32);
    // A first round outside the timing: the work tiles and the canvas's buffers are made once.
    form.UpdateChild();
    QApplication::processEvents();
    bench::TimeStepAgainstMemcpy(state, workBytes, [&form] {
        form.UpdateChild();
        QApplication::processEvents();
    });
    child->ViewFilter().WorkClear();
    state.counters["frames_p99"] = state.counters["p99_ms"] / (1000.0 / 60.0);
}

BENCHMARK(BM_LevelsPreviewStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
