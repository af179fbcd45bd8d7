// The layer list of a 500-layer page (50 of them in five folders) in the detail view, on a 234 x
// 600 surface: a full redraw and a one-row scroll, each against memcpy of the surface in the same
// run, and an eye click against the composition of one row alone (a one-row list redrawn in
// full). The scroll and the eye click compose one row each and lay the kept pictures of the
// others; the full redraw composes every shown row.
#include "core/base/view_window.h"
#include "core/control/manga_system.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/panelviews/manga_view_layer.h"
#include "core/view/manga_view.h"
#include "panel_view_fakes.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

using namespace kiln;

constexpr int kLayers = 500;
constexpr int kWidth = 234;
constexpr int kHeight = 600;

// Bottom to top: 32- and 8-bit layers with flat colours, and five folders each holding nine.
struct TPage {
    TPage() {
        page.Initialize(256, 256);
        int id = 0;
        for (int i = 0; i < kLayers; ++i) {
            const int inFolder = i % 100; // layers 0..8 of each hundred sit in the folder at 9
            CMangaLayer* layer = page.layers.add();
            layer->page = &page;
            layer->Initialize(256, 256);
            layer->id = id++;
            layer->prop.name = L"Layer " + std::to_wstring(i);
            if (inFolder == 9) {
                layer->type = LayerFolder;
                layer->prop.mode = ModeThrough;
            } else {
                layer->type = i % 3 == 0 ? Layer8bpp : Layer32bpp;
                if (layer->type == Layer32bpp)
                    layer->img32.Fill(Bpp32(0xFF000000u | uint32_t(i * 2654435761u)));
                else
                    layer->img8.Fill(Bpp8(uint8_t(i * 37)));
                layer->prop.alpha = uint8_t(155 + i % 100);
            }
            if (inFolder < 9) layer->parentId = -2 - i / 100; // fixed below
        }
        for (int i = 0; i < kLayers; ++i) {
            CMangaLayer* layer = page.LayerAt(i);
            if (layer->parentId != -1) layer->parentId = page.LayerAt((i / 100) * 100 + 9)->id;
        }
        page.SetActive(kLayers - 1);
        page.ResizeLayerThumb();
        for (int i = 0; i < kLayers; ++i) page.LayerAt(i)->OnUpdate();
        canvas.Initialize(&page);
    }
    CMangaSystem system;
    CMangaEngine page{nullptr, &system};
    CMangaView canvas;
};

TPage& Page() {
    static TPage page;
    return page;
}

struct TList {
    explicit TList(int height) {
        list.Initialize(&bar, 24);
        list.OnResize(&window, &Page().canvas, kWidth, height);
        list.UpdateView(&window, &Page().canvas);
    }
    void CopySurface() {
        std::memcpy(copy.pixels, list.Surface().pixels, size_t(list.Surface().bytesPerLine) * kHeight);
    }
    CScrollPosition bar;
    NullWindow window;
    CMangaViewLayer list;
    CImage32 copy{kWidth, kHeight};
};

void BM_FullRedraw(benchmark::State& state) {
    TList t(kHeight);
    kiln::bench::OursAgainstPeer(
        state, [] {},
        [&] {
            t.list.Invalidate();
            t.list.UpdateView(&t.window, &Page().canvas);
        },
        [&] { t.CopySurface(); });
}
BENCHMARK(BM_FullRedraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OneRowScroll(benchmark::State& state) {
    TList t(kHeight);
    const int row = t.list.H();
    int next = row;
    kiln::bench::OursAgainstPeer(
        state, [] {},
        [&] {
            t.bar.position = next;
            next = row - next; // back and forth by one row
            t.list.UpdateView(&t.window, &Page().canvas);
        },
        [&] { t.CopySurface(); });
}
BENCHMARK(BM_OneRowScroll)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EyeClick(benchmark::State& state) {
    TList t(kHeight);
    TList oneRow(t.list.H());
    CMangaView* canvas = &Page().canvas;
    const int eyeY = 3 * t.list.H() + 20;
    kiln::bench::OursAgainstPeer(
        state, [] {},
        [&] {
            t.list.OnMouseMove(canvas, 10, eyeY);
            t.list.OnMouseDown(&t.window, canvas, 10, eyeY, ButtonLeft, nullptr);
            t.list.OnMouseUp(&t.window, canvas, nullptr, 10, eyeY, ButtonLeft, nullptr);
        },
        [&] {
            oneRow.list.Invalidate();
            oneRow.list.UpdateView(&oneRow.window, canvas);
        });
}
BENCHMARK(BM_EyeClick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
