// The layer commands on an A4 page at 600 dpi (4961 x 7016) of 20 painted 32-bit layers (each a
// painted block of 1536 x 1536 at a place of its own), each with its undo record, as the menus
// run them. Fill and clear of a layer through a selection of the left half of the page run
// against memcpy of the bytes they change (every tile under the selection for the fill, the
// layer's painted ones for the clear); Delete of
// 10 selected layers, Merge Down 10 times, Convert (to 8-bit) of 10 layers and Folder
// (Duplicate) of a folder of 10 layers run against snappy compressing the painted tiles of those
// 10 layers, the work their records cannot do with less (ten merges down record the growing
// lower layer each time, and the page records delete and duplicate whole, so these are bounds
// the commands cannot reach). Every round starts from the same page.
// TOLVEX_LAYER_COMMANDS_BENCH_SIDE makes the page a square of that side for a quick run.
#include "core/commands/layer_content_commands.h"
#include "core/commands/layer_property_commands.h"
#include "core/commands/layer_stack_commands.h"
#include "core/control/manga_control.h"
#include "core/control/manga_event.h"
#include "core/control/manga_tool.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_layer_resample.h"
#include "core/engine/manga_select.h"
#include "core/engine/manga_undo.h"
#include "core/view/manga_view.h"

#include "canvas_document.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <snappy.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace kiln;

constexpr int kLayers = 20;
constexpr int kBlock = 1536;

int Side(int a4) {
    return bench::SideFromEnv("TOLVEX_LAYER_COMMANDS_BENCH_SIDE", a4);
}

// The page every round starts from, made once: 20 layers with a block each.
const CMangaEngine& MasterPage() {
    static CMangaEngine* page = [] {
        auto* p = new CMangaEngine(nullptr, nullptr);
        const int w = Side(4961), h = Side(7016);
        p->Initialize(w, h);
        for (int i = 0; i < kLayers; ++i) {
            int index = -1;
            CMangaLayer* layer = p->AddLayer32(&index, false, false);
            const int side = std::min({kBlock, w, h});
            const int x = (i * 733) % std::max(1, w - side), y = (i * 1151) % std::max(1, h - side);
            PaintBrushLike(layer->img32, NRECT(x, y, side, side), uint32_t(i));
            layer->OnUpdate();
        }
        return p;
    }();
    return *page;
}

// The left half of the page the fill and clear select, off the tile grid.
NRECT LeftHalf() {
    return NRECT(0, 0, MasterPage().width / 2 + 37, MasterPage().height);
}

// Bytes of every tile the rectangle touches.
size_t CellBytes(NRECT r) {
    r.Align(128);
    return size_t(r.width / 128) * size_t(r.height / 128) * CImageTile32::kTileBytes;
}

// A document of the master page.
struct TDocument : bench::TCanvasDocument {
    void Restore() {
        undo.Clear();
        page.Copy(MasterPage());
        page.ActiveSelect()->Clear();
    }
    void SelectLayers(int first, int count) {
        page.layers.clear_selection();
        for (int i = first; i < first + count; ++i) page.layers.set_selected(i, true);
        page.layers.set_active(first + count - 1);
    }
    // The left half of the page selected, as a rectangle off the tile grid.
    void SelectLeftHalf();
};

void TDocument::SelectLeftHalf() {
    CMangaSelect* select = page.ActiveSelect();
    CFillInfo<TBpp8> fill;
    fill.color = Bpp8(255);
    const NRECT half = LeftHalf();
    select->m_image.Fill(&fill, half.x, half.y, half.width, half.height);
    // As the selection commands leave a mask: uniform tiles flat.
    OptimizeAll(select->m_image);
    select->m_type = SelectRect;
}

TDocument& Document() {
    static TDocument* document = new TDocument();
    return *document;
}

