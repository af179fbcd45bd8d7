// Layer pixel blocks of a painted A4 600 dpi 32-bit layer (4961 x 7016, 2,145 tiles, all of
// them painted): the block writer GetPackedTile2 and reader ExtractPackedTile2 with zlib and with
// snappy tiles, serially and on the worker pool, each against the plain library compressing or
// decompressing the same raw tiles from memory into memory, one after another, in the same run.
// Counters: ours_MBps and peer_MBps (raw tile bytes per second), ratio (our time / the peer's)
// and packed (raw bytes / block bytes).
#include "core/base/parallel.h"
#include "core/fileio/packed_tile2.h"
#include "painted_tiles.h"
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <snappy.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using namespace kiln;

constexpr int kWidth = 4961;
constexpr int kHeight = 7016;
// One 128 x 128 tile of four-byte pixels, 65,536 bytes. Both sides handle raw data in units of
// this size.
constexpr size_t kRaw = CImageTile32::kTileBytes;

// Painted on the first call and shared by every benchmark after it. The image is never deleted, so
// no exit-time destructor can run while something still refers to it.
const CImageTile32& Painted() {
    static CImageTile32* image = [] {
        auto* img = new CImageTile32;
        PaintStrokesOverWash(*img, kWidth, kHeight, 0);
        return img;
    }();
    return *image;
}

// The writer needs a CFileSeek, so the block goes through a temporary file and is read back into
// memory. The result is empty if the file cannot be opened or is read short.
std::vector<unsigned char> Block(bool zlib) {
    // A writable array, because mkstemp replaces the X characters in place. Its descriptor is
    // closed at once, since OpenWrite opens the file again by name.
    char path[] = "/tmp/kiln-layer-block-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    CFileSeek out;
    out.OpenWrite(path);
    GetPackedTile2(Painted(), &out, zlib);
    out.Close();
    std::vector<unsigned char> bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        std::fseek(f, 0, SEEK_END);
        bytes.resize(size_t(std::ftell(f)));
        std::fseek(f, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
        std::fclose(f);
    }
    std::remove(path);
    return bytes;
}

const std::vector<unsigned char>& StoredBlock(bool zlib) {
    // The first call builds both blocks, whichever is asked for. Later calls return references
    // that stay valid until exit.
    static const std::vector<unsigned char> zlibBlock = Block(true), snappyBlock = Block(false);
    return zlib ? zlibBlock : snappyBlock;
}

// The peer's side: every raw tile compressed into one buffer of its own, kept for the reading peer.
struct TPeerTiles {
    std::vector<std::vector<unsigned char>> packed;

    void Compress(bool zlib) {
        const CImageTile32& image = Painted();
        packed.resize(size_t(image.Cols()) * size_t(image.Rows()));
        size_t i = 0;
        for (int row = 0; row < image.Rows(); ++row)
            for (int col = 0; col < image.Cols(); ++col, ++i) {
                // There is no null check: this relies on every tile of the image being painted.
                const unsigned char* raw = image.Tile(col, row)->pixels;
                std::vector<unsigned char>& out = packed[i];
                // Room for the worst case, since neither format promises to shrink a tile. Snappy
                // may need 32 + n + n/6 bytes, 76,490 for a 65,536-byte tile, and 131,072 are
                // given.
                out.resize(2 * kRaw);
                if (zlib) {
                    // In and out: the room available before compress2, the bytes written after it.
                    uLongf length = uLongf(out.size());
                    compress2(out.data(), &length, raw, kRaw, Z_DEFAULT_COMPRESSION);
                    out.resize(length);
                } else {
                    size_t length = 0;
                    snappy::RawCompress(reinterpret_cast<const char*>(raw), kRaw,
                                        reinterpret_cast<char*>(out.data()), &length);
                    out.resize(length);
                }
            }
    }

    // Needs a prior Compress with the same flag. The buffer must hold kRaw bytes, and each tile
    // overwrites the one before.
    void Decompress(bool zlib, unsigned char* raw) const {
        for (const auto& tile : packed) {
            if (zlib) {
                // Set anew for each tile, because uncompress overwrites it with the size it
                // produced.
                uLongf length = kRaw;
                uncompress(raw, &length, tile.data(), uLong(tile.size()));
            } else {
                snappy::RawUncompress(reinterpret_cast<const char*>(tile.data()), tile.size(),
                                      reinterpret_cast<char*>(raw));
            }
            benchmark::DoNotOptimize(raw);
        }
    }
};

// Sets the global threading switch for one scope and puts the earlier value back, so one
// benchmark's choice does not leak into the next.
struct TMultiThread {
    explicit TMultiThread(bool on) : was(NMultiThread()) { NSetMultiThread(on); }
    ~TMultiThread() { NSetMultiThread(was); }
    bool was;
};

// Must follow OursAgainstPeer, since it reads the ours_ms and peer_ms counters.
void Report(benchmark::State& state, bool zlib) {
    // 39 x 55 tiles of 65,536 bytes make 134.06 MB of 2^20 bytes, so a run of 500 ms gives about
    // 268 MB/s.
    const double rawMB = double(Painted().Cols()) * Painted().Rows() * kRaw / (1 << 20);
    state.counters["ours_MBps"] = rawMB / (state.counters["ours_ms"] / 1e3);
    state.counters["peer_MBps"] = rawMB / (state.counters["peer_ms"] / 1e3);
    state.counters["packed"] = rawMB * (1 << 20) / double(StoredBlock(zlib).size());
}

void BM_GetPackedTile2(benchmark::State& state) {
    const bool zlib = state.range(0) != 0;
    TMultiThread threads(state.range(1) != 0);
    CFileSeek out;
    // Written bytes are discarded, which keeps disk speed out of the writer's time.
    out.OpenWrite("/dev/null");
    TPeerTiles peer;
    bench::OursAgainstPeer(
        state, [] {}, [&] { GetPackedTile2(Painted(), &out, zlib); }, [&] { peer.Compress(zlib); });
    Report(state, zlib);
}

void BM_ExtractPackedTile2(benchmark::State& state) {
    const bool zlib = state.range(0) != 0;
    TMultiThread threads(state.range(1) != 0);
    const std::vector<unsigned char>& block = StoredBlock(zlib);
    CImageTile32 image;
    TPeerTiles peer;
    // Done before the timed runs, so the peer is measured on decompression alone.
    peer.Compress(zlib);
    const auto raw = std::make_unique<unsigned char[]>(kRaw);
    bench::OursAgainstPeer(
        state, [&] { image.Resize(kWidth, kHeight); },
        [&] { ExtractPackedTile2(image, block.data(), int64_t(block.size())); },
        [&] { peer.Decompress(zlib, raw.get()); });
    Report(state, zlib);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"zlib", "pool"});
    // Gives the pairs {1,0}, {1,1}, {0,0} and {0,1}, which the benchmarks read as range(0) for
    // zlib and range(1) for the pool.
    for (int zlib : {1, 0})
        for (int pool : {0, 1}) b->Args({zlib, pool});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_GetPackedTile2)->Apply(Arguments);
BENCHMARK(BM_ExtractPackedTile2)->Apply(Arguments);

} // namespace
