// Script brushes against what they stand beside, in the same run:
// - ScriptStroke: a 1,000-sample stroke fed point by point as the stroke pipeline does, of a
//   script that fills one polygon per dab (a square of the dab's width turned along the
//   stroke), in direct mode (into the layer) and in coverage mode (into the coverage buffer,
//   blended like a pen), on a 4096 x 4096 32-bit layer; beside it the pen stroke of the same
//   radius on the same path. p50/p99 ms per sample against the 4 ms of a 240 Hz pen, and the
//   script's time over the pen's.
// - OpenScriptBrushes: OpenBrush of a list of 200 script brushes (each reads its declarations,
//   loading and running the script once in a fresh sandboxed state), against 200 bare loads and
//   runs of the same script through the Lua C API (luaL_newstate, the same five libraries,
//   luaL_loadbuffer, lua_pcall, lua_close).
// - BuiltinScriptParams: SetParam with defaults on the ten built-in script brushes, as the
//   brush panel makes its built-in set at a first start and whenever a script brush becomes the
//   current brush, against one bare load and run of each script's text.
#include "core/brush/brush_info.h"
#include "core/brush/brush_list_file.h"
#include "core/brush/brush_script.h"
#include "core/brush/brush_stroke.h"
#include "core/brush/manga_brush.h"
#include "core/engine/manga_density.h"
#include "core/filters/raster_services.h"
#include "peer_ratio.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSide = 4096;
constexpr int kSamples = 1000;
constexpr double kPenIntervalMs = 1000.0 / 240.0;
constexpr double kRadius = 10.0;
constexpr int kListBrushes = 200;

constexpr const char* kScript = R"(-- One polygon per dab; parameter 1 picks coverage mode.
function param1()
  return "coverage", 0, 1, 0
end

