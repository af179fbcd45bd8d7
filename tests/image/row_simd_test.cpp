// Every vector table of the row kernels against the scalar table, bit for bit, on random rows
// of every shape that takes a different path: all-empty and all-opaque sources, opaque and empty
// destinations, mixed runs, odd widths that leave tails, starts off every vector alignment, and
// the opacities at the ends of the scale. The public Blt must give the same rows through
// whichever table it chose.
#include "core/image/row_kernels.h"
#include "core/image/row_simd.h"
#include "image/divide_by_255.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kiln {
namespace {

enum class AlphaKind { Random, Empty, Opaque, Runs };

// Random colours with alphas of the given kind. Runs: stretches of 1 to 40 pixels that are all
// empty, all opaque or all partial, so that whole blocks and mixed blocks both occur.
std::vector<TBpp32> RandomRow(std::mt19937& rng, int n, AlphaKind kind) {
    std::vector<TBpp32> row(size_t(n) + 1); // one pixel past the end, which no kernel may touch
    std::uniform_int_distribution<int> byte(0, 255), runLength(1, 40), runKind(0, 2);
    int runLeft = 0, current = 0;
    for (TBpp32& p : row) {
        p = TBpp32{uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng)), uint8_t(byte(rng))};
        switch (kind) {
        case AlphaKind::Random:
            break;
        case AlphaKind::Empty:
            p.a = 0;
            break;
        case AlphaKind::Opaque:
            p.a = 255;
            break;
        case AlphaKind::Runs:
            if (runLeft-- == 0) runLeft = runLength(rng), current = runKind(rng);
            if (current < 2) p.a = current == 0 ? 0 : 255;
            break;
        }
    }
    return row;
}

struct Case {
    std::string op;
    int blt;
};
const Case kOps[] = {{"normal", BltNormal}, {"normalDA", BltNormalDA}, {"multiply", BltMul},
                     {"screen", BltScreen}, {"multiplyDA", BltMulDA},  {"screenDA", BltScreenDA}};
const int kWidths[] = {1, 3, 7, 8, 9, 15, 16, 17, 31, 33, 47, 127, 129, 1001};
// Pixels before the first one blended: the source and destination starts fall on different
// offsets from any vector boundary.
const int kStarts[] = {0, 1, 3};
const int kOpacities[] = {0, 1, 128, 254, 255};
const AlphaKind kKinds[] = {AlphaKind::Random, AlphaKind::Empty, AlphaKind::Opaque, AlphaKind::Runs};

std::string Where(const RowSimdTable& t, const Case& c, int n, int start, int o, int sk, int dk, int i) {
    return std::string(t.name) + " " + c.op + " width " + std::to_string(n) + " start " +
           std::to_string(start) + " opacity " + std::to_string(o) + " source kind " + std::to_string(sk) +
           " destination kind " + std::to_string(dk) + " pixel " + std::to_string(i);
}

TEST(RowSimd, EveryTableMatchesTheScalarKernelsBitForBit) {
    const auto tables = RunnableRowTables();
    ASSERT_GE(tables.size(), 2u); // the scalar reference and at least SSE2
    ASSERT_STREQ(tables.front()->name, "scalar");
    std::mt19937 rng(17);
    for (const Case& c : kOps)
        for (int n : kWidths)
            for (int start : kStarts)
                for (int o : kOpacities)
                    for (int sk = 0; sk < 4; ++sk)
                        for (int dk = 0; dk < 4; ++dk) {
                            const auto src = RandomRow(rng, start + n, kKinds[sk]);
                            const auto dst = RandomRow(rng, 2 * start + n, kKinds[dk]);
                            const int from = 2 * start; // the destination start, never the source's
                            auto blend = [&](const RowSimdTable& t, std::vector<TBpp32>& row) {
                                RowBlendOf(t, c.blt)(row.data() + from, src.data() + start, n, uint8_t(o));
                            };
                            auto expected = dst;
                            blend(*tables.front(), expected);
                            for (size_t t = 1; t < tables.size(); ++t) {
                                auto got = dst;
                                blend(*tables[t], got);
                                for (size_t i = 0; i < got.size(); ++i)
                                    ASSERT_EQ(got[i].Word(), expected[i].Word())
                                        << Where(*tables[t], c, n, start, o, sk, dk, int(i));
                            }
                        }
}

