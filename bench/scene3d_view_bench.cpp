// The 3D editor's view while the camera is orbited: 50 boxes and the stage in a 1200 x 900 area,
// each frame one Space+drag sample (4 pixels sideways) rendered, composed over the checker and
// presented into a frame buffer as a window would take it. In the same run, frame by frame, the
// renderer alone on the same scene and camera: CScene3D::Rasterlize into images of the same size,
// cleared the same way. It prints p50 and p99 per frame of both and their ratio (the target is
// within 2x, and a frame under 16.7 ms).
#include "core/base/key_state.h"
#include "core/scene3d/scene3d_view.h"
#include "elapsed.h"
#include "percentile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace kiln {
namespace {

constexpr int kWidth = 1200, kHeight = 900;

// Copies every presented band into its own pixels, as the screen takes a window's bitmap.
class FrameBuffer : public CViewWindow {
public:
    FrameBuffer() : pixels(size_t(kWidth) * kHeight * 4) {}
    void Present(const TWindowPixels& bitmap, const NRECT& area) override {
        for (int y = area.y; y < area.y + area.height; ++y) {
            const uint8_t* from = bitmap.pixels + y * bitmap.bytesPerLine + area.x * 4;
            std::memcpy(&pixels[(size_t(y + bitmap.clientY) * kWidth + area.x + bitmap.clientX) * 4], from,
                        size_t(area.width) * 4);
        }
    }
    std::vector<uint8_t> pixels;
};

void Populate(CObjects3DList& list) {
    CObject3D* stage = list.Add();
    stage->SetPlaneXZ(364, 273, 1, 1);
    stage->divLong = 4;
    stage->divShort = 3;
    stage->stage = true;
    for (int i = 0; i < 50; ++i) {
        CObject3D* box = list.Add();
        box->SetBox(24, 20 + 4 * (i % 5), 30);
        box->pos.Set(-160 + 36 * (i % 10), 0, -120 + 50 * (i / 10));
        box->ry = 0.1 * i;
        box->divLong = 4;
        box->divShort = 2;
        box->color = CObject3D::ColorDefault();
    }
}

void BM_OrbitFrames(benchmark::State& state) {
    CObjects3DList list, peerList;
    CScene3D scene, peer;
    scene.Initialize(&list);
    peer.Initialize(&peerList);
    Populate(list);
    Populate(peerList);
    CScene3DView view(&scene);
    view.showRect = NRECT(0, 0, 640, 480);
    FrameBuffer screen;
    view.OnResize(&screen, kWidth, kHeight);
    const NRECT fitted = view.ImgRect(kWidth, kHeight);
    CImage32 lines(fitted.width, fitted.height), shadow(fitted.width, fitted.height);

    KeyEventDown(0x20);
    int x = 300;
    view.OnMouseDown(&screen, x, 400, ButtonLeft);
    std::vector<double> frames, peerFrames;
    for (auto _ : state) {
        x += 4;
        auto t0 = std::chrono::steady_clock::now();
        view.OnMouseMove(&screen, x, 400);
        frames.push_back(bench::Since(t0));

        peer.yaw = scene.yaw;
        peer.pitch = scene.pitch;
        t0 = std::chrono::steady_clock::now();
        lines.Fill(Bpp32(0xffffffff));
        shadow.Fill(Bpp32(0xffff0000));
        peer.SetAim();
        peer.Rasterlize(&lines, &shadow, NRECT(0, 0, lines.width, lines.height));
        benchmark::ClobberMemory();
        peerFrames.push_back(bench::Since(t0));
    }
    view.OnMouseUp();
    KeyEventClear();
    const double p50 = bench::Percentile(frames, 0.5), peer50 = bench::Percentile(peerFrames, 0.5);
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = bench::Percentile(frames, 0.99);
    state.counters["rasterlize_p50_ms"] = peer50;
    state.counters["rasterlize_p99_ms"] = bench::Percentile(peerFrames, 0.99);
    state.counters["frame/rasterlize"] = peer50 > 0 ? p50 / peer50 : 0;
    // The orbit turned the camera; both drew the same scene at the end.
    state.counters["yaw"] = scene.yaw;
}

BENCHMARK(BM_OrbitFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

} // namespace
} // namespace kiln
