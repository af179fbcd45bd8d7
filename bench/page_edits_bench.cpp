// The edits an artist waits on over a whole page, on an A4 page at 600 dpi (4961 x 7016) whose
// top 32-bit layer is painted in every tile above an empty 32-bit layer, as the canvas runs them:
// the undo snapshot of the whole painted layer and the tile record of all its cells, a transform applied to
// it (a 30 degree turn, bilinear; also as the window applies it, stoppable under the progress
// window), merging it down onto the empty layer, filling it with a colour, converting it to 8-bit
// density and to 1-bit ink, onto white and to line art as the layer panel does, and selecting from it by its
// pixels and by the foreground colour, each with its undo record; the cloud, mosaic, Japanese-pattern and
// effect-line filters, selecting to the rectangle, filling the selection's border and a gradient over the
// layer; then the canvas commands (turn, mirror, image size, canvas size, crop), the layer's free turn,
// stretch and homogenise, the mono filter and forcing a page of ink layers to grey. Each runs against memcpy
// of the bytes it must at least move once (the layer's, or what it reads or writes beyond them) in the same
// run; "load1" is the machine's load average over the last minute when the benchmark ends, for a shared
// machine slows both sides but not always alike. TOLVEX_PAGE_EDITS_BENCH_SIDE makes the page a square of that
// side for a quick run.
#include "core/commands/filter_bracket.h"
#include "core/commands/gradient_commands.h"
#include "core/commands/layer_content_commands.h"
#include "core/commands/layer_ink_commands.h"
#include "core/commands/layer_property_commands.h"
#include "core/commands/layer_stack_commands.h"
#include "core/commands/layer_transform_command.h"
#include "core/commands/page_commands.h"
#include "core/commands/select_commands.h"
#include "core/commands/texture_fill_command.h"
#include "core/control/manga_after.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/filters/cloud_layer.h"
#include "core/filters/filter_info.h"
#include "core/filters/filter_line_radial.h"
#include "core/filters/monochrome.h"
#include "core/filters/mosaic.h"
#include "core/filters/mosaic_layer.h"
#include "core/filters/raster_services.h"
#include "core/filters/value_noise.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_floating.h"

#include "canvas_document.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numbers>

namespace {

using namespace kiln;

int Side(int a4) {
    return bench::SideFromEnv("TOLVEX_PAGE_EDITS_BENCH_SIDE", a4);
}

const int kWidth = Side(4961), kHeight = Side(7016);

// The page every round starts from: an empty layer under a painted one, the painted one active.
const CMangaEngine& MasterPage() {
    static CMangaEngine* page = [] {
        auto* p = new CMangaEngine(nullptr, nullptr);
        p->Initialize(kWidth, kHeight, Layer32bpp);
        int index = -1;
        CMangaLayer* layer = p->AddLayer32(&index, false, false);
        PaintBrushLike(layer->img32, NRECT(0, 0, kWidth, kHeight));
        layer->OnUpdate();
        p->SetActive(index);
        return p;
    }();
    return *page;
}

struct TDocument : bench::TCanvasDocument {
    void Restore() {
        undo.Clear();
        page.Copy(MasterPage());
        page.SetActive(page.LayerCount() - 1);
        page.UpdateCopy();
    }
};

TDocument& Document() {
    static TDocument* document = new TDocument();
    return *document;
}

const size_t kLayerBytes = size_t(kWidth) * size_t(kHeight) * 4;

// memcpy of so many bytes; each size is made once, its buffers kept for every round.
bench::TMemcpyPeer& MemcpyPeer(size_t bytes = kLayerBytes) {
    static auto* peers = new std::map<size_t, bench::TMemcpyPeer>();
    return peers->try_emplace(bytes, bytes).first->second;
}

// prepare runs outside the timing, after the page is restored. The peer copies peerBytes, what
// the edit must at least read or write once.
template <class Prepare, class Edit>
void RunEdit(benchmark::State& state, Prepare prepare, Edit edit, size_t peerBytes = kLayerBytes) {
    TDocument& d = Document();
    bench::TMemcpyPeer& peer = MemcpyPeer(peerBytes);
    bool ok = true;
    bench::OursAgainstPeer(
        state,
        [&] {
            d.Restore();
            prepare(d);
        },
        [&] { ok = edit(d) && ok; }, [&] { peer.Run(); });
    if (!ok) state.SkipWithError("the edit was refused");
    // The history as the edit leaves it: the rounds end on the peer's restored page.
    d.Restore();
    prepare(d);
    edit(d);
    state.counters["peer_MB"] = peer.MB();
    state.counters["undo_MB"] = double(d.undo.Size()) / (1 << 20);
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["load1"] = load[0];
}

void Nothing(TDocument&) {}

void BM_UndoSnapshotLayer(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        return d.undo.PushUndoLayer(d.page.ActiveLayer(), d.page.ActiveIndex(), "Layer");
    });
}

