// The bucket fill and the selection by colour as the canvas runs them, on an A4 page at 600 dpi
// (4961 x 7016) of line art: a white paper layer, an empty colour layer (active) and an ink
// layer of six comic panels, each holding a grid of boxes whose sides have gaps of 3 to 10
// pixels, and one small closed box. Every round starts from the same page.
// - The bucket on the merged image, a large region (a panel around its open boxes) and a small
//   one (the closed box), against libvips's vips_draw_flood of the same point on the flattened
//   page; both must mark the same pixels, checked after the timing. Ours composites the page's
//   rows as it goes, the peer reads a page flattened beforehand.
// - Gap closing 15 clicked inside an open box, against the plain fill of the same click.
// - Selection by the foreground colour (the ink) against one composite of the whole page.
// TOLVEX_BUCKET_BENCH_SCALE=<percent> shrinks the page and its drawing for a quick run.
#include "core/base/manga_bench.h"
#include "core/commands/manga_bucket.h"
#include "core/commands/select_commands.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_engine_raster.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/engine/rasterize_option.h"
#include "core/image/image32.h"
#include "core/view/manga_view.h"

#include "canvas_document.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace kiln;

constexpr uint32_t kInk = 0xFF000000, kPaint = 0xFFE02040;

int Scaled(int v) {
    const char* scale = std::getenv("TOLVEX_BUCKET_BENCH_SCALE");
    const int percent = scale ? std::clamp(std::atoi(scale), 1, 100) : 100;
    return std::max(1, v * percent / 100);
}

// Where the drawing lies and where the benchmarks click, in page pixels.
struct TLayout {
    int width = Scaled(4961), height = Scaled(7016);
    int margin = Scaled(250), gutter = Scaled(60), border = std::max(2, Scaled(10));
    int columns = 2, rows = 3;
    int panelW = (width - 2 * margin - (columns - 1) * gutter) / columns;
    int panelH = (height - 2 * margin - (rows - 1) * gutter) / rows;
    // Open boxes per panel side, their line width.
    int boxes = 4, line = std::max(2, Scaled(8));
    int PanelX(int c) const { return margin + c * (panelW + gutter); }
    int PanelY(int r) const { return margin + r * (panelH + gutter); }
    int BoxSide() const { return panelW / (2 * boxes); }
    int BoxX(int c, int i) const { return PanelX(c) + panelW / (2 * boxes) / 2 + i * panelW / boxes; }
    int BoxY(int r, int j) const { return PanelY(r) + panelH / (2 * boxes) / 2 + j * panelH / boxes; }
    // Inside the first panel, clear of its boxes: the large region.
    int LargeX() const { return PanelX(0) + border + 4; }
    int LargeY() const { return PanelY(0) + border + 4; }
    // Inside the closed box of the first panel: the small region.
    NRECT ClosedBox() const {
        const int side = BoxSide() / 2;
        return NRECT(PanelX(0) + panelW - side - 3 * border, PanelY(0) + panelH - side - 3 * border, side,
                     side);
    }
    // Inside the first open box of the first panel: the gap-closing click.
    int OpenX() const { return BoxX(0, 0) + BoxSide() / 2; }
    int OpenY() const { return BoxY(0, 0) + BoxSide() / 2; }
};

const TLayout& Layout() {
    static const TLayout layout;
    return layout;
}

void Rect(CImageTile32& image, const NRECT& r) {
    CFillInfo<TBpp32> fill;
    fill.color = Bpp32(kInk);
    image.Fill(&fill, r.x, r.y, r.width, r.height);
}

// A box outline of the line width; gap > 0 leaves that many pixels open in the middle of its
// side `side` (0 top, 1 right, 2 bottom, 3 left).
void Box(CImageTile32& image, const NRECT& b, int w, int gap, int side) {
    const NRECT sides[4] = {NRECT(b.x, b.y, b.width, w), NRECT(b.Right() - w, b.y, w, b.height),
                            NRECT(b.x, b.Bottom() - w, b.width, w), NRECT(b.x, b.y, w, b.height)};
    for (int s = 0; s < 4; ++s) {
        const NRECT& r = sides[s];
        if (gap <= 0 || s != side) {
            Rect(image, r);
            continue;
        }
        if (s % 2 == 0) {
            const int cut = r.x + r.width / 2 - gap / 2;
            Rect(image, NRECT(r.x, r.y, cut - r.x, r.height));
            Rect(image, NRECT(cut + gap, r.y, r.Right() - cut - gap, r.height));
        } else {
            const int cut = r.y + r.height / 2 - gap / 2;
            Rect(image, NRECT(r.x, r.y, r.width, cut - r.y));
            Rect(image, NRECT(r.x, cut + gap, r.width, r.Bottom() - cut - gap));
        }
    }
}

void DrawInk(CImageTile32& ink) {
    const TLayout& l = Layout();
    int n = 0;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c) {
            Box(ink, NRECT(l.PanelX(c), l.PanelY(r), l.panelW, l.panelH), l.border, 0, 0);
            for (int j = 0; j < l.boxes; ++j)
                for (int i = 0; i < l.boxes; ++i, ++n)
                    Box(ink, NRECT(l.BoxX(c, i), l.BoxY(r, j), l.BoxSide(), l.BoxSide()), l.line, 3 + n % 8,
                        n % 4);
        }
    const NRECT closed = l.ClosedBox();
    Box(ink,
        NRECT(closed.x - l.line, closed.y - l.line, closed.width + 2 * l.line, closed.height + 2 * l.line),
        l.line, 0, 0);
    OptimizeAll(ink);
}

