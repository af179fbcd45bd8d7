// The fill tools' commands on an A4 page at 600 dpi (4961 x 7016) with one empty 32-bit layer,
// as the canvas runs them, each with its undo record: a page-sized rectangle, a linear gradient
// across the page and a 256 x 256 pattern laid over the page, with multithreading on (1) and
// off (0). Each runs against memcpy of the layer's bytes, which every one of them must at least
// write once. Every round starts from the empty layer, so each also pays for allocating and
// clearing the layer's tiles and for bringing the page's copy of the layer in step.
// TOLVEX_SHAPE_FILLS_BENCH_SIDE makes the page a square of that side for a quick run.
#include "core/base/parallel.h"
#include "core/commands/gradient_commands.h"
#include "core/commands/shape_fill_commands.h"
#include "core/commands/texture_fill_command.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_undo.h"
#include "core/filters/raster_services.h"
#include "core/view/manga_view.h"

#include "canvas_document.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace kiln;

constexpr int kPattern = 256;

int Side(int a4) {
    return bench::SideFromEnv("TOLVEX_SHAPE_FILLS_BENCH_SIDE", a4);
}

// The page every round starts from: one empty 32-bit layer, active.
const CMangaEngine& EmptyPage() {
    static CMangaEngine* page = [] {
        InstallRasterServices();
        auto* p = new CMangaEngine(nullptr, nullptr);
        p->Initialize(Side(4961), Side(7016), Layer32bpp);
        return p;
    }();
    return *page;
}

// A document of the empty page.
struct TDocument : bench::TCanvasDocument {
    TDocument() {
        control.gradColor = GradForeToBack;
        control.gradType = GradLinear;
        control.gradWrap = GradClamp;
    }
    void Restore() {
        undo.Clear();
        page.Copy(EmptyPage());
        // The gradient draws into the page's copy of the layer, as after any earlier edit.
        page.UpdateCopy();
    }
};

TDocument& Document() {
    static TDocument* document = new TDocument();
    return *document;
}

// A pattern with colour in every texel, so that every pixel it covers is written.
const CImageTile32& Pattern() {
    static CImageTile32* pattern = [] {
        auto* p = new CImageTile32();
        p->Resize(kPattern, kPattern);
        for (int y = 0; y < kPattern; ++y)
            for (int x = 0; x < kPattern; ++x)
                p->PixelSet(x, y,
                            Bpp32(0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(x ^ y)));
        return p;
    }();
    return *pattern;
}

// memcpy of the layer's bytes, one pair of buffers for every fill.
bench::TMemcpyPeer& MemcpyPeer() {
    static auto* peer = new bench::TMemcpyPeer(size_t(EmptyPage().width) * size_t(EmptyPage().height) * 4);
    return *peer;
}

template <class Command> void RunCommand(benchmark::State& state, Command command) {
    NSetMultiThread(state.range(0) != 0);
    TDocument& d = Document();
    bench::TMemcpyPeer& peer = MemcpyPeer();
    kiln::bench::OursAgainstPeer(
        state, [&] { d.Restore(); }, [&] { command(d); }, [&] { peer.Run(); });
    state.counters["peer_MB"] = peer.MB();
    NSetMultiThread(true);
}

void BM_FillRectPage(benchmark::State& state) {
    RunCommand(state, [](TDocument& d) {
        const double w = d.page.width, h = d.page.height;
        EventFillRect(&d.event, 0, 0, w, h, w, h, Bpp32(0xFFE02040), 255);
    });
}

void BM_FillGradLinear(benchmark::State& state) {
    RunCommand(state,
               [](TDocument& d) { EventFillGrad(&d.event, 0, 0, d.page.width, d.page.height / 3, nullptr); });
}

void BM_FillTexture256(benchmark::State& state) {
    RunCommand(state, [](TDocument& d) {
        CFilterTextureInfo info;
        EventFillTexture(&d.event, &Pattern(), nullptr, nullptr, &info);
    });
}

// Multithreading on and off, five rounds each.
void ThreadsOnAndOff(benchmark::internal::Benchmark* b) {
    b->ArgName("mt")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_FillRectPage)->Apply(ThreadsOnAndOff);
BENCHMARK(BM_FillGradLinear)->Apply(ThreadsOnAndOff);
BENCHMARK(BM_FillTexture256)->Apply(ThreadsOnAndOff);

} // namespace
