// The brush panel's engine-drawn views:
// - ListUpdateView: the brush list of 500 brushes in 20 open groups of 25, on a 234 x 600
//   surface scrolled into the middle, redrawn in full with an active and a hovered row, against
//   memcpy of the surface in the same run.
// - Preview/kind: the sample stroke of the active brush of each of the fifteen kinds into a
//   234 x 60 preview strip (the tip kinds with a 64 x 64 tip, the script kind running its Lua
//   for every dab), against the 16.7 ms of a 60 Hz frame.
#include "core/base/view_window.h"
#include "core/brush/brush_info.h"
#include "core/brush/brush_preview.h"
#include "core/brush/brush_script.h"
#include "core/brush/stroke_material_multi.h"
#include "core/filters/raster_services.h"
#include "core/panelviews/manga_brush_list_view.h"
#include "panel_view_fakes.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;

constexpr int kBrushes = 500;
constexpr int kGroups = 20;
constexpr int kWidth = 234;
constexpr int kHeight = 600;
constexpr double kFrameMs = 1000.0 / 60.0;

constexpr const char* kScript =
    R"(-- A square of the dab's width turned along the stroke, filled in the fore colour.
function main(x, y, p)
  local h = bs_width() / 2
  local dx, dy = bs_dir()
  local nx, ny = bs_normal()
  bs_polygon(x + (dx + nx) * h, y + (dy + ny) * h)
  bs_polygon(x + (-dx + nx) * h, y + (-dy + ny) * h)
  bs_polygon(x + (-dx - nx) * h, y + (-dy - ny) * h)
  bs_polygon(x + (dx - nx) * h, y + (dy - ny) * h)
  local r, g, b = bs_fore()
  bs_fill(r, g, b, bs_opaque() * 255)
end
)";

void BM_ListUpdateView(benchmark::State& state) {
    std::vector<CBrushInfo> brushes(kBrushes);
    for (int i = 0; i < kBrushes; ++i) {
        brushes[size_t(i)].name = L"Brush " + std::to_wstring(i);
        brushes[size_t(i)].type = TBrushType(i % kBrushKinds);
        brushes[size_t(i)].group = i / (kBrushes / kGroups);
        brushes[size_t(i)].size = brushes[size_t(i)].registeredSize = 0.5 + i * 3.7;
    }
    CImage32 gear(18, 18);
    gear.Fill(Bpp32(0xC0808080));
    CScrollPosition bar;
    NullWindow window;
    CMangaBrushListView list;
    for (int g = 0; g < kGroups; ++g) list.groups.push_back({true, L"Group " + std::to_wstring(g)});
    list.previewOn = false;
    list.Initialize(&bar, 0, &brushes);
    list.SetIconGear(&gear);
    list.OnResize(kWidth, kHeight, kWidth, 60);
    bar.position = list.ListHeight() / 2;
    list.SetActiveIndex(260);
    list.OnMouseMove(100, kHeight / 2, ButtonNone);
    CImage32 copy(kWidth, kHeight);
    bench::OursAgainstPeer(
        state, [] {}, [&] { list.UpdateView(&window, false); },
        [&] {
            std::memcpy(copy.pixels, list.Surface().pixels, size_t(list.Surface().bytesPerLine) * kHeight);
        });
}
BENCHMARK(BM_ListUpdateView)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A soft round tip with a colour ramp, so the tip kinds have something to draw.
CStrokeMaterialMulti& Tips() {
    static CStrokeMaterialMulti tips = [] {
        CStrokeMaterialMulti t;
        CImage32 picture(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
                const uint8_t a = d >= 1 ? 0 : uint8_t(255 * (1 - d));
                picture.PixelSetNC(x, y, TBpp32{uint8_t(4 * x), uint8_t(4 * y), 90, a});
            }
        t.Set(&picture, 0);
        t.Set(&picture, 1);
        return t;
    }();
    return tips;
}

// The script in a folder of its own, as the brush panel's script folder.
struct ScriptFolder {
    fs::path path = fs::temp_directory_path() / ("kiln-bench-views-" + std::to_string(::getpid()));
    ScriptFolder() {
        fs::create_directories(path);
        std::ofstream(path / "dab.bs") << kScript;
        CBrushScript::SetRoot(path.wstring() + L"/");
    }
    ~ScriptFolder() {
        CBrushScript::SetRoot(L"");
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_Preview(benchmark::State& state) {
    InstallRasterServices();
    ScriptFolder folder;
    const TBrushType type = TBrushType(state.range(0));
    std::vector<CBrushInfo> brushes(1);
    CBrushInfo& brush = brushes[0];
    brush.SetType(type);
    brush.size = brush.registeredSize = 20;
    brush.tips = &Tips();
    brush.scriptFile = L"dab.bs";
    CMangaBrushListView list;
    list.Initialize(nullptr, 0, &brushes);
    list.OnResize(kWidth, 100, kWidth, 60);
    list.SetActiveIndex(0);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        list.UpdateBrushPreview();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
    }
    // A preview that shows nothing but the checker measured no stroke.
    CImage32 empty(kWidth, 60);
    BrushPreview(nullptr, &empty, 0, true, 0);
    bool drawn = false;
    for (int y = 1; y < 59 && !drawn; ++y)
        for (int x = 1; x < kWidth - 1 && !drawn; ++x)
            drawn = !(list.Preview().PixelGet(x, y) == empty.PixelGet(x, y));
    if (!drawn) state.SkipWithError("the preview shows no stroke");
    const double ms = total * 1e3 / double(state.iterations());
    state.counters["ours_ms"] = ms;
    state.counters["frame_ms"] = kFrameMs;
    state.counters["ratio"] = ms / kFrameMs;
}
BENCHMARK(BM_Preview)->DenseRange(0, kBrushKinds - 1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