// Every source channel against every destination channel under every weight, for the
// alpha-keeping modes: each product and weighed sum their divisions by 255 can meet.
TEST(RowSimd, AlphaKeepingModesOnEveryChannelPairAndWeight) {
    const auto tables = RunnableRowTables();
    std::vector<TBpp32> src, dst;
    for (int sc = 0; sc < 256; ++sc)
        for (int dc = 0; dc < 256; dc += 3) { // three destination values a pixel
            src.push_back(TBpp32{uint8_t(sc), uint8_t(sc), uint8_t(sc), 0});
            dst.push_back(TBpp32{uint8_t(dc), uint8_t(dc + 1), uint8_t(dc + 2), uint8_t(sc ^ dc)});
        }
    for (const Case& c : kOps) {
        if (c.blt >= BltNormalDA) continue; // the blends onto alpha: the alpha pairs below
        for (int sa = 0; sa < 256; ++sa) {  // at full opacity the weight is the source alpha
            for (TBpp32& p : src) p.a = uint8_t(sa);
            auto expected = dst;
            RowBlendOf(*tables.front(), c.blt)(expected.data(), src.data(), int(src.size()), 255);
            for (size_t t = 1; t < tables.size(); ++t) {
                auto got = dst;
                RowBlendOf(*tables[t], c.blt)(got.data(), src.data(), int(src.size()), 255);
                ASSERT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(TBpp32)), 0)
                    << tables[t]->name << " " << c.op << " source alpha " << sa;
            }
        }
    }
}

// Random opacities over long mixed rows: the many weight and union-alpha values that the fixed
// opacities above do not reach.
TEST(RowSimd, RandomOpacitiesOnLongRows) {
    const auto tables = RunnableRowTables();
    std::mt19937 rng(18);
    for (int round = 0; round < 60; ++round)
        for (const Case& c : kOps) {
            const int o = int(rng() % 256), n = 2000 + int(rng() % 64);
            const auto src = RandomRow(rng, n, kKinds[round % 4]);
            const auto dst = RandomRow(rng, n, kKinds[(round / 4) % 4]);
            auto expected = dst;
            RowBlendOf(*tables.front(), c.blt)(expected.data(), src.data(), n, uint8_t(o));
            for (size_t t = 1; t < tables.size(); ++t) {
                auto got = dst;
                RowBlendOf(*tables[t], c.blt)(got.data(), src.data(), n, uint8_t(o));
                ASSERT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(TBpp32)), 0)
                    << tables[t]->name << " " << c.op << " opacity " << o;
            }
        }
}

// The public row kernel, at unaligned offsets into both rows, gives the scalar rule's pixels.
TEST(RowSimd, BltUsesTheTablesWithTheSameResults) {
    std::mt19937 rng(19);
    for (const Case& c : kOps) {
        const auto src = RandomRow(rng, 300, AlphaKind::Runs);
        const auto dst = RandomRow(rng, 300, AlphaKind::Random);
        CBltInfo<TBpp32> info;
        info.op = TBltType(c.blt);
        info.opacity = 200;
        auto got = dst, expected = dst;
        Blt(&info, src.data(), 5, got.data(), 11, 251);
        RowBlendOf(ScalarRowTable(), c.blt)(expected.data() + 11, src.data() + 5, 251, 200);
        EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(TBpp32)), 0) << c.op;
    }
}