// The tile record of every cell of the layer, which an edit of the whole layer in place keeps.
void BM_UndoRecordCells(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        const NRECT whole(0, 0, kWidth, kHeight);
        return d.undo.PushUndoRect(d.page.ActiveLayer()->img32, &whole, d.page.ActiveIndex(), "Fill");
    });
}

void BeginTurn(TDocument& d) {
    CMangaViewFloating& f = d.view.Floating();
    f.BeginTransform();
    f.SetTransformRot(30.0 * std::numbers::pi / 180.0);
}

void BM_TransformApply(benchmark::State& state) {
    RunEdit(state, BeginTurn, [](TDocument& d) { return EventLayerTransform(&d.event, 1) != 0; });
}

bool GoOn(CProgressCallbackInfo) {
    return true;
}

// The apply as the window runs it, under the progress window: it can be stopped, so the cells it
// changes are kept aside before it maps and its record is made from them.
void BM_TransformApplyStoppable(benchmark::State& state) {
    RunEdit(state, BeginTurn, [](TDocument& d) { return EventLayerTransform(&d.event, 1, &GoOn) != 0; });
}

void BM_MergeDown(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        const int count = d.page.LayerCount();
        EventLayerMergeDown(&d.event);
        return d.page.LayerCount() == count - 1;
    });
}

void BM_PageFill(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) { return EventLayerFill(&d.event, Bpp32(0xFFE02040)) != 0; });
}

void BM_ConvertTo8bpp(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        EventLayerConvert8(&d.event, false, &GoOn);
        return d.page.ActiveLayer()->type == Layer8bpp;
    });
}

void BM_ConvertTo1bpp(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        EventLayerConvert1(&d.event, &GoOn);
        return d.page.ActiveLayer()->type == Layer1bpp;
    });
}

// The Convert menu's reworkings, under the whole-layer record the layer panel makes once the new
// pixels are whole.
template <class Rework> bool Reworked(TDocument& d, Rework rework) {
    return rework(d.page,
                  [&] { return d.undo.PushUndoLayer(d.page.ActiveLayer(), d.page.ActiveIndex(), "Layer"); });
}

void BM_ConvertOpaque(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        return Reworked(d, [](CMangaEngine& page, const auto& record) {
            return page.ConvertLayerDisableAlpha(&GoOn, record);
        });
    });
}

void BM_ConvertLineart(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        return Reworked(d, [](CMangaEngine& page, const auto& record) {
            return page.ConvertLayerBright(Bpp32(0xFF000000), &GoOn, record);
        });
    });
}

// The selection commands keep their record only when they changed the mask.
bool SelectionChanged(TDocument& d) {
    return d.undo.CanUndo();
}

void BM_SelectFromLayer(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        EventSelectImportLayer(&d.event, d.page.ActiveIndex(), 0, false, &GoOn);
        return SelectionChanged(d);
    });
}

// The foreground colour is one the painted layer shows, so the selection has content.
void PickPaintedColour(TDocument& d) {
    d.control.SetColor(BrushLikePixel(kWidth / 2, kHeight / 2));
}

