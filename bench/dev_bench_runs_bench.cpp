// The benchmark window's pixel-access passes and its thread run, each beside a peer doing the
// same amount of plain work in the same run: a Set pass against memset of the image's bytes, a
// Get pass against memcpy of them, "Fill 32"'s row pass (ten repetitions) against ten memsets,
// and 10,000 runner items on the worker pool against starting and joining 10,000 threads, 12 at
// a time, as a runner without a pool would.
#include "app/devtools/fill_runs.h"
#include "app/devtools/pixel_access_runs.h"
#include "app/devtools/thread_runs.h"
#include "core/base/parallel.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace kiln;

constexpr int kSide = 4096;
constexpr int kItems = 10000;

size_t ImageBytes() {
    return size_t(kSide) * kSide * sizeof(TBpp32);
}

struct TImages {
    TImages() {
        tiles.Resize(kSide, kSide);
        plain.Resize(kSide, kSide);
        // Every tile made and every plain page touched before timing.
        SetTiledPixels(tiles);
        SetPlainRows(plain);
        peer.assign(ImageBytes(), 0);
        copy.assign(ImageBytes(), 0);
    }
    CImageTile32 tiles;
    CImage32 plain;
    std::vector<unsigned char> peer;
    std::vector<unsigned char> copy;
};

TImages& Images() {
    static TImages images;
    return images;
}

void MemsetPeer() {
    TImages& i = Images();
    std::memset(i.peer.data(), 0x5A, i.peer.size());
    benchmark::ClobberMemory();
}

void MemcpyPeer() {
    TImages& i = Images();
    std::memcpy(i.copy.data(), i.peer.data(), i.peer.size());
    benchmark::ClobberMemory();
}

template <class Pass> void SetPass(benchmark::State& state, Pass pass) {
    bench::OursAgainstPeer(
        state, [] {}, [&] { pass(Images()); }, &MemsetPeer);
    state.counters["MB"] = double(ImageBytes()) / 1e6;
}

template <class Pass> void GetPass(benchmark::State& state, Pass pass) {
    bench::OursAgainstPeer(
        state, [] {}, [&] { benchmark::DoNotOptimize(pass(Images())); }, &MemcpyPeer);
    state.counters["MB"] = double(ImageBytes()) / 1e6;
}

void BM_SetTiledPixels(benchmark::State& state) {
    SetPass(state, [](TImages& i) { SetTiledPixels(i.tiles); });
}
void BM_SetTiledRows(benchmark::State& state) {
    SetPass(state, [](TImages& i) { SetTiledRows(i.tiles); });
}
void BM_DrawTiledRows(benchmark::State& state) {
    SetPass(state, [](TImages& i) { DrawTiledRows(i.tiles); });
}
void BM_SetPlainPixels(benchmark::State& state) {
    SetPass(state, [](TImages& i) { SetPlainPixels(i.plain); });
}
void BM_SetPlainRows(benchmark::State& state) {
    SetPass(state, [](TImages& i) { SetPlainRows(i.plain); });
}
void BM_GetTiledPixels(benchmark::State& state) {
    GetPass(state, [](TImages& i) { return GetTiledPixels(i.tiles); });
}
void BM_GetTiledRows(benchmark::State& state) {
    GetPass(state, [](TImages& i) { return GetTiledRows(i.tiles); });
}
void BM_GetPlainPixels(benchmark::State& state) {
    GetPass(state, [](TImages& i) { return GetPlainPixels(i.plain); });
}
void BM_GetPlainRows(benchmark::State& state) {
    GetPass(state, [](TImages& i) { return GetPlainRows(i.plain); });
}
BENCHMARK(BM_SetTiledPixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetTiledRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTiledRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPlainPixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPlainRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTiledPixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetTiledRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetPlainPixels)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetPlainRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// "Fill 32"'s row pass from an empty image: the first of its ten repetitions makes every tile.
void BM_Fill32CachePass(benchmark::State& state) {
    CImageTile32 image;
    image.Resize(kSide, kSide);
    CFillInfo<TBpp32> info;
    info.color = Bpp32(0xFF00FF00u);
    bench::OursAgainstPeer(
        state, [&] { image.Clear(); }, [&] { FillRowPass(image, info); },
        [] {
            for (int i = 0; i < 10; ++i) MemsetPeer();
        });
    state.counters["MB"] = double(ImageBytes()) / 1e6;
}
BENCHMARK(BM_Fill32CachePass)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: a fresh thread per item, 12 at a time, each group joined before the next.
void ThreadPerItem(TParallelFunc worker, std::vector<void*>& items) {
    const int n = int(items.size());
    TParallelFuncParam records[kParallelBatchSize];
    std::vector<std::thread> group;
    for (int first = 0; first < n; first += kParallelBatchSize) {
        const int count = std::min(kParallelBatchSize, n - first);
        for (int s = 0; s < count; ++s) {
            records[s] = {s, kParallelBatchSize, 1000000 + first + s, items[size_t(first + s)]};
            group.emplace_back(worker, &records[s]);
        }
        for (std::thread& t : group) t.join();
        group.clear();
    }
}

void ThreadBench(benchmark::State& state, TParallelFunc worker) {
    NSetMultiThread(true);
    std::vector<CNothingThread::Param> params(kItems);
    std::vector<void*> items;
    for (CNothingThread::Param& p : params) items.push_back(&p);
    bench::OursAgainstPeer(
        state, [] {}, [&] { NRun(worker, items, nullptr); }, [&] { ThreadPerItem(worker, items); });
    state.counters["items"] = kItems;
}

void BM_ThreadNothing(benchmark::State& state) {
    ThreadBench(state, &CNothingThread::Func);
}
void BM_ThreadSmallFill(benchmark::State& state) {
    ThreadBench(state, &CNothingThread::Func2);
}
BENCHMARK(BM_ThreadNothing)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadSmallFill)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
