// The quarter turns of a painted A4 600 dpi layer (4961 x 7016, every tile allocated) in 32, 8
// and 1 bits, against memcpy of the layer's tile bytes into a buffer of their size, in the same
// run. The turn builds the turned image aside and swaps it in, so it pays for every tile it
// allocates; the target is 4 times memcpy at most. The half turn, mirror and flip, which walk
// the same tiles, are timed beside them.
#include "core/geometry/mirror.h"
#include "core/image/rotate_tile.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace kiln;

constexpr int kWidth = 4961, kHeight = 7016;

// The painted layer at the depth of Tile: 32-bit as painted, 8-bit from its green, 1-bit from
// its green's top bit.
template <class Tile> const Tile& Painted() {
    static Tile* layer = [] {
        static CImageTile32 colour;
        PaintStrokesOverWash(colour, kWidth, kHeight, 3);
        if constexpr (std::is_same_v<Tile, CImageTile32>) {
            return &colour;
        } else {
            static Tile out;
            out.Resize(kWidth, kHeight);
            for (int row = 0; row < out.Rows(); ++row)
                for (int col = 0; col < out.Cols(); ++col) {
                    out.TileAllocNC(col, row);
                    for (int y = 128 * row; y < 128 * row + 128 && y < kHeight; ++y)
                        for (int x = 128 * col; x < 128 * col + 128 && x < kWidth; ++x) {
                            const uint8_t g = colour.PixelGet(x, y).g;
                            if constexpr (std::is_same_v<Tile, CImageTile8>)
                                out.PixelSet(x, y, TBpp8{g});
                            else
                                out.PixelSet(x, y, TBpp1{uint8_t(g >> 7)});
                        }
                }
            return &out;
        }
    }();
    return *layer;
}

template <class Tile, bool (*Turn)(Tile&, TProgressCallback)> void BM_QuarterTurn(benchmark::State& state) {
    const Tile& painted = Painted<Tile>();
    Tile img;
    // The tile bytes side by side, as the peer copies them.
    const size_t tiles = size_t(painted.Cols()) * size_t(painted.Rows());
    const size_t bytes = tiles * Tile::kTileBytes;
    std::vector<unsigned char> from(bytes, 0x5a), to(bytes);
    bool ok = true;
    kiln::bench::OursAgainstPeer(
        state, [&] { ok = ok && img.Copy(painted); }, [&] { ok = ok && Turn(img, nullptr); },
        [&] {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::ClobberMemory();
        });
    if (!ok) state.SkipWithError("out of memory");
    state.counters["MB"] = double(bytes) / 1e6;
}

// The right turn reads whole source rows cell-aligned; the left turn of a width off the 8-pixel
// grid (as 4961 is) reads every source row at an offset, straddling two cells in one band.
#define KILN_TURN(Tile, name, turn)                                                                          \
    BENCHMARK(BM_QuarterTurn<Tile, &turn<Tile>>)                                                             \
        ->Name("BM_" name "<" #Tile ">")                                                                     \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->UseManualTime()                                                                                    \
        ->Iterations(20)
#define KILN_TURNS(Tile)                                                                                     \
    KILN_TURN(Tile, "QuarterTurnRight", RotRightTile);                                                       \
    KILN_TURN(Tile, "QuarterTurnLeft", RotLeftTile);                                                         \
    KILN_TURN(Tile, "HalfTurn", Rot180Tile);                                                                 \
    KILN_TURN(Tile, "Mirror", MirrorTile);                                                                   \
    KILN_TURN(Tile, "Flip", UpsideDownTile)

KILN_TURNS(CImageTile32);
KILN_TURNS(CImageTile8);
KILN_TURNS(CImageTile1);

} // namespace