// Every pair of source and destination alphas for the blends onto alpha, in one row per opacity,
// with colour channels that sweep their range: each pair meets a different union alpha, the
// divisor whose division must truncate exactly, and the extreme numerators 0 and 255 x divisor.
TEST(RowSimd, EveryAlphaPairAtTheOpacitiesThatTakeDifferentPaths) {
    const auto tables = RunnableRowTables();
    std::vector<TBpp32> src, dst;
    for (int sa = 0; sa < 256; ++sa)
        for (int da = 0; da < 256; ++da)
            for (int k = 0; k < 4; ++k) {
                const int c = (sa * 7 + da * 13 + k * 85) & 255;
                src.push_back(
                    TBpp32{uint8_t(c), uint8_t(255 - c), uint8_t(k == 3 ? 255 : c ^ 0x5a), uint8_t(sa)});
                dst.push_back(
                    TBpp32{uint8_t(255 - c), uint8_t(c), uint8_t(k == 3 ? 0 : c ^ 0xa5), uint8_t(da)});
            }
    for (int op : {BltNormalDA, BltMulDA, BltScreenDA})
        for (int o : {1, 77, 128, 254, 255}) {
            auto expected = dst;
            RowBlendOf(*tables.front(), op)(expected.data(), src.data(), int(src.size()), uint8_t(o));
            for (size_t t = 1; t < tables.size(); ++t) {
                auto got = dst;
                RowBlendOf(*tables[t], op)(got.data(), src.data(), int(src.size()), uint8_t(o));
                for (size_t i = 0; i < got.size(); ++i)
                    ASSERT_EQ(got[i].Word(), expected[i].Word())
                        << tables[t]->name << " operation " << op << " opacity " << o << " source alpha "
                        << int(src[i].a) << " destination alpha " << int(dst[i].a);
            }
        }
}

// Normal onto alpha written out from its definition, no shortcut shared with the kernels: an
// empty source leaves the destination, an empty destination takes the source at alpha
// Div255(opacity x alpha), an opaque destination mixes by that weight and stays opaque, and
// anything else is the union composite, truncated.
TBpp32 NormalOntoAlphaReference(TBpp32 d, TBpp32 s, int o) {
    using test::D255;
    if (s.a == 0) return d;
    const int A = o * s.a, c = D255(A);
    if (d.a == 0) return TBpp32{s.b, s.g, s.r, uint8_t(c)};
    auto each = [&](auto f) { return TBpp32{f(s.b, d.b), f(s.g, d.g), f(s.r, d.r), 0}; };
    if (d.a == 255) {
        TBpp32 px = each([&](int sc, int dc) { return uint8_t(D255(c * sc + (255 - c) * dc)); });
        px.a = 255;
        return px;
    }
    const int keep = d.a * (255 - c), U = A + keep;
    if (U == 0) return d;
    TBpp32 px = each([&](int sc, int dc) { return uint8_t((dc * keep + sc * A) / U); });
    px.a = uint8_t(D255(U));
    return px;
}

// Every table against the reference on the alphas and opacities at the ends of their scales,
// the rows cut into pieces whose lengths end mid-vector for every table, so each case also runs
// through the scalar tail.
TEST(RowSimd, NormalOntoAlphaMatchesItsDefinitionAtTheEdges) {
    const int alphas[] = {0, 1, 128, 254, 255};
    const TBpp32 colours[][2] = {{{0, 0, 0, 0}, {255, 255, 255, 0}},
                                 {{255, 255, 255, 0}, {0, 0, 0, 0}},
                                 {{10, 200, 77, 0}, {10, 201, 76, 0}},
                                 {{1, 128, 254, 0}, {254, 127, 1, 0}}};
    std::vector<TBpp32> src, dst;
    for (int sa : alphas)
        for (int da : alphas)
            for (const auto& pair : colours) {
                src.push_back(pair[0]), src.back().a = uint8_t(sa);
                dst.push_back(pair[1]), dst.back().a = uint8_t(da);
            }
    const int n = int(src.size());
    for (const RowSimdTable* table : RunnableRowTables())
        for (int o : {0, 1, 128, 254, 255})
            for (int piece : {1, 3, 5, 7, 13, 15, 19, 31, 33, 47, n}) {
                auto got = dst;
                for (int i = 0; i < n; i += piece)
                    table->normalDA(got.data() + i, src.data() + i, std::min(piece, n - i), uint8_t(o));
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(got[i].Word(), NormalOntoAlphaReference(dst[i], src[i], o).Word())
                        << table->name << " opacity " << o << " piece " << piece << " source " << std::hex
                        << src[i].Word() << " destination " << dst[i].Word();
            }
}

} // namespace
} // namespace kiln
