// Free (four-corner) and mesh transforms of a 4000 x 3000 tiled 32-bit picture with bicubic
// sampling, against ImageMagick's convert -distort Perspective on the same picture in the
// same run: with its default resampling (an elliptical filter), with the nearest-pixel lookup
// interpolated bicubically as ours is, and a plain convert of the same files that shows how
// much of its time is reading and writing them.
#include "core/geometry/free_transform.h"
#include "core/geometry/mesh_transform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

// Two harnesses carry the benchmarks here: one runs in-process transforms from a shared source
// image into a reused destination, the other runs a shell command over raw files holding the same
// pixels. Both take their geometry from one set of corners, so the perspective results can be
// compared, and both count output pixels as items. The source image and the raw files are built
// lazily on first use and then kept for later benchmarks. Setup stays outside the timed loops, but
// clearing the destination, starting the process and file traffic fall inside them.
constexpr int kWidth = 4000, kHeight = 3000;
// Where the picture's corners go: top-left, top-right, bottom-right, bottom-left.
constexpr double kCorners[4][2] = {{300, 200}, {3800, 50}, {3950, 2900}, {100, 2700}};

// A picture with detail everywhere, so no tile is flat.
const CImageTile32& Source() {
    // Filled once and shared by every caller. If Resize fails the width stays 0, which callers
    // must test before drawing, and the next call tries again.
    static CImageTile32 img;
    if (img.Width() == 0 && img.Resize(kWidth, kHeight))
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                img.PixelSet(x, y,
                             TBpp32{uint8_t(x * 255 / kWidth), uint8_t(y * 255 / kHeight),
                                    uint8_t((x ^ y) & 255), 255});
    return img;
}

// Pairs each destination corner with the source point that lands on it, in the order of kCorners:
// for i = 2, source (4000, 3000) goes to (3950, 2900).
CTexMapVertex Corners() {
    CTexMapVertex q;
    const double u[4] = {0, kWidth, kWidth, 0}, v[4] = {0, 0, kHeight, kHeight};
    for (int i = 0; i < 4; ++i) q.Add(kCorners[i][0], kCorners[i][1], u[i], v[i]);
    return q;
}

template <class Draw> void RunTransform(benchmark::State& state, Draw draw) {
    const CImageTile32& src = Source();
    CImageTile32 dst;
    if (src.Width() == 0 || !dst.Resize(kWidth, kHeight)) {
        state.SkipWithError("out of memory");
        return;
    }
    CTexmapInfo info;
    info.sampling = 2;
    for (auto _ : state) {
        // Cleared on every pass because dst is reused, so each timing includes the clear as well
        // as the draw.
        dst.Clear();
        draw(dst, src, info);
        benchmark::ClobberMemory();
    }
    // The 64-bit factor keeps the product from overflowing int: one pass is already 12,000,000
    // pixels.
    state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}

void BM_FreeTransformPerspective(benchmark::State& state) {
    const CTexMapVertex corners = Corners();
    RunTransform(state, [&](CImageTile32& dst, const CImageTile32& src, const CTexmapInfo& info) {
        if (!CFreeTextureTransform2{6}.Blt(&dst, &src, &corners, &info)) state.SkipWithError("refused");
    });
}
BENCHMARK(BM_FreeTransformPerspective)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FreeTransformBilinear(benchmark::State& state) {
    const CTexMapVertex corners = Corners();
    RunTransform(state, [&](CImageTile32& dst, const CImageTile32& src, const CTexmapInfo& info) {
        CFreeTextureTransform{CFreeTextureTransform::CellsFor(kWidth, kHeight)}.Blt(&dst, &src, &corners,
                                                                                    &info);
    });
}
BENCHMARK(BM_FreeTransformBilinear)->UseRealTime()->Unit(benchmark::kMillisecond);