// Paper, colour and ink; the colour layer active.
struct TMaster {
    TMaster() {
        const TLayout& l = Layout();
        page.Initialize(l.width, l.height);
        int index = -1;
        CFillInfo<TBpp32> white;
        white.color = Bpp32(0xFFFFFFFF);
        CMangaLayer* paper = page.AddLayer32(&index, false, false);
        paper->img32.Fill(&white, 0, 0, l.width, l.height);
        OptimizeAll(paper->img32);
        paper->OnUpdate();
        page.AddLayer32(&colour, false, false);
        CMangaLayer* ink = page.AddLayer32(&index, false, false);
        DrawInk(ink->img32);
        ink->OnUpdate();
        page.SetActive(colour);
    }
    CMangaEngine page{nullptr, nullptr};
    int colour = -1;
};

const TMaster& Master() {
    static const TMaster* master = new TMaster();
    return *master;
}

// A document of the master page.
struct TDocument : bench::TCanvasDocument {
    void Restore() {
        undo.Clear();
        page.Copy(Master().page);
        page.SetActive(Master().colour);
        page.ActiveSelect()->Clear();
        page.ClearCache();
    }
};

TDocument& Document() {
    static TDocument* document = new TDocument();
    return *document;
}

// The flattened page as the bucket sees it: the page's composite over white.
const CImage32& Flattened() {
    static const CImage32* flat = [] {
        auto* image = new CImage32;
        TDocument& d = Document();
        d.Restore();
        image->Resize(d.page.width, d.page.height);
        CRasterizeOption option;
        d.page.rasterPart->Rasterize(image, &option, nullptr);
        return image;
    }();
    return *flat;
}

void Bucket(TDocument& d, int x, int y, int gap) {
    d.control.bucketGap = gap;
    EventFillBucket(&d.event, x, y, Bpp32(kPaint), nullptr);
}

// The bucket at (x, y) against vips_draw_flood at the same point of the flattened page.
void BucketAgainstVips(benchmark::State& state, int x, int y) {
    if (VIPS_INIT("bucket_command_bench")) {
        state.SkipWithError("libvips does not start");
        return;
    }
    const CImage32& flat = Flattened();
    const size_t bytes = size_t(flat.width) * flat.height * 4;
    std::vector<uint8_t> start(flat.pixels, flat.pixels + bytes), peer(start);
    VipsImage* image =
        vips_image_new_from_memory(peer.data(), bytes, flat.width, flat.height, 4, VIPS_FORMAT_UCHAR);
    double ink[4] = {1, 2, 3, 4};
    TDocument& d = Document();
    bench::OursAgainstPeer(
        state,
        [&] {
            d.Restore();
            std::memcpy(peer.data(), start.data(), bytes);
        },
        [&] { Bucket(d, x, y, 0); }, [&] { vips_draw_flood(image, ink, 4, x, y, "equal", TRUE, nullptr); });
    g_object_unref(image);
    // The peer's last round is still in place, ours was restored after it: the same pixels marked?
    d.Restore();
    MangaBench().ClearBucket();
    Bucket(d, x, y, 0);
    // Where our time goes: the search over the page's composited rows, and the layer's fill.
    state.counters["search_ms"] = MangaBench().Ms(66);
    state.counters["layer_fill_ms"] = MangaBench().Ms(68);
    const uint32_t inkWord = 0x04030201u;
    const CImageTile32& painted = d.page.LayerAt(Master().colour)->img32;
    int64_t marked = 0, differ = 0;
    for (int py = 0; py < flat.height; ++py)
        for (int px = 0; px < flat.width; ++px) {
            const bool peerMarked = std::memcmp(&peer[(size_t(py) * flat.width + px) * 4], &inkWord, 4) == 0;
            marked += peerMarked;
            differ += peerMarked != (painted.PixelGet(px, py).a != 0);
        }
    state.counters["pixels"] = double(marked);
    if (differ != 0) state.SkipWithError("libvips and the bucket marked different pixels");
}

void BM_BucketLargeRegion(benchmark::State& state) {
    BucketAgainstVips(state, Layout().LargeX(), Layout().LargeY());
}

void BM_BucketSmallRegion(benchmark::State& state) {
    const NRECT box = Layout().ClosedBox();
    BucketAgainstVips(state, box.x + box.width / 2, box.y + box.height / 2);
}

// Gap closing 15 against the plain fill of the same click (which leaks through the gap).
void BM_BucketGapClosing(benchmark::State& state) {
    TDocument& d = Document();
    bench::OursAgainstPeer(
        state, [&] { d.Restore(); }, [&] { Bucket(d, Layout().OpenX(), Layout().OpenY(), 15); },
        [&] { Bucket(d, Layout().OpenX(), Layout().OpenY(), 0); });
}

// The ink selected by colour against one composite of the page.
void BM_SelectByColour(benchmark::State& state) {
    TDocument& d = Document();
    d.control.SetColor(Bpp32(kInk));
    CImageTile32 composite;
    bench::OursAgainstPeer(
        state,
        [&] {
            d.Restore();
            composite.Resize(d.page.width, d.page.height);
        },
        [&] { EventSelectForeColor(&d.event, nullptr); },
        [&] {
            CRasterizeOption option;
            d.page.rasterPart->Rasterize(&composite, &option);
        });
}

BENCHMARK(BM_BucketLargeRegion)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucketSmallRegion)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BucketGapClosing)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectByColour)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