void BM_SelectByColour(benchmark::State& state) {
    RunEdit(state, PickPaintedColour, [](TDocument& d) {
        EventSelectForeColor(&d.event, &GoOn);
        return SelectionChanged(d);
    });
}

void FiveRounds(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_UndoSnapshotLayer)->Apply(FiveRounds);
BENCHMARK(BM_UndoRecordCells)->Apply(FiveRounds);
BENCHMARK(BM_TransformApply)->Apply(FiveRounds);
BENCHMARK(BM_TransformApplyStoppable)->Apply(FiveRounds);
BENCHMARK(BM_MergeDown)->Apply(FiveRounds);
BENCHMARK(BM_PageFill)->Apply(FiveRounds);
BENCHMARK(BM_ConvertTo8bpp)->Apply(FiveRounds);
BENCHMARK(BM_ConvertTo1bpp)->Apply(FiveRounds);
BENCHMARK(BM_ConvertOpaque)->Apply(FiveRounds);
BENCHMARK(BM_ConvertLineart)->Apply(FiveRounds);
BENCHMARK(BM_SelectFromLayer)->Apply(FiveRounds);
BENCHMARK(BM_SelectByColour)->Apply(FiveRounds);

// The canvas commands, the layer panel's stretch and homogenise, the mono filter and forcing
// every layer to grey, each with the record its command makes; the peer copies what each must
// at least read or write once.
void BM_CanvasTurnRight(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) { return EventRotate(&d.event, 0) != 0; });
}

void BM_CanvasMirror(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) { return EventRotate(&d.event, 2) != 0; });
}

// Image size: the whole page recorded, then resampled.
template <int Percent> void BM_ImageSize(benchmark::State& state) {
    RunEdit(
        state, Nothing,
        [](TDocument& d) {
            return d.page.Resample(kWidth * Percent / 100, kHeight * Percent / 100, &GoOn,
                                   [&] { return d.undo.PushUndoCore(d.page, "Resolution"); });
        },
        std::max(kLayerBytes, kLayerBytes * Percent / 100 * Percent / 100));
}

// The canvas cut to 80 % of each side or grown to 120 %, from the centre.
template <int Percent> void BM_CanvasSize(benchmark::State& state) {
    RunEdit(
        state, Nothing,
        [](TDocument& d) {
            return d.page.Resize(kWidth * Percent / 100, kHeight * Percent / 100, 4, true, &GoOn,
                                 [&] { return d.undo.PushUndoCore(d.page, "Resize"); });
        },
        kLayerBytes * Percent / 100 * Percent / 100);
}

// Crop to a rectangle selection inset by a tenth of each side.
void SelectInset(TDocument& d) {
    EventSelectRect(&d.event, kWidth / 10, kHeight / 10, kWidth * 8 / 10, kHeight * 8 / 10, kWidth * 8 / 10,
                    kHeight * 8 / 10, SelectOpNew);
}

void BM_Crop(benchmark::State& state) {
    RunEdit(
        state, SelectInset,
        [](TDocument& d) {
            return EventTrim(&d.event, true, &GoOn,
                             [&] { return d.undo.PushUndoCore(d.page, "Trimming"); }) != 0;
        },
        kLayerBytes * 64 / 100);
}

// The layer turned by 30 degrees, smoothly, as the layer's free rotation does.
void BM_LayerTurnFree(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        CMangaLayer* layer = d.page.ActiveLayer();
        return layer->Rotate(30.0 * std::numbers::pi / 180.0, true, &GoOn, [&] {
            return d.undo.PushUndoLayer(layer, d.page.ActiveIndex(), "Layer (Rotate)");
        });
    });
}

// The layer stretched to twice its sides.
void BM_LayerStretch(benchmark::State& state) {
    RunEdit(
        state, Nothing,
        [](TDocument& d) {
            CMangaLayer* layer = d.page.ActiveLayer();
            return layer->Resample(2.0, 2.0, false, &GoOn, [&] {
                return d.undo.PushUndoLayer(layer, d.page.ActiveIndex(), "Layer (Resize)");
            });
        },
        kLayerBytes * 4);
}