// A 5 x 4 mesh over the picture with its inner points pushed about.
void BM_MeshTransform(benchmark::State& state) {
    TTexMapMesh mesh(4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            // Source points lie 1000 apart both ways, from 0 to 4000 across and 0 to 3000 down.
            // Only the six inner points move, so the outline stays put: i = 1, j = 1 goes from
            // (1000, 1000) to (1120, 1090), and i = 1, j = 2 from (2000, 1000) to (1880, 910).
            const double u = j * (kWidth / 4.0), v = i * (kHeight / 3.0);
            const bool inner = i > 0 && i < 3 && j > 0 && j < 4;
            mesh[i].push_back({u + (inner ? 120.0 * ((i + j) % 3 - 1) : 0),
                               v + (inner ? 90.0 * (j % 2 ? 1 : -1) : 0), u, v});
        }
    RunTransform(state, [&](CImageTile32& dst, const CImageTile32& src, const CTexmapInfo& info) {
        CFreeTextureTransformMesh{40}.Blt(&dst, &src, mesh, &info);
    });
}
BENCHMARK(BM_MeshTransform)->UseRealTime()->Unit(benchmark::kMillisecond);

// The picture as raw RGBA in a folder of its own, made once and removed at exit.
class RawPicture {
public:
    RawPicture()
        : m_dir(std::filesystem::temp_directory_path() /
                ("kiln_transform_bench_" + std::to_string(::getpid()))) {
        // The process id in the folder name keeps concurrent runs from overwriting each other's
        // files.
        std::filesystem::create_directories(m_dir);
        const CImageTile32& src = Source();
        std::vector<char> row(size_t(kWidth) * 4);
        std::ofstream f(Input(), std::ios::binary);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const TBpp32 p = src.PixelGet(x, y);
                // Channels are written one by one so that the file is in RGBA order whatever the
                // memory layout of TBpp32.
                row[size_t(x) * 4] = char(p.r), row[size_t(x) * 4 + 1] = char(p.g);
                row[size_t(x) * 4 + 2] = char(p.b), row[size_t(x) * 4 + 3] = char(p.a);
            }
            f.write(row.data(), std::streamsize(row.size()));
        }
        // Stream errors are sticky, so this one test also catches a failed open or an earlier
        // failed write.
        m_ok = bool(f);
    }
    ~RawPicture() {
        // With an error code, a failed removal is ignored rather than thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    bool Ok() const { return m_ok; }
    std::string Input() const { return (m_dir / "in.rgba").string(); }
    std::string Output() const { return (m_dir / "out.rgba").string(); }

private:
    std::filesystem::path m_dir;
    bool m_ok = false;
};

void RunConvert(benchmark::State& state, const std::string& options) {
    // Built on the first call, before any timing, and shared by all the convert benchmarks.
    static const RawPicture picture;
    if (std::system("command -v convert > /dev/null") != 0 || !picture.Ok()) {
        state.SkipWithError("ImageMagick's convert is required");
        return;
    }
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    // Raw RGBA has no header, so size and depth must precede the input name. The options follow
    // the input because convert applies operators to images already read.
    const std::string cmd = "convert -size " + size + " -depth 8 'rgba:" + picture.Input() + "' " + options +
                            " -depth 8 'rgba:" + picture.Output() + "'";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
    state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}

// Control points are written source first, then destination, the reverse of Corners(): the second
// pair maps 4000,0 to 3800,50. The viewport holds the output to the picture's own size instead of
// the distorted bounds.
std::string DistortPerspective() {
    const double u[4] = {0, kWidth, kWidth, 0}, v[4] = {0, 0, kHeight, kHeight};
    std::string points;
    for (int i = 0; i < 4; ++i)
        points += std::to_string(u[i]) + "," + std::to_string(v[i]) + " " + std::to_string(kCorners[i][0]) +
                  "," + std::to_string(kCorners[i][1]) + " ";
    return "-virtual-pixel transparent -define distort:viewport=" + std::to_string(kWidth) + "x" +
           std::to_string(kHeight) + "+0+0 -distort Perspective '" + points + "'";
}

void BM_ConvertDistortPerspective(benchmark::State& state) {
    RunConvert(state, DistortPerspective());
}
// Wall time is needed because the work happens in a child process, whose processor time is not
// counted as this one's.
BENCHMARK(BM_ConvertDistortPerspective)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ConvertDistortPerspectiveBicubic(benchmark::State& state) {
    // These settings go first because they affect only the operators that come after them.
    RunConvert(state, "-filter point -interpolate Catrom " + DistortPerspective());
}
BENCHMARK(BM_ConvertDistortPerspectiveBicubic)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reading and writing the files alone.
void BM_ConvertCopyOnly(benchmark::State& state) {
    // Empty options leave no operator between input and output, so this also measures the cost of
    // starting the shell and convert.
    RunConvert(state, "");
}
BENCHMARK(BM_ConvertCopyOnly)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
