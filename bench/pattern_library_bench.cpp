// The pattern library and the current pattern. Listing a group of 200 patterns (256 x 256 PNGs)
// warm, with their thumbnails and loop pictures present, and cold, each pattern read once and
// both pictures made and written; against libpng decoding the same 200 files in the same run.
// Loading a 2048 x 2048 pattern (read, tiled, 7 mipmap levels) against memcpy of its 16 MiB.
// Counters: ours and the peer in ms per round, and ours over the peer.
#include "core/base/path_text.h"
#include "core/image/image32.h"
#include "core/image/png_save.h"
#include "core/panelviews/current_pattern.h"
#include "core/panelviews/pattern_library.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// At four bytes a pixel these give the peer 200 x 256 x 256 x 4 = 52,428,800 bytes, or 50 MiB, to
// decode in each round.
constexpr int kPatterns = 200;
constexpr int kSide = 256;

// Keeps fractions of a millisecond, so short rounds still add up instead of being cut to whole
// numbers.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The channels are in B, G, R, A order, and the casts wrap each value at 256: with seed 100, x =
// 60 gives blue 280, stored as 24. Each seed shifts blue and red, so the pictures differ from one
// another; alpha is always 255.
void Paint(CImage32& picture, int seed) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            *picture.PixelAddressNC(x, y) =
                TBpp32{uint8_t(x * 3 + seed), uint8_t(y * 5), uint8_t((x ^ y) + seed * 7), 255};
}

// Owns the temporary directory and everything the benchmarks read from it. The directory is
// removed in the destructor body, before the members, library_ among them, are destroyed.
class CLibraryFiles {
public:
    // The process id in the directory name keeps two runs at the same time apart. The group is
    // created and the folders listed before TextureFolder(0) is asked for its path.
    CLibraryFiles()
        : root_(fs::temp_directory_path() / ("kiln_pattern_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(root_);
        library_.CreateTextureFolder(L"g", true);
        library_.ListUpTextureFolder(false);
        CImage32 picture(kSide, kSide);
        for (int i = 0; i < kPatterns; ++i) {
            Paint(picture, i);
            const fs::path file = library_.TextureFolder(0) / ("p" + std::to_string(i) + ".png");
            SavePng32(file, &picture, nullptr, nullptr);
            files_.push_back(file);
        }
        CImage32 large(2048, 2048);
        Paint(large, 3);
        // Lies directly under root_ and is not added to files_, so the libpng peer never decodes
        // it.
        largePath_ = root_ / "large.png";
        SavePng32(largePath_, &large, nullptr, nullptr);
    }
    ~CLibraryFiles() {
        // The error_code overload reports a failure without throwing, which in a destructor would
        // end the program.
        std::error_code error;
        fs::remove_all(root_, error);
    }
    CPatternLibrary& Library() { return library_; }
    const std::vector<fs::path>& Files() const { return files_; }
    const fs::path& Large() const { return largePath_; }
    // A picture that does not exist is no error here: fs::remove then just returns false.
    void DropPictures() {
        for (const fs::path& file : files_) {
            fs::remove(ThumbPath(file));
            fs::remove(LoopPath(file));
        }
    }

private:
    fs::path root_;
    // Must stay declared after root_, because members are initialised in declaration order and
    // this initialiser reads root_.
    CPatternLibrary library_{root_ / "pattern"};
    std::vector<fs::path> files_;
    fs::path largePath_;
};

// Built on the first call and shared by all the benchmarks, which call it before their loops, so
// writing the PNGs is not timed.
CLibraryFiles& Files() {
    static CLibraryFiles files;
    return files;
}

// libpng's simplified reader, RGBA, into one reused buffer.
void LibpngDecodeAll(const std::vector<fs::path>& files, std::vector<uint8_t>& buffer) {
    for (const fs::path& file : files) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        // A file that cannot be opened or parsed is skipped, which would make the peer look
        // faster.
        if (!png_image_begin_read_from_file(&image, file.c_str())) continue;
        // Set after the header is read and before PNG_IMAGE_SIZE, which depends on it: 256 x 256 x
        // 4 = 262,144 bytes. Later files of that size reuse the buffer without allocating.
        image.format = PNG_FORMAT_RGBA;
        buffer.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr);
        benchmark::DoNotOptimize(buffer.data());
    }
}

void ListGroup(benchmark::State& state, bool cold) {
    CLibraryFiles& files = Files();
    std::vector<CTextureInfo> patterns;
    files.Library().ListUpTexture(0, &patterns); // pictures present for the warm rounds
    std::vector<uint8_t> buffer;
    double ours = 0, peer = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            files.DropPictures();
            state.ResumeTiming();
        }
        const Clock::time_point t0 = Clock::now();
        files.Library().ListUpTexture(0, &patterns);
        // Ends our span and starts the peer's. The benchmark's own time covers both, so only the
        // counters tell them apart.
        const Clock::time_point t1 = Clock::now();
        LibpngDecodeAll(files.Files(), buffer);
        ours += Ms(t1 - t0);
        peer += Ms(Clock::now() - t1);
        benchmark::DoNotOptimize(patterns.data());
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["libpng_ms"] = peer / n;
    // Both totals cover the same rounds, so their quotient equals that of the means.
    state.counters["ours_over_libpng"] = ours / peer;
}

void BM_ListGroupWarm(benchmark::State& state) {
    ListGroup(state, false);
}
void BM_ListGroupCold(benchmark::State& state) {
    ListGroup(state, true);
}

void BM_LoadLargePattern(benchmark::State& state) {
    CLibraryFiles& files = Files();
    CCurrentPattern pattern;
    const std::wstring path = PathText(files.Large());
    // Filling both buffers touches their pages beforehand, so the first memcpy does not pay for
    // page faults.
    std::vector<uint8_t> from(size_t(2048) * 2048 * 4, 7), to(from.size());
    double ours = 0, peer = 0;
    for (auto _ : state) {
        // Every round loads the same path; the clearing comes before t0 and so counts towards
        // neither side.
        pattern.ClearLoadedPath();
        const Clock::time_point t0 = Clock::now();
        pattern.Load(path);
        const Clock::time_point t1 = Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        ours += Ms(t1 - t0);
        peer += Ms(Clock::now() - t1);
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["memcpy_ms"] = peer / n;
    state.counters["ours_over_memcpy"] = ours / peer;
}

BENCHMARK(BM_ListGroupWarm)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListGroupCold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadLargePattern)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace kiln