// Homogenise works on ink density: the painted layer made 8-bit first.
void MakeDensity(TDocument& d) {
    InstallRasterServices();
    d.page.ConvertLayerTo8bpp(d.page.ActiveLayer(), false, nullptr);
}

void BM_Homogenise(benchmark::State& state) {
    RunEdit(
        state, MakeDensity,
        [](TDocument& d) {
            EventLayerHomogen(&d.event, 128, &GoOn);
            return d.undo.CanUndo();
        },
        kLayerBytes / 4);
}

// As the Filter menu runs it: into a copy of the layer, which the layer takes once recorded.
void BM_FilterMono(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        CImageTile32& image = d.page.ActiveLayer()->img32;
        CImageTile32 grey;
        CFilterInfo info;
        info.Set(image, 0, 0, nullptr, &GoOn);
        if (!grey.Copy(image) || !FilterMonoY(&info, &grey) ||
            !EventFilterBefore(&d.event, "Filter (Mono/Y)"))
            return false;
        image.SwapCells(grey);
        EventFilterAfter(&d.event);
        return true;
    });
}

// Four layers of 1-bit ink, each the painted layer's ink; forced to grey they become four 8-bit
// layers, the bytes of one 32-bit layer.
const CMangaEngine& InkPage() {
    static CMangaEngine* page = [] {
        auto* p = new CMangaEngine(nullptr, nullptr);
        p->Initialize(kWidth, kHeight, Layer32bpp);
        for (int i = 0; i < 4; ++i) {
            int index = -1;
            CMangaLayer* layer = p->AddLayer32(&index, false, false);
            PaintBrushLike(layer->img32, NRECT(0, 0, kWidth, kHeight), uint32_t(i) * 31);
            p->ConvertLayerTo1bpp(layer, nullptr);
        }
        return p;
    }();
    return *page;
}

void UseInkPage(TDocument& d) {
    d.page.Copy(InkPage());
    d.page.UpdateCopy();
}

void BM_ForceGrey(benchmark::State& state) {
    RunEdit(state, UseInkPage, [](TDocument& d) { return d.page.ForceGrayLayer(); });
}

BENCHMARK(BM_CanvasTurnRight)->Apply(FiveRounds);
BENCHMARK(BM_CanvasMirror)->Apply(FiveRounds);
BENCHMARK(BM_ImageSize<50>)->Apply(FiveRounds);
BENCHMARK(BM_ImageSize<200>)->Apply(FiveRounds);
BENCHMARK(BM_CanvasSize<80>)->Apply(FiveRounds);
BENCHMARK(BM_CanvasSize<120>)->Apply(FiveRounds);
BENCHMARK(BM_Crop)->Apply(FiveRounds);
BENCHMARK(BM_LayerTurnFree)->Apply(FiveRounds);
BENCHMARK(BM_LayerStretch)->Apply(FiveRounds);
BENCHMARK(BM_Homogenise)->Apply(FiveRounds);
BENCHMARK(BM_FilterMono)->Apply(FiveRounds);
BENCHMARK(BM_ForceGrey)->Apply(FiveRounds);

// The Filter menu's renderings, selection to rectangle, the border fill and the gradient over the
// whole painted layer, as the window runs them at typical settings.

void BM_FilterCloud(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        CValueNoiseInfo settings;
        settings.seed = 1;
        return CloudActiveLayer(&d.event, d.control, settings, &GoOn);
    });
}

void BM_FilterMosaic(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        MosaicActiveLayer(&d.event, 16, 16, MosaicWholeCells, &GoOn, "Filter (Mosaic)");
        return d.undo.CanUndo();
    });
}

