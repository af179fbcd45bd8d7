// The 32-bit blends against pixman on the same pixels in the same run: rows of 4096 pixels of
// random alpha (a quarter empty, a quarter opaque, the rest partial), every row a different one
// and the destination restored before each pass, so no branch predictor learns a row. 8 rows
// (128 KiB of source and of destination) stay in cache and time the arithmetic; 4096 rows are a
// whole image streamed through memory. BltNormalDA is compared with pixman OVER, BltNormal with
// ATOP (both keep what the destination covers), multiply and screen, alpha-keeping and onto
// alpha, with pixman's separable modes; the scalar reference kernels run the same rows for
// scale, and normal onto alpha also runs through the narrower vector tables. BltRect of tiled
// layers at 1k, 4k and 8k runs against pixman OVER on plain images of the same size. pixman works
// on premultiplied pixels, so it gets the premultiplied form of the same colours.
#include "core/image/blt_rect.h"
#include "core/image/image_tile.h"
#include "core/image/row_kernels.h"
#include "core/image/row_simd.h"
#include "peer_ratio.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace kiln {
namespace {

std::vector<TBpp32> RandomPixels(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<TBpp32> px(n);
    for (TBpp32& p : px) {
        const uint32_t r = rng();
        const int kind = r & 3;
        p = TBpp32{uint8_t(r >> 8), uint8_t(r >> 16), uint8_t(r >> 24),
                   uint8_t(kind == 0   ? 0
                           : kind == 1 ? 255
                                       : rng() & 255)};
    }
    return px;
}

std::vector<uint32_t> Premultiplied(const std::vector<TBpp32>& px) {
    std::vector<uint32_t> out(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        const TBpp32 p = px[i];
        auto pm = [&](int c) { return uint32_t((c * p.a + 127) / 255); };
        out[i] = uint32_t(p.a) << 24 | pm(p.r) << 16 | pm(p.g) << 8 | pm(p.b);
    }
    return out;
}

// A plain a8r8g8b8 pixman image over the buffer.
pixman_image_t* PixmanOver(uint32_t* bits, int w, int h) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, w * 4);
}

constexpr int kRowSize = 4096, kCachedRows = 8;

struct RowsFixture {
    std::vector<TBpp32> src = RandomPixels(size_t(kRowSize) * kRowSize, 1);
    std::vector<TBpp32> start = RandomPixels(size_t(kRowSize) * kRowSize, 2);
    std::vector<TBpp32> dst = start; // touched once here, never a fresh page in the timing
    std::vector<uint32_t> peerSrc = Premultiplied(src), peerStart = Premultiplied(start), peerDst = peerStart;
};

RowsFixture& Rows() {
    static RowsFixture f;
    return f;
}

void BM_Rows(benchmark::State& state, int op, pixman_op_t peerOp, const RowSimdTable& (*tableOf)()) {
    const RowSimdTable& table = tableOf();
    const auto runnable = RunnableRowTables();
    if (std::find(runnable.begin(), runnable.end(), &table) == runnable.end()) {
        state.SkipWithError("this processor cannot run the table");
        return;
    }
    RowsFixture& f = Rows();
    const uint8_t o = uint8_t(state.range(0));
    const int rows = int(state.range(1));
    const RowBlend32 kernel = RowBlendOf(table, op);
    pixman_image_t* ps = PixmanOver(f.peerSrc.data(), kRowSize, kRowSize);
    pixman_image_t* pd = PixmanOver(f.peerDst.data(), kRowSize, kRowSize);
    pixman_color_t grey{0, 0, 0, uint16_t(o * 257)};
    pixman_image_t* mask = o == 255 ? nullptr : pixman_image_create_solid_fill(&grey);
    const size_t bytes = size_t(rows) * kRowSize * 4;
    bench::OursAgainstPeer(
        state,
        [&] {
            std::memcpy(f.dst.data(), f.start.data(), bytes);
            std::memcpy(f.peerDst.data(), f.peerStart.data(), bytes);
        },
        [&] {
            for (int y = 0; y < rows; ++y)
                kernel(f.dst.data() + size_t(y) * kRowSize, f.src.data() + size_t(y) * kRowSize, kRowSize, o);
        },
        [&] { pixman_image_composite32(peerOp, ps, mask, pd, 0, 0, 0, 0, 0, 0, kRowSize, rows); });
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(ps);
    pixman_image_unref(pd);
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.SetLabel(table.name);
}