// The painted tiles of layers first .. first + count - 1 of the master page inside the page
// rectangle (the whole layer for the null rectangle).
std::vector<const unsigned char*> PaintedTiles(int first, int count, NRECT within = NRECT()) {
    std::vector<const unsigned char*> tiles;
    for (int i = first; i < first + count; ++i) {
        const CImageTile32& img = MasterPage().LayerAt(i)->img32;
        for (int row = 0; row < img.Rows(); ++row)
            for (int col = 0; col < img.Cols(); ++col) {
                const bool inside =
                    within.IsNull() || NRECT(col * 128, row * 128, 128, 128).Outside(within) == false;
                if (const CImage32* tile = img.Tile(col, row); tile && inside) tiles.push_back(tile->pixels);
            }
    }
    return tiles;
}

// snappy of each tile into a buffer of its own.
struct TSnappyPeer {
    explicit TSnappyPeer(std::vector<const unsigned char*> t) : tiles(std::move(t)) {
        packed.resize(tiles.size(), std::vector<char>(snappy::MaxCompressedLength(kRaw)));
    }
    void Run() {
        for (size_t i = 0; i < tiles.size(); ++i) {
            size_t length = 0;
            snappy::RawCompress(reinterpret_cast<const char*>(tiles[i]), kRaw, packed[i].data(), &length);
        }
        benchmark::ClobberMemory();
    }
    double MB() const { return double(tiles.size() * kRaw) / (1 << 20); }
    static constexpr size_t kRaw = CImageTile32::kTileBytes;
    std::vector<const unsigned char*> tiles;
    std::vector<std::vector<char>> packed;
};

template <class Peer, class Prepare, class Command>
void RunCommand(benchmark::State& state, Peer& peer, Prepare prepare, Command command) {
    TDocument& d = Document();
    kiln::bench::OursAgainstPeer(
        state,
        [&] {
            d.Restore();
            prepare(d);
        },
        [&] { command(d); }, [&] { peer.Run(); });
    state.counters["peer_MB"] = peer.MB();
}

// The fill paints every tile under the selection.
void BM_FillHalfPage(benchmark::State& state) {
    bench::TMemcpyPeer peer(CellBytes(LeftHalf()));
    RunCommand(
        state, peer,
        [](TDocument& d) {
            d.page.SetActive(kLayers - 1);
            d.SelectLeftHalf();
        },
        [](TDocument& d) { EventLayerFill(&d.event, Bpp32(0xFFE02040)); });
}

// The clear changes the layer's painted tiles under the selection.
void BM_ClearHalfPage(benchmark::State& state) {
    bench::TMemcpyPeer peer(PaintedTiles(kLayers - 1, 1, LeftHalf()).size() * CImageTile32::kTileBytes);
    RunCommand(
        state, peer,
        [](TDocument& d) {
            d.page.SetActive(kLayers - 1);
            d.SelectLeftHalf();
        },
        [](TDocument& d) { EventLayerClear(&d.event); });
}

void BM_Delete10(benchmark::State& state) {
    TSnappyPeer peer(PaintedTiles(5, 10));
    RunCommand(
        state, peer, [](TDocument& d) { d.SelectLayers(5, 10); },
        [](TDocument& d) { EventLayerRemove(&d.event); });
}

void BM_MergeDown10(benchmark::State& state) {
    TSnappyPeer peer(PaintedTiles(5, 11));
    RunCommand(
        state, peer, [](TDocument& d) { d.page.SetActive(15); },
        [](TDocument& d) {
            for (int i = 0; i < 10; ++i) EventLayerMergeDown(&d.event);
        });
}

void BM_Convert10(benchmark::State& state) {
    TSnappyPeer peer(PaintedTiles(5, 10));
    RunCommand(
        state, peer, [](TDocument&) {},
        [](TDocument& d) {
            for (int i = 5; i < 15; ++i) {
                d.page.SetActive(i);
                EventLayerConvert8(&d.event, false, nullptr);
            }
        });
}

void BM_FolderDuplicate10(benchmark::State& state) {
    TSnappyPeer peer(PaintedTiles(5, 10));
    RunCommand(
        state, peer,
        [](TDocument& d) {
            // Layers 5 .. 14 go into a new folder right above them.
            d.SelectLayers(5, 10);
            EventLayerCombineInFolder(&d.event);
            d.undo.Clear();
        },
        [](TDocument& d) { EventLayerDuplicate(&d.event); });
}

BENCHMARK(BM_FillHalfPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClearHalfPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Delete10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MergeDown10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Convert10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FolderDuplicate10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