// A pattern tile of the size the Japanese-pattern dialog generates, half of it painted.
const CImageTile32& PatternTile() {
    static CImageTile32* tile = [] {
        auto* t = new CImageTile32;
        t->Resize(96, 96);
        PaintBrushLike(*t, NRECT(0, 0, 96, 48));
        return t;
    }();
    return *tile;
}

void BM_FilterJapanesePattern(benchmark::State& state) {
    InstallRasterServices();
    RunEdit(state, Nothing, [](TDocument& d) {
        CFilterTextureInfo settings;
        settings.callback = &GoOn;
        const auto filterStep = [&] { return EventFilterBefore(&d.event, "Filter (Japanese Pattern)"); };
        if (!EventFillTexture(&d.event, &PatternTile(), nullptr, nullptr, &settings, filterStep))
            return false;
        EventFilterAfter(&d.event);
        return true;
    });
}

// Focus lines about the page's centre, drawn as coverage aside and laid in the foreground colour.
void BM_FilterEffectLines(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        CImageTile8 coverage;
        if (!coverage.Resize(kWidth, kHeight)) return false;
        CFilterLineRadial lines;
        lines.oversample = true;
        lines.callback = &GoOn;
        bool stopped = false;
        lines.stopped = &stopped;
        NRECT ref(0, 0, kWidth, kHeight);
        lines.Rasterlize(&coverage, &ref, 1.0, kWidth / 2, kHeight / 2, TBpp8{255});
        CMangaAfter::Fill32_(Bpp32(0xFF000000), coverage, &d.page, &d.undo, "Filter (Effect Line)");
        return d.undo.CanUndo();
    });
}

void SelectBox(TDocument& d, const NRECT& box) {
    CMangaSelect& select = *d.page.ActiveSelect();
    CFillInfo<TBpp8> info;
    info.op = FillNormal;
    info.color = TBpp8{255};
    select.m_image.Fill(&info, box.x, box.y, box.width, box.height);
    select.m_type = SelectShape;
}

// Four small patches near the corners: the rectangle spans the page.
void SelectSpread(TDocument& d) {
    for (const NRECT& patch : {NRECT(100, 100, 40, 40), NRECT(kWidth - 140, 100, 40, 40),
                               NRECT(100, kHeight - 140, 40, 40), NRECT(kWidth - 140, kHeight - 140, 40, 40)})
        SelectBox(d, patch);
}

void BM_SelectRectize(benchmark::State& state) {
    RunEdit(state, SelectSpread, [](TDocument& d) {
        EventSelectRectize(&d.event, &GoOn);
        return SelectionChanged(d);
    });
}

// A frame-sized selection a margin inside the page.
void SelectPanel(TDocument& d) {
    SelectBox(d, NRECT(300, 300, kWidth - 600, kHeight - 600));
}

// A 20-pixel band across the selection's edge, squared and rounded.
void BM_FillBorder(benchmark::State& state) {
    const bool round = state.range(0) != 0;
    RunEdit(state, SelectPanel, [round](TDocument& d) {
        return EventLayerFillBorder(&d.event, Bpp32(0xFF000000), 2, 20, round, &GoOn) != 0;
    });
}

void BM_GradientLinear(benchmark::State& state) {
    RunEdit(state, Nothing, [](TDocument& d) {
        d.control.gradType = GradLinear;
        EventFillGrad(&d.event, 0, 0, kWidth, kHeight, &GoOn);
        return d.undo.CanUndo();
    });
}

BENCHMARK(BM_FilterCloud)->Apply(FiveRounds);
BENCHMARK(BM_FilterMosaic)->Apply(FiveRounds);
BENCHMARK(BM_FilterJapanesePattern)->Apply(FiveRounds);
BENCHMARK(BM_FilterEffectLines)->Apply(FiveRounds);
BENCHMARK(BM_SelectRectize)->Apply(FiveRounds);
BENCHMARK(BM_FillBorder)->Arg(0)->Arg(1)->Apply(FiveRounds);
BENCHMARK(BM_GradientLinear)->Apply(FiveRounds);

} // namespace