// A tiled layer of random pixels, every tile allocated.
void FillTiled(CImageTile32& img, int size, const std::vector<TBpp32>& px) {
    img.Resize(size, size);
    img.TileAllocPosRect(0, 0, size, size);
    for (int y = 0; y < size; ++y)
        for (int c = 0; c < img.Cols(); ++c)
            std::memcpy(&img.Tile(c, y / 128)->pixels[(y % 128) * 128], &px[size_t(y) * size + c * 128],
                        128 * 4);
}

void CopyTiles(CImageTile32& to, const CImageTile32& from) {
    for (int r = 0; r < from.Rows(); ++r)
        for (int c = 0; c < from.Cols(); ++c)
            std::memcpy(to.Tile(c, r)->pixels, from.Tile(c, r)->pixels, CImageTile32::kTileBytes);
}

void BM_BltRectTiled(benchmark::State& state) {
    const int size = int(state.range(0));
    const auto srcPx = RandomPixels(size_t(size) * size, 3), startPx = RandomPixels(size_t(size) * size, 4);
    CImageTile32 src, start, dst;
    FillTiled(src, size, srcPx);
    FillTiled(start, size, startPx);
    FillTiled(dst, size, startPx);
    std::vector<uint32_t> peerSrc = Premultiplied(srcPx), peerStart = Premultiplied(startPx),
                          peerDst = peerStart;
    pixman_image_t* ps = PixmanOver(peerSrc.data(), size, size);
    pixman_image_t* pd = PixmanOver(peerDst.data(), size, size);
    CBltInfo<TBpp32> info;
    info.op = BltNormalDA;
    bench::OursAgainstPeer(
        state,
        [&] {
            CopyTiles(dst, start);
            std::memcpy(peerDst.data(), peerStart.data(), peerDst.size() * 4);
        },
        [&] { BltRect(&info, dst, 0, 0, src, 0, 0, size, size); },
        [&] { pixman_image_composite32(PIXMAN_OP_OVER, ps, nullptr, pd, 0, 0, 0, 0, 0, 0, size, size); });
    pixman_image_unref(ps);
    pixman_image_unref(pd);
}

#define ROWS_OF(name, op, peer, table, ...)                                                                  \
    BENCHMARK_CAPTURE(BM_Rows, name, op, peer, table)                                                        \
        ->ArgNames({"opacity", "rows"})                                                                      \
        ->ArgsProduct({{__VA_ARGS__}, {kCachedRows, kRowSize}})                                              \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)
#define ROWS(name, op, peer)                                                                                 \
    ROWS_OF(name, op, peer, ActiveRowTable, 255, 128);                                                       \
    ROWS_OF(name##_scalar, op, peer, ScalarRowTable, 255)

ROWS(normalDA_vs_over, BltNormalDA, PIXMAN_OP_OVER);
// Normal onto alpha is the most common blend of all, so its narrower tables run too: the
// processors without AVX-512 or AVX2 choose them.
ROWS_OF(normalDA_vs_over_sse2, BltNormalDA, PIXMAN_OP_OVER, Sse2RowTable, 255, 128);
ROWS_OF(normalDA_vs_over_avx2, BltNormalDA, PIXMAN_OP_OVER, Avx2RowTable, 255, 128);
ROWS(normal_vs_atop, BltNormal, PIXMAN_OP_ATOP);
ROWS(multiply_vs_multiply, BltMul, PIXMAN_OP_MULTIPLY);
ROWS(screen_vs_screen, BltScreen, PIXMAN_OP_SCREEN);
ROWS(multiplyDA_vs_multiply, BltMulDA, PIXMAN_OP_MULTIPLY);
ROWS(screenDA_vs_screen, BltScreenDA, PIXMAN_OP_SCREEN);
BENCHMARK(BM_BltRectTiled)->Arg(1024)->Arg(4096)->Arg(8192)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kiln