function main(x, y, p)
  bs_setmode(bs_param1())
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

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// The script in a folder of its own, as the brush panel's script folder.
struct ScriptFolder {
    fs::path path = fs::temp_directory_path() / ("kiln-bench-scripts-" + std::to_string(::getpid()));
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

CVector2<double> StrokeSample(int k) {
    return {300.0 + 3.4 * k, kSide / 2 + 900.0 * std::sin(k / 90.0)};
}

// Milliseconds per sample of one stroke of a fresh layer.
std::vector<double> Stroke(TBrushType type, int mode) {
    auto layer = std::make_unique<CImageTile32>(), saved = std::make_unique<CImageTile32>();
    auto density = std::make_unique<CMangaDensity>();
    layer->Resize(kSide, kSide);
    saved->Resize(kSide, kSide);
    density->ResizeDensity(kSide, kSide);
    CBrushInfo brush;
    brush.SetType(type);
    brush.scriptFile = L"dab.bs";
    brush.property.values[0] = mode;
    CBrushStroke stroke;
    stroke.SetInfo(&brush);
    CMangaBrushUpdateInfo info;
    info.width = 2 * kRadius;
    CMangaBrush renderer;
    renderer.SetType(type);
    std::vector<double> ms;
    for (int k = 0; k < kSamples; ++k) {
        const CVector2<double> s = StrokeSample(k);
        TStrokePoint point;
        point.x = s.x, point.y = s.y, point.pressure = 1.0;
        stroke.points.push_back(point);
        const auto t0 = Clock::now();
        renderer.Set32(layer.get(), saved.get(), density.get(), nullptr);
        NRECT out;
        renderer.Update(&stroke, &out, &info, true);
        if (k + 1 == kSamples) renderer.LastProgram(&stroke, &info, s.x, s.y, 1.0);
        ms.push_back(Ms(Clock::now() - t0));
    }
    if (!renderer.ErrorText().empty()) std::fprintf(stderr, "script: %s\n", renderer.ErrorText().c_str());
    return ms;
}

void BM_ScriptStroke(benchmark::State& state) {
    InstallRasterServices();
    ScriptFolder folder;
    const int mode = int(state.range(0));
    std::vector<double> script, pen;
    for (auto _ : state) {
        const std::vector<double> run = Stroke(BrushProgram, mode);
        state.SetIterationTime(std::accumulate(run.begin(), run.end(), 0.0) / 1000.0);
        script.insert(script.end(), run.begin(), run.end());
        const std::vector<double> peer = Stroke(BrushPen, 0);
        pen.insert(pen.end(), peer.begin(), peer.end());
    }
    const double total = std::accumulate(script.begin(), script.end(), 0.0);
    const double penTotal = std::accumulate(pen.begin(), pen.end(), 0.0);
    state.counters["p50_ms"] = Percentile(script, 0.5);
    state.counters["p99_ms"] = Percentile(script, 0.99);
    state.counters["p99/4ms"] = Percentile(script, 0.99) / kPenIntervalMs;
    state.counters["pen_p50_ms"] = Percentile(pen, 0.5);
    state.counters["pen_p99_ms"] = Percentile(pen, 0.99);
    state.counters["script_time/pen"] = total / penTotal;
}

// The brush list the panel would keep: 200 script brushes of the one script.
void WriteList(const fs::path& path) {
    std::vector<CBrushInfo> brushes(kListBrushes);
    for (CBrushInfo& b : brushes) {
        b.SetProgram();
        b.scriptFile = L"dab.bs";
        b.property.count = 1;
    }
    SaveBrush(path, brushes, {}, 0);
}

// What OpenBrush asks of each script, without the sandbox and the library: a state with the
// same libraries, the script loaded and its top level run.
void BareLoadAndRun(const std::string& text) {
    lua_State* L = luaL_newstate();
    const std::pair<lua_CFunction, const char*> libraries[] = {{luaopen_base, ""},
                                                               {luaopen_math, LUA_MATHLIBNAME},
                                                               {luaopen_string, LUA_STRLIBNAME},
                                                               {luaopen_table, LUA_TABLIBNAME},
                                                               {luaopen_debug, LUA_DBLIBNAME}};
    for (const auto& [open, name] : libraries) {
        lua_pushcfunction(L, open);
        lua_pushstring(L, name);
        lua_call(L, 1, 0);
    }
    if (luaL_loadbuffer(L, text.data(), text.size(), "@dab.bs") == 0) lua_pcall(L, 0, 0, 0);
    lua_close(L);
}

void BM_OpenScriptBrushes(benchmark::State& state) {
    ScriptFolder folder;
    WriteList(folder.path / "brush.xml");
    const std::string text = kScript;
    double ours = 0, bare = 0;
    for (auto _ : state) {
        std::vector<CBrushInfo> brushes;
        std::vector<CBrushListGroup> groups;
        int active = 0;
        const auto t0 = Clock::now();
        OpenBrush(folder.path / "brush.xml", brushes, groups, &active);
        const double ms = Ms(Clock::now() - t0);
        state.SetIterationTime(ms / 1000.0);
        ours += ms;
        if (brushes.size() != size_t(kListBrushes) || brushes[0].property.names[0] != L"coverage")
            state.SkipWithError("the list did not read back");

        const auto t1 = Clock::now();
        for (int i = 0; i < kListBrushes; ++i) BareLoadAndRun(text);
        bare += Ms(Clock::now() - t1);
    }
    const double n = double(state.iterations());
    state.counters["ms"] = ours / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["time/bare"] = ours / bare;
    state.counters["us/brush"] = 1000.0 * ours / n / kListBrushes;
}

// The built-in scripts, read in the order of their file names.
std::vector<std::pair<fs::path, std::string>> BuiltinScripts() {
    std::vector<std::pair<fs::path, std::string>> scripts;
    for (const auto& entry : fs::directory_iterator(TOLVEX_BRUSH_SCRIPTS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        scripts.emplace_back(entry.path(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

void BM_BuiltinScriptParams(benchmark::State& state) {
    const std::vector<std::pair<fs::path, std::string>> scripts = BuiltinScripts();
    if (scripts.size() != 10) state.SkipWithError("the ten built-in scripts were not found");
    CBrushScript::SetLang("en");
    std::vector<CBrushInfo> brushes(scripts.size());
    bench::OursAgainstPeer(
        state,
        [&] {
            for (size_t i = 0; i < scripts.size(); ++i) {
                brushes[i] = CBrushInfo();
                brushes[i].SetProgram();
                brushes[i].scriptFile = scripts[i].first.wstring();
            }
        },
        [&] {
            for (CBrushInfo& brush : brushes)
                if (!CBrushScript::SetParam(&brush, true).empty()) state.SkipWithError("a script failed");
        },
        [&] {
            for (const auto& script : scripts) BareLoadAndRun(script.second);
        });
}

BENCHMARK(BM_ScriptStroke)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("coverage")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScriptBrushes)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuiltinScriptParams)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
